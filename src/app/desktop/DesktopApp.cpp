// The desktop game's window and frame loop.
#include "app/desktop/DesktopApp.h"

#include <SDL.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "app/Replay.h"
#include "app/desktop/Display.h"
#include "app/desktop/FrameTimes.h"
#include "app/desktop/Screenshot.h"
#include "effects/Typing.h"
#include "platform/ads/AdService.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Notices.h"
#include "platform/render/Render.h"
#include "state/PlayerOptions.h"

namespace fo::desktop {
namespace {

// The game's step, the same however fast the window draws; a slow machine's game falls behind
// by at most kMostBehind seconds a frame rather than stepping ever more to catch up.
constexpr double kStep = 1.0 / 60, kMostBehind = 0.25;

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

}  // namespace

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
        FrameDriver drive{.frame = frame,
                          .engine = &engine,
                          .width = width_,
                          .height = height_,
                          .focused = focusedName_,
                          .muted = muted_};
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
        muted_ = !focused_ && options::on(options::Id::MuteOnFocusLoss);
        if (mixer_) {
            mixer_->setMuted(muted_);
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

void DesktopApp::takeNotices() {
    for (std::string& n : Notices::take()) {
        // Printed before the move, which leaves n without a text to rely on.
        err_ << "fieldops: " << n << std::endl;
        notices_.push_back(std::move(n));
    }
}

DesktopStatus runDesktop(const DesktopOptions& options, std::ostream& out, std::ostream& err) {
    // The app lives on the stack, so its destructor has shut everything down by the time the
    // status reaches the caller, whichever way run ended.
    DesktopApp app(options, out, err);
    return app.run();
}

}  // namespace fo::desktop
