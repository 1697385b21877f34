// The display options on a real window under a virtual display: losing the focus opens a
// mission's pause panel (a synthetic SDL focus event, and a real one when another X window takes
// the focus), the frame cap holds the frame rate down, the window opens again where it was left,
// and full screen takes a display mode for the chosen resolution.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/desktop/Desktop.h"
#include "app/desktop/DisplayRun.h"
#include "app/desktop/WindowSettings.h"
#include "menus/LevelSelectionScript.h"
#include "mission/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/store/SaveStore.h"
#include "state/Keys.h"
#include "state/LevelManegs.h"

namespace fo::test {
namespace {

constexpr const char* kChild = "FIELDOPS_WINDOW_OPTIONS_CHILD";

bool inChild(const char* which) {
    const char* v = std::getenv(kChild);
    return v && std::string(v) == which;
}

void playLevelZero(desktop::DesktopOptions& o) {
    LevelManegs::Levelindex = 0;
    LevelSelectionScript::StoryMode = false;
    LevelSelectionScript::SurvivalMode = false;
    o.savePath = ":memory:";
    o.scene = "DesertOutpost";
}

// The engine's test scene in the window for some frames, on a save of its own (none kept).
desktop::DesktopOptions testScene(int frames, std::string save = ":memory:") {
    desktop::DesktopOptions o;
    o.savePath = std::move(save);
    o.scene = "EngineTest";
    o.frames = frames;
    return o;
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
    desktop::DesktopOptions o = testScene(80);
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

// Away from the focus the game is not heard while "Mute when unfocused" is on, and is heard again
// once the focus is back; with it off the sound goes on.
TEST(WindowOptionsChild, FocusLossMutesAsChosen) {
    if (!inChild("mute")) GTEST_SKIP() << "runs in the window WindowOptions starts";
    desktop::DesktopOptions o = testScene(80);
    auto focus = [](bool gained) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
        SDL_PushEvent(&e);
    };
    std::string heard;  // at each look: m (muted) or s (sounding)
    o.driver = [&](desktop::FrameDriver& d) {
        if (d.frame >= 30 && d.frame % 10 == 0 && d.frame <= 70) heard += d.muted ? 'm' : 's';
        if (d.frame == 30) focus(false);
        if (d.frame == 40) focus(true);
        if (d.frame == 50) {
            SaveStore::current().setInt("MuteOnFocusLoss", 0);
            focus(false);
        }
        if (d.frame == 60) focus(true);
    };
    std::ostringstream out, err;
    EXPECT_EQ(desktop::runDesktop(o, out, err), desktop::DesktopStatus::Done) << err.str();
    EXPECT_EQ(heard, "smsss");
}

struct Placement {
    int x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const Placement&, const Placement&) = default;
};
void PrintTo(const Placement& p, std::ostream* os) {
    *os << p.w << "x" << p.h << " at " << p.x << "," << p.y;
}
Placement placementOf(SDL_Window* w) {
    Placement p;
    SDL_GetWindowPosition(w, &p.x, &p.y);
    SDL_GetWindowSize(w, &p.w, &p.h);
    return p;
}

// Moved and resized, the window opens there on the next start of the same save, unless --size
// asks for a size; a place off every display, or a size out of reason, is not taken.
TEST(WindowOptionsChild, TheWindowOpensWhereItWasLeft) {
    if (!inChild("placement")) GTEST_SKIP() << "runs in the window WindowOptions starts";
    const std::string save =
        (std::filesystem::temp_directory_path() / ("fieldops-place-" + std::to_string(::getpid()) + ".db"))
            .string();
    auto run = [&](const std::function<void(SDL_Window*, int)>& each) {
        desktop::DesktopOptions o = testScene(40, save);
        o.driver = [&](desktop::FrameDriver& d) { each(SDL_GL_GetCurrentWindow(), d.frame); };
        std::ostringstream out, err;
        EXPECT_EQ(desktop::runDesktop(o, out, err), desktop::DesktopStatus::Done) << out.str() << err.str();
    };
    run([](SDL_Window* w, int frame) {
        if (frame != 5) return;
        SDL_SetWindowPosition(w, 120, 90);
        SDL_SetWindowSize(w, 960, 540);
    });
    Placement again;
    run([&](SDL_Window* w, int frame) {
        if (frame != 3) return;
        again = placementOf(w);
        // Where the window would open on what the store says, asked for 800x600 or not.
        struct Case {
            int x, y, w, h;
            bool sizeAsked;
            Placement opens;
        };
        constexpr int c = SDL_WINDOWPOS_CENTERED;
        for (const Case& k : {Case{200, 100, 1024, 576, false, {200, 100, 1024, 576}},
                              Case{200, 100, 1024, 576, true, {c, c, 800, 600}},     // --size wins
                              Case{5000, 100, 1024, 576, false, {c, c, 1024, 576}},  // off the display
                              Case{200, 100, 20, 20, false, {200, 100, 800, 600}},   // too small: as asked
                              Case{200, 100, 99999, 600, false, {200, 100, 800, 600}}}) {
            keys::WindowX.set(k.x);
            keys::WindowY.set(k.y);
            keys::WindowWidth.set(k.w);
            keys::WindowHeight.set(k.h);
            const desktop::WindowPlacement p = desktop::WindowSettings::opening(800, 600, k.sizeAsked);
            EXPECT_EQ((Placement{p.x, p.y, p.width, p.height}), k.opens) << k.x << "," << k.y;
        }
    });
    EXPECT_EQ(again, (Placement{120, 90, 960, 540}));
    for (const char* end : {"", "-wal", "-shm"}) std::filesystem::remove(save + end);
}

// Full screen at a resolution: the display's closest mode at least as large, else the display's
// own; the window goes there and back to a window when asked.
TEST(WindowOptionsChild, FullScreenTakesADisplayModeForTheResolution) {
    if (!inChild("full-screen")) GTEST_SKIP() << "runs in the window WindowOptions starts";
    desktop::DesktopOptions o = testScene(60);
    SDL_DisplayMode own{};
    Uint32 full = 0, windowed = ~0u;
    SDL_DisplayMode taken{}, fallback{};
    o.driver = [&](desktop::FrameDriver& d) {
        SDL_Window* w = SDL_GL_GetCurrentWindow();
        if (d.frame == 1) {
            SDL_GetDesktopDisplayMode(0, &own);
            // Smaller than the display: its own size is the closest at least as large.
            const SDL_DisplayMode small = desktop::WindowSettings::fullScreenMode(0, 640, 360);
            EXPECT_EQ(small.w, own.w);
            EXPECT_EQ(small.h, own.h);
            fallback = desktop::WindowSettings::fullScreenMode(0, 2560, 1440);
            SaveStore::current().setInt("Resolution", 5);  // 2560x1440: beyond the display
            SaveStore::current().setInt("WindowMode", 2);
        }
        if (d.frame == 20) {
            full = SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP;
            SDL_GetWindowDisplayMode(w, &taken);
            SaveStore::current().setInt("WindowMode", 0);
        }
        if (d.frame == 40) windowed = SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    };
    std::ostringstream out, err;
    EXPECT_EQ(desktop::runDesktop(o, out, err), desktop::DesktopStatus::Done) << err.str();
    EXPECT_EQ(fallback.w, own.w) << "a resolution beyond every mode falls back to the display's own";
    EXPECT_EQ(fallback.h, own.h);
    EXPECT_EQ(full, static_cast<Uint32>(SDL_WINDOW_FULLSCREEN)) << "exclusive, not borderless";
    EXPECT_EQ(taken.w, own.w);
    EXPECT_EQ(taken.h, own.h);
    EXPECT_EQ(windowed, 0u);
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
    // The child runs its own test alone: a skipped test in its output would read as a skip here.
    const std::pair<const char*, const char*> tests[] = {
        {"focus-synthetic", "FocusLossPausesTheMission"},
        {"focus-real", "FocusLossPausesTheMission"},
        {"frame-cap", "TheFrameCapHoldsTheFrameRate"},
        {"placement", "TheWindowOpensWhereItWasLeft"},
        {"full-screen", "FullScreenTakesADisplayModeForTheResolution"},
        {"mute", "FocusLossMutesAsChosen"},
    };
    std::string filter;
    for (const auto& [name, test] : tests)
        if (which == name) filter = std::string("WindowOptionsChild.") + test;
    Result r = underDisplay(std::string(kChild) + "=" + which + " /proc/" + std::to_string(::getpid()) +
                            "/exe --gtest_filter=" + filter);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("[       OK ] WindowOptionsChild"), std::string::npos) << r.output;
}

INSTANTIATE_TEST_SUITE_P(Window, WindowOptions,
                         ::testing::Values("focus-synthetic", "focus-real", "frame-cap", "placement",
                                           "full-screen", "mute"),
                         [](const auto& info) {
                             std::string n = info.param;
                             std::erase(n, '-');
                             return n;
                         });

}  // namespace
}  // namespace fo::test
