/*
 * Carries a mission from its outcome to the result panel, and undoes a failure when the player is
 * revived in time. Success and failure are scheduled in two steps, a banner with its stinger and
 * then the panel, while time-up shows its panel at once. The panel steps freeze the time scale,
 * record the held value and give back the auto-fire setting. Until the failure panel appears,
 * OnRevived can cancel the scheduled calls and restore the player, banner, sound and screen.
 */
#include <charconv>
#include <cstdint>
#include <memory>
#include <vector>

#include "effects/Typing.h"
#include "menus/LevelSelectionScript.h"
#include "menus/MainMenuScript.h"
#include "mission/GameManager.h"
#include "mission/GameManagerInternal.h"
#include "mission/ObjectivesHandler.h"
#include "mission/TimeController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/kit/WeaponState.h"
#include "platform/render/Render.h"
#include "platform/tween/Tweener.h"
#include "state/Keys.h"
#include "state/LevelManegs.h"
#include "state/Levels.h"

namespace fo {

// ---- endings ---------------------------------------------------------------------------------

void GameManager::OnSucessAfter(float settime) {
    TimeController::isTimeOver = true;
    watch_.v.successPending = true;
    // Both delays count from this call, so settime has to be longer than 5 for the banner to come
    // before the panel.
    invoke("play_victory", 5);
    invoke("OnSucess", settime);
}

void GameManager::showBanner(Ref<SceneObject>& sign, const AudioClip& clip) {
    // The move ignores the time scale, so the banner still arrives if the game is frozen
    // meanwhile.
    Tweener::moveTo(require(sign, "a result banner"), {{"position", Vec3{0, 0.5f, 0}},
                                                       {"time", 0.5f},
                                                       {"islocal", true},
                                                       {"easetype", "spring"},
                                                       {"ignoretimescale", true}});
    AudioSource& src = require(Source, "the stinger source");
    src.loop = false;
    src.volume = 1;
    src.clip = clip;
    src.play();
}

void GameManager::play_victory() {
    showBanner(VictorySign, Victory);
}

void GameManager::storeProgress() {
    const int L = LevelManegs::Levelindex;
    auto raise = [L](const keys::IntKey& key, int unlockAt, int availFrom) {
        // Progress never goes down: with a stored 7, replaying level 4 would give 5 and is
        // ignored.
        if (L + 1 < key.get()) return;
        // A map opens only while the stored count still equals availFrom, so winning the same
        // level again does not open another.
        if (L == unlockAt && keys::AvailMissions.get() == availFrom) keys::AvailMissions.set(availFrom + 1);
        key.set(L + 1);
    };
    if (LevelSelectionScript::StoryMode)
        raise(keys::ObjectiveHandler, -1, -1);
    else if (const levels::Progress* p = levels::progressFor(L))
        raise(*p->key, p->opensMapAt, p->whileOpen);
}

void GameManager::OnSucess() {
    watch_.v.successPending = false;
    // In every mode: the banner left under the panel would read through its rows.
    set(VictorySign, false);
    storeProgress();
    playRandom(MissionCompleteSound, "MissionCompleteSound");
    timeScale() = 0;
    // The flag and the held scale go together: holdFrozen would otherwise restore a value left
    // from earlier.
    resultPanelUp = true;
    watch_.v.heldScale = 0;
    ClearGamePlayUI();
    set(UiCanvas, false);
    set(Sucesspanel, true);
    setSoundObjects(false);
    keys::TotalEarning.add(100);
    restoreAutoFire();
}

void GameManager::OnFailedAfter(float settime) {
    set(Fpsplayer, false);
    float hp = 0;
    // Health below 1 marks this failure as a death, which lets watchRevival cancel it even if no
    // offer was shown.
    watch_.v.deathFailure = peer::readNumber(peer::find("FPSPlayer"), "hitPoints", hp) && hp < 1;
    watch_.v.failurePending = true;
    invoke("play_defeat", 1);
    invoke("OnFailed", settime);
}

void GameManager::play_defeat() {
    showBanner(DefeatSign, Defeat);
}

void GameManager::OnFailed() {
    watch_.v.failurePending = false;
    set(DefeatSign, false);
    playRandom(MissionFailSound, "MissionFailSound");
    timeScale() = 0;
    resultPanelUp = true;
    watch_.v.heldScale = 0;
    ClearGamePlayUI();
    set(UiCanvas, false);
    set(Failedpanel, true);
    setSoundObjects(false);
    peer::call("InterstitialAdHandler", "ShowAd");
    restoreAutoFire();
}

void GameManager::OnTimesup() {
    timeScale() = 0;
    resultPanelUp = true;
    watch_.v.heldScale = 0;
    ClearGamePlayUI();
    set(Timeuppanel, true);
    playRandom(MissionFailSound, "MissionFailSound");
    restoreAutoFire();
}

void GameManager::suspendAutoFire() {
    // Saved only once: a second call would otherwise store the 0 written below as the player's
    // choice.
    if (watch_.v.autoFireBefore < 0) watch_.v.autoFireBefore = keys::AutoShootingValue.get();
    keys::AutoShootingValue.set(0);
}

// A setting the player changed during the mission is theirs to keep.
void GameManager::restoreAutoFire() {
    if (watch_.v.autoFireBefore < 0) return;
    // With 1 saved, a setting still at 0 returns to 1, but a nonzero one chosen meanwhile stays.
    // Clearing the saved value makes the later call from onDestroy harmless.
    if (keys::AutoShootingValue.get() == 0) keys::AutoShootingValue.set(watch_.v.autoFireBefore);
    watch_.v.autoFireBefore = -1;
}

// Leaving the scene any way at all ends the mission.
void GameManager::onDestroy() {
    restoreAutoFire();
}

void GameManager::OnRevived() {
    Watch& w = watch_.v;
    if (resultPanelUp) return;  // the failure has already been shown: the panel's buttons decide
    // Both steps must go, or the banner or panel would still appear over the revived player.
    cancelInvoke("play_defeat");
    cancelInvoke("OnFailed");
    w.failurePending = false;
    w.offerShown = false;
    Component* player = peer::find("FPSPlayer");
    if (player) player->cancelInvoke("showfail");
    set(Fpsplayer, true);
    set(Fpsweapon, true);
    if (SceneObject* sign = DefeatSign.get()) {
        // The tween is stopped first, since it would otherwise carry the sign away from its
        // restored place.
        Tweener::stop(*sign);
        if (w.homeSaved) sign->transform().setLocalPosition(w.defeatSignHome);
    }
    // Source is shared with the victory stinger, so only the defeat clip is stopped.
    if (AudioSource* src = Source.get(); src && src->clip == Defeat) src->stop();
    // The death faded the screen to black: bring it back.
    if (SceneObject* fade = peer::readObject(player, "levelLoadFadeObj")) {
        // Running fades are stopped before the new one, so that they do not keep darkening the
        // screen against it.
        for (auto& c : fade->components())
            if (c->classInfo().isA("ScreenFade")) c->stopAllSequences();
        Tweener::fadeTo(*fade, {{"alpha", 0.f}, {"time", 1.f}, {"ignoretimescale", true}});
    }
    // A success already scheduled has declared the time over, so the clock is left alone.
    if (!w.successPending)
        if (TimeController* clock = TimeController::Instance.get()) clock->ResumeAfterRevival();
}

}  // namespace fo
