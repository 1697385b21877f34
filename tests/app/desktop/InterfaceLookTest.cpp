// The interface's one look: each kind of widget is planned with its own face, and every on-screen
// control of a mission is a round control whose icon the icon set draws.
#include <gtest/gtest.h>
#include <imgui.h>

#include <string>

#include "app/Game.h"
#include "app/desktop/UiIcons.h"
#include "app/desktop/WidgetPlan.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

namespace fo::desktop {
namespace {

// Two tests check the look from different ends. The first builds a small scene by hand, steps the
// engine, lays the scene out and plans one frame, then finds widgets by object name to compare
// their looks; the lookup gives a pointer into that plan, or null for an unknown name, so the plan
// must outlive it. The second loads a mission and draws the icon of each control it finds into a
// live ImGui frame.
const WidgetPlan* planOf(const FramePlan& plan, const std::string& name) {
    for (const WidgetPlan& w : plan.widgets)
        if (w.box->object->name == name) return &w;
    return nullptr;
}

TEST(InterfaceLook, EachKindOfWidgetHasItsOwnFace) {
    Engine engine;
    SceneObject& root = engine.createObject("Menu");
    root.addComponent<Canvas>();
    root.addComponent<RectTransform>().sizeDelta = {1280, 720};
    struct Case {
        const char* name;
        const char* sprite;
        bool button;
        bool window;  // covers the window
        float alpha;
        WidgetLook look;
    };
    // The name is also the key for finding the widget in the plan, so each row needs its own.
    // Screen and Veil share sprite and size and differ only in alpha, 0.9 against 0.3: both are
    // Folded, and the checks on their bands tell them apart.
    const Case cases[] = {
        {"Plain", "", false, false, 1, WidgetLook::Surface},
        {"Push", "button", true, false, 1, WidgetLook::Button},
        {"Play", "button:play", true, false, 1, WidgetLook::Button},
        {"Claim", "claim_button", true, false, 1, WidgetLook::Button},
        {"Fire", "control:fire_icon", true, false, 0.4f, WidgetLook::Control},
        {"Card", "day_card", false, false, 1, WidgetLook::Panel},
        {"Chosen", "map_glow", false, false, 0.5f, WidgetLook::Glow},
        {"Health", "health_bar", false, false, 1, WidgetLook::Bar},
        {"Stand", "AK-47", false, false, 1, WidgetLook::ModelStand},
        {"Screen", "panel_background", false, true, 0.9f, WidgetLook::Folded},
        {"Veil", "panel_background", false, true, 0.3f, WidgetLook::Folded},
    };
    for (const Case& c : cases) {
        SceneObject& o = engine.createObject(c.name, &root);
        RectTransform& r = o.addComponent<RectTransform>();
        if (c.window) {
            // Anchors on opposite corners with no extra size stretch the widget over its parent,
            // here the full 1280 by 720.
            r.anchorMin = {0, 0};
            r.anchorMax = {1, 1};
            r.sizeDelta = {0, 0};
        } else {
            r.sizeDelta = {120, 60};
        }
        o.addComponent<Image>(c.sprite).color = {0.5f, 0.5f, 0.5f, c.alpha};
        if (c.button) o.addComponent<Button>();
    }
    // A control's caption sits small under its icon; where the icon says it all it is left out.
    SceneObject& pause = engine.createObject("Pause", &root);
    pause.addComponent<RectTransform>().sizeDelta = {70, 70};
    pause.addComponent<Image>("control:pause_icon");
    pause.addComponent<Button>();
    // Fire comes from the table above, so this has to follow the loop that creates it.
    for (SceneObject* parent : {engine.find("Fire"), &pause}) {
        SceneObject& label = engine.createObject("Label", parent);
        label.addComponent<RectTransform>().sizeDelta = {70, 70};
        label.addComponent<Text>(parent == &pause ? "||" : "Fire");
    }

    engine.step(1.0 / 60);
    UiLayout layout;
    layout.build(engine, 1280, 720);
    UiPointer pointer;
    const FramePlan plan = planFrame(layout, pointer, -1, -1, 1280, 720);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WidgetPlan* w = planOf(plan, c.name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->look, c.look);
    }
    // Both names passed the null check in the loop above, which ends the test on a miss, so the
    // pointers are used directly.
    EXPECT_TRUE(planOf(plan, "Screen")->bands) << "a menu's screen keeps its header band";
    EXPECT_FALSE(planOf(plan, "Veil")->bands) << "a faint veil over the view has none";
    for (const WidgetPlan& w : plan.widgets) {
        // Both captions are named Label and a lookup by name would give only the first, so the
        // loop visits every widget and tells them apart by parent.
        if (w.box->object->name != "Label") continue;
        const bool underPause = w.box->object->parentObject() == &pause;
        EXPECT_FLOAT_EQ(w.caption, underPause ? 0.f : controlCaptionShare("fire_icon"));
        // If the share for the fire icon were 0, the comparison above would still pass with the
        // caption gone; this demands a visible one. Pause puts in 1, so it passes here.
        EXPECT_GT(underPause ? 1.f : w.caption, 0.f);
    }
}

// Every button among a mission's on-screen controls keeps its name and caption and shows an icon
// the icon set draws: a misspelt icon would leave an empty disc.
TEST(InterfaceLook, AMissionsOnScreenControlsAreRoundWithIconsTheSetDraws) {
    ImGui::CreateContext();
    ImGui::GetIO().DisplaySize = {1280, 720};
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    // Asking for the font texture builds the atlas, which has to be ready before NewFrame when no
    // renderer backend does it. The pixels themselves are not used.
    ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    ImGui::NewFrame();
    ImDrawList& list = *ImGui::GetForegroundDrawList();

    app::Game game{app::GameOptions{}};
    game.engine().loadScene(std::string_view("DesertOutpost"));
    for (int i = 0; i < 3; ++i) game.engine().step(1.0 / 60);
    int controls = 0;
    for (const char* group : {"InputPaneL", "gamecontrol"}) {
        SceneObject* root = game.engine().find(group);
        ASSERT_NE(root, nullptr) << group;
        for (Button* b : root->getComponentsInChildren<Button>(true)) {
            SCOPED_TRACE(b->object().name);
            const Image* face = b->object().getComponent<Image>();
            ASSERT_NE(face, nullptr);
            const std::string icon = controlIcon(face->sprite);
            // An empty name means the sprite is not taken for a control, and there would be no
            // icon to draw.
            ASSERT_FALSE(icon.empty()) << "drawn as a plain button: " << face->sprite;
            // The result alone is tested: it has to be true for a name the set can draw. Position
            // and size are arbitrary.
            EXPECT_TRUE(drawIcon(icon, {100, 100}, 40, IM_COL32_WHITE, ColorMap{}, list)) << icon;
            ++controls;
        }
    }
    // Groups without buttons would skip every check in the loop and pass, so a minimum is
    // required; further controls do not break it.
    EXPECT_GE(controls, 12) << "fire, jump, run, reload, four arrows, aid, weapons, brief, grenade, auto";
    // The frame is closed without rendering, since no check needs its draw data.
    ImGui::EndFrame();
    ImGui::DestroyContext();
}

}  // namespace
}  // namespace fo::desktop
