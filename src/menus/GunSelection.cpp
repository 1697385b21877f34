/*
 * Shows one weapon at a time and either sells it or takes it into play. onCreate opens the stored
 * choice through SelectGun, which sets the static index that the other methods work from. onUpdate
 * derives isLocked from the ownership keys, and Play uses that flag to decide between buying and
 * starting. Starting stores the weapon, shows the loading panel and loads the level list after a
 * delay.
 */
#include "menus/GunSelection.h"

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "state/Keys.h"
#include "state/SceneNames.h"

namespace fo {

FO_DEFINE(GunSelection, FO_FIELD(totalEarningTxt), FO_FIELD(GunPrice), FO_FIELD(insuficientCash),
          FO_FIELD(loadingpanel), FO_FIELD(weaponselection), FO_FIELD(MainMenu), FO_FIELD(playButton),
          FO_FIELD(BuyButton), FO_FIELD(Lock), FO_FIELD(GunsList), FO_FIELD(GunsPrice),
          FO_FIELD(Specifications), FO_FIELD(Glow), FO_FIELD(isLocked), FO_STATIC(activeObjectIdx),
          FO_OP(SelectGun), FO_OP(Play), FO_OP(Onloading), FO_OP(EnableMenu), FO_OP(No), FO_OP(Wait),
          FO_OP(Back))

namespace {
constexpr const char* kNextScene = scenes::kLevelList;
}  // namespace

bool GunSelection::owns(int weapon) {
    // The contains test comes first, so a weapon number outside the key family counts as not owned
    // and is not looked up.
    return keys::GunN.contains(weapon + 1) && keys::GunN.get(weapon + 1) == 1;
}

// Weapon 0 is always owned; the screen opens on the weapon chosen last time.
void GunSelection::onCreate() {
    keys::GunN.set(1, 1);
    int chosen = keys::Gun.get();
    // SelectGun throws for an index outside the list, so a stored value that does not fit is
    // replaced first. With ten weapons, 0 to 9 pass and 10 becomes 0.
    if (chosen < 0 || chosen >= static_cast<int>(GunsList.size())) {
        Log::line("stored weapon " + std::to_string(chosen) + " is not on this screen; showing weapon 0");
        chosen = 0;
    }
    SelectGun(chosen);
}

void GunSelection::onStart() {
    Engine::get().clock().timeScale = 1;
    Application::setScreenSleep(false);
    isLocked = false;
}

// The lock display follows the ownership seen on the previous frame.
void GunSelection::onUpdate() {
    require(Lock, "Lock").setActive(isLocked);
    require(BuyButton, "BuyButton").setActive(isLocked);
    require(playButton, "playButton").setActive(!isLocked);
    isLocked = !owns(activeObjectIdx);
    require(totalEarningTxt, "totalEarningTxt").text = std::to_string(keys::TotalEarning.get());
}

void GunSelection::SelectGun(int index) {
    if (index < 0 || index >= static_cast<int>(GunsList.size()))
        throw FaultError("weapon " + std::to_string(index) + " is not on this screen");
    activeObjectIdx = index;
    size_t k = static_cast<size_t>(index);
    // Each entry is switched by comparing it with k, so the weapon shown before need not be known.
    for (size_t i = 0; i < GunsList.size(); ++i)
        require(GunsList[i], "a GunsList entry").object().setActive(i == k);
    for (size_t i = 0; i < Specifications.size(); ++i)
        require(Specifications[i], "a Specifications entry").setActive(i == k);
    for (size_t i = 0; i < Glow.size(); ++i) require(Glow[i], "a Glow entry").setActive(i == k);
    // Specifications and Glow may be shorter than the weapon list, but the shown weapon must have
    // an entry in GunsPrice.
    require(GunPrice, "GunPrice").text = std::to_string(requireAt(GunsPrice, k, "GunsPrice"));
}

void GunSelection::Play() {
    // isLocked is the value from the latest update, so the same call buys a locked weapon and
    // starts play with an owned one. A purchase does not go on to start play.
    if (isLocked) {
        purchase();
        return;
    }
    EnableMenu(loadingpanel);
    keys::Gun.set(activeObjectIdx);
    Log::line("Gun :" + std::to_string(keys::Gun.get()));
    // The delayed call names Onloading as text, so renaming the method means changing this string
    // too.
    invoke("Onloading", 10);
}

// Weapons 1 to 9 can be bought with at least their price; weapon 0 never needs buying.
void GunSelection::purchase() {
    int k = activeObjectIdx;
    int balance = keys::TotalEarning.get();
    // The size test has to stand before the price is read. With a price of 500, a balance of 500
    // buys and leaves 0, while 499 goes to the message.
    if (k >= 1 && k < 10 && k < static_cast<int>(GunsPrice.size()) &&
        balance >= GunsPrice[static_cast<size_t>(k)] && keys::GunN.get(k + 1) == 0) {
        keys::TotalEarning.set(balance - GunsPrice[static_cast<size_t>(k)]);
        keys::GunN.set(k + 1, 1);
        // The next update still draws the lock, then reads the key just set and clears the flag;
        // the update after that shows the play button.
        isLocked = true;
    } else {
        // Every refusal ends here, including weapon 0 and a weapon already owned, not just a short
        // balance.
        EnableMenu(insuficientCash);
    }
}

void GunSelection::Onloading() {
    Engine::get().loadScene(kNextScene);
}

// A shown panel closes; otherwise it opens alone over the screen.
void GunSelection::EnableMenu(Ref<SceneObject> obj) {
    SceneObject& target = require(obj, "the panel to open");
    if (target.activeSelf()) {
        target.setActive(false);
        return;
    }
    for (const Ref<SceneObject>* panel : {&weaponselection, &MainMenu, &insuficientCash, &loadingpanel})
        require(*panel, "a panel of the weapon screen").setActive(false);
    // Comes after the loop, which would turn the target off again if it is one of the four panels.
    target.setActive(true);
}

void GunSelection::No() {
    require(insuficientCash, "insuficientCash").setActive(false);
    // Unlike Wait, this also turns the model of the shown weapon back on.
    require(requireAt(GunsList, static_cast<size_t>(activeObjectIdx), "GunsList"), "a GunsList entry")
        .object()
        .setActive(true);
}

void GunSelection::Wait() {
    require(insuficientCash, "insuficientCash").setActive(false);
}

void GunSelection::Back() {
    // Goes to the same scene as Play but stores nothing, so the earlier weapon choice stays.
    Engine::get().loadScene(kNextScene);
}

}  // namespace fo
