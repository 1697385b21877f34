/*
 * Switches the screens of a menu that leads either to a numbered level or to a versus match.
 * Buttons call the public methods, which turn panels on and off directly; there is no central
 * switch, so each method must close what it leaves. The level route ends in PlayLevel and the
 * versus route in enemy_input, and both save their choice under a key before loading the scene.
 * Timed panels run as named sequences, and inLevelSelection tells the back key what to do.
 */
#include "menus/Menus_Script_Handler.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "menus/MainMenuScript.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/touch/BackKey.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "state/Constant.h"
#include "state/Keys.h"
#include "state/SceneNames.h"
#include "state/Tags.h"

namespace fo {

FO_DEFINE(Menus_Script_Handler, FO_FIELD(loadingScreenObject), FO_FIELD(main_menu_screen),
          FO_FIELD(level_selection), FO_FIELD(gamemode), FO_FIELD(CompEne_dialog), FO_FIELD(gunselect),
          FO_FIELD(level), FO_FIELD(level2), FO_FIELD(playerPrefUnlockValue), FO_FIELD(inLevelSelection),
          FO_FIELD(warningEnemy), FO_FIELD(SoundManager), FO_FIELD(dropdown), FO_OP(playButton),
          FO_OP(level_selection_initaliztion), FO_OP(backButton), FO_OP(lvlmodebtn),
          FO_OP(BackButton_lvlslction), FO_OP(VSMode_btn), FO_OP(CompEnedialogbackbtn), FO_OP(PlayLevel),
          FO_OP(enemy_input), FO_OP(OnRateUsMarket), FO_OP(MoreAppsClick), FO_OP(levelCheck))

namespace {
// The name is passed along so that a reference left unset can be reported by its field.
void show(Ref<SceneObject>& o, bool on, const char* what) {
    require(o, what).setActive(on);
}
}  // namespace

void Menus_Script_Handler::onCreate() {
    Engine::get().clock().timeScale = 1;
}

void Menus_Script_Handler::onStart() {
    // May find nothing; click() checks for that.
    SoundManager = Engine::get().findWithTag(tags::kSound);
    startLoadingDisplay();
}

// The back key leaves the level list for the main screen; on the main screen it quits.
void Menus_Script_Handler::onUpdate() {
    if (!backKeyDown()) return;
    // Within this class, playButton raises this flag, and backButton and BackButton_lvlslction
    // lower it.
    if (inLevelSelection)
        backButton();
    else
        Application::quit();
}

bool Menus_Script_Handler::clicksOnItsOwn(std::string_view op) const {
    // These are the methods that call click() themselves. Keep the list in step when a method
    // gains or loses that call; level_selection_initaliztion and levelCheck are silent and so are
    // not listed.
    for (std::string_view own :
         {"BackButton_lvlslction", "CompEnedialogbackbtn", "MoreAppsClick", "OnRateUsMarket", "PlayLevel",
          "VSMode_btn", "backButton", "enemy_input", "lvlmodebtn", "playButton"})
        if (op == own) return true;
    return false;
}

// The click of the long-lived sound object; a screen opened without it stays silent.
void Menus_Script_Handler::click() {
    if (!SoundManager) return;
    // The fo:: is needed because the member SoundManager hides the class of the same name.
    if (auto* sounds = SoundManager->getComponent<fo::SoundManager>()) sounds->PlaySound(0);
}

void Menus_Script_Handler::startLoadingDisplay() {
    startSequence("LoadingDisplay", LoadingDisplay());
}

Sequence Menus_Script_Handler::LoadingDisplay() {
    show(loadingScreenObject, true, "loadingScreenObject");
    // Counted in real time, so the game clock's time scale does not stretch the wait.
    co_await waitRealSeconds(5);
    show(loadingScreenObject, false, "loadingScreenObject");
}

void Menus_Script_Handler::playButton() {
    click();
    show(main_menu_screen, false, "main_menu_screen");
    inLevelSelection = true;
    Engine::get().clock().timeScale = 1;
    // The locks are refreshed on every play, so levels unlocked since the last visit are open.
    levelCheck();
    show(gunselect, true, "gunselect");
}

void Menus_Script_Handler::level_selection_initaliztion() {
    Engine::get().clock().timeScale = 1;
    levelCheck();
}

// Back to the main screen with every panel of the mode choice closed, so none covers it.
void Menus_Script_Handler::backButton() {
    click();
    show(main_menu_screen, true, "main_menu_screen");
    show(level_selection, false, "level_selection");
    // These three may be unset and are skipped then, unlike the two screens above, which are
    // required.
    for (Ref<SceneObject>* o : {&gamemode, &CompEne_dialog, &gunselect})
        if (*o) (*o)->setActive(false);
    inLevelSelection = false;
}

void Menus_Script_Handler::lvlmodebtn() {
    click();
    show(gamemode, false, "gamemode");
    show(level_selection, true, "level_selection");
}

// Goes back one step, to the mode choice, where backButton goes all the way to the main screen.
void Menus_Script_Handler::BackButton_lvlslction() {
    click();
    show(level_selection, false, "level_selection");
    show(gamemode, true, "gamemode");
    inLevelSelection = false;
}

void Menus_Script_Handler::VSMode_btn() {
    click();
    show(CompEne_dialog, true, "CompEne_dialog");
    show(gamemode, false, "gamemode");
}

void Menus_Script_Handler::CompEnedialogbackbtn() {
    click();
    show(CompEne_dialog, false, "CompEne_dialog");
    show(gamemode, true, "gamemode");
}

void Menus_Script_Handler::PlayLevel(int levelNumber) {
    click();
    // Shown directly and not through startLoadingDisplay, which would also start a timer to hide
    // it.
    show(loadingScreenObject, true, "loadingScreenObject");
    // Saved before the load, since this key is how the choice outlasts the change of scene.
    keys::SelectedLevel.set(levelNumber);
    Engine::get().loadScene(scenes::kLevelMode);
}

// A count above none stores it and starts the versus arena; none shows the warning for 3 s.
void Menus_Script_Handler::enemy_input() {
    click();
    Dropdown* list = require(dropdown, "dropdown").getComponent<Dropdown>();
    // The component is wrapped in a Ref so that require can report an object without a drop-down.
    // The value is the index of the chosen entry and is used as the count: index 3 means three
    // enemies, index 0 none.
    int count = require(Ref<Dropdown>(list), "the drop-down of dropdown").value();
    if (count > 0) {
        keys::EnemiesSpawn.set(count);
        startLoadingDisplay();
        Engine::get().loadScene(scenes::kVsMode);
        return;
    }
    show(warningEnemy, true, "warningEnemy");
    // Restarts the wait. Without this, a second press 2 s after the first would lose its warning
    // after 1 s, when the first timer ran out.
    stopSequence("HideWarning");
    startSequence("HideWarning", HideWarning());
}

Sequence Menus_Script_Handler::HideWarning() {
    co_await waitRealSeconds(3);
    show(warningEnemy, false, "warningEnemy");
}

void Menus_Script_Handler::OnRateUsMarket() {
    click();
    Application::openUrl(std::string("https://play.google.com/store/apps/details?id=") +
                         Constant::Package_Name);
}

void Menus_Script_Handler::MoreAppsClick() {
    click();
    Application::openUrl(FIELDOPS_MORE_APPS_URL);
}

// Levels 0 to "unlockLevel" - 1 open, as far as there are buttons.
void Menus_Script_Handler::levelCheck() {
    int u = keys::UnlockLevel.get();
    playerPrefUnlockValue = u;
    // Limited by the shorter list, so both can be indexed safely: with 10 buttons, 8 locks and a
    // saved value of 20, levels 0 to 7 open. A value of 0 or less opens none.
    int open = std::min({u, static_cast<int>(level.size()), static_cast<int>(level2.size())});
    for (int i = 0; i < open; ++i) {
        SceneObject& button = require(level[static_cast<size_t>(i)], "a level button");
        require(Ref<Button>(button.getComponent<Button>()), "the button of a level").interactable = true;
        SceneObject& lock = require(level2[static_cast<size_t>(i)], "a level lock");
        // With an Image only the picture is hidden and the lock object stays active; without one
        // the whole object is switched off.
        if (Image* image = lock.getComponent<Image>())
            image->setEnabled(false);
        else
            lock.setActive(false);
    }
}

}  // namespace fo
