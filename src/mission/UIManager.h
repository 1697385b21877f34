/*
 * Declares a controller whose actions mostly come in pairs: a method that starts a wait and a
 * second one, called by name, that acts when it ends. Fades wait one second and result banners
 * three.
 */
#pragma once
// The panel controller of scenes built around it: heads-up parts, pause, result and tutorial
// panels, and a fade of the screen before leaving or resuming.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace fo {

class UIManager : public Component {
    FO_COMPONENT(UIManager, Component)
public:
    static inline Ref<UIManager> instance;

    Ref<SceneObject> pauseMenu, loading, gameComplete, gameFailed, Tutorial;
    // The heads-up parts, which ClearUI and showUI switch together.
    Ref<SceneObject> Map, ZoombieCountingBar, Healthbar, TimeBar, PauseButton, controls;
    Ref<Text> TutorialText;
    Ref<SceneObject> FadeImage;
    Ref<AudioSource> Source;
    AudioClip Victory, Defeat;
    Ref<SceneObject> VictorySign, DefeatSign;
    // Set by Wait().
    bool gameOver = false;

    void onCreate() override;
    void onStart() override;

    void ClearUI();
    void showUI();
    void ClearPanel();
    void pauseFunction();
    void FailedFunction();
    void LevelComplete();
    void SkipTutorial();
    void Wait();

    // Each of these four starts the fade and leaves the real work to its partner below.
    void MenuFun();
    void RestartFun();
    void ResumeFun();
    void NextFunction();
    void MenuFun_On_Delay();
    void NextFun_On_Delay();
    void Restart_On_Delay();
    void ResumeFun_On_Delay();

    void Yes();
    void BackButton();
    // Unlike the other _On_Delay methods, these two begin a wait: sign and sound first, then
    // LevelComplete or FailedFunction.
    void Complete_On_Delay();
    void Failed_On_Delay();

private:
    void fadeOutThen(const char* next);
    void clearFade();
    void banner(Ref<SceneObject>& sign, const AudioClip& clip, const char* next);
};

}  // namespace fo
