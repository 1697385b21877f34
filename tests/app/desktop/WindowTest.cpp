// The game in a window on a virtual X display with software OpenGL: what it draws, a click through
// the consent screen into the lobby, its frame timings, and the line it prints where there is no
// display.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "app/Game.h"
#include "app/desktop/Desktop.h"
#include "app/desktop/DisplayRun.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiLayout.h"

namespace fo::test {
namespace {

namespace fs = std::filesystem;

Result inWindow(const std::string& args) {
    return underDisplay(std::string(FIELDOPS_BINARY) + " --save :memory: " + args);
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!onPath("xvfb-run") || !onPath("Xvfb"))
            GTEST_SKIP() << "xvfb-run or Xvfb is not installed (tools/install-deps.sh installs them); "
                            "the window is not tested";
        dir = fs::temp_directory_path() / ("fieldops-window-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (!dir.empty()) fs::remove_all(dir);
    }
    fs::path dir;
};

struct Picture {
    int width = 0, height = 0;
    unsigned char* pixels = nullptr;
    ~Picture() { stbi_image_free(pixels); }
    // The share of pixels in the box whose colour passes the test.
    template <class F>
    double share(int x0, int y0, int x1, int y1, F&& pass) const {
        int hits = 0, all = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x, ++all) {
                const unsigned char* p = pixels + (static_cast<size_t>(y) * width + x) * 3;
                hits += pass(p[0], p[1], p[2]) ? 1 : 0;
            }
        return all ? static_cast<double>(hits) / all : 0;
    }
};

TEST_F(WindowTest, AScreenshotShowsTheTestScenesShapesInTheirColours) {
    fs::path png = dir / "engine-test.png";
    Result r = inWindow("--scene EngineTest --screenshot " + png.string() + " --frames 5");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("wrote " + png.string() + " (1280x720)"), std::string::npos) << r.output;
    Picture pic;
    int channels = 0;
    pic.pixels = stbi_load(png.c_str(), &pic.width, &pic.height, &channels, 3);
    ASSERT_NE(pic.pixels, nullptr) << stbi_failure_reason();
    ASSERT_EQ(pic.width, 1280);
    ASSERT_EQ(pic.height, 720);
    // From the default camera, behind and above the origin: the blue "Partner" sphere right of
    // the centre, the yellow probe capsule in the middle (darker toward its shaded foot), the green
    // ground below, sky above.
    EXPECT_GT(pic.share(718, 364, 748, 388, [](int r, int g, int b) { return b > 120 && r < 40 && g < 40; }),
              0.8);
    EXPECT_GT(
        pic.share(628, 345, 652, 385, [](int r, int g, int b) { return r > 90 && g > 90 && r > b + 40; }),
        0.8);
    EXPECT_GT(pic.share(500, 600, 780, 700, [](int r, int g, int b) { return g > r + 30 && g > b + 30; }),
              0.95);
    EXPECT_GT(pic.share(0, 0, 1280, 40, [](int r, int g, int b) { return b > r && b > 120 && g > 80; }),
              0.95);
}

// The window run of the consent test: set by the test below for the copy of this program it starts
// under the virtual display, with the screenshot's path.
constexpr const char* kConsentShot = "FIELDOPS_CONSENT_SHOT";

void pushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}

// The uppermost opaque surfaces of a screen (buttons, cards) and their colours, sampled near a
// corner, clear of their labels.
struct Shown {
    std::string name;
    fo::ScreenRect rect;
    Color color;
};
std::vector<Shown> uppermostSurfaces(const Engine& engine) {
    fo::UiLayout layout;
    layout.build(engine, 1280, 720);
    std::vector<Shown> out;
    for (const fo::WidgetBox& b : layout.boxes()) {
        const Button* button = b.object->getComponent<Button>();
        const Image* image = b.object->getComponent<Image>();
        if (!image || !image->enabled() || image->color.a < 0.999f || b.rect.width < 40) continue;
        if (button && !button->interactable) continue;
        float x = b.rect.x + 10, y = b.rect.y + b.rect.height * 0.5f - 4;
        if (layout.hit(x, y).target == b.object && layout.hit(x + 8, y + 8).target == b.object)
            out.push_back({b.object->name, b.rect, image->color});
    }
    return out;
}

constexpr int kSettleFrames = 120;

// Started by the test below: accepts the privacy policy by a click on the accept button where the
// layout puts it, plays into the lobby and takes the screenshot there.
TEST(ConsentClickWindow, ClicksAcceptAndShootsTheLobby) {
    const char* shot = std::getenv(kConsentShot);
    if (!shot) GTEST_SKIP() << "runs in the window that WindowTest.AClickOnAccept... starts";
    enum class Step { FindAccept, Release, AwayAndWait, InLobby } step = Step::FindAccept;
    int lobbyFrames = 0, clickX = 0, clickY = 0;
    desktop::DesktopOptions o;
    o.savePath = ":memory:";
    o.screenshot = shot;
    o.frames = 1200;
    o.driver = [&](desktop::FrameDriver& d) {
        Engine& engine = *d.engine;
        switch (step) {
            case Step::FindAccept: {
                if (d.width <= 0 || engine.activeScene().name() != "Startup") return;
                fo::UiLayout layout;
                layout.build(engine, static_cast<float>(d.width), static_cast<float>(d.height));
                for (const fo::WidgetBox& b : layout.boxes())
                    if (b.object->name == "AcceptButton" && b.object->isLive()) {
                        clickX = static_cast<int>(b.rect.x + b.rect.width / 2);
                        clickY = static_cast<int>(b.rect.y + b.rect.height / 2);
                        pushMouse(SDL_MOUSEMOTION, clickX, clickY);
                        pushMouse(SDL_MOUSEBUTTONDOWN, clickX, clickY);
                        step = Step::Release;
                    }
                return;
            }
            case Step::Release:
                pushMouse(SDL_MOUSEBUTTONUP, clickX, clickY);
                step = Step::AwayAndWait;
                return;
            case Step::AwayAndWait:
                pushMouse(SDL_MOUSEMOTION, 0, 0);  // nothing under the mouse is lit up
                if (engine.activeScene().name() == "LobbyScene") step = Step::InLobby;
                return;
            case Step::InLobby:
                d.screenshot = ++lobbyFrames >= kSettleFrames;
                return;
        }
    };
    std::ostringstream out, err;
    EXPECT_EQ(desktop::runDesktop(o, out, err), desktop::DesktopStatus::Done) << err.str();
    EXPECT_EQ(step, Step::InLobby) << "the click did not lead into the lobby";
    EXPECT_NE(out.str().find("wrote "), std::string::npos) << out.str() << err.str();
}

TEST_F(WindowTest, AClickOnAcceptLeadsToTheLobbyWithItsButtonsInTheirColours) {
    fs::path png = dir / "lobby.png";
    Result r =
        underDisplay(std::string(kConsentShot) + "=" + png.string() + " /proc/" + std::to_string(::getpid()) +
                     "/exe --gtest_filter=ConsentClickWindow.ClicksAcceptAndShootsTheLobby");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_NE(r.output.find("[       OK ] ConsentClickWindow"), std::string::npos) << r.output;
    Picture pic;
    int channels = 0;
    pic.pixels = stbi_load(png.c_str(), &pic.width, &pic.height, &channels, 3);
    ASSERT_NE(pic.pixels, nullptr) << stbi_failure_reason();
    ASSERT_EQ(pic.width, 1280);
    ASSERT_EQ(pic.height, 720);

    // The same lobby without a window, as far into it: its uppermost surfaces and their colours.
    app::Game game{app::GameOptions{}};
    game.engine().loadScene(std::string_view("LobbyScene"));
    for (int i = 0; i < kSettleFrames; ++i) game.engine().step(1.0 / 60);
    std::vector<Shown> shown = uppermostSurfaces(game.engine());
    ASSERT_FALSE(shown.empty()) << "the lobby shows no surface of its own";
    for (const Shown& b : shown) {
        // At the middle of its left side, where the light from above leaves the face its own colour
        // give or take the bevel's shading.
        auto near = [&](int v, float want) {
            return std::abs(v - static_cast<int>(want * 0.95f * 255.f + 0.5f)) <=
                   12 + static_cast<int>(want * 40);
        };
        int x = static_cast<int>(b.rect.x) + 10, y = static_cast<int>(b.rect.y + b.rect.height * 0.5f) - 4;
        EXPECT_GT(pic.share(x, y, x + 8, y + 8,
                            [&](int r, int g, int bl) {
                                return near(r, b.color.r) && near(g, b.color.g) && near(bl, b.color.b);
                            }),
                  0.9)
            << b.name;
    }
    // Not one flat colour: panels, buttons and labels.
    EXPECT_LT(pic.share(0, 0, 1280, 720,
                        [&](int r, int g, int b) {
                            return r == pic.pixels[0] && g == pic.pixels[1] && b == pic.pixels[2];
                        }),
              0.9);
}

TEST_F(WindowTest, BenchFramesPrintsFrameTimePercentiles) {
    Result r = inWindow("--scene EngineTest --bench-frames 20");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("frames 20: median "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(" ms, p90 "), std::string::npos) << r.output;
}

TEST(NoDisplay, OneLineSaysSoAndTheHeadlessDemoPlays) {
    Result r =
        shell("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + displayChildEnv() + FIELDOPS_BINARY);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.rfind("fieldops: no display (", 0), 0u) << r.output;
    EXPECT_NE(r.output.find("playing the headless demo\n"), std::string::npos);
    EXPECT_GT(r.output.size(), r.output.find('\n') + 1) << "the demo printed nothing";

    Result shot = shell("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + displayChildEnv() +
                        FIELDOPS_BINARY + " --screenshot /nonexistent/x.png");
    EXPECT_EQ(shot.status, 1) << shot.output;
    EXPECT_NE(shot.output.find("nothing to draw on"), std::string::npos) << shot.output;

    Result unreachable = shell("env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:479 " + displayChildEnv() +
                               FIELDOPS_BINARY + " --screenshot /nonexistent/x.png");
    EXPECT_EQ(unreachable.output,
              "fieldops: no display (the display :479 cannot be opened); nothing to draw on\n");
}

// Without a sound device the libraries' own complaints stay out of sight; one line of the game's
// says so, and play goes on. With one, nothing is said.
TEST_F(WindowTest, NoSoundDeviceIsOneLine) {
    Result r = underDisplay("env -u SDL_AUDIODRIVER " + std::string(FIELDOPS_BINARY) +
                            " --save :memory: --scene EngineTest --frames 5");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("ALSA lib"), std::string::npos) << r.output;
    EXPECT_LE(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
}

// A save the game cannot use is said on standard error and shown in the window.
TEST_F(WindowTest, ASaveThatCannotBeUsedIsToldOnScreen) {
    fs::path png = dir / "notice.png";
    Result r = underDisplay(std::string(FIELDOPS_BINARY) + " --save " + dir.string() +
                            " --scene EngineTest --screenshot " + png.string() + " --frames 5");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("fieldops: cannot open the save store at " + dir.string() +
                            " (it is a directory); playing without saving"),
              std::string::npos)
        << r.output;
    Picture pic;
    int channels = 0;
    pic.pixels = stbi_load(png.c_str(), &pic.width, &pic.height, &channels, 3);
    ASSERT_NE(pic.pixels, nullptr) << stbi_failure_reason();
    // The notice's dark box sits across the top middle of the screen, over the sky.
    EXPECT_GT(pic.share(600, 190, 700, 210, [](int r, int g, int b) { return r < 60 && g < 60 && b < 80; }),
              0.5);
}

TEST(DesktopOptions, BadValuesGetOneLineAndStatusTwo) {
    struct Case {
        const char* args;
        const char* says;
    };
    for (const Case& c :
         {Case{"--size 12x", "--size takes WIDTHxHEIGHT"}, Case{"--frames 0", "--frames takes"},
          Case{"--bench-frames x", "--bench-frames takes"},
          Case{"--level 72", "--level takes a level index from 0 to 71"},
          Case{"--level -1", "--level takes a level index from 0 to 71"},
          Case{"--scene Nowhere", "no scene named \"Nowhere\" in the build (scenes: Startup"},
          Case{"run --fullscreen a.fos", "--fullscreen is an option of the desktop game, not of run"},
          Case{"--screenshot", "--screenshot needs a value"}}) {
        Result r = shell(std::string(FIELDOPS_BINARY) + " " + c.args);
        EXPECT_EQ(r.status, 2) << c.args << ": " << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << ": " << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << c.args << ": " << r.output;
    }
}

}  // namespace
}  // namespace fo::test
