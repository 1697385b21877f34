// The soldier's display on the firing range and in the skirmish arena, laid out as the window
// shows it: the readouts stand apart over dark shadows, and nothing but the crosshair and the hit
// marker sits over the middle of the view.
#include <gtest/gtest.h>

#include <string>

#include "content/PlayerTestScene.h"
#include "content/VsModeScene.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"
#include "platform/store/SaveStore.h"
#include "platform/touch/TouchInput.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "player/FPSPlayer.h"

namespace fo {
namespace {

// Lays out the display of one of two scenes, chosen by the test parameter, and checks where its
// widgets fall. SetUp installs the systems the scene runs on, loads it, turns on the extra meters,
// steps two seconds and then builds the layout once for a 1280 by 720 window. The tests step no
// further, so the rectangles they read from the layout and the colours they read from the live
// objects belong to the same moment.
class SoldierHudTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        SaveStore::setCurrent(&store);
        touch.releaseAll();
        engine.addSystem(&touch);
        Physics::get().install(engine);
        Tweener::install(engine);
        engine.setBuildList(
            {{"PlayerRange", content::buildPlayerTestScene}, {"VsModeScene", content::buildVsModeScene}});
        ASSERT_TRUE(engine.switchSceneNow(std::string(GetParam()) == "PlayerRange" ? 0 : 1));
        // Every meter on, so every readout shows.
        FPSPlayer& p = *engine.findObjectOfType<FPSPlayer>();
        p.usePlayerHunger = p.usePlayerThirst = true;
        for (int i = 0; i < 120; ++i) engine.step(1.0 / 60);  // past the fade-in
        layout.build(engine, 1280, 720);
    }
    void TearDown() override {
        engine.removeSystem(&touch);
        // The current store is a member of this fixture, so the shared pointer is cleared before
        // that member is destroyed.
        SaveStore::setCurrent(nullptr);
    }
    // Throws for a missing widget, so a renamed or hidden readout fails the test instead of
    // passing as not overlapping.
    const ScreenRect& rect(const char* name) {
        SceneObject* o = engine.find(name);
        const ScreenRect* r = o ? layout.rectOf(*o) : nullptr;
        if (!r) throw std::runtime_error(std::string(name) + " is not on the screen");
        return *r;
    }
    // Rectangles that merely share an edge have no common area and do not count.
    static bool overlap(const ScreenRect& a, const ScreenRect& b) {
        ScreenRect i = a.intersect(b);
        return i.width > 0 && i.height > 0;
    }

    Engine engine;
    TouchInput& touch = TouchInput::get();
    SaveStore store{":memory:"};
    UiLayout layout;
};

TEST_P(SoldierHudTest, ReadoutsStandApartOverDarkShadows) {
    const char* readouts[] = {"Health", "Hunger", "Thirst"};
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j)
            EXPECT_FALSE(overlap(rect(readouts[i]), rect(readouts[j]))) << readouts[i] << " " << readouts[j];
    for (const char* name : readouts) {
        const Color shown = engine.find(name)->getComponent<Text>()->color;
        const Color shadow = engine.find(std::string(name) + "Shadow")->getComponent<Text>()->color;
        // The channel sums must differ by more than 1: for white text, which sums to 3, the shadow
        // must stay below 2.
        EXPECT_LT(shadow.r + shadow.g + shadow.b, shown.r + shown.g + shown.b - 1) << name;
    }
}

TEST_P(SoldierHudTest, OnlyTheCrosshairAndHitMarkerSitOverTheMiddle) {
    EXPECT_LE(rect("Crosshair").width, 64.f);
    for (const WidgetBox& b : layout.boxes()) {
        const Image* img = b.object->getComponent<Image>();
        // Images that are switched off or almost transparent cannot block the view, so they may
        // cover the middle.
        if (!img || !img->enabled() || img->color.a < 0.05f) continue;
        const std::string& name = b.object->name;
        if (name == "Crosshair" || name == "Hitmarker") continue;
        // This point is half of the 1280 by 720 given to the layout in SetUp and must change with
        // it.
        EXPECT_FALSE(b.rect.contains(640, 360)) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(RangeAndArena, SoldierHudTest, ::testing::Values("PlayerRange", "VsModeScene"));

}  // namespace
}  // namespace fo
