/*
 * Runs the lobby's panels, balance labels, links and quit choice. onStart picks the opening panel
 * and onUpdate rewrites the balance every frame, so code that changes the saved coins need not
 * touch the labels. A play choice lights the fog and fire and schedules a LoadingDelay method by
 * name; that method goes through endTransition and showPanel to EnableMenu, which leaves one panel
 * of UIMenu on. Videos work through saved markers: a marker is set here, and RewardedAdHandler
 * pays for it when a video completes.
 */
#include "menus/MainMenuScript.h"

#include <algorithm>

#include "audio/GameSettingsManager.h"
#include "menus/CoinLabel.h"
#include "menus/InterstitialAdHandler.h"
#include "menus/LevelSelectionScript.h"
#include "menus/RewardedAdHandler.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/store/SaveStore.h"
#include "state/Keys.h"

namespace fo {

namespace {
void showInterstitial() {
    require(InterstitialAdHandler::instance, "InterstitialAdHandler.instance").ShowAd();
}
// The handler fills in its instance in onCreate, so its object must exist before a button asks for
// a video.
void showRewarded() {
    require(RewardedAdHandler::instance, "RewardedAdHandler.instance").ShowAd();
}

}  // namespace

// Methods are also reached by their names as text, as in invoke("LoadingDelay", 2), so renaming
// one means changing those strings too.
FO_DEFINE(MainMenuScript, FO_FIELD(privacyPolicyPanel), FO_FIELD(pPPolicy), FO_FIELD(playbutton),
          FO_FIELD(quitbutton), FO_FIELD(fog), FO_FIELD(fireparticle), FO_FIELD(UIMenu),
          FO_FIELD(EarningText), FO_FIELD(GunPanelEarningText), FO_FIELD(LoadingText), FO_FIELD(coinText),
          FO_FIELD(isExit), FO_FIELD(isPrivacyPolicy), FO_FIELD(isLevelSelection), FO_FIELD(isSettingsPanel),
          FO_FIELD(tempamount), FO_FIELD(Mission1), FO_FIELD(Mission2), FO_FIELD(Mission3),
          FO_FIELD(rateUsLink), FO_FIELD(moreAppsLink), FO_STATIC(instance), FO_OP(PlaySelection),
          FO_OP(PlaySelection2), FO_OP(PlaySelection3), FO_OP(LoadingDelay), FO_OP(LoadingDelay2),
          FO_OP(LoadingDelay3), FO_OP(EnableMenu), FO_OP(Back_To_MainMenu), FO_OP(LevelSelectionFalse),
          FO_OP(SettignsPanelTrue), FO_OP(SettignsPanelFalse), FO_OP(_RateUs), FO_OP(_MoreApps),
          FO_OP(PrivacyPolicy), FO_OP(PrivacyPolicyShowPanel), FO_OP(PrivacyPolicyHidePanel), FO_OP(ppseton),
          FO_OP(ppsetoff), FO_OP(ExitFun), FO_OP(YesQuit), FO_OP(NoQuit), FO_OP(ExitAdds), FO_OP(FreeCoins),
          FO_OP(RewardedVideo), FO_OP(FreeCash), FO_OP(increasetext), FO_OP(_DeleteAllKeys))

const std::vector<std::string>& MainMenuScript::tips() {
    static const std::vector<std::string> t{
        "Tip: Adjust Aim Sensitivity From Setting In Gameplay",
        "Tip: You Can Turn On Auto Shooting From Button In Gameplay",
        "Tip: Get Health PickUp to Sustain Damage.",
        "Tip: Aim For Head to Kill more Enemies.",
    };
    return t;
}

// The lobby always opens on its main panel with a fresh tip and the current balance.
void MainMenuScript::onStart() {
    instance = this;
    // The clock belongs to the engine and not to the lobby, so a time scale left by an earlier
    // scene has to be put back here.
    Engine::get().clock().timeScale = 1;
    // The result is used as an index without a check, so this relies on range leaving out its
    // upper bound: four tips give 0 to 3.
    int tip = Random::range(0, static_cast<int>(tips().size()));
    require(LoadingText, "LoadingText").text = tips()[static_cast<size_t>(tip)];
    showBalance();
    isExit = false;
    isLevelSelection = false;
    isSettingsPanel = false;
    // A negative value is raised to 0 before the cast, because -1 as a size_t would be a huge
    // index.
    showPanel(static_cast<size_t>(std::max(PanelOnStart, 0)));
    // PanelOnStart is static and outlives this object; clearing it makes the request count for one
    // start only.
    PanelOnStart = 0;
}

// Rewards and purchases made anywhere in the lobby show on the next frame.
void MainMenuScript::onUpdate() {
    showBalance();
}

// The main panel's corner, the top bar and the weapon panel's label read alike.
void MainMenuScript::showBalance() {
    std::string balance = balanceLabel();
    require(coinText, "coinText").text = balance;
    require(EarningText, "EarningText").text = balance;
    // The weapon panel's label may be unset and is then skipped, while the two labels above are
    // required.
    if (Text* gunPanel = GunPanelEarningText.get()) gunPanel->text = balance;
}

void MainMenuScript::showPanel(size_t index) {
    EnableMenu(requireAt(UIMenu, index, "UIMenu"));
}

// Leads to panel 2 once LoadingDelay runs. The fog and fire stay on until then, since
// endTransition is what puts them out.
void MainMenuScript::PlaySelection() {
    require(fog, "fog").setActive(true);
    require(fireparticle, "fireparticle").setActive(true);
    invoke("LoadingDelay", 2);
}

void MainMenuScript::PlaySelection2() {
    require(fog, "fog").setActive(true);
    require(fireparticle, "fireparticle").setActive(true);
    invoke("LoadingDelay2", 2);
}

// Waits longer than the other two choices, 5 against 2, and ends on panel 1 with survival started.
void MainMenuScript::PlaySelection3() {
    require(fog, "fog").setActive(true);
    require(fireparticle, "fireparticle").setActive(true);
    invoke("LoadingDelay3", 5);
}

// The fire of every play choice goes out with its fog.
void MainMenuScript::endTransition(size_t panel) {
    require(fog, "fog").setActive(false);
    require(fireparticle, "fireparticle").setActive(false);
    showPanel(panel);
}

void MainMenuScript::LoadingDelay() {
    endTransition(2);
}
void MainMenuScript::LoadingDelay2() {
    endTransition(1);
}
// The lobby's survival choice starts survival from the story screen it opens, rather than leaving
// the player on a screen of story missions.
void MainMenuScript::LoadingDelay3() {
    // The story panel is switched on before its screen is asked to start survival, so the call
    // reaches an active panel.
    endTransition(1);
    SceneObject* story = 1 < UIMenu.size() ? UIMenu[1].get() : nullptr;
    // A story panel without a LevelSelectionScript simply stays open.
    if (auto* screen = story ? story->getComponent<LevelSelectionScript>() : nullptr)
        screen->PlayInSurvivalMode();
}

void MainMenuScript::EnableMenu(Ref<SceneObject> Obj) {
    // Checked before the loop, so an unset reference is caught while the current panel is still
    // showing.
    SceneObject& shown = require(Obj, "the panel to show");
    for (size_t i = 0; i < UIMenu.size(); ++i)
        if (SceneObject* panel = UIMenu[i].get()) panel->setActive(false);
    // Has to follow the loop: the panel to show is normally in UIMenu itself and has just been
    // switched off with the rest.
    shown.setActive(true);
}

void MainMenuScript::Back_To_MainMenu() {
    isLevelSelection = false;
    require(playbutton, "playbutton").setActive(true);
    require(quitbutton, "quitbutton").setActive(true);
}

void MainMenuScript::LevelSelectionFalse() {
    isLevelSelection = false;
}
void MainMenuScript::SettignsPanelTrue() {
    isSettingsPanel = true;
}
void MainMenuScript::SettignsPanelFalse() {
    isSettingsPanel = false;
}

void MainMenuScript::_RateUs() {
    Application::openUrl(rateUsLink);
}

void MainMenuScript::_MoreApps() {
    Application::openUrl(moreAppsLink);
}

void MainMenuScript::PrivacyPolicy(std::string pp) {
    isPrivacyPolicy = false;
    Application::openUrl(pp);
}

void MainMenuScript::PrivacyPolicyShowPanel() {
    isPrivacyPolicy = true;
    require(privacyPolicyPanel, "privacyPolicyPanel").setActive(true);
}

// Closing the panel is what saves the PrivacyPolicy key as 1; opening it or following the link
// saves nothing.
void MainMenuScript::PrivacyPolicyHidePanel() {
    isPrivacyPolicy = false;
    require(privacyPolicyPanel, "privacyPolicyPanel").setActive(false);
    keys::PrivacyPolicy.set(1);
}

void MainMenuScript::ppseton() {
    require(pPPolicy, "pPPolicy").setActive(true);
}
void MainMenuScript::ppsetoff() {
    require(pPPolicy, "pPPolicy").setActive(false);
}

// Only raises the flag. The application ends in YesQuit, and NoQuit lowers the flag again.
void MainMenuScript::ExitFun() {
    isExit = true;
}
void MainMenuScript::YesQuit() {
    Application::quit();
}
void MainMenuScript::NoQuit() {
    isExit = false;
}

void MainMenuScript::ExitAdds() {
    showInterstitial();
}

void MainMenuScript::FreeCoins() {
    // Set before the video is shown, because the handler pays only markers it finds at completion:
    // 1000 coins for this one. If the video fails or is skipped, the marker stays set and the next
    // completed video pays it.
    keys::FreeCoins.set(1);
    showRewarded();
}

void MainMenuScript::RewardedVideo() {
    keys::UnlockWeapon.set(1);
}

// The amount is only recorded; it is paid when the lobby raises increasetext.
void MainMenuScript::FreeCash(int amount) {
    tempamount = amount;
}

void MainMenuScript::increasetext(Ref<Object>, std::string) {
    // Uses the amount last given to FreeCash, so that call must come first: after FreeCash(100)
    // the saved total grows by 100.
    keys::TotalEarning.add(tempamount);
    require(EarningText, "EarningText").text = coinLabel(keys::TotalEarning.get());
}

// The settings screen, if open, goes back to the defaults with everything else.
void MainMenuScript::_DeleteAllKeys() {
    // Must come before the settings calls below, which would otherwise read the old values back.
    SaveStore::current().deleteAll();
    Log::line("every saved key was deleted");
    if (GameSettingsManager* settings = GameSettingsManager::instance.get()) settings->ShowSavedSettings();
    // Static, so the defaults take effect even when no settings screen exists.
    GameSettingsManager::ApplySavedSettings();
}

}  // namespace fo
