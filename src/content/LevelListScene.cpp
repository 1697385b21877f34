#include <string>

#include "content/FrontEnd.h"
#include "content/Widgets.h"
#include "menus/CoinsUpdate.h"
#include "menus/LevelManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/LoadingBarScript.h"

namespace fo::content {

constexpr int kFirstMapScene = 2;  // build index of map 0's gameplay scene

// The numbered list of the first map's levels: the levels opened so far, the chosen one green;
// play loads the map with the chosen level behind a loading bar.
void buildLevelListScene(Scene& s) {
    menuBackdrop(s, Color{0.32f, 0.3f, 0.24f, 1});
    SceneObject& canvas = screenCanvas(s, "LevelCanvas");
    SceneObject& panel = screenPanel(s, "LevelPanel", &canvas, {0.06f, 0.08f, 0.06f, 0.85f});
    LevelManager& list = panel.addComponent<LevelManager>();
    label(s, "Title", panel, "Select Level", {0, 320, 0}, 36, {600, 60});
    Text& coins = label(s, "Coins", panel, "0", {520, 320, 0}, 24, {200, 40});
    panel.addComponent<CoinsUpdate>().CoinsText = &coins;

    for (int i = 0; i < kLevelListLevels; ++i) {
        Vec3 at{-420.f + 120.f * static_cast<float>(i % 8), 180.f - 130.f * static_cast<float>(i / 8), 0};
        // The lock icon comes first among the button's children, its number after.
        SceneObject& o = widget(s, "Level" + std::to_string(i), &panel, at, {100, 100});
        o.addComponent<Image>("button").color = {0.55f, 0.45f, 0.3f, 1};
        Button& b = o.addComponent<Button>();
        b.interactable = false;
        b.bind(list, "SelectLevel", i);
        image(s, "Lock", o, "lock", {0, 0, 0}, {60, 60}, {0.35f, 0.35f, 0.35f, 1});
        label(s, "Label", o, std::to_string(i + 1), {0, 0, 0}, 28, {100, 100}).color = {0.1f, 0.1f, 0.1f, 1};
        list.levels.emplace_back(&b);
    }

    Button& play = button(s, "Play", panel, "Play", {0, -260, 0});
    play.bind(list, "Next");
    list.playBtn = &play.object();
    button(s, "Back", panel, "Back", {-520, 320, 0}, {160, 56}).bind(list, "Back");
    button(s, "Video", panel, "Free Coins", {480, -280, 0}).bind(list, "Ad");

    SceneObject& loading = loadingOverlay(s, canvas, "LoadingPanel");
    Image& bar = image(s, "Bar", loading, "loading_bar", {0, -60, 0}, {600, 30}, {0.3f, 0.8f, 0.3f, 1});
    bar.setFillAmount(0);
    LoadingBarScript& loader = loading.addComponent<LoadingBarScript>();
    loader.index_ = kFirstMapScene;
    loader.loadingImage = &bar;
    loader.progressText = &label(s, "Percent", loading, "0%", {0, -110, 0}, 24);
    list.loadingPan = &loading;
}

}  // namespace fo::content
