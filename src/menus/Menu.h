#pragma once
// The alternate title screen: play through a loading wait into the character panel, a
// watch-video panel, an exit confirmation and a privacy-policy panel, all closed by the back key.
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace fo {

class Menu : public Component {
    FO_COMPONENT(Menu, Component)
public:
    Ref<SceneObject> MainMenuPanel, loading, GunSelectionPanel, exitPanel, privacyPolicyPanel, WatchVideo;
    Ref<SceneObject> playbutton, quitbutton;
    bool isExit = false;
    bool isPrivacyPolicy = false;
    bool isWatchVideo = false;
    Ref<AudioSource> MusicButton;  // plays the click
    Ref<Text> totalearning;
    bool onetime = true;
    std::string privacyLink;  // the privacy-policy page

    void onStart() override;
    void onUpdate() override;

    void Play();
    void nextscene();
    void Back_To_MainMenu();
    void ModeSelection(int Num);
    void ExitFun();
    void YesExit();
    void NoQuit();
    void shop();
    void Nowatchvideo();
    void PrivacyPolicyShowPanel();
    void PrivacyPolicyHidePanel();
    void HidePrivacyPolicypanel();
    void PrivacyPolicy(std::string pp);
    void visitPrivacyPolicy();
    void MoreApps();
    void RateUs();

private:
    void click();
    void closeWithBackKey();
};

}  // namespace fo
