/*
 * Drives a title screen whose overlays are tracked by three flags, one each for the video, exit
 * and privacy panels. The buttons set a flag together with its panel, and the back key then
 * decides by the flags alone, without looking at what is visible. A change to one without the
 * other would make the key close the wrong thing. Play takes a separate path, through a timed
 * loading panel to the character panel within the same scene.
 */
#include "menus/Menu.h"

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/touch/BackKey.h"
#include "state/Keys.h"

namespace fo {

FO_DEFINE(Menu, FO_FIELD(MainMenuPanel), FO_FIELD(loading), FO_FIELD(GunSelectionPanel), FO_FIELD(exitPanel),
          FO_FIELD(privacyPolicyPanel), FO_FIELD(WatchVideo), FO_FIELD(playbutton), FO_FIELD(quitbutton),
          FO_FIELD(isExit), FO_FIELD(isPrivacyPolicy), FO_FIELD(isWatchVideo), FO_FIELD(MusicButton),
          FO_FIELD(totalearning), FO_FIELD(onetime), FO_FIELD(privacyLink), FO_OP(Play), FO_OP(nextscene),
          FO_OP(Back_To_MainMenu), FO_OP(ModeSelection), FO_OP(ExitFun), FO_OP(YesExit), FO_OP(NoQuit),
          FO_OP(shop), FO_OP(Nowatchvideo), FO_OP(PrivacyPolicyShowPanel), FO_OP(PrivacyPolicyHidePanel),
          FO_OP(HidePrivacyPolicypanel), FO_OP(PrivacyPolicy), FO_OP(visitPrivacyPolicy), FO_OP(MoreApps),
          FO_OP(RateUs))

namespace {
// The name is passed along so that a missing reference is reported as the field it belongs to.
void show(Ref<SceneObject>& o, bool on, const char* what) {
    require(o, what).setActive(on);
}
}  // namespace

// A player who opens this screen first starts with 300 coins; a stored balance, even 0, stays.
void Menu::onStart() {
    onetime = false;
    Engine::get().clock().timeScale = 1;
    if (!keys::TotalEarning.exists()) keys::TotalEarning.set(300);
    // The label is filled once per start, after the first-time balance is stored, so a new player
    // reads 300 here.
    require(totalearning, "totalearning").text = std::to_string(keys::TotalEarning.get());
    isExit = false;
    isWatchVideo = false;
}

void Menu::onUpdate() {
    if (backKeyDown()) closeWithBackKey();
}

// One overlay at most closes per press; with none open the press asks whether to quit. Whatever
// closes, the main panel comes back, so the screen is never left empty.
void Menu::closeWithBackKey() {
    // Each branch also requires the other two flags to be down, so at most one can match; with two
    // flags up the press changes nothing.
    if (isWatchVideo && !isExit && !isPrivacyPolicy) {
        isWatchVideo = false;
        show(WatchVideo, false, "WatchVideo");
        show(MainMenuPanel, true, "MainMenuPanel");
    } else if (isExit && !isWatchVideo && !isPrivacyPolicy) {
        isExit = false;
        show(exitPanel, false, "exitPanel");
        show(MainMenuPanel, true, "MainMenuPanel");
    } else if (!isExit && !isWatchVideo && !isPrivacyPolicy) {
        // Opened by the key, the exit question appears over the main panel, whereas ExitFun hides
        // that panel first. Both ways of cancelling show the main panel again, which suits either
        // case.
        isExit = true;
        show(exitPanel, true, "exitPanel");
    } else if (isPrivacyPolicy && !isExit && !isWatchVideo) {
        isPrivacyPolicy = false;
        show(privacyPolicyPanel, false, "privacyPolicyPanel");
        show(MainMenuPanel, true, "MainMenuPanel");
    }
}

void Menu::click() {
    if (AudioSource* s = MusicButton.get()) s->play();
}

void Menu::Play() {
    click();
    show(MainMenuPanel, false, "MainMenuPanel");
    show(loading, true, "loading");
    // The string must match the method's name; nextscene swaps the loading panel for the character
    // panel and loads no scene.
    invoke("nextscene", 7);
}

void Menu::nextscene() {
    show(loading, false, "loading");
    show(GunSelectionPanel, true, "GunSelectionPanel");
}

void Menu::Back_To_MainMenu() {
    show(playbutton, true, "playbutton");
    show(quitbutton, true, "quitbutton");
}

void Menu::ModeSelection(int Num) {
    keys::ModeIndex.set(Num);
}

void Menu::ExitFun() {
    isExit = true;
    show(exitPanel, true, "exitPanel");
    show(MainMenuPanel, false, "MainMenuPanel");
}

void Menu::YesExit() {
    Application::quit();
}

void Menu::NoQuit() {
    isExit = false;
    show(exitPanel, false, "exitPanel");
    show(MainMenuPanel, true, "MainMenuPanel");
}

void Menu::shop() {
    isWatchVideo = true;
    show(MainMenuPanel, false, "MainMenuPanel");
    show(WatchVideo, true, "WatchVideo");
}

void Menu::Nowatchvideo() {
    isWatchVideo = false;
    show(MainMenuPanel, true, "MainMenuPanel");
    show(WatchVideo, false, "WatchVideo");
}

void Menu::PrivacyPolicyShowPanel() {
    isPrivacyPolicy = true;
    show(MainMenuPanel, false, "MainMenuPanel");
    show(privacyPolicyPanel, true, "privacyPolicyPanel");
}

void Menu::PrivacyPolicyHidePanel() {
    isPrivacyPolicy = false;
    show(privacyPolicyPanel, false, "privacyPolicyPanel");
    keys::PrivacyPolicy.set(1);
}

// Differs from PrivacyPolicyHidePanel in storing IsfirstTime instead of PrivacyPolicy, and in
// bringing the main panel back.
void Menu::HidePrivacyPolicypanel() {
    keys::IsfirstTime.set(1);
    isPrivacyPolicy = false;
    show(privacyPolicyPanel, false, "privacyPolicyPanel");
    show(MainMenuPanel, true, "MainMenuPanel");
}

// Opening the page given by the caller stores the same 1 as PrivacyPolicyHidePanel does.
// visitPrivacyPolicy opens privacyLink and leaves both flag and key alone.
void Menu::PrivacyPolicy(std::string pp) {
    isPrivacyPolicy = false;
    Application::openUrl(pp);
    click();
    keys::PrivacyPolicy.set(1);
}

void Menu::visitPrivacyPolicy() {
    Application::openUrl(privacyLink);
}

void Menu::MoreApps() {
    click();
}

void Menu::RateUs() {
    click();
}

}  // namespace fo
