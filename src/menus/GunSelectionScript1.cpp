/*
 * Runs a weapon carousel whose current position is index and whose weapon numbers 0 to 8 pick a
 * row in one table of pictures, price labels, owned flags and log lines. Next and Previous work
 * out the new number and leave all display changes to show. Buy_Weapon turns stored coins into a
 * stored ownership key, while Select_Weapon and Back_Btn_GunSelction store the weapon shown and
 * hand it to the SelectedWeapons component on the same object. Ownership is read afresh from the
 * keys each time, so a purchase counts at once without any cached state.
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
          FO_FIELD(PriceOfSCRifle), FO_FIELD(PriceOfHMG), FO_FIELD(priceofmachinegun), FO_FIELD(priceofAk47),
          FO_FIELD(priceofSniper), FO_FIELD(priceofShotGun), FO_FIELD(priceofMP5), FO_FIELD(priceofSmg),
          FO_FIELD(priceofScRifle), FO_FIELD(priceofHmg), FO_STATIC(TotalEarningM), FO_STATIC(machinegun),
          FO_STATIC(ak47), FO_STATIC(sniper), FO_STATIC(shotgun), FO_STATIC(mp5), FO_STATIC(smg),
          FO_STATIC(scrifle), FO_STATIC(hmg), FO_OP(Btn_GunSelction), FO_OP(Back_Btn_GunSelction),
          FO_OP(Next), FO_OP(Previous), FO_OP(Buy_Weapon), FO_OP(Select_Weapon))

namespace {

// One row per weapon. The widgets are pointers to members, so a single static table serves
// whichever panel applies them with this->*.
struct Weapon {
    Ref<Image> GunSelectionScript1::*picture;
    Ref<Text> GunSelectionScript1::*priceLabel;  // none for the default weapon
    // Null for weapon 0, so code must deal with that weapon before dereferencing: ownsShown
    // returns early, show branches on k == 0, and Buy_Weapon tests the key first.
    int* ownedElsewhere;
    const char* purchaseLine;
};

const Weapon& weapon(int k) {
    using G = GunSelectionScript1;
    // Row order is the weapon number and must stay in step with shopWeaponKey, priceOf and the
    // models in Guns. The table is built on the first call and then shared.
    static const Weapon kWeapons[kShopWeapons] = {
        {&G::M1991_img, nullptr, nullptr, nullptr},
        {&G::Machinegun_img, &G::PriceOfMachingun, &G::machinegun, "TotalEarning >= priceofmachinegun"},
        {&G::Ak47_img, &G::PriceOfAk47, &G::ak47, "TotalEarning >= priceofAk47"},
        {&G::Sniper_img, &G::PriceOfSniper, &G::sniper, "TotalEarning >= priceofSniper"},
        {&G::ShotGun_img, &G::PriceOfShotGun, &G::shotgun, "TotalEarning >= priceofShotGun"},
        {&G::MP5_img, &G::PriceOfMP5, &G::mp5, "TotalEarning >= priceofMP5"},
        {&G::SMG_img, &G::PriceOfSMG, &G::smg, "TotalEarning >= priceofSmg"},
        {&G::SCRifle_img, &G::PriceOfSCRifle, &G::scrifle, "TotalEarning >= priceofScRifle"},
        {&G::HMG_img, &G::PriceOfHMG, &G::hmg, "TotalEarning >= priceofHmg"},
    };
    // Guns may hold more models than the table has rows. With 10 models, Next from 8 gives 9 and
    // ends here.
    if (k < 0 || k >= kShopWeapons) throw FaultError("weapon " + std::to_string(k) + " has no picture");
    return kWeapons[k];
}

}  // namespace

// The result names a field, not a widget, so the caller needs a panel to apply it to. A number
// outside 0 to 8 throws.
Ref<Image> GunSelectionScript1::*GunSelectionScript1::pictureField(int k) {
    return weapon(k).picture;
}

Ref<Text> GunSelectionScript1::*GunSelectionScript1::priceField(int k) {
    return weapon(k).priceLabel;
}

// Prices come from the panel's own fields, so a value set on the panel takes effect here. They do
// not rise with the weapon number: 5 defaults to 2100 and 6 to 1900.
int GunSelectionScript1::priceOf(int weapon) const {
    switch (weapon) {
        case 1:
            return priceofmachinegun;
        case 2:
            return priceofAk47;
        case 3:
            return priceofSniper;
        case 4:
            return priceofShotGun;
        case 5:
            return priceofMP5;
        case 6:
            return priceofSmg;
        case 7:
            return priceofScRifle;
        case 8:
            return priceofHmg;
        default:
            return 0;
    }
}

// Hiding the buy button fits index 0, the weapon that needs no purchase; later changes to the
// button come from show and Buy_Weapon.
void GunSelectionScript1::onStart() {
    require(Buy, "Buy").object().setActive(false);
    require(TotalEarning, "TotalEarning").text = std::to_string(keys::TotalEarning.get());
}

void GunSelectionScript1::click() {
    require(SoundManager, "SoundManager").play();
}

// Only opens the panel. index and the widgets stay as the last move left them, so reopening
// returns to the same weapon.
void GunSelectionScript1::Btn_GunSelction() {
    click();
    require(gunselection, "gunselection").setActive(true);
}

// Either source is enough: the stored key or the static flag. Weapon 0 must return first because
// its row has no flag to read.
bool GunSelectionScript1::ownsShown() const {
    if (index == 0) return true;
    const keys::IntKey* key = shopWeaponKey(index);
    return (key && key->get() == 1) || *weapon(index).ownedElsewhere == 1;
}

// The weapon shown, when owned, becomes the choice and is taken out; an unowned one changes nothing.
void GunSelectionScript1::takeShown() {
    if (!ownsShown()) return;
    // The choice is stored before the hand-over, so it is kept even when the object has no
    // SelectedWeapons component.
    keys::GunIndex.set(index);
    // Found and called by name, so renaming that class or its method means changing these strings
    // too.
    if (Component* loadout = object().getComponentByClass("SelectedWeapons"))
        loadout->call("SelectinWeapons");
    else
        Log::line("weapon panel \"" + object().name + "\" has no SelectedWeapons to hand the weapons to");
}

void GunSelectionScript1::Select_Weapon() {
    click();
    takeShown();
}

// Closing the panel takes the weapon shown into play, if the player owns it.
void GunSelectionScript1::Back_Btn_GunSelction() {
    // The panel closes whether or not the weapon shown is owned; ownership only decides what
    // takeShown does.
    require(gunselection, "gunselection").setActive(false);
    click();
    takeShown();
}

// Wraps by the number of models: with 9 in Guns, index 8 gives 9 >= 9 and so 0. index itself is
// left for show to change, because show still needs the old value.
void GunSelectionScript1::Next() {
    int n = static_cast<int>(Guns.size());
    if (n == 0) throw FaultError("the weapon panel has no Guns");
    click();
    int k = index + 1 >= n ? 0 : index + 1;
    show(k);
}

// Wraps the other way: with 9 models, index 0 goes to 8. An empty list is refused first, as it
// would give -1.
void GunSelectionScript1::Previous() {
    int n = static_cast<int>(Guns.size());
    if (n == 0) throw FaultError("the weapon panel has no Guns");
    click();
    int k = index - 1 < 0 ? n - 1 : index - 1;
    show(k);
}

// Moves the carousel to weapon k: its picture, and its price and buy button while it is not owned.
void GunSelectionScript1::show(int k) {
    // Looked up before any widget is touched, so a number without a row throws while the panel is
    // still intact.
    const Weapon& shown = weapon(k);
    // Clears all nine weapons, not just the one being left, so the result does not depend on what
    // was visible before.
    for (int i = 0; i < kShopWeapons; ++i) {
        const Weapon& w = weapon(i);
        if (w.priceLabel) require(this->*w.priceLabel, "a price label").object().setActive(false);
        require(this->*w.picture, "a weapon picture").object().setActive(false);
    }
    // index still names the weapon being left. Moving this below the assignment would hide the new
    // model and leave the old one on screen.
    require(requireAt(Guns, static_cast<size_t>(index), "Guns"), "a Guns model").setActive(false);
    index = k;
    require(this->*shown.picture, "a weapon picture").object().setActive(true);
    if (k == 0) {
        require(Buy, "Buy").object().setActive(false);
        require(select, "select").object().setActive(true);
    } else {
        // Here k is 1 to 8: weapon(k) has refused other numbers and 0 took the branch above. That
        // is why neither pointer needs a null test.
        bool owned = shopWeaponKey(k)->get() == 1 || *shown.ownedElsewhere == 1;
        if (!owned) require(this->*shown.priceLabel, "a price label").object().setActive(true);
        // Exactly one of the two buttons is visible: buy for an unowned weapon, select for an
        // owned one.
        require(Buy, "Buy").object().setActive(!owned);
        require(select, "select").object().setActive(owned);
    }
    // Comes after the old model is hidden, so with a single model in Guns, where k equals index,
    // it still ends up visible.
    require(Guns[static_cast<size_t>(k)], "a Guns model").setActive(true);
}

void GunSelectionScript1::Buy_Weapon() {
    click();
    int k = index;
    int balance = keys::TotalEarning.get();
    const keys::IntKey* key = shopWeaponKey(k);
    // The null test on key must come first, since weapon 0 has neither a key nor a flag. An exact
    // balance is enough: 1200 coins buy weapon 2 at its default price and leave 0.
    if (key && balance >= priceOf(k) && key->get() == 0 && *weapon(k).ownedElsewhere == 0) {
        const Weapon& w = weapon(k);
        Log::line(w.purchaseLine);
        require(select, "select").object().setActive(true);
        require(Buy, "Buy").object().setActive(false);
        require(this->*w.priceLabel, "a price label").object().setActive(false);
        key->set(1);
        // The static copy and the stored balance get the same value: 2000 coins less 1200 for
        // weapon 2 leaves 800 in both.
        TotalEarningM = balance - priceOf(k);
        keys::TotalEarning.set(TotalEarningM);
        // Started after a purchase as well, which takes down a message still showing from an
        // earlier refusal.
        startSequence("LessCoins", LessCoins());
        require(TotalEarning, "TotalEarning").text = std::to_string(TotalEarningM);
    } else {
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
