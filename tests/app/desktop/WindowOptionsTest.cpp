// The display options on a real window under a virtual display: losing the focus opens a
// mission's pause panel (a synthetic SDL focus event, and a real one when another X window takes
// the focus), and the frame cap holds the frame rate down.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>

#include "RunState.h"
#include "app/desktop/Desktop.h"
#include "app/desktop/DisplayRun.h"
#include "mission/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/store/SaveStore.h"

namespace fo::test {
namespace {

constexpr const char* kChild = "FIELDOPS_WINDOW_OPTIONS_CHILD";

bool inChild(const char* which) {
    const char* v = std::getenv(kChild);
    return v && std::string(v) == which;
}

void playLevelZero(desktop::DesktopOptions& o) {
    test::resetRun();
    o.savePath = ":memory:";
    o.scene = "DesertOutpost";
}

bool pausePanelOpen(Engine& e) {
    GameManager* gm = e.findObjectOfType<GameManager>();
    return gm && gm->Pausedpanel && gm->Pausedpanel->isLive() && e.clock().timeScale == 0;
}

// How a focus loss comes: "synthetic" pushes SDL's own event, "real" has another X window take it.
void focusLossPausesTheMission(const char* how) {
    desktop::DesktopOptions o;
    playLevelZero(o);
    o.frames = 400;
    bool pausedBefore = true, pausedAfter = false;
    int lostAt = 0;
    o.driver = [&](desktop::FrameDriver& d) {
        if (d.frame == 60 && std::string(how) == "real")
            (void)std::system("xdotool search --name '^fieldops$' windowfocus --sync >/dev/null 2>&1");
        if (d.frame == 90) {
            pausedBefore = pausePanelOpen(*d.engine);
            lostAt = d.frame;
            if (std::string(how) == "synthetic") {
                SDL_Event e{};
                e.type = SDL_WINDOWEVENT;
                e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
                SDL_PushEvent(&e);
            } else {
                (void)std::system(
                    "(xmessage -name away away &) ; sleep 1; "
                    "xdotool search --classname '^away$' windowfocus --sync >/dev/null 2>&1");
            }
        }
        if (lostAt > 0 && d.frame > lostAt + 5 && pausePanelOpen(*d.engine)) {
            pausedAfter = true;
            d.stop = true;
        }
    };
    std::ostringstream out, err;
    EXPECT_EQ(desktop::runDesktop(o, out, err), desktop::DesktopStatus::Done) << err.str();
    EXPECT_FALSE(pausedBefore) << "the mission was not being played before the focus went";
    EXPECT_TRUE(pausedAfter) << "the pause panel did not open after the focus went (" << how << ")";
}

TEST(WindowOptionsChild, FocusLossPausesTheMission) {
    if (!inChild("focus-synthetic") && !inChild("focus-real"))
        GTEST_SKIP() << "runs in the window WindowOptions starts";
    focusLossPausesTheMission(inChild("focus-real") ? "real" : "synthetic");
}

// 60 frames under a cap of 30 take two seconds at least, and not much more.
TEST(WindowOptionsChild, TheFrameCapHoldsTheFrameRate) {
    if (!inChild("frame-cap")) GTEST_SKIP() << "runs in the window WindowOptions starts";
    desktop::DesktopOptions o;
    o.savePath = ":memory:";
    o.scene = "EngineTest";
    o.frames = 80;
    std::chrono::steady_clock::time_point from, to;
    o.driver = [&](desktop::FrameDriver& d) {
        if (d.frame == 1) {
            SaveStore::current().setInt("VSync", 0);
            SaveStore::current().setInt("FrameCap", 0);  // 30 frames a second
        }
        if (d.frame == 20) from = std::chrono::steady_clock::now();
        if (d.frame == 80) to = std::chrono::steady_clock::now();
    };
    std::ostringstream out, err;
    EXPECT_EQ(desktop::runDesktop(o, out, err), desktop::DesktopStatus::Done) << err.str();
    const double seconds = std::chrono::duration<double>(to - from).count();
    EXPECT_GT(seconds, 1.95);
    EXPECT_LT(seconds, 2.6);
}

class WindowOptions : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (!onPath("xvfb-run") || !onPath("Xvfb") || !onPath("xdotool") || !onPath("xmessage"))
            GTEST_SKIP()
                << "xvfb-run, Xvfb, xdotool or xmessage is missing (tools/install-deps.sh installs them)";
    }
};

TEST_P(WindowOptions, RunsInAWindow) {
    const std::string which = GetParam();
    const std::string filter = which == "frame-cap" ? "WindowOptionsChild.TheFrameCapHoldsTheFrameRate"
                                                    : "WindowOptionsChild.FocusLossPausesTheMission";
    Result r = underDisplay(std::string(kChild) + "=" + which + " /proc/" + std::to_string(::getpid()) +
                            "/exe --gtest_filter=" + filter);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("[       OK ] WindowOptionsChild"), std::string::npos) << r.output;
}

INSTANTIATE_TEST_SUITE_P(Window, WindowOptions,
                         ::testing::Values("focus-synthetic", "focus-real", "frame-cap"),
                         [](const auto& info) {
                             std::string n = info.param;
                             std::erase(n, '-');
                             return n;
                         });

}  // namespace
}  // namespace fo::test
