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
#include "app/Replay.h"
#include "app/desktop/AdOverlay.h"
#include "app/desktop/Captions.h"
#include "app/desktop/ControlsListen.h"
#include "app/desktop/Desktop.h"
#include "app/desktop/Display.h"
#include "app/desktop/FrameTimes.h"
#include "app/desktop/HudDraw.h"
#include "app/desktop/InputMap.h"
#include "app/desktop/MenuFocus.h"
#include "app/desktop/Mixer.h"
#include "app/desktop/NavView.h"
#include "app/desktop/Overlays.h"
#include "app/desktop/ReplayViewer.h"
#include "app/desktop/SceneRenderer.h"
#include "app/desktop/Screenshot.h"
#include "app/desktop/UiDraw.h"
#include "app/desktop/UiRenderer.h"
#include "app/desktop/ViewModel.h"
#include "app/desktop/WidgetPlan.h"
#include "app/desktop/WindowRecord.h"
#include "app/desktop/WindowSettings.h"
#include "effects/Typing.h"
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
#include "state/PlayerOptions.h"

namespace fo::desktop {
namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float kFontPixels = 40;
// The game's step, the same however fast the window draws; a slow machine's game falls behind
// by at most kMostBehind seconds a frame rather than stepping ever more to catch up.
constexpr double kStep = 1.0 / 60, kMostBehind = 0.25;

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

double realSeconds() {
    return static_cast<double>(SDL_GetTicks64()) / 1000.0;
}

// The statement a mission is typing or shows, in quotes: whole from its first letter on while it is
// typed; empty when none shows.
std::string typedStatement(const Engine& engine) {
    for (const Typing* t : engine.findObjectsOfType<Typing>()) {
        if (!t->object().isLive() || !t->textComp) continue;
        const std::string& shown = t->textComp->text;
        if (shown.find_first_not_of(" \t\n") == std::string::npos) continue;
        return "\"" + (t->message.starts_with(shown) ? t->message : shown) + "\"";
    }
    return "";
}

class DesktopApp {
public:
    DesktopApp(const DesktopOptions& o, std::ostream& out, std::ostream& err)
        : options_(o),
          out_(out),
          err_(err),
          windowSettings_(o.benchFrames > 0 || !o.screenshot.empty() || o.fixedStep) {}
    ~DesktopApp();
    DesktopStatus run();

private:
    bool openWindow();
    void handle(const SDL_Event& e);
    void pointerButton(const SDL_Event& e);
    void capture(bool on);
    void drawFrame();
    void takeNotices();
    void toPixels(float& x, float& y) const;
    bool navigating() const;
    bool focusCommand(FocusCommand c);
    void drawFocus(ImDrawList& list);
    void focusLost();
    float textScale() const {
        return interfaceScale(static_cast<float>(width_), static_cast<float>(height_)) * textSizeScale();
    }
    bool openGame();
    void stepGame(Engine& engine, double real, bool fixed);
    DesktopStatus runReplay();
    app::Game& game() const { return viewer_ ? viewer_->game() : *game_; }
    void send(const std::vector<InputAction>& actions) {
        record_.actions(actions);
        feed(actions, TouchInput::get());
    }
    void cancelPointer() {
        record_.pointer(app::RecordEvent::Kind::PointerCancel, 0, 0);
        pointer_.cancel();
    }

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
    WindowSettings windowSettings_;
    Captions captions_;
    int seenLog_ = 0;  // the sounds played at a point already heard
    bool focused_ = true;
    float renderScale_ = -1;   // the render-scale option last put into effect
    double frameSeconds_ = 0;  // a running mean of the frame's length, for the FPS overlay
    bool running_ = true, captured_ = false, help_ = false;
    float driverScale_ = 1;       // the render scale the graphics driver can hold
    int width_ = 0, height_ = 0;  // drawable pixels
    float mouseX_ = -1, mouseY_ = -1;
    std::vector<std::string> notices_;  // shown until the player dismisses them
    ImVec2 noticeMin_{}, noticeMax_{};  // where the notice box was drawn last, in window points
    WindowRecord record_;
    std::unique_ptr<ReplayViewer> viewer_;  // replay --window: the record played instead of a game
    double unstepped_ = 0;                  // real time not yet stepped, under one fixed step
};

DesktopApp::~DesktopApp() {
    AdService::get().setPresenter(nullptr);
    game_.reset();
    viewer_.reset();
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
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                   WindowSettings::modeFlags(options_.fullscreen);
    const WindowPlacement at = WindowSettings::opening(options_.width, options_.height, options_.sizeGiven);
    window_ = SDL_CreateWindow("fieldops", at.x, at.y, at.width, at.height, flags);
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
    // Measured runs draw as fast as they can; play keeps to the chosen V-Sync and frame cap.
    bool measured = options_.benchFrames > 0 || !options_.screenshot.empty() || options_.fixedStep;
    windowSettings_.apply(window_);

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
    driverScale_ = SceneRenderer::scaleFor(driver);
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

DesktopStatus DesktopApp::run() {
    if (std::string why = noDisplay(); !why.empty()) {
        bool measured = options_.benchFrames > 0 || !options_.screenshot.empty();
        out_ << "fieldops: no display (" << why << "); "
             << (measured ? "nothing to draw on" : "playing the headless demo") << std::endl;
        SDL_Quit();
        return DesktopStatus::NoDisplay;
    }
    // Every frame is drawn from here on, so what only shows on screen is worked out again.
    struct Drawn {
        Drawn() { SceneView::drawn = true; }
        ~Drawn() { SceneView::drawn = false; }
    } drawn;

    // The store first: the window opens at the size, place and mode it keeps.
    Log::setEcho(options_.log);
    Application::setLinkOpener(nullptr);
    if (!options_.replay.empty()) return runReplay();
    std::string savePath = options_.savePath;
    if (savePath.empty()) {
        // The player's own folder is made without a word on the first start; one asked for is told.
        savePath = SaveStore::defaultPath();
        std::error_code ec;
        if (savePath != ":memory:")
            std::filesystem::create_directories(std::filesystem::path(savePath).parent_path(), ec);
    }
    game_ = std::make_unique<app::Game>(app::GameOptions{.savePath = savePath, .seed = options_.seed});
    if (!openWindow()) return DesktopStatus::Failed;
    Engine& engine = game_->engine();
    // Videos play on the overlay; the player's watching or skipping is the show's outcome.
    AdService::get().setPresenter([this](const std::string& placement, bool rewarded) {
        capture(false);
        cancelPointer();
        overlay_.present(placement, rewarded);
    });
    overlay_.onFinished = [this](AdEnding ending) {
        record_.adEnd(ending == AdEnding::Completed);
        AdService::get().finishShow(ending == AdEnding::Completed);
    };
    // Keys and pad buttons of on-screen controls press them where the window shows them.
    input_.pressOnScreen = [this, &engine](const char* group) {
        for (const std::string& name : screenButtons(group))
            if (fo::pressOnScreen(engine, name, static_cast<float>(width_), static_cast<float>(height_))
                    .pressed) {
                record_.click(name);
                return true;
            }
        return false;
    };
    input_.focus = [this](FocusCommand c) { return focusCommand(c); };
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    record_.open(options_, *game_, savePath, static_cast<float>(width_), static_cast<float>(height_), err_);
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
        const double dt = fixedStep ? kStep : std::chrono::duration<double>(start - last).count();
        last = start;
        frameSeconds_ = frameSeconds_ > 0 ? frameSeconds_ * 0.9 + dt * 0.1 : dt;
        FrameDriver drive{
            .frame = frame, .engine = &engine, .width = width_, .height = height_, .focused = focusedName_};
        if (options_.driver) options_.driver(drive);
        record_.frameStart(width_, height_);
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle(e);
        send(input_.endFrame());
        if (overlay_.presenting()) {
            overlay_.advance(dt);
            // Unattended runs let a video play out and close it.
            if (frameLimit > 0) overlay_.close();
        } else if (!help_) {
            stepGame(engine, dt, fixedStep);  // the game waits while the help is open
        }
        record_.held();
        if (captured_ && engine.clock().timeScale == 0) capture(false);
        windowSettings_.apply(window_);
        // What is heard this frame: played by the mixer, said by the captions.
        const std::vector<MixVoice> voices = collectVoices(engine, seenLog_);
        if (mixer_) {
            mixer_->setMuted(!focused_ && options::on(options::Id::MuteOnFocusLoss));
            mixer_->setVoices(voices);
        }
        captions_.heard(voices, realSeconds());
        captions_.statement(typedStatement(engine));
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
        windowSettings_.capFrame(start);
        if ((frameLimit > 0 && frame >= frameLimit) || drive.stop) running_ = false;
    }
    if (options_.benchFrames > 0) printPercentiles(frameMs, out_);
    if (record_.on() && !options_.record.empty()) {
        record_.close();
        out_ << "fieldops: recorded the game into " << options_.record
             << "\ndigest: " << app::stateDigest(*game_) << std::endl;
    }
    return DesktopStatus::Done;
}

void DesktopApp::stepGame(Engine& engine, double real, bool fixed) {
    unstepped_ = fixed ? kStep : std::min(unstepped_ + real, kMostBehind);
    for (; unstepped_ >= kStep - 1e-9; unstepped_ -= kStep) {
        engine.step(kStep);
        record_.step(kStep);
    }
}

// The record plays in the window; the keys and the controls are the viewer's, the game hears none.
DesktopStatus DesktopApp::runReplay() {
    viewer_ = std::make_unique<ReplayViewer>();
    if (!viewer_->open(options_.replay, err_)) return DesktopStatus::Failed;
    auto last = std::chrono::steady_clock::now();
    for (int frame = 1; running_; ++frame) {
        const auto start = std::chrono::steady_clock::now();
        const double real = options_.fixedStep ? kStep : std::chrono::duration<double>(start - last).count();
        last = start;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            ImGui_ImplSDL2_ProcessEvent(&e);
            if (e.type == SDL_QUIT || (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_ESCAPE))
                running_ = false;
            else if (!ImGui::GetIO().WantCaptureKeyboard)
                viewer_->key(e);
        }
        viewer_->advance(real);
        if (mixer_) mixer_->update(game().engine());
        drawFrame();
        SDL_GL_SwapWindow(window_);
        if (options_.frames > 0 && frame >= options_.frames) running_ = false;
    }
    return DesktopStatus::Done;
}

void DesktopApp::capture(bool on) {
    if (captured_ == on) return;
    captured_ = on;
    // Raw motion: the mouse's own counts, without the desktop's acceleration.
    SDL_SetHint(SDL_HINT_MOUSE_RELATIVE_SYSTEM_SCALE, options::on(options::Id::RawMouse) ? "0" : "1");
    SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
    if (!on) send(input_.releaseAll());
}

void DesktopApp::toPixels(float& x, float& y) const {
    int w = 1, h = 1;
    SDL_GetWindowSize(window_, &w, &h);
    x *= static_cast<float>(width_) / static_cast<float>(std::max(w, 1));
    y *= static_cast<float>(height_) / static_cast<float>(std::max(h, 1));
}

void DesktopApp::handle(const SDL_Event& e) {
    ImGui_ImplSDL2_ProcessEvent(&e);
    if (feedListeningControls(game().engine(), e)) return;
    switch (e.type) {
        case SDL_QUIT:
            running_ = false;
            return;
        case SDL_WINDOWEVENT:
            windowSettings_.windowEvent(window_, e.window);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focused_ = true;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focusLost();
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_LEAVE)
                cancelPointer();
            return;
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* p = SDL_GameControllerOpen(e.cdevice.which)) pads_.push_back(p);
            return;
        case SDL_MOUSEMOTION:
            mouseX_ = static_cast<float>(e.motion.x);
            mouseY_ = static_cast<float>(e.motion.y);
            toPixels(mouseX_, mouseY_);
            mouseX_ = onRecordGrid(mouseX_);
            mouseY_ = onRecordGrid(mouseY_);
            if (!captured_) {
                record_.pointer(app::RecordEvent::Kind::PointerMove, mouseX_, mouseY_);
                pointer_.move(layout_, mouseX_, mouseY_);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (!captured_) {
                pointerButton(e);
                return;
            }
            break;
        case SDL_MOUSEWHEEL:
            if (!captured_) {
                record_.pointer(app::RecordEvent::Kind::Wheel, mouseX_, mouseY_,
                                static_cast<float>(e.wheel.y));
                if (pointer_.wheel(layout_, mouseX_, mouseY_, static_cast<float>(e.wheel.y))) return;
            }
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
        if (a.name == kToggleFullscreen) windowSettings_.toggleFullScreen(window_);
    }
    send(actions);
}

// Away from the window the mouse is let go and, as the player chooses, a mission being played
// opens its pause panel (the mixer mutes meanwhile, see run()).
void DesktopApp::focusLost() {
    focused_ = false;
    capture(false);
    if (!options::on(options::Id::PauseOnFocusLoss) || navigating() || overlay_.presenting()) return;
    if (input_.pressOnScreen) input_.pressOnScreen(kPauseButton);
}

// What the keyboard and pad focus can go to: the buttons a player could press, and the sliders.
std::vector<PressableButton> focusables(const Engine& engine, float w, float h) {
    std::vector<PressableButton> all = pressableButtons(engine, w, h);
    for (PressableButton& s : settableSliders(engine, w, h)) all.push_back(s);
    return all;
}

// The free pointer: on-screen widgets first; a left click on the open view takes the mouse for looking.
void DesktopApp::pointerButton(const SDL_Event& e) {
    if (e.button.button != SDL_BUTTON_LEFT || overlay_.presenting() || ImGui::GetIO().WantCaptureMouse)
        return;
    float x = static_cast<float>(e.button.x), y = static_cast<float>(e.button.y);
    // A click on the notice (its OK) is the notice's, even when it comes before the interface has
    // seen the pointer over it: nothing under the box takes it in the same frame.
    if (!notices_.empty() && x >= noticeMin_.x && x <= noticeMax_.x && y >= noticeMin_.y && y <= noticeMax_.y)
        return;
    toPixels(x, y);
    x = onRecordGrid(x);
    y = onRecordGrid(y);
    if (e.type == SDL_MOUSEBUTTONUP) {
        record_.pointer(app::RecordEvent::Kind::PointerUp, x, y);
        pointer_.up(layout_, x, y);
        return;
    }
    record_.pointer(app::RecordEvent::Kind::PointerDown, x, y);
    focus_.hide();  // the mouse has taken over
    // Only a scene with a view to turn takes the mouse; in a menu the pointer stays for its buttons.
    if (!pointer_.down(layout_, x, y) && !navigating()) capture(true);
}

// The on-screen focus is for the menus and for the panels that stop the game: while a mission
// is played, the arrows, Tab, Space and the d-pad keep their mission meanings.
bool DesktopApp::navigating() const {
    const Engine& engine = game().engine();
    if (engine.clock().timeScale == 0) return true;
    return !engine.findObjectOfType<LookControl>() && !engine.findObjectOfType<playercontroller>();
}

bool DesktopApp::focusCommand(FocusCommand c) {
    if (!navigating() || captured_) {
        focus_.hide();
        return false;
    }
    Engine& engine = game().engine();
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    const std::vector<PressableButton> buttons = focusables(engine, w, h);
    const PressableButton* at = focus_.current(buttons);
    if (c == FocusCommand::Press) {
        // Recorded as the button's place among all a click could press, which a replay can list.
        if (at && at->button) {
            const std::vector<PressableButton> all = pressableButtons(engine, w, h);
            for (size_t i = 0; i < all.size(); ++i)
                if (all[i].button == at->button) record_.focusPress(i);
        }
        return at && at->button && fo::pressButton(engine, *at->button, w, h).pressed;
    }
    if (buttons.empty()) return false;
    // The first move shows the focus on the panel's go-on button, where there is one.
    const Button* preferred = nullptr;
    for (const std::string& name : screenButtons(kConfirm))
        for (const PressableButton& b : buttons)
            if (!preferred && b.button && b.button->object().name == name) preferred = b.button;
    static constexpr FocusMove kMoves[] = {FocusMove::Next,  FocusMove::Previous, FocusMove::Left,
                                           FocusMove::Right, FocusMove::Up,       FocusMove::Down};
    const FocusMove m = kMoves[static_cast<int>(c)];
    if (at && at->slider && stepSlider(*at->slider, m)) return true;
    // At the end of what a list shows, the arrow scrolls it and goes on to the button come into view.
    if (!focus_.move(m, buttons, preferred) && focus_.shown() &&
        scrollToward(*focus_.current(buttons)->widget(), m))
        focus_.move(m, focusables(engine, w, h));
    return true;
}

void DesktopApp::drawFocus(ImDrawList& list) {
    focusedName_.clear();
    if (!focus_.shown()) return;
    if (!navigating() || captured_) return focus_.hide();
    const std::vector<PressableButton> buttons =
        focusables(game().engine(), static_cast<float>(width_), static_cast<float>(height_));
    if (const PressableButton* at = focus_.current(buttons)) {
        drawFocusRing(at->rect, list);
        focusedName_ = at->widget()->object().name;
    }
}

void DesktopApp::takeNotices() {
    for (std::string& n : Notices::take()) {
        err_ << "fieldops: " << n << std::endl;
        notices_.push_back(std::move(n));
    }
}

// At or below this time scale play is held (panels hold 0, result panels 0.001).
constexpr double kHeldTimeScale = 0.01;

void DesktopApp::drawFrame() {
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    if (width_ > 0 && height_ > 0)
        ViewSettings::aspect = static_cast<float>(width_) / static_cast<float>(height_);
    // --render-scale wins; else the settings' choice; else what the driver can hold.
    const float scale = options_.renderScale > 0     ? options_.renderScale
                        : options::renderScale() > 0 ? options::renderScale()
                                                     : driverScale_;
    if (scale != renderScale_) renderer_->setScale(renderScale_ = scale);
    Engine& engine = game().engine();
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
    // The ammunition readout goes under the widgets, and only while play runs: a panel, the revival
    // offer or the weapon screen (each holds time still) is never covered by it.
    if (playing && engine.clock().timeScale > kHeldTimeScale) drawShooterHud(*back, font_, held, w, h);
    drawWidgets(plan, *back, font_);
    drawFocus(*back);
    if (captured_ && !plan.reticle) {
        float cx = static_cast<float>(width_) * 0.5f, cy = static_cast<float>(height_) * 0.5f;
        back->AddLine({cx - 8, cy}, {cx + 8, cy}, IM_COL32(240, 240, 230, 200), 2);
        back->AddLine({cx, cy - 8}, {cx, cy + 8}, IM_COL32(240, 240, 230, 200), 2);
    }
    if (help_) drawHelp(help_, w, h, textScale());
    if (options::on(options::Id::FpsOverlay)) drawFps(frameSeconds_, font_, w, h, interfaceScale(w, h));
    if (options::on(options::Id::Captions))
        drawCaptions(captions_.shown(realSeconds()), font_, w, h, textScale());
    drawNotices(notices_, w);
    overlay_.draw(static_cast<float>(width_), static_cast<float>(height_));
    if (viewer_) viewer_->draw(w, h);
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
