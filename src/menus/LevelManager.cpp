/*
 * Runs a numbered level list: opens the buttons that stored progress allows, records the tapped
 * level and starts play behind a loading panel. onStart hides the play button and unlocks;
 * SelectLevel shows it again and writes LevelManegs::Levelindex, which is shared with other
 * screens and lets UnlockLevel mark the choice again on return. Next shows the panel and an
 * interstitial without looking at the choice.
 */
#include "menus/LevelManager.h"

#include <algorithm>

#include "menus/InterstitialAdHandler.h"
#include "menus/LevelSelectionScript.h"
#include "menus/RewardedAdHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "state/Keys.h"
#include "state/LevelManegs.h"
#include "state/SceneNames.h"

namespace fo {

namespace {
void showInterstitial() {
    require(InterstitialAdHandler::instance, "InterstitialAdHandler.instance").ShowAd();
}
void showRewarded() {
    require(RewardedAdHandler::instance, "RewardedAdHandler.instance").ShowAd();
}

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGreen{0, 1, 0, 1};
}  // namespace

FO_DEFINE(LevelManager, FO_FIELD(levels), FO_FIELD(loadingPan), FO_FIELD(playBtn), FO_OP(UnlockLevel),
          FO_OP(SelectLevel), FO_OP(Next), FO_OP(Back), FO_OP(Ad))

void LevelManager::onCreate() {
    Engine::get().clock().timeScale = 1;
}

void LevelManager::onStart() {
    require(playBtn, "playBtn").setActive(false);
    UnlockLevel();
}

// Levels 0 to "unlock" open, as far as there are buttons; the selected level shows green.
void LevelManager::UnlockLevel() {
    // The size is cast to int before 1 is subtracted, so an empty list gives -1 and the loop does
    // not run. With "unlock" at 3 and ten buttons, levels 0 to 3 open.
    for (int i = 0; i <= std::min(keys::Unlock.get(), static_cast<int>(levels.size()) - 1); ++i) {
        Button& b = require(levels[static_cast<size_t>(i)], "a level button");
        b.interactable = true;
        if (Transform* lock = b.object().transform().child(0)) lock->object().setActive(false);
        paint(i, kWhite);
    }
    // The index can be set from other screens and may lie past this list, so it is checked before
    // paint().
    if (LevelManegs::Levelindex >= 0 && LevelManegs::Levelindex < static_cast<int>(levels.size()))
        paint(LevelManegs::Levelindex, kGreen);
}

void LevelManager::paint(int level, const Color& c) {
    Button& b = require(requireAt(levels, static_cast<size_t>(level), "levels"), "a level button");
    if (Image* image = b.getComponent<Image>()) image->color = c;
}

void LevelManager::SelectLevel(int level) {
    if (level < 0 || level >= static_cast<int>(levels.size()))
        throw FaultError("level " + std::to_string(level) + " has no button");
    require(playBtn, "playBtn").setActive(true);
    LevelManegs::Levelindex = level;
    LevelSelectionScript::StoryMode = false;
    LevelSelectionScript::SurvivalMode = false;
    // Every button goes white first, which clears the earlier choice without having to remember
    // it.
    for (size_t i = 0; i < levels.size(); ++i) paint(static_cast<int>(i), kWhite);
    paint(level, kGreen);
}

void LevelManager::Next() {
    require(loadingPan, "loadingPan").setActive(true);
    showInterstitial();
}

void LevelManager::Back() {
    Engine::get().loadScene(scenes::kModeSelection);
}

void LevelManager::Ad() {
    keys::LevelAd.set(1);
    showRewarded();
}

}  // namespace fo
