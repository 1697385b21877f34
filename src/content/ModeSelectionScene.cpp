/*
 * Builds a screen made of scene links: a table gives each destination its object name, caption and
 * scene, and one loop turns the rows into a column of buttons. A new destination needs only a new
 * row, as long as the column still fits.
 */
#include "content/FrontEnd.h"
#include "content/SceneLink.h"
#include "content/Widgets.h"
#include "platform/ui/Button.h"
#include "state/SceneNames.h"

namespace fo::content {

// The hub after the soldier is chosen: every way to play, and the way back to the title.
void buildModeSelectionScene(Scene& s) {
    menuBackdrop(s, Color{0.28f, 0.3f, 0.24f, 1});
    SceneObject& canvas = screenCanvas(s, "ModeCanvas");
    SceneObject& panel = screenPanel(s, "ModePanel", &canvas, {0.06f, 0.08f, 0.06f, 0.7f});
    label(s, "Title", panel, "Select Mode", {0, 300, 0}, 40, {600, 60});
    struct Way {
        const char* name;
        const char* caption;
        const char* scene;
    };
    const Way ways[] = {
        {"LevelMode", "Courses & Versus", scenes::kModeMenu},
        {"Vehicles", "Vehicles", scenes::kVehicles},
        {"LevelList", "Level List", scenes::kLevelList},
        {"Weapons", "Weapon Shop", scenes::kWeaponSelection},
        {"FiringRange", "Firing Range", scenes::kPlayerRange},
        {"Lobby", "Lobby", scenes::kLobby},
    };
    // Six rows in steps of 80 end at 180 - 5 * 80 = -220, which keeps them clear of the Engine
    // Test button at -300.
    float y = 180;
    for (const Way& w : ways) {
        linkButton(s, w.name, panel, w.caption, {0, y, 0}, w.scene, {360, 64});
        y -= 80;
    }
    linkButton(s, "Back", panel, "Back", {-520, 300, 0}, scenes::kAltTitle, {160, 56});
    // Built in every case; developerScenes only decides whether it is active.
    linkButton(s, "EngineTest", panel, "Engine Test", {520, -300, 0}, scenes::kEngineTest, {200, 48})
        .object()
        .setActive(developerScenes);
}

}  // namespace fo::content
