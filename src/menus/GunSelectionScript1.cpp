/*
 * Drives a weapon panel as a carousel in which each weapon has a picture, a model and, past weapon
 * 0, a price label. Next and Previous work out a wrapped index and show moves everything to it. A
 * weapon counts as owned when its stored key or its static flag in this class reads 1. Buying
 * writes the key and the balance, while selecting stores GunIndex and calls the SelectedWeapons
 * component on the same object.
 */
#include "menus/GunSelectionScript1.h"

#include "menus/GunSelectionScript.h"
#include "platform/core/Log.h"
#include "state/Keys.h"

namespace fo {

FO_DEFINE(GunSelectionScript1, FO_FIELD(Guns), FO_FIELD(index), FO_FIELD(gunselection),
          FO_FIELD(SoundManager), FO_FIELD(Buy), FO_FIELD(select), FO_FIELD(TotalEarning),
          FO_FIELD(NoEnoughCoins), FO_FIELD(M1991_img), FO_FIELD(Machinegun_img), FO_FIELD(Ak47_img),
          FO_FIELD(Sniper_img), FO_FIELD(ShotGun_img), FO_FIELD(MP5_img), FO_FIELD(SMG_img),
          FO_FIELD(SCRifle_img), FO_FIELD(HMG_img), FO_FIELD(PriceOfMachingun), FO_FIELD(PriceOfAk47),
          FO_FIELD(PriceOfSniper), FO_FIELD(PriceOfShotGun), FO_FIELD(PriceOfMP5), FO_FIELD(PriceOfSMG),
          FO_FIELD(PriceOfSCRifle), FO_FIELD(PriceOfHMG), FO_FIELD(MorePictures), FO_FIELD(MorePriceLabels),
          FO_FIELD(priceofmachinegun), FO_FIELD(priceofAk47), FO_FIELD(priceofSniper),
          FO_FIELD(priceofShotGun), FO_FIELD(priceofMP5), FO_FIELD(priceofSmg), FO_FIELD(priceofScRifle),
          FO_FIELD(priceofHmg), FO_STATIC(TotalEarningM), FO_STATIC(machinegun), FO_STATIC(ak47),
          FO_STATIC(sniper), FO_STATIC(shotgun), FO_STATIC(mp5), FO_STATIC(smg), FO_STATIC(scrifle),
          FO_STATIC(hmg), FO_OP(Btn_GunSelction), FO_OP(Back_Btn_GunSelction), FO_OP(Next), FO_OP(Previous),
          FO_OP(Buy_Weapon), FO_OP(Select_Weapon))

namespace {

// The panel's own fields for the first nine shop weapons.
struct Fields {
    // A pointer to a member, so one constant table serves any panel: this->*kFields[k].picture
    // picks the field on the panel at hand.
    Ref<Image> GunSelectionScript1::*picture;
    Ref<Text> GunSelectionScript1::*priceLabel;  // none for the default weapon
    // Points at a static flag of the class, where a 1 counts as owned even if the stored key does
    // not say so. It is null for the default weapon.
    int* ownedElsewhere;
};

using G = GunSelectionScript1;
// The row number is the weapon index, so the order must match the shop's: row 5 holds the MP5
// fields for weapon 5.
constexpr Fields kFields[] = {
    {&G::M1991_img, nullptr, nullptr},
    {&G::Machinegun_img, &G::PriceOfMachingun, &G::machinegun},
    {&G::Ak47_img, &G::PriceOfAk47, &G::ak47},
    {&G::Sniper_img, &G::PriceOfSniper, &G::sniper},
    {&G::ShotGun_img, &G::PriceOfShotGun, &G::shotgun},
    {&G::MP5_img, &G::PriceOfMP5, &G::mp5},
    {&G::SMG_img, &G::PriceOfSMG, &G::smg},
    {&G::SCRifle_img, &G::PriceOfSCRifle, &G::scrifle},
    {&G::HMG_img, &G::PriceOfHMG, &G::hmg},
};
// Nine rows make this 9, so weapon 9 is the first one kept in the lists for further weapons, at
// slot 0.
constexpr int kNamed = static_cast<int>(std::size(kFields));

void checkWeapon(int k) {
    // Both lookups below run this first, which keeps a negative k away from the table and from the
    // subtraction in extra.
    if (k < 0 || k >= kShopWeapons) throw FaultError("weapon " + std::to_string(k) + " is not in the shop");
}

template <class T>
T& extra(std::vector<T>& list, int k) {
    // Weapon 10 gives slot 1, and a shorter list grows to two entries. The added references are
    // empty, so a caller's require reports them by name. Growing can move the entries, so a
    // reference returned earlier must not be kept across another call.
    const size_t i = static_cast<size_t>(k - kNamed);
    if (list.size() <= i) list.resize(i + 1);
    return list[i];
}

bool ownedElsewhere(int k) {
    // The null test covers the default weapon's row, and weapons past the table have no such flag.
    return k < kNamed && kFields[k].ownedElsewhere && *kFields[k].ownedElsewhere == 1;
}

}  // namespace

Ref<Image>& GunSelectionScript1::pictureOf(int k) {
    checkWeapon(k);
    return k < kNamed ? this->*kFields[k].picture : extra(MorePictures, k);
}

Ref<Text>& GunSelectionScript1::priceLabelOf(int k) {
    checkWeapon(k);
    // Row 0 holds a null member pointer, which must not be applied to the panel.
    if (k == 0) throw FaultError("the default weapon has no price label");
    return k < kNamed ? this->*kFields[k].priceLabel : extra(MorePriceLabels, k);
}

void GunSelectionScript1::onStart() {
    // Stays hidden until show reaches a weapon that is not owned.
    require(Buy, "Buy").object().setActive(false);
    require(TotalEarning, "TotalEarning").text = std::to_string(keys::TotalEarning.get());
}

void GunSelectionScript1::click() {
    require(SoundManager, "SoundManager").play();
}

void GunSelectionScript1::Btn_GunSelction() {
    click();
    require(gunselection, "gunselection").setActive(true);
}

bool GunSelectionScript1::ownsShown() const {
    if (index == 0) return true;
    const keys::IntKey* key = shopWeaponKey(index);
    return (key && key->get() == 1) || ownedElsewhere(index);
}

// The weapon shown, when owned, becomes the choice and is taken out; an unowned one changes nothing.
void GunSelectionScript1::takeShown() {
    if (!ownsShown()) return;
    // Stored before the call below, so SelectinWeapons already finds the new choice. Without the
    // component the choice is still kept and only the hand-over is logged.
    keys::GunIndex.set(index);
    if (Component* loadout = object().getComponentByClass("SelectedWeapons"))
        loadout->call("SelectinWeapons");
    else
        Log::line("weapon panel \"" + object().name + "\" has no SelectedWeapons to hand the weapons to");
}

void GunSelectionScript1::Select_Weapon() {
    click();
    takeShown();
}

// Closing the panel steps the weapon cycle (default, machine gun, assault rifle, sniper) and keeps
// the weapon shown, if owned, as the one the next mission starts with; Select takes it out now.
void GunSelectionScript1::Back_Btn_GunSelction() {
    require(gunselection, "gunselection").setActive(false);
    click();
    if (Component* loadout = object().getComponentByClass("SelectedWeapons"))
        loadout->call("UnlockWeapons");
    else
        Log::line("weapon panel \"" + object().name + "\" has no SelectedWeapons to step the weapon cycle");
    // Written after the cycle step, so an owned weapon on show has the last word on GunIndex; an
    // unowned one leaves the key alone.
    if (ownsShown()) keys::GunIndex.set(index);
}

void GunSelectionScript1::Next() {
    int n = static_cast<int>(Guns.size());
    if (n == 0) throw FaultError("the weapon panel has no Guns");
    click();
    // Wraps at the end: with nine Guns, index 8 leads to 0.
    int k = index + 1 >= n ? 0 : index + 1;
    show(k);
}

void GunSelectionScript1::Previous() {
    int n = static_cast<int>(Guns.size());
    if (n == 0) throw FaultError("the weapon panel has no Guns");
    click();
    // Wraps at the start: with nine Guns, index 0 leads to 8. An empty list would give -1 here,
    // which is why n is tested first.
    int k = index - 1 < 0 ? n - 1 : index - 1;
    show(k);
}

// Moves the carousel to weapon k: its picture, and its price and buy button while it is not owned.
void GunSelectionScript1::show(int k) {
    // Tested before anything is switched off, so a wrong k leaves the panel as it was.
    checkWeapon(k);
    for (int i = 0; i < kShopWeapons; ++i) {
        // Skips weapon 0, for which priceLabelOf throws. Every other shop weapon needs a label,
        // and all of them need a picture, even those not being shown.
        if (i > 0) require(priceLabelOf(i), "a price label").object().setActive(false);
        require(pictureOf(i), "a weapon picture").object().setActive(false);
    }
    // Has to run while index still names the weapon being left; after the assignment below it
    // would turn off the new model and leave the old one standing.
    require(requireAt(Guns, static_cast<size_t>(index), "Guns"), "a Guns model").setActive(false);
    index = k;
    require(pictureOf(k), "a weapon picture").object().setActive(true);
    if (k == 0) {
        require(Buy, "Buy").object().setActive(false);
        require(select, "select").object().setActive(true);
    } else {
        bool owned = shopWeaponKey(k)->get() == 1 || ownedElsewhere(k);
        if (!owned) require(priceLabelOf(k), "a price label").object().setActive(true);
        require(Buy, "Buy").object().setActive(!owned);
        require(select, "select").object().setActive(owned);
    }
    // A plain index is enough because Next and Previous keep k below the number of Guns.
    require(Guns[static_cast<size_t>(k)], "a Guns model").setActive(true);
}

void GunSelectionScript1::Buy_Weapon() {
    click();
    int k = index;
    int balance = keys::TotalEarning.get();
    const keys::IntKey* key = shopWeaponKey(k);
    // The key is tested for null before it is read. A balance equal to the price is enough, and a
    // weapon whose static flag reads 1 is not sold again.
    if (key && balance >= priceOf(k) && key->get() == 0 && !ownedElsewhere(k)) {
        Log::line(std::string("TotalEarning >= ") +
                  catalogue::kShopWeapons[static_cast<size_t>(k)].priceField);
        // The buttons and the price label are switched here one by one, because the index stays
        // the same and show does not run again.
        require(select, "select").object().setActive(true);
        require(Buy, "Buy").object().setActive(false);
        require(priceLabelOf(k), "a price label").object().setActive(false);
        key->set(1);
        TotalEarningM = balance - priceOf(k);
        keys::TotalEarning.set(TotalEarningM);
        // After a purchase this only hides a message that an earlier refusal may have left open.
        startSequence("LessCoins", LessCoins());
        require(TotalEarning, "TotalEarning").text = std::to_string(TotalEarningM);
    } else {
        // Reached for any refusal, so weapon 0 or an owned weapon brings up the same message as a
        // short balance. Nothing is stored on this path.
        require(NoEnoughCoins, "NoEnoughCoins").setActive(true);
        startSequence("LessCoins", LessCoins());
        require(TotalEarning, "TotalEarning").text = std::to_string(balance);
    }
}

// The panel is open while play is paused, so the message times out in real time.
Sequence GunSelectionScript1::LessCoins() {
    co_await waitRealSeconds(1);
    require(NoEnoughCoins, "NoEnoughCoins").setActive(false);
}

}  // namespace fo
