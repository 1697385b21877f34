/*
 * Runs a character shop around one index, count. Next, Previous and SelectCharacter change it,
 * show that character alone and then let showState choose between the play button and the buy and
 * rent buttons. Ownership, balance and the chosen character live in the stored keys, so they are
 * read from there and not cached here. For videos, a key is set first to record what the reward is
 * for, and then the ad handler is asked to show one.
 */
#include "menus/BusManager.h"

#include "menus/RewardedAdHandler.h"
#include "platform/core/Engine.h"
#include "state/Keys.h"
#include "state/SceneNames.h"

namespace fo {

FO_DEFINE(BusManager, FO_FIELD(canvas), FO_FIELD(player), FO_FIELD(notEnoughPanel), FO_FIELD(priceText),
          FO_FIELD(coins), FO_FIELD(price), FO_FIELD(acclration), FO_FIELD(topSpeed), FO_FIELD(nitro),
          FO_FIELD(accelSlider), FO_FIELD(topspeedSlider), FO_FIELD(nitroSlider), FO_FIELD(playBtn),
          FO_FIELD(buyBtn), FO_FIELD(rentCarBtn), FO_FIELD(right), FO_FIELD(left), FO_FIELD(count),
          FO_FIELD(sound), FO_FIELD(music), FO_FIELD(startPos), FO_OP(Next), FO_OP(Previous),
          FO_OP(SelectCharacter), FO_OP(Buy), FO_OP(ClosePanel), FO_OP(Play), FO_OP(Back), FO_OP(RentCarAd),
          FO_OP(FreeCoins), FO_OP(WatchAd), FO_OP(Enable_play_Button), FO_OP(Disable_play_Button),
          FO_OP(RentCarSuccessully))

namespace {
void show(Ref<SceneObject>& o, bool on, const char* what) {
    require(o, what).setActive(on);
}
// Bounds-checked read. With three prices, index 3 throws "price has no entry 3", so a list left
// too short in the scene is named in the error.
template <class T>
const T& at(const std::vector<T>& list, int i, const char* what) {
    if (i < 0 || static_cast<size_t>(i) >= list.size())
        throw FaultError(std::string(what) + " has no entry " + std::to_string(i));
    return list[static_cast<size_t>(i)];
}
}  // namespace

void BusManager::onStart() {
    // The clock belongs to the engine, so this ends any pause or slow motion still in force.
    Engine::get().clock().timeScale = 1;
    // Taken from character 0 before any browsing; Next puts every character back on this spot.
    startPos = require(requireAt(player, 0, "player"), "character 0").transform().position();
    showStats(0);
    require(priceText, "priceText").text = std::to_string(at(price, count, "price"));
    // The keys hold "lowered" flags, so 0 means the source plays. Both sources are optional and
    // skipped when unset.
    if (AudioSource* s = sound.get()) s->setEnabled(keys::SoundLower.get() == 0);
    if (AudioSource* m = music.get()) m->setEnabled(keys::MusicLower.get() == 0);
    showOnly(count);
}

void BusManager::onUpdate() {
    // Read afresh on each update, so coins credited elsewhere appear without a call to this class.
    require(coins, "coins").text = std::to_string(keys::Coins.get());
}

// Character 0 is everyone's; the others are owned once bought.
bool BusManager::owned(int index) const {
    // The key is read only if it exists; a stored value other than 1 counts as not owned.
    return index == 0 || (keys::PlayerN.contains(index) && keys::PlayerN.get(index) == 1);
}

void BusManager::showOnly(int index) {
    for (Ref<SceneObject>& p : player) require(p, "a character").setActive(false);
    require(requireAt(player, static_cast<size_t>(index), "player"), "a character").setActive(true);
}

void BusManager::showStats(int index) {
    require(accelSlider, "accelSlider").setFillAmount(at(acclration, index, "acclration"));
    require(topspeedSlider, "topspeedSlider").setFillAmount(at(topSpeed, index, "topSpeed"));
    require(nitroSlider, "nitroSlider").setFillAmount(at(nitro, index, "nitro"));
}

// Acts on count, so callers must set it first.
void BusManager::showState() {
    if (owned(count))
        Enable_play_Button();
    else
        Disable_play_Button();
}

void BusManager::Enable_play_Button() {
    show(buyBtn, false, "buyBtn");
    show(rentCarBtn, false, "rentCarBtn");
    show(playBtn, true, "playBtn");
    // Showing an owned character already selects it, before Play is pressed. If 3 is owned and 4
    // is not, moving from 3 to 4 leaves 3 stored.
    keys::Weapon.set(count);
}

void BusManager::Disable_play_Button() {
    require(priceText, "priceText").text = std::to_string(at(price, count, "price"));
    show(buyBtn, true, "buyBtn");
    show(rentCarBtn, true, "rentCarBtn");
    show(playBtn, false, "playBtn");
}

// Stops at the last character instead of wrapping: from 13 the index becomes 14 and the right
// arrow goes; another call reaches 15 and is set back to 14. The left arrow returns first, since
// after a step forward there is something to go back to.
void BusManager::Next() {
    show(left, true, "left");
    ++count;
    if (count >= kLastCharacter) {
        count = kLastCharacter;
        show(right, false, "right");
    }
    for (Ref<SceneObject>& p : player) {
        SceneObject& o = require(p, "a character");
        o.setActive(false);
        o.transform().setPosition(startPos);
    }
    showOnly(count);
    showStats(count);
    showState();
}

// Mirror of Next at the lower end: from 1 the index becomes 0 and the left arrow is hidden; a
// further call gives -1, set back to 0.
void BusManager::Previous() {
    show(right, true, "right");
    --count;
    if (count <= 0) {
        count = 0;
        show(left, false, "left");
    }
    showOnly(count);
    showStats(count);
    showState();
}

// Owned characters, bought or free, show the play state wherever they are picked from.
void BusManager::SelectCharacter(int index) {
    // Checked before count is assigned, so a bad index leaves the current choice as it was.
    if (index < 0 || index > kLastCharacter) throw FaultError("no character " + std::to_string(index));
    count = index;
    showOnly(count);
    showState();
}

// A character already owned costs nothing again; the balance must reach the price.
void BusManager::Buy() {
    if (count < 1 || count > kLastCharacter) return;
    if (owned(count)) {
        Enable_play_Button();
        return;
    }
    int cost = at(price, count, "price");
    // An exact balance is enough: 500 coins buy a character priced 500 and leave 0.
    if (keys::Coins.get() < cost) {
        // The canvas stays in overlay mode while the panel is open; ClosePanel switches it back to
        // camera mode.
        require(canvas, "canvas").renderMode = Canvas::RenderMode::ScreenSpaceOverlay;
        show(notEnoughPanel, true, "notEnoughPanel");
        return;
    }
    keys::Coins.add(-cost);
    require(coins, "coins").text = std::to_string(keys::Coins.get());
    keys::PlayerN.set(count, 1);
    Enable_play_Button();
}

void BusManager::ClosePanel() {
    require(canvas, "canvas").renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    show(notEnoughPanel, false, "notEnoughPanel");
}

void BusManager::Play() {
    Engine::get().loadScene(scenes::kModeSelection);
}

void BusManager::Back() {
    Engine::get().loadScene(scenes::kAltTitle);
}

// The rent is paid by a video: the mark waits for the next completed one.
void BusManager::RentCarAd() {
    // Written before ShowAd, so the mark is in place by the time the video completes.
    keys::RentCarFromCarSelection.set(1);
    require(RewardedAdHandler::instance, "RewardedAdHandler.instance").ShowAd();
}

// Stores the choice with the rent mark but leaves PlayerN alone, so a rented character is still
// for sale afterwards.
void BusManager::RentCarSuccessully() {
    keys::Rent.set(1);
    keys::Weapon.set(count);
    Engine::get().loadScene(scenes::kModeSelection);
}

void BusManager::askForFreeCoins() {
    keys::FreeCoins1.set(1);
    require(RewardedAdHandler::instance, "RewardedAdHandler.instance").ShowAd();
}

void BusManager::FreeCoins() {
    askForFreeCoins();
}

void BusManager::WatchAd() {
    askForFreeCoins();
}

}  // namespace fo
