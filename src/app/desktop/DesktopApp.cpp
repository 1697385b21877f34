// The desktop game's window and frame loop.
#include <GL/gl.h>
#include <SDL.h>
#include <fcntl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <numeric>
#include <vector>

#include "app/Game.h"
#include "app/Icon.h"
#include "app/desktop/AdOverlay.h"
#include "app/desktop/Desktop.h"
#include "app/desktop/HudDraw.h"
#include "app/desktop/InputMap.h"
#include "app/desktop/MenuFocus.h"
#include "app/desktop/Mixer.h"
#include "app/desktop/NavView.h"
#include "app/desktop/SceneRenderer.h"
#include "app/desktop/Screenshot.h"
#include "app/desktop/UiDraw.h"
#include "app/desktop/UiRenderer.h"
#include "app/desktop/ViewModel.h"
#include "app/desktop/WidgetPlan.h"
#include "platform/ads/AdService.h"
#include "platform/core/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Notices.h"
#include "platform/kit/LookControl.h"
#include "platform/nav/NavWorld.h"
#include "platform/render/Render.h"
#include "platform/touch/TouchInput.h"
#include "platform/ui/ScreenPress.h"
#include "platform/ui/UiLayout.h"
#include "player/playercontroller.h"

namespace fo::desktop {
namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float kFontPixels = 40;

// The game's own icon, the one installed for the desktop's menus.
void setIcon(SDL_Window* window) {
    constexpr int n = 64;
    std::vector<uint32_t> px = app::drawIcon(n);
    SDL_Surface* s =
        SDL_CreateRGBSurfaceFrom(px.data(), n, n, 32, n * 4, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000);
    if (!s) return;
    SDL_SetWindowIcon(window, s);
    SDL_FreeSurface(s);
}

// Software drawing holds a playable frame rate at Medium; a graphics card at the highest level.
int startQualityFor(const char* glRenderer) {
    if (glRenderer)
        for (const char* software : {"llvmpipe", "softpipe", "swrast"})
            if (std::strstr(glRenderer, software)) return 2;
    return QualitySettings::count() - 1;
}

void printPercentiles(std::vector<double> ms, std::ostream& out) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    auto at = [&](double q) {
        return ms[std::min(ms.size() - 1, static_cast<size_t>(q * (ms.size() - 1) + 0.5))];
    };
    double mean = std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size());
    char line[200];
    std::snprintf(
        line, sizeof line,
        "frames %zu: median %.2f ms, p90 %.2f ms, p99 %.2f ms, max %.2f ms, mean %.2f ms (%.0f fps)",
        ms.size(), at(0.5), at(0.9), at(0.99), ms.back(), mean, mean > 0 ? 1000.0 / mean : 0.0);
    out << line << std::endl;
}

// Standard error sent to /dev/null while it lives: the sound and display libraries print many
// lines of their own while probing, where one line of ours says what matters.
class QuietStderr {
public:
    QuietStderr() : saved_(::dup(2)) {
        std::fflush(stderr);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null >= 0) {
            ::dup2(null, 2);
            ::close(null);
        }
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ < 0) return;
        ::dup2(saved_, 2);
        ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_;
};

class DesktopApp {
public:
    DesktopApp(const DesktopOptions& o, std::ostream& out, std::ostream& err)
        : options_(o), out_(out), err_(err) {}
    ~DesktopApp();
    DesktopStatus run();

private:
    bool openWindow();
    void handle(const SDL_Event& e);
    void pointerButton(const SDL_Event& e);
    void capture(bool on);
    void drawFrame();
    void drawHelp();
    void takeNotices();
    void drawNotices();
    void toPixels(float& x, float& y) const;
    bool navigating() const;
    bool focusCommand(FocusCommand c);
    void drawFocus(ImDrawList& list);

    DesktopOptions options_;
    std::ostream& out_;
    std::ostream& err_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool imgui_ = false;
    std::unique_ptr<SceneRenderer> renderer_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<Mixer> mixer_;
    std::unique_ptr<app::Game> game_;
    std::vector<SDL_GameController*> pads_;
    ImFont* font_ = nullptr;
    InputMap input_;
    UiLayout layout_;
    UiPointer pointer_;
    MenuFocus focus_;
    std::string focusedName_;  // the button the focus ring shows on, for a driver of the window
    AdOverlay overlay_;
    bool running_ = true, captured_ = false, help_ = false;
    int width_ = 0, height_ = 0;  // drawable pixels
    float mouseX_ = -1, mouseY_ = -1;
    std::vector<std::string> notices_;  // shown until the player dismisses them
};

DesktopApp::~DesktopApp() {
    AdService::get().setPresenter(nullptr);
    game_.reset();
    mixer_.reset();
    for (SDL_GameController* p : pads_) SDL_GameControllerClose(p);
    renderer_.reset();
    ui_.reset();
    if (imgui_) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

bool DesktopApp::openWindow() {
    // The software driver takes and gives back large blocks every frame; kept by the allocator,
    // they are not handed back to the system and faulted in again on the next frame.
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("fieldops", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                               options_.height, flags);
    if (!window_) {
        err_ << "fieldops: cannot open a window: " << SDL_GetError() << std::endl;
        return false;
    }
    setIcon(window_);
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        err_ << "fieldops: no OpenGL 3.3 core context: " << SDL_GetError() << std::endl;
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // Measured runs draw as fast as they can; play keeps to the display's rate.
    bool measured = options_.benchFrames > 0 || !options_.screenshot.empty() || options_.fixedStep;
    SDL_GL_SetSwapInterval(measured ? 0 : 1);

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    imgui_ = true;
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    if (std::filesystem::exists(kFontFile)) font_ = io.Fonts->AddFontFromFileTTF(kFontFile, kFontPixels);
    if (!font_) font_ = io.Fonts->AddFontDefault();
    io.FontGlobalScale = 18.f / (font_->FontSize > 0 ? font_->FontSize : 18.f);
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(window_, context_);
    ImGui_ImplOpenGL3_Init("#version 330 core");

    renderer_ = std::make_unique<SceneRenderer>();
    std::string why;
    ui_ = std::make_unique<UiRenderer>();
    if (!renderer_->init(why) || !ui_->init(why)) {
        err_ << "fieldops: cannot draw: " << why << std::endl;
        return false;
    }
    const char* driver = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    renderer_->setScale(options_.renderScale > 0 ? options_.renderScale : SceneRenderer::scaleFor(driver));
    // A player who has chosen no quality starts where the driver keeps a playable frame rate.
    QualitySettings::setStartLevel(startQualityFor(driver));
    if (!measured) {
        mixer_ = std::make_unique<Mixer>();
        bool opened = false;
        {
            QuietStderr quiet;
            opened = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && mixer_->open(why);
            if (!opened && why.empty()) why = SDL_GetError();
        }
        if (!opened) {
            err_ << "fieldops: no sound device (" << why << "); playing without sound" << std::endl;
            mixer_.reset();
        }
    }
    return true;
}

// Why there is no display to open a window on, or empty when there is one. SDL falls back to
// drawing off screen when it finds no display; that counts as none unless asked for by name.
std::string noDisplay() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    bool chosen = driver && *driver;
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    if (!chosen && !set("DISPLAY") && !set("WAYLAND_DISPLAY"))
        return "neither DISPLAY nor WAYLAND_DISPLAY is set";
    // The display named, for a message that says which one could not be opened.
    const std::string named = set("DISPLAY") ? std::string("the display ") + std::getenv("DISPLAY")
                              : set("WAYLAND_DISPLAY")
                                  ? std::string("the Wayland display ") + std::getenv("WAYLAND_DISPLAY")
                                  : std::string("a display");
    int failed = 0;
    {
        QuietStderr quiet;
        failed = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    }
    if (failed != 0) return named + " cannot be opened: " + SDL_GetError();
    std::string current = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!chosen && (current == "offscreen" || current == "dummy")) return named + " cannot be opened";
    return "";
}

DesktopStatus DesktopApp::run() {
    if (std::string why = noDisplay(); !why.empty()) {
        bool measured = options_.benchFrames > 0 || !options_.screenshot.empty();
        out_ << "fieldops: no display (" << why << "); "
             << (measured ? "nothing to draw on" : "playing the headless demo") << std::endl;
        SDL_Quit();
        return DesktopStatus::NoDisplay;
    }
    if (!openWindow()) return DesktopStatus::Failed;

    Log::setEcho(options_.log);
    Application::setLinkOpener(nullptr);
    std::string savePath = options_.savePath;
    if (savePath.empty()) {
        // The player's own folder is made without a word on the first start; one asked for is told.
        savePath = SaveStore::defaultPath();
        std::error_code ec;
        if (savePath != ":memory:")
            std::filesystem::create_directories(std::filesystem::path(savePath).parent_path(), ec);
    }
    game_ = std::make_unique<app::Game>(app::GameOptions{.savePath = savePath, .seed = options_.seed});
    Engine& engine = game_->engine();
    // Videos play on the overlay; the player's watching or skipping is the show's outcome.
    AdService::get().setPresenter([this](const std::string& placement, bool rewarded) {
        capture(false);
        pointer_.cancel();
        overlay_.present(placement, rewarded);
    });
    overlay_.onFinished = [](AdEnding ending) { AdService::get().finishShow(ending == AdEnding::Completed); };
    // Keys and pad buttons of on-screen controls press them where the window shows them.
    input_.pressOnScreen = [this, &engine](const char* group) {
        for (const std::string& name : screenButtons(group))
            if (fo::pressOnScreen(engine, name, static_cast<float>(width_), static_cast<float>(height_))
                    .pressed)
                return true;
        return false;
    };
    input_.focus = [this](FocusCommand c) { return focusCommand(c); };
    if (options_.scene.empty())
        engine.loadScene(0);
    else
        engine.loadScene(std::string_view(options_.scene));

    const bool fixedStep = !options_.screenshot.empty() || options_.fixedStep;
    const int frameLimit = options_.benchFrames > 0 ? options_.benchFrames : options_.frames;
    std::vector<double> frameMs;
    auto last = std::chrono::steady_clock::now();
    for (int frame = 1; running_; ++frame) {
        auto start = std::chrono::steady_clock::now();
        double dt = fixedStep ? 1.0 / 60 : std::chrono::duration<double>(start - last).count();
        last = start;
        FrameDriver drive{
            .frame = frame, .engine = &engine, .width = width_, .height = height_, .focused = focusedName_};
        if (options_.driver) options_.driver(drive);
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle(e);
        feed(input_.endFrame(), TouchInput::get());
        if (overlay_.presenting()) {
            overlay_.advance(dt);
            // Unattended runs let a video play out and close it.
            if (frameLimit > 0) overlay_.close();
        } else if (!help_) {
            engine.step(dt);  // the game waits while the help is open
        }
        if (captured_ && engine.clock().timeScale == 0) capture(false);
        if (mixer_) mixer_->update(engine);
        if (engine.quitRequested()) running_ = false;
        takeNotices();

        drawFrame();
        if (!options_.screenshot.empty() && (frame >= frameLimit || drive.screenshot)) {
            std::string why;
            if (!writeScreenshot(options_.screenshot, width_, height_, why)) {
                err_ << "fieldops: " << why << std::endl;
                return DesktopStatus::Failed;
            }
            out_ << "fieldops: wrote " << options_.screenshot << " (" << width_ << "x" << height_ << ")"
                 << std::endl;
            running_ = false;
        }
        SDL_GL_SwapWindow(window_);
        frameMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if ((frameLimit > 0 && frame >= frameLimit) || drive.stop) running_ = false;
    }
    if (options_.benchFrames > 0) printPercentiles(frameMs, out_);
    return DesktopStatus::Done;
}

void DesktopApp::capture(bool on) {
    if (captured_ == on) return;
    captured_ = on;
    SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
    if (!on) feed(input_.releaseAll(), TouchInput::get());
}

void DesktopApp::toPixels(float& x, float& y) const {
    int w = 1, h = 1;
    SDL_GetWindowSize(window_, &w, &h);
    x *= static_cast<float>(width_) / static_cast<float>(std::max(w, 1));
    y *= static_cast<float>(height_) / static_cast<float>(std::max(h, 1));
}

void DesktopApp::handle(const SDL_Event& e) {
    ImGui_ImplSDL2_ProcessEvent(&e);
    switch (e.type) {
        case SDL_QUIT:
            running_ = false;
            return;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) capture(false);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_LEAVE)
                pointer_.cancel();
            return;
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* p = SDL_GameControllerOpen(e.cdevice.which)) pads_.push_back(p);
            return;
        case SDL_MOUSEMOTION:
            mouseX_ = static_cast<float>(e.motion.x);
            mouseY_ = static_cast<float>(e.motion.y);
            toPixels(mouseX_, mouseY_);
            if (!captured_) pointer_.move(layout_, mouseX_, mouseY_);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (!captured_) {
                pointerButton(e);
                return;
            }
            break;
        case SDL_MOUSEWHEEL:
            if (!captured_ && pointer_.wheel(layout_, mouseX_, mouseY_, static_cast<float>(e.wheel.y)))
                return;
            break;
        default:
            break;
    }
    if (overlay_.presenting()) {
        overlay_.key(e);
        return;
    }
    std::vector<InputAction> actions = input_.map(e, captured_);
    for (const InputAction& a : actions) {
        if (a.kind != InputAction::Kind::Command) continue;
        if (a.name == kReleaseMouse) capture(false);
        if (a.name == kToggleHelp) help_ = !help_;
        if (a.name == kToggleNavigation) NavWorld::get().showView = !NavWorld::get().showView;
        if (a.name == kToggleFullscreen) {
            bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
            SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
    }
    feed(actions, TouchInput::get());
}

// The free pointer: on-screen widgets first; a left click on the open view takes the mouse for looking.
void DesktopApp::pointerButton(const SDL_Event& e) {
    if (e.button.button != SDL_BUTTON_LEFT || overlay_.presenting() || ImGui::GetIO().WantCaptureMouse)
        return;
    float x = static_cast<float>(e.button.x), y = static_cast<float>(e.button.y);
    toPixels(x, y);
    if (e.type == SDL_MOUSEBUTTONUP) {
        pointer_.up(layout_, x, y);
        return;
    }
    focus_.hide();  // the mouse has taken over
    // Only a scene with a view to turn takes the mouse; in a menu the pointer stays for its buttons.
    if (!pointer_.down(layout_, x, y) && !navigating()) capture(true);
}

// The on-screen focus is for the menus and for the panels that stop the game: while a mission
// is played, the arrows, Tab, Space and the d-pad keep their mission meanings.
bool DesktopApp::navigating() const {
    const Engine& engine = game_->engine();
    if (engine.clock().timeScale == 0) return true;
    return !engine.findObjectOfType<LookControl>() && !engine.findObjectOfType<playercontroller>();
}

bool DesktopApp::focusCommand(FocusCommand c) {
    if (!navigating() || captured_) {
        focus_.hide();
        return false;
    }
    Engine& engine = game_->engine();
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    const std::vector<PressableButton> buttons = pressableButtons(engine, w, h);
    if (c == FocusCommand::Press) {
        const PressableButton* at = focus_.current(buttons);
        return at && fo::pressButton(engine, *at->button, w, h).pressed;
    }
    if (buttons.empty()) return false;
    // The first move shows the focus on the panel's go-on button, where there is one.
    const Button* preferred = nullptr;
    for (const std::string& name : screenButtons(kConfirm))
        for (const PressableButton& b : buttons)
            if (!preferred && b.button->object().name == name) preferred = b.button;
    static constexpr FocusMove kMoves[] = {FocusMove::Next,  FocusMove::Previous, FocusMove::Left,
                                           FocusMove::Right, FocusMove::Up,       FocusMove::Down};
    const FocusMove m = kMoves[static_cast<int>(c)];
    // At the end of what a list shows, the arrow scrolls it and goes on to the button come into view.
    if (!focus_.move(m, buttons, preferred) && focus_.shown() &&
        scrollToward(*focus_.current(buttons)->button, m))
        focus_.move(m, pressableButtons(engine, w, h));
    return true;
}

void DesktopApp::drawFocus(ImDrawList& list) {
    focusedName_.clear();
    if (!focus_.shown()) return;
    if (!navigating() || captured_) return focus_.hide();
    const std::vector<PressableButton> buttons =
        pressableButtons(game_->engine(), static_cast<float>(width_), static_cast<float>(height_));
    if (const PressableButton* at = focus_.current(buttons)) {
        drawFocusRing(at->rect, list);
        focusedName_ = at->button->object().name;
    }
}

void DesktopApp::drawHelp() {
    ImGui::SetNextWindowPos({20, 20}, ImGuiCond_Appearing);
    ImGui::SetNextWindowBgAlpha(0.85f);
    // Kept inside the window: a long table scrolls (wheel or drag on its bar) instead of running off.
    ImGui::SetNextWindowSizeConstraints({200, 100}, {std::max(200.f, static_cast<float>(width_) - 40),
                                                     std::max(100.f, static_cast<float>(height_) - 40)});
    if (ImGui::Begin("Controls (F1 closes)", &help_, ImGuiWindowFlags_AlwaysAutoResize)) {
        if (ImGui::BeginTable("bindings", 2)) {
            for (const Binding& b : bindings()) {
                ImGui::TableNextRow();
                ImGui::TableNextColumn();
                ImGui::TextUnformatted(b.control.c_str());
                ImGui::TableNextColumn();
                ImGui::TextUnformatted(b.action.c_str());
            }
            ImGui::EndTable();
        }
    }
    ImGui::End();
}

void DesktopApp::takeNotices() {
    for (std::string& n : Notices::take()) {
        err_ << "fieldops: " << n << std::endl;
        notices_.push_back(std::move(n));
    }
}

// The notices in a panel of the game's own look at the top of the screen, above the game, until
// OK is pressed: the dark panel and the orange button of the game's screens, no window chrome.
void DesktopApp::drawNotices() {
    if (notices_.empty()) return;
    ImGui::SetNextWindowPos({static_cast<float>(width_) * 0.5f, 24}, ImGuiCond_Always, {0.5f, 0});
    const ImGuiWindowFlags flags = ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoCollapse |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoScrollbar;
    const ImVec4 panel{0.06f, 0.08f, 0.06f, 0.94f}, button{0.85f, 0.6f, 0.15f, 1}, lit{0.95f, 0.7f, 0.25f, 1};
    ImGui::PushStyleColor(ImGuiCol_WindowBg, panel);
    ImGui::PushStyleColor(ImGuiCol_Border, button);
    ImGui::PushStyleColor(ImGuiCol_Button, button);
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, lit);
    ImGui::PushStyleColor(ImGuiCol_ButtonActive, lit);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {24, 18});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 6);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 2);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {28, 8});
    if (ImGui::Begin("Notice", nullptr, flags)) {
        ImGui::PushTextWrapPos(std::min(720.f, static_cast<float>(width_) * 0.8f));
        for (const std::string& n : notices_) ImGui::TextUnformatted(n.c_str());
        ImGui::PopTextWrapPos();
        ImGui::Spacing();
        if (ImGui::Button("OK")) notices_.clear();
    }
    ImGui::End();
    ImGui::PopStyleVar(4);
    ImGui::PopStyleColor(5);
}

void DesktopApp::drawFrame() {
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    Engine& engine = game_->engine();
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    layout_.build(engine, w, h);
    const float mx = captured_ ? -1.f : mouseX_, my = captured_ ? -1.f : mouseY_;
    FramePlan plan = planFrame(layout_, pointer_, mx, my, w, h);
    renderer_->draw(engine, width_, height_, plan.world);

    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    ImDrawList* back = ImGui::GetBackgroundDrawList();
    drawNavigationView(engine, *back, w, h);
    const HeldWeapon held = heldWeapon(Camera::main());
    const bool playing = std::min({plan.world.scale[0], plan.world.scale[1], plan.world.scale[2]}) > 0.5f;
    if (playing && scoped(held)) drawScope(*back, w, h);
    drawWidgets(plan, *back, font_);
    drawFocus(*back);
    if (playing) drawShooterHud(*back, font_, held, w, h);
    if (captured_ && !plan.reticle) {
        float cx = static_cast<float>(width_) * 0.5f, cy = static_cast<float>(height_) * 0.5f;
        back->AddLine({cx - 8, cy}, {cx + 8, cy}, IM_COL32(240, 240, 230, 200), 2);
        back->AddLine({cx, cy - 8}, {cx, cy + 8}, IM_COL32(240, 240, 230, 200), 2);
    }
    if (help_) drawHelp();
    drawNotices();
    overlay_.draw(static_cast<float>(width_), static_cast<float>(height_));
    ImGui::Render();
    const ImFontAtlas& fonts = *ImGui::GetIO().Fonts;
    ui_->draw(*ImGui::GetDrawData(), fonts.TexID, fonts.TexUvWhitePixel);
}

}  // namespace

DesktopStatus runDesktop(const DesktopOptions& options, std::ostream& out, std::ostream& err) {
    DesktopApp app(options, out, err);
    return app.run();
}

}  // namespace fo::desktop
