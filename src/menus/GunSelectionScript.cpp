/*
 * Steps through the shop's weapon models, sells them and equips them. ChangeWeapon is where the
 * index, buttons, label and model move together, and the arrows go through it. Ownership, balance
 * and the equipped weapon are kept in stored keys, and the balance label is read again on each
 * update. Buy_Weapon also writes the lobby's own coin label, so it needs a live MainMenuScript
 * instance.
 */
#include "menus/GunSelectionScript.h"

#include "menus/CoinLabel.h"
#include "menus/MainMenuScript.h"
#include "menus/RewardedAdHandler.h"
#include "platform/core/Log.h"

namespace fo {

namespace {
void showRewarded() {
    require(RewardedAdHandler::instance, "RewardedAdHandler.instance").ShowAd();
}

void showObject(const Ref<Button>& b, bool on, std::string_view what) {
    require(b, what).object().setActive(on);
}
}  // namespace

FO_DEFINE(GunSelectionScript, FO_FIELD(Guns), FO_FIELD(index), FO_FIELD(gunselection), FO_FIELD(Buy),
          FO_FIELD(select), FO_FIELD(NextBtn), FO_FIELD(PreviousBtn), FO_FIELD(TotalEarning),
          FO_FIELD(PriceofGun), FO_FIELD(NoEnoughCoins), FO_FIELD(MainLoading), FO_FIELD(GunsObject),
          FO_FIELD(gunModels), FO_FIELD(priceofmachinegun), FO_FIELD(priceofAk47), FO_FIELD(priceofSniper),
          FO_FIELD(priceofShotGun), FO_FIELD(priceofMP5), FO_FIELD(priceofSmg), FO_FIELD(priceofScRifle),
          FO_FIELD(priceofHmg), FO_STATIC(TotalEarningM), FO_OP(ChangeWeapon), FO_OP(NextWeapon),
          FO_OP(PreviousWeapon), FO_OP(Buy_Weapon), FO_OP(SelectWeapon), FO_OP(FreeCoins), FO_OP(OnLoading),
          FO_OP(Back_Btn_GunSelction))

void GunSelectionScript::onStart() {
    showObject(Buy, false, "Buy");
    require(TotalEarning, "TotalEarning").text = balanceLabel();
    // Opens on weapon 0 whichever weapon is equipped, and this call settles the buttons that the
    // scene left in any state.
    ChangeWeapon(0);
}

// The balance is right from the frame the shop shows; coins granted elsewhere (videos, the daily
// reward) show at once.
void GunSelectionScript::onEnable() {
    onUpdate();
}

void GunSelectionScript::onUpdate() {
    require(TotalEarning, "TotalEarning").text = balanceLabel();
}

// The label under the weapon: its price while it is for sale, else whether it is the one equipped.
void GunSelectionScript::ChangeWeapon(int Index) {
    if (Index < 0 || Index >= static_cast<int>(Guns.size()))
        throw FaultError("weapon " + std::to_string(Index) + " has no model");
    // Set before showState runs, because that reads index and not the argument.
    index = Index;
    // Hides the next arrow on the last model: with nine models, index 8 gives 9 and the arrow
    // goes.
    showObject(NextBtn, Index + 1 != static_cast<int>(Guns.size()), "NextBtn");
    if (Index == 0) {
        showObject(PreviousBtn, false, "PreviousBtn");
        showObject(Buy, false, "Buy");
        showObject(select, true, "select");
    }
    // Only weapon 0 hides this arrow, and stepping up from 0 passes through 1. A direct jump from
    // 0 to 3 would not bring it back.
    if (Index == 1) showObject(PreviousBtn, true, "PreviousBtn");
    // A weapon without a key leaves both buttons as they are; weapon 0 has had its buttons set
    // above.
    if (const keys::IntKey* key = shopWeaponKey(Index)) {
        bool owned = key->get() == 1;
        showObject(Buy, !owned, "Buy");
        showObject(select, owned, "select");
    }
    showState();
    for (const Ref<SceneObject>& gun : Guns) require(gun, "a Guns model").setActive(false);
    require(Guns[static_cast<size_t>(Index)], "a Guns model").setActive(true);
}

void GunSelectionScript::showState() {
    // An unowned weapon priced 1200 reads "1200". With GunIndex at 3, an owned weapon 3 reads
    // "Equipped" and an owned weapon 4 reads "Owned". A weapon other than 0 that has no key gives
    // an empty state, and the label keeps its former text.
    const keys::IntKey* key = shopWeaponKey(index);
    std::string state;
    if (key && key->get() != 1)
        state = std::to_string(priceOf(index));
    else if (index == 0 || key)
        state = keys::GunIndex.get() == index ? "Equipped" : "Owned";
    if (!state.empty()) require(PriceofGun, "PriceofGun").text = state;
}

// The arrows step through the weapons in shop order.
void GunSelectionScript::NextWeapon() {
    if (index + 1 < static_cast<int>(Guns.size())) ChangeWeapon(index + 1);
}

void GunSelectionScript::PreviousWeapon() {
    if (index > 0) ChangeWeapon(index - 1);
}

// A purchase needs an unowned weapon 1 to 8 and at least its price; anything else shows the message.
void GunSelectionScript::Buy_Weapon() {
    const keys::IntKey* key = shopWeaponKey(index);
    int balance = keys::TotalEarning.get();
    if (key && balance >= priceOf(index) && key->get() == 0) {
        key->set(1);
        // A balance of 1500 and a price of 1200 leave 300, which the label shows as "$ 300".
        TotalEarningM = balance - priceOf(index);
        showObject(select, true, "select");
        showObject(Buy, false, "Buy");
        keys::TotalEarning.set(TotalEarningM);
        require(TotalEarning, "TotalEarning").text = coinLabel(TotalEarningM);
        // Needs the key set above, so that the label changes from the price to the owned text.
        // Buying does not write GunIndex; equipping is a separate step.
        showState();
    } else {
        require(NoEnoughCoins, "NoEnoughCoins").setActive(true);
        require(gunModels, "gunModels").setActive(false);
    }
    // Read back from the stored key after either branch, so the shop and the lobby show the same
    // amount.
    std::string shown = balanceLabel();
    require(TotalEarning, "TotalEarning").text = shown;
    MainMenuScript& menu = require(MainMenuScript::instance, "MainMenuScript.instance");
    require(menu.EarningText, "MainMenuScript.EarningText").text = shown;
}

// The label then says the weapon is equipped.
void GunSelectionScript::SelectWeapon() {
    // Ownership is not tested here: the method relies on ChangeWeapon showing the select button
    // just for weapon 0 and owned weapons.
    keys::GunIndex.set(index);
    showState();
    Log::line("equipped weapon " + std::to_string(index));
}

void GunSelectionScript::FreeCoins() {
    // Stored before the ad call, so the flag already reads 1 while ShowAd runs.
    keys::FreeCoins.set(1);
    showRewarded();
}

void GunSelectionScript::OnLoading() {
    // Only swaps what is visible; no scene load starts here.
    require(MainLoading, "MainLoading").setActive(true);
    require(GunsObject, "GunsObject").setActive(false);
}

void GunSelectionScript::Back_Btn_GunSelction() {
    // The shown index and the equipped weapon stay as they are.
    require(gunselection, "gunselection").setActive(false);
}

}  // namespace fo
