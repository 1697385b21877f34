// The failure panel's looks back at a death, served by the window from the game's record: a retry
// from 15 s before, and "Why?", the death played again from the killer's eyes.
#include <imgui_impl_sdl.h>

#include <chrono>
#include <string>
#include <utility>

#include "app/desktop/DesktopApp.h"
#include "mission/RewindOffer.h"
#include "platform/ads/AdService.h"
#include "platform/core/Log.h"
#include "platform/core/Notices.h"

namespace fo::desktop {

void DesktopApp::presentVideos() {
    AdService::get().setPresenter([this](const std::string& placement, bool rewarded) {
        capture(false);
        cancelPointer();
        overlay_.present(placement, rewarded);
    });
}

// The offers are part of the game its record replays (the panel shows their buttons or not), so
// each change is recorded, to take effect before the next step as it does here.
void DesktopApp::watchDeath() {
    if (!record_.on()) return;
    watch_.look(game_->engine(), static_cast<size_t>(record_.frames()));
    const bool retry = watch_.died(), why = retry && watch_.killer() >= 0;
    if (retry == RewindOffer::retryOffered && why == RewindOffer::whyOffered) return;
    RewindOffer::retryOffered = retry;
    RewindOffer::whyOffered = why;
    record_.offer((retry ? 1 : 0) | (why ? 2 : 0));
}

void DesktopApp::rejoin(const app::RecordRead& record, size_t frames) {
    game_.reset();  // one game at a time: its store is saved before the next opens it
    std::unique_ptr<app::ReplayGame> replay = app::rewindTo(record, frames, watch_, savePath_);
    game_ = replay->handOver();
    presentVideos();
    // The replay pressed what the player pressed on the panel: that is served already.
    RewindOffer::asked = RewindOffer::Ask::None;
}

bool DesktopApp::serveRewind() {
    const RewindOffer::Ask ask = std::exchange(RewindOffer::asked, RewindOffer::Ask::None);
    if (ask == RewindOffer::Ask::None || !record_.on() || !watch_.died()) return false;
    const auto start = std::chrono::steady_clock::now();
    capture(false);
    cancelPointer();
    record_.flush();
    app::RecordRead record = app::readRecord(record_.path());
    if (!record.usable()) {
        Notices::post("the game's record cannot be read back (" + record.problem + "): nothing to replay");
        return false;
    }
    if (ask == RewindOffer::Ask::Why) {
        game_.reset();
        deathView_ = std::make_unique<DeathView>(std::move(record), watch_);
        return true;
    }
    const size_t frames = watch_.framesBefore(RewindOffer::kRetrySeconds);
    rejoin(record, frames);
    record_.rewound(record, frames, err_);
    // The player's hands are off the controls he held then.
    std::vector<InputAction> letGo;
    for (const app::RecordEvent& e : app::lettingGo(record, frames))
        letGo.push_back(
            {e.kind == app::RecordEvent::Kind::Release ? InputAction::Kind::Release : InputAction::Kind::Axis,
             e.name, e.value});
    send(letGo);
    unstepped_ = 0;
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    Log::line("retry from 15 s before: " + std::to_string(frames) + " frames re-played in " +
              std::to_string(static_cast<int>(ms)) + " ms");
    return true;
}

void DesktopApp::deathFrame(double real) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        ImGui_ImplSDL2_ProcessEvent(&e);
        if (e.type == SDL_QUIT) running_ = false;
        deathView_->key(e);
    }
    deathView_->advance(real);
    if (mixer_) mixer_->update(game().engine());
    renderer_->lookFrom(deathView_->eye());
    drawFrame();
    SDL_GL_SwapWindow(window_);
    if (!deathView_->over() && running_) return;
    // Back to the failure panel: the game re-played from the record to where it stood.
    renderer_->lookFrom(std::nullopt);
    deathView_.reset();
    const app::RecordRead record = app::readRecord(record_.path());
    rejoin(record, record.frames.size());
}

}  // namespace fo::desktop
