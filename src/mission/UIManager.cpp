/*
 * Switches the mission's panels and on-screen controls and carries out the panel buttons. The
 * menu, restart, resume and next buttons go through fadeOutThen, which darkens the screen and
 * calls the matching _On_Delay method a second later. The end of a mission goes through banner,
 * which clears the controls, shows a sign with its sound and opens the result panel after three
 * seconds. Both pass the follow-up method as a string, so names must match the methods.
 */
#include "mission/UIManager.h"

#include "mission/Complete.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Image.h"
#include "state/SceneNames.h"

namespace fo {

FO_DEFINE(UIManager, FO_STATIC(instance), FO_FIELD(pauseMenu), FO_FIELD(loading), FO_FIELD(gameComplete),
          FO_FIELD(gameFailed), FO_FIELD(Tutorial), FO_FIELD(Map), FO_FIELD(ZoombieCountingBar),
          FO_FIELD(Healthbar), FO_FIELD(TimeBar), FO_FIELD(PauseButton), FO_FIELD(controls),
          FO_FIELD(TutorialText), FO_FIELD(FadeImage), FO_FIELD(Source), FO_FIELD(Victory), FO_FIELD(Defeat),
          FO_FIELD(VictorySign), FO_FIELD(DefeatSign), FO_FIELD(gameOver), FO_OP(ClearUI), FO_OP(showUI),
          FO_OP(ClearPanel), FO_OP(pauseFunction), FO_OP(FailedFunction), FO_OP(LevelComplete),
          FO_OP(SkipTutorial), FO_OP(Wait), FO_OP(MenuFun), FO_OP(RestartFun), FO_OP(ResumeFun),
          FO_OP(NextFunction), FO_OP(MenuFun_On_Delay), FO_OP(NextFun_On_Delay), FO_OP(Restart_On_Delay),
          FO_OP(ResumeFun_On_Delay), FO_OP(Yes), FO_OP(BackButton), FO_OP(Complete_On_Delay),
          FO_OP(Failed_On_Delay))

namespace {
void show(Ref<SceneObject>& o, bool on) {
    require(o, "a scene object of the panel controller").setActive(on);
}
}  // namespace

void UIManager::onCreate() {
    instance = this;
    Application::setTargetFrameRate(60);
}

void UIManager::onStart() {
    Application::setScreenSleep(false);
    Engine::get().clock().timeScale = 1;
}

// Takes the same six objects as showUI; an object added to one list belongs in the other, or it
// will not come back.
void UIManager::ClearUI() {
    for (auto* o : {&Map, &ZoombieCountingBar, &Healthbar, &TimeBar, &PauseButton, &controls})
        show(*o, false);
}

void UIManager::showUI() {
    for (auto* o : {&Map, &ZoombieCountingBar, &Healthbar, &TimeBar, &PauseButton, &controls}) show(*o, true);
}

void UIManager::ClearPanel() {
    show(pauseMenu, false);
    show(gameFailed, false);
    show(gameComplete, false);
}

void UIManager::pauseFunction() {
    show(pauseMenu, true);
}

void UIManager::FailedFunction() {
    show(gameFailed, true);
}

void UIManager::LevelComplete() {
    show(gameComplete, true);
}

void UIManager::SkipTutorial() {
    show(Tutorial, false);
    require(TutorialText, "TutorialText").object().setActive(false);
}

// Only raises the gameOver flag; nothing is delayed here.
void UIManager::Wait() {
    gameOver = true;
}

// Sets normal speed first, since the game may be stopped when a panel button is pressed. The fade
// and the delay both last 1 second, so next is due as the screen reaches full alpha.
void UIManager::fadeOutThen(const char* next) {
    Engine::get().clock().timeScale = 1;
    SceneObject& fade = require(FadeImage, "FadeImage");
    fade.setActive(true);
    Tweener::fadeTo(fade, {{"alpha", 1.f}, {"time", 1.f}});
    invoke(next, 1);
}

void UIManager::clearFade() {
    SceneObject& fade = require(FadeImage, "FadeImage");
    // The tween is stopped before the alpha is reset, otherwise a fade still running could darken
    // the image again.
    Tweener::stop(fade);
    require(Ref<Image>(fade.getComponent<Image>()), "the image of FadeImage").color.a = 0;
}

void UIManager::MenuFun() {
    fadeOutThen("MenuFun_On_Delay");
}

void UIManager::RestartFun() {
    fadeOutThen("Restart_On_Delay");
}

void UIManager::ResumeFun() {
    fadeOutThen("ResumeFun_On_Delay");
}

void UIManager::NextFunction() {
    fadeOutThen("NextFun_On_Delay");
}

void UIManager::MenuFun_On_Delay() {
    Engine::get().loadScene(scenes::kModeMenu);
}

// Next leads to the mode menu, just as the menu button does.
void UIManager::NextFun_On_Delay() {
    Engine::get().loadScene(scenes::kModeMenu);
}

void UIManager::Restart_On_Delay() {
    clearFade();
    Engine::get().loadScene(Engine::get().activeBuildIndex());
}

// The image is made transparent before it is switched off, so the next fade starts from clear.
void UIManager::ResumeFun_On_Delay() {
    show(pauseMenu, false);
    clearFade();
    show(FadeImage, false);
}

void UIManager::Yes() {
    Engine::get().loadScene(scenes::kAltTitle);
}

void UIManager::BackButton() {
    show(loading, true);
    Engine::get().loadScene(scenes::kAltTitle);
}

// Loop and volume are set on each use, so whatever the source last played with does not carry over
// to this clip. next names the method that opens the result panel.
void UIManager::banner(Ref<SceneObject>& sign, const AudioClip& clip, const char* next) {
    ClearUI();
    moveIntoPlace(sign, true);
    AudioSource& src = require(Source, "Source");
    src.loop = false;
    src.volume = 1;
    src.clip = clip;
    src.play();
    invoke(next, 3);
}

void UIManager::Complete_On_Delay() {
    banner(VictorySign, Victory, "LevelComplete");
}

void UIManager::Failed_On_Delay() {
    banner(DefeatSign, Defeat, "FailedFunction");
}

}  // namespace fo
