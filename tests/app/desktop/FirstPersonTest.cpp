// What the desktop draws over and in front of the world: full-window layers folded into the
// colours beneath them, the player's crosshair, hit marker and fades, and the weapon in the hands.
#include <gtest/gtest.h>

#include "app/Game.h"
#include "app/desktop/ViewModel.h"
#include "app/desktop/WidgetPlan.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Shape.h"
#include "platform/kit/ViewCameraRig.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/kit/WeaponState.h"
#include "platform/render/Render.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "player/FPSPlayer.h"

namespace fo::test {
namespace {

using desktop::ColorMap;
using desktop::FramePlan;
using desktop::planFrame;

using desktop::WidgetLook;
using desktop::WidgetPlan;

// Drawing `c` and then each layer over it, the way the blending would.
Color blended(Color c, std::initializer_list<Color> layers) {
    for (const Color& l : layers) {
        c.r = l.r * l.a + c.r * (1 - l.a);
        c.g = l.g * l.a + c.g * (1 - l.a);
        c.b = l.b * l.a + c.b * (1 - l.a);
    }
    return c;
}

TEST(ColorMapTest, FoldedLayersGiveWhatBlendingThemOverTheColourWould) {
    const Color under{0.9f, 0.4f, 0.1f, 0.5f};
    struct Case {
        Color bottom, top;
    };
    for (const Case& c : {Case{{0, 0, 0, 0.6f}, {0.1f, 0.12f, 0.1f, 0.92f}}, Case{{1, 1, 1, 1}, {0, 0, 0, 0}},
                          Case{{0.7f, 0, 0, 0.35f}, {0.2f, 0.5f, 0.9f, 0.5f}}}) {
        // The map for what lies under both: the top layer's map, then the bottom layer under it.
        Color got = ColorMap{}.under(c.top).under(c.bottom).apply(under);
        Color want = blended(under, {c.bottom, c.top});
        EXPECT_NEAR(got.r, want.r, 1e-5f);
        EXPECT_NEAR(got.g, want.g, 1e-5f);
        EXPECT_NEAR(got.b, want.b, 1e-5f);
        EXPECT_EQ(got.a, under.a) << "a layer changes colours, not how clear a widget is";
    }
}

// A 1280×720 canvas: a button, a full-window panel over it with a label on top, an inset panel,
// a half-filled full-window bar and an invisible one.
class WidgetPlanTest : public ::testing::Test {
protected:
    SceneObject& widget(SceneObject& parent, const std::string& name, Vec2 size, bool stretch = false) {
        SceneObject& o = engine.createObject(name, &parent);
        auto& r = o.addComponent<RectTransform>();
        r.sizeDelta = size;
        if (stretch) {
            r.anchorMin = {0, 0};
            r.anchorMax = {1, 1};
        }
        return o;
    }
    const WidgetPlan& planOf(const FramePlan& plan, const std::string& name) {
        for (const WidgetPlan& w : plan.widgets)
            if (w.box->object->name == name) return w;
        ADD_FAILURE() << name << " is not laid out";
        return plan.widgets.front();
    }
    FramePlan plan() {
        engine.step(1.0 / 60);
        layout.build(engine, 1280, 720);
        return planFrame(layout, pointer, -1, -1, 1280, 720);
    }

    Engine engine;
    UiLayout layout;
    UiPointer pointer;
};

TEST_F(WidgetPlanTest, OnlyPlainFullWindowSurfacesFoldAndOnlyWhatLiesUnderThemIsChanged) {
    SceneObject& root = engine.createObject("Menu");
    root.addComponent<Canvas>();
    root.addComponent<RectTransform>().sizeDelta = {1280, 720};
    widget(root, "Button", {200, 60}).addComponent<Image>().color = {0.85f, 0.6f, 0.15f, 1};
    SceneObject& panel = widget(root, "Panel", {0, 0}, true);
    panel.addComponent<Image>().color = {0, 0, 0, 0.5f};
    widget(panel, "Label", {200, 60}).addComponent<Text>("FIELD OPS");
    widget(root, "Inset", {-40, -40}, true).addComponent<Image>().color = {0, 0, 0, 0.5f};
    widget(root, "Bar", {0, 0}, true).addComponent<Image>().setFillAmount(0.5f);
    widget(root, "Clear", {0, 0}, true).addComponent<Image>().color = {1, 1, 1, 0};

    FramePlan p = plan();
    EXPECT_EQ(planOf(p, "Panel").look, WidgetLook::Folded);
    EXPECT_EQ(planOf(p, "Inset").look, WidgetLook::Surface);
    EXPECT_EQ(planOf(p, "Bar").look, WidgetLook::Surface);
    EXPECT_FLOAT_EQ(planOf(p, "Bar").rect.width, 640);
    EXPECT_EQ(planOf(p, "Clear").look, WidgetLook::None);

    EXPECT_FLOAT_EQ(planOf(p, "Button").map.scale[0], 0.5f) << "under the panel";
    EXPECT_FLOAT_EQ(planOf(p, "Label").map.scale[0], 1.f) << "on top of the panel";
    EXPECT_FLOAT_EQ(planOf(p, "Panel").map.scale[0], 1.f);
    EXPECT_FLOAT_EQ(p.world.scale[0], 0.5f) << "the scene lies under every layer";
}

// The firing range after its first second: the player's HUD and rig as the scene builds them.
class FirstPersonTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.engine().loadScene(std::string_view("PlayerRange"));
        seconds(1);
        player = FPSPlayer::instance.get();
        ASSERT_NE(player, nullptr);
    }
    void seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60); ++i) game.engine().step(1.0 / 60);
    }
    FramePlan plan() {
        layout.build(game.engine(), 1280, 720);
        return planFrame(layout, pointer, -1, -1, 1280, 720);
    }
    const WidgetPlan* planOf(const FramePlan& p, const SceneObject* o) {
        for (const WidgetPlan& w : p.widgets)
            if (w.box->object == o) return &w;
        return nullptr;
    }

    app::Game game{app::GameOptions{}};
    FPSPlayer* player = nullptr;
    UiLayout layout;
    UiPointer pointer;
};

TEST_F(FirstPersonTest, TheCrosshairShowsAndTheHitMarkerOnlyJustAfterAHit) {
    FramePlan p = plan();
    const WidgetPlan* cross = planOf(p, player->crosshairUiObj.get());
    const WidgetPlan* marker = planOf(p, player->hitmarkerUiObj.get());
    ASSERT_TRUE(cross && marker);
    EXPECT_EQ(cross->look, WidgetLook::Reticle);
    EXPECT_TRUE(p.reticle);
    EXPECT_EQ(marker->look, WidgetLook::None);

    player->UpdateHitTime();
    seconds(0.1);
    EXPECT_EQ(planOf(plan(), player->hitmarkerUiObj.get())->look, WidgetLook::HitMarker);
    seconds(0.4);
    EXPECT_EQ(planOf(plan(), player->hitmarkerUiObj.get())->look, WidgetLook::None);
}

TEST_F(FirstPersonTest, FadesCoverTheWindowWhileTheyShowAndHolderObjectsCatchNothing) {
    // The level fade-in from black darkens the whole window, then is over after 1.5 s and left out.
    EXPECT_EQ(planOf(plan(), player->levelLoadFadeObj.get())->look, WidgetLook::Folded);
    seconds(0.6);
    EXPECT_EQ(planOf(plan(), player->levelLoadFadeObj.get())->look, WidgetLook::None);

    player->ApplyDamage(10, nullptr, false);
    seconds(0.1);
    FramePlan p = plan();
    const WidgetPlan* pain = planOf(p, player->painFadeObj.get());
    ASSERT_NE(pain, nullptr);
    EXPECT_EQ(pain->look, WidgetLook::Folded) << "the pain flash tints the whole window";
    EXPECT_LT(p.world.scale[1], 1.f);

    // The first-aid button's holder has no rect: a click on the open view is not the interface's.
    EXPECT_EQ(layout.hit(100, 600).target, nullptr);
}

TEST_F(FirstPersonTest, TheHeldWeaponIsTheLiveCurrentOneInFirstPersonOnly) {
    const Camera* camera = Camera::main();
    desktop::HeldWeapon held = desktop::heldWeapon(camera);
    ASSERT_NE(held.weapon, nullptr);
    EXPECT_EQ(held.weapon, player->PlayerWeaponsComponent->current());
    ASSERT_NE(held.mount, nullptr);
    EXPECT_EQ(held.mount->name, "Weapon Mount");
    EXPECT_TRUE(held.shapes.empty());
    EXPECT_FALSE(desktop::stockWeapon(*held.weapon, false).empty());

    // A shape of the weapon's own belongs to the hands, not the world.
    SceneObject& barrel = game.engine().createObject("Barrel", &held.weapon->object());
    barrel.addComponent<Shape>(Shape::Kind::Box, Vec3{0.03f, 0.03f, 0.5f}, Color{0.1f, 0.1f, 0.1f, 1});
    held = desktop::heldWeapon(camera);
    ASSERT_EQ(held.shapes.size(), 1u);
    EXPECT_TRUE(desktop::underMount(barrel, held.mount));
    EXPECT_FALSE(desktop::underMount(player->object(), held.mount));

    camera->getComponent<ViewCameraRig>()->thirdPerson = true;
    EXPECT_EQ(desktop::heldWeapon(camera).weapon, nullptr) << "third person";
    camera->getComponent<ViewCameraRig>()->thirdPerson = false;
    player->CameraRigComponent->weaponObj->setActive(false);  // the mission hides the weapon
    EXPECT_EQ(desktop::heldWeapon(camera).weapon, nullptr);
}

}  // namespace
}  // namespace fo::test
