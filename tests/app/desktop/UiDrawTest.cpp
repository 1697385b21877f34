// The interface's drawn pictures as triangles: the reload rings of a mission leave the middle of
// the view open while they fill.
#include <gtest/gtest.h>
#include <imgui.h>

#include <string>

#include "app/desktop/UiDraw.h"
#include "app/desktop/WidgetPlan.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

namespace fo::desktop {
namespace {

// Builds a small interface, runs it through layout, planning and drawing into an ImGui draw list,
// and asks whether a resulting triangle contains the window's centre. The point test accepts
// either winding and counts a point on an edge as inside. The fixture keeps one ImGui frame open
// for the whole test, and each measurement steps the engine and lays everything out again, so a
// changed fill is picked up.
bool inside(ImVec2 p, ImVec2 a, ImVec2 b, ImVec2 c) {
    auto side = [&](ImVec2 u, ImVec2 v) { return (v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x); };
    const float d1 = side(a, b), d2 = side(b, c), d3 = side(c, a);
    return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
}

class UiDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = {1280, 720};
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        // Asking for the pixels builds the font atlas, which has to happen before NewFrame() when
        // no renderer does it; the pixels themselves go unused.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        ImGui::NewFrame();
        SceneObject& root = engine.createObject("Hud");
        root.addComponent<Canvas>();
        root.addComponent<RectTransform>().sizeDelta = {1280, 720};
    }
    void TearDown() override {
        ImGui::EndFrame();
        ImGui::DestroyContext();
    }
    Image& picture(const std::string& name, const std::string& sprite) {
        SceneObject& o = engine.createObject(name, engine.find("Hud"));
        // No position is set: the box is expected to lie over the window's centre by default.
        o.addComponent<RectTransform>().sizeDelta = {80, 80};
        return o.addComponent<Image>(sprite);
    }
    // Whether a drawn triangle covers the middle of the window.
    bool middleCovered() {
        engine.step(1.0 / 60);
        UiLayout layout;
        layout.build(engine, 1280, 720);
        UiPointer pointer;
        ImDrawList& list = *ImGui::GetForegroundDrawList();
        // The same list serves every measurement in a test, so triangles from the previous fill
        // are cleared first. The reset also empties the clip stack, hence the push that follows.
        list._ResetForNewFrame();
        list.PushClipRectFullScreen();
        drawWidgets(planFrame(layout, pointer, -1, -1, 1280, 720), list, ImGui::GetFont());
        // Every three indices form one triangle.
        for (int i = 0; i + 2 < list.IdxBuffer.Size; i += 3) {
            const ImDrawVert* v = list.VtxBuffer.Data;
            const ImDrawIdx* idx = list.IdxBuffer.Data + i;
            if (inside({640, 360}, v[idx[0]].pos, v[idx[1]].pos, v[idx[2]].pos)) return true;
        }
        return false;
    }

    Engine engine;
};

TEST_F(UiDrawTest, ReloadRingsLeaveTheMiddleOpenWhileTheyFill) {
    picture("ReloadBackground", "reload_ring_back");
    Image& front = picture("ReloadForeground", "reload_ring");
    // Empty, partly filled and full; the background ring is there in all three.
    for (float fill : {0.f, 0.3f, 1.f}) {
        SCOPED_TRACE(fill);
        front.setFillAmount(fill);
        EXPECT_FALSE(middleCovered());
    }
}

TEST_F(UiDrawTest, APlainPictureStillCoversItsBox) {
    picture("Panel", "panel");
    // Guards the ring test as well, which would also pass if nothing were drawn at all.
    EXPECT_TRUE(middleCovered());
}

}  // namespace
}  // namespace fo::desktop
