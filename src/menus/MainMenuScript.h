#pragma once
// The lobby's controller: one panel at a time, coin labels, the loading tip, links, quitting and
// the free-coins video.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "state/Constant.h"

// Addresses of the store pages the lobby links to (settings of the build).
#ifndef FIELDOPS_RATE_URL
#define FIELDOPS_RATE_URL "https://play.google.com/store/apps/details?id=" FIELDOPS_PACKAGE_NAME
#endif
#ifndef FIELDOPS_MORE_APPS_URL
#define FIELDOPS_MORE_APPS_URL "https://play.google.com/store/apps/developer?id=FieldOps+Studio"
#endif

namespace fo {

class MainMenuScript : public Component {
    FO_COMPONENT(MainMenuScript, Component)
public:
    Ref<SceneObject> privacyPolicyPanel;
    Ref<SceneObject> pPPolicy;
    Ref<SceneObject> playbutton;
    Ref<SceneObject> quitbutton;
    Ref<SceneObject> fog;
    Ref<SceneObject> fireparticle;
    std::vector<Ref<SceneObject>> UIMenu;  // 0: main panel; 1 and 2: the panels the play choices open
    Ref<Text> EarningText;
    Ref<Text> GunPanelEarningText;
    Ref<Text> LoadingText;
    Ref<Text> coinText;
    bool isExit = false;
    bool isPrivacyPolicy = false;
    bool isLevelSelection = false;
    bool isSettingsPanel = false;
    int tempamount = 0;
    std::string Mission1;  // gameplay scenes of maps 0, 1 and 2
    std::string Mission2;
    std::string Mission3;
    std::string rateUsLink = FIELDOPS_RATE_URL;
    std::string moreAppsLink = FIELDOPS_MORE_APPS_URL;

    static inline Ref<MainMenuScript> instance;
    // The panel the lobby opens on its next start (0: the main panel; 1: the story screen, after
    // the last story mission); read once.
    static inline int PanelOnStart = 0;
    static const std::vector<std::string>& tips();

    void onStart() override;
    void onUpdate() override;

    void PlaySelection();
    void PlaySelection2();
    void PlaySelection3();
    void LoadingDelay();
    void LoadingDelay2();
    void LoadingDelay3();
    void EnableMenu(Ref<SceneObject> Obj);
    void Back_To_MainMenu();
    void LevelSelectionFalse();
    void SettignsPanelTrue();
    void SettignsPanelFalse();
    void _RateUs();
    void _MoreApps();
    void PrivacyPolicy(std::string pp);
    void PrivacyPolicyShowPanel();
    void PrivacyPolicyHidePanel();
    void ppseton();
    void ppsetoff();
    void ExitFun();
    void YesQuit();
    void NoQuit();
    void ExitAdds();
    void FreeCoins();
    void RewardedVideo();
    void FreeCash(int amount);
    void increasetext(Ref<Object> sender, std::string eventData);
    void _DeleteAllKeys();

private:
    void showPanel(size_t index);
    void endTransition(size_t panel);
    void showBalance();
};

}  // namespace fo
