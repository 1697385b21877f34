/*
 * Builds one menu in two versions that differ in their title and in the screen their way back
 * leads to. A single Menus_Script_Handler answers the buttons that aren't plain scene links: each
 * builder makes one panel under the shared canvas, binds its buttons to the handler's operations
 * by name and stores the panel in the handler's fields. The handler therefore has to exist before
 * the builders run. The squad dialog adds a stepper, which moves a dropdown's value one entry at a
 * time from two buttons.
 */
#include <algorithm>
#include <string>

#include "content/FrontEnd.h"
#include "content/SceneLink.h"
#include "content/VsModeScene.h"
#include "content/Widgets.h"
#include "menus/Menus_Script_Handler.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/SceneNames.h"

namespace fo::content {

FO_DEFINE(DropdownStepper, FO_FIELD(list), FO_OP(More), FO_OP(Fewer))

void DropdownStepper::More() {
    Dropdown& d = require(list, "list");
    // Stops at the last entry: with four options, a value of 3 gives min(4, 3) and stays at 3.
    d.setValue(std::min(d.value() + 1, static_cast<int>(d.options.size()) - 1));
}

void DropdownStepper::Fewer() {
    Dropdown& d = require(list, "list");
    // Stops at entry 0, which in the squad dialog is the "Choose..." prompt, so stepping down from
    // 1 takes the choice back.
    d.setValue(std::max(d.value() - 1, 0));
}

namespace {

struct MenuSetting {
    const char* title;
    const char* backCaption;  // the way back to the screen before this menu
    const char* backScene;
};

void buildMainScreen(Scene& s, SceneObject& canvas, Menus_Script_Handler& menu, const MenuSetting& m) {
    SceneObject& main = screenPanel(s, "MainScreen", &canvas, {0.06f, 0.08f, 0.06f, 0.6f});
    menu.main_menu_screen = &main;
    label(s, "Title", main, m.title, {0, 280, 0}, 44, {900, 70});
    button(s, "Play", main, "Play", {0, 100, 0}, {300, 80}).bind(menu, "playButton");
    linkButton(s, "Return", main, m.backCaption, {0, 0, 0}, m.backScene, {300, 70});
    linkButton(s, "Title", main, "Title Screen", {0, -90, 0}, scenes::kAltTitle, {300, 70});
    button(s, "RateUs", main, "Rate Us", {-480, -280, 0}).bind(menu, "OnRateUsMarket");
    button(s, "MoreApps", main, "More Games", {480, -280, 0}).bind(menu, "MoreAppsClick");
}

void buildGameMode(Scene& s, SceneObject& canvas, Menus_Script_Handler& menu) {
    SceneObject& mode = subPanel(s, canvas, "GameModePanel", "Game Mode", menu, "backButton");
    menu.gamemode = &mode;
    // One panel fills both fields, so whatever the handler does to either of them happens to the
    // same object.
    menu.gunselect = &mode;
    // The course list opens with its locks as the save has them.
    Button& courses = button(s, "LevelModeButton", mode, "Level Mode", {0, 80, 0}, {320, 80});
    courses.bind(menu, "lvlmodebtn");
    courses.bind(menu, "level_selection_initaliztion");
    button(s, "VsModeButton", mode, "VS Mode", {0, -20, 0}, {320, 80}).bind(menu, "VSMode_btn");
}

void buildLevelList(Scene& s, SceneObject& canvas, Menus_Script_Handler& menu) {
    SceneObject& levels =
        subPanel(s, canvas, "LevelSelectionPanel", "Select Course", menu, "BackButton_lvlslction");
    menu.level_selection = &levels;
    for (int i = 0; i < kCourseLevels; ++i) {
        // Three to a row, filled from the left: i = 4 gives column 1 and row 1, so x = 0 and y =
        // -80.
        Vec3 at{-300.f + 300.f * static_cast<float>(i % 3), 100.f - 180.f * static_cast<float>(i / 3), 0};
        Button& b = button(s, "Level" + std::to_string(i), levels, std::to_string(i + 1), at, {140, 140});
        // A course starts out unpressable and under its lock; the handler gets hold of both
        // through the two lists filled below.
        b.interactable = false;
        // The argument counts from 0 while the caption counts from 1: the button that reads "1"
        // passes 0.
        b.bind(menu, "PlayLevel", i);
        menu.level.emplace_back(&b.object());
        Image& lock = image(s, "Lock", b.object(), "lock", {0, 0, 0}, {70, 70}, {0.35f, 0.35f, 0.35f, 1});
        // Filled in the same pass as level, so entry i of both lists belongs to the same course.
        // Keep their order and length equal.
        menu.level2.emplace_back(&lock.object());
    }
}

void buildVersusDialog(Scene& s, SceneObject& canvas, Menus_Script_Handler& menu) {
    SceneObject& versus =
        subPanel(s, canvas, "VersusPanel", "How many enemy squads?", menu, "CompEnedialogbackbtn");
    menu.CompEne_dialog = &versus;
    SceneObject& list = widget(s, "EnemyCount", &versus, {0, 60, 0}, {320, 70});
    list.addComponent<Image>("dropdown").color = {0.2f, 0.22f, 0.2f, 1};
    Dropdown& counts = list.addComponent<Dropdown>();
    counts.options.push_back("Choose...");
    // With the prompt at index 0, an entry's index equals the number it shows: index 3 reads "3".
    // Another entry ahead of the numbers would break that match.
    for (int n = 1; n <= VsModeLayout::kEnemyGroups; ++n) counts.options.push_back(std::to_string(n));
    menu.dropdown = &list;
    DropdownStepper& step = list.addComponent<DropdownStepper>();
    step.list = &counts;
    button(s, "Fewer", versus, "-", {-220, 60, 0}, {70, 70}).bind(step, "Fewer");
    button(s, "More", versus, "+", {220, 60, 0}, {70, 70}).bind(step, "More");
    button(s, "Start", versus, "Start", {0, -60, 0}, {260, 70}).bind(menu, "enemy_input");
    Text& warning =
        label(s, "Warning", versus, "Choose how many squads to face first.", {0, -160, 0}, 24, {700, 40});
    warning.color = {1, 0.4f, 0.3f, 1};
    warning.object().setActive(false);
    menu.warningEnemy = &warning.object();
}

void buildModeMenu(Scene& s, const MenuSetting& m) {
    menuBackdrop(s, Color{0.3f, 0.3f, 0.26f, 1});
    SceneObject& controller = s.createObject("MenuHandler");
    Menus_Script_Handler& menu = controller.addComponent<Menus_Script_Handler>();
    SceneObject& canvas = screenCanvas(s, "MenuCanvas");
    buildMainScreen(s, canvas, menu, m);
    buildGameMode(s, canvas, menu);
    buildLevelList(s, canvas, menu);
    buildVersusDialog(s, canvas, menu);
    // Built after the panels so that it lies over whichever of them is open.
    menu.loadingScreenObject = &loadingOverlay(s, canvas, "LoadingScreen");
}

}  // namespace

void buildModeMenuScene(Scene& s) {
    buildModeMenu(s, {"Courses & Versus", "Modes", scenes::kModeSelection});
}

void buildCourseMenuScene(Scene& s) {
    buildModeMenu(s, {"Drive Out", "Vehicles", scenes::kVehicles});
}

}  // namespace fo::content
