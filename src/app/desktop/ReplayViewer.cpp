/*
 * Plays a recorded session by feeding its frames, in order, to a ReplayGame. Playback, single
 * steps and seeking all go through playOne, which keeps next_, the record time, the pointer and
 * the input texts in step with the game. The game only runs forwards, so going back means restart
 * and playing up to the wanted frame. open must succeed before anything else is used, since it
 * creates the game.
 */
#include "app/desktop/ReplayViewer.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>

namespace fo::desktop {
namespace {

using Kind = app::RecordEvent::Kind;

// How long an input stays on screen, in record time.
constexpr double kShownSeconds = 1.5;
// The most frames one drawn frame plays at the highest speed, so drawing keeps up.
constexpr int kMostFramesADraw = 32;

// What the player did, in a few words; empty for what he did not do himself.
std::string said(const app::RecordEvent& e) {
    // The default case returns an empty text, which playOne takes as nothing to show.
    char b[160];
    switch (e.kind) {
        case Kind::Press:
            return "press " + e.name;
        case Kind::Release:
            return "release " + e.name;
        case Kind::Axis:
            std::snprintf(b, sizeof b, "%s %+.2f", e.name.c_str(), static_cast<double>(e.value));
            return b;
        case Kind::PointerDown:
            std::snprintf(b, sizeof b, "mouse down at %.0f, %.0f", static_cast<double>(e.x),
                          static_cast<double>(e.y));
            return b;
        case Kind::PointerUp:
            return "mouse up";
        case Kind::Wheel:
            return "wheel";
        case Kind::AdEnd:
            return e.n ? "video watched" : "video skipped";
        default:
            return "";
    }
}

}  // namespace

bool ReplayViewer::open(const std::string& path, std::ostream& err) {
    record_ = app::readRecord(path);
    if (!record_.usable()) {
        err << "fieldops: " << record_.problem << std::endl;
        return false;
    }
    // A record can be usable without being whole; it is still played, and its problem is reported.
    if (record_.status != app::RecordRead::Status::Whole) err << "fieldops: " << record_.problem << std::endl;
    restart();
    return true;
}

// Brings playback to frame 0 but keeps the pause state and speed, so a seek backwards does not
// change them.
void ReplayViewer::restart() {
    replay_.reset();  // one game at a time: the next one takes the engine's services
    replay_ = std::make_unique<app::ReplayGame>(record_.start);
    // The callback holds this, so the viewer must stay at the same address while the game lives.
    replay_->onPressed = [this](const std::string& name) {
        shown_.push_back({time_ + kShownSeconds, "click " + name});
    };
    next_ = 0;
    time_ = owed_ = 0;
    shown_.clear();
    pointerDown_ = false;
}

// Needs next_ to be below frames(), which the callers check. With shown false the events add no
// text, but the pointer is still followed so that the marker is right after a seek.
void ReplayViewer::playOne(bool shown) {
    const app::RecordFrame& f = record_.frames[static_cast<size_t>(next_++)];
    for (const app::RecordEvent& e : f.events) {
        if (e.kind == Kind::PointerDown || e.kind == Kind::PointerMove || e.kind == Kind::PointerUp) {
            pointerX_ = e.x;
            pointerY_ = e.y;
            // A press sets it, a move keeps it as it was and a release clears it.
            pointerDown_ = e.kind == Kind::PointerDown || (pointerDown_ && e.kind == Kind::PointerMove);
        }
        if (!shown || e.kind == Kind::Axis) continue;  // the axes show in their own lines
        if (std::string text = said(e); !text.empty()) shown_.push_back({time_ + kShownSeconds, text});
    }
    replay_->play(f);
    // Only stepping frames use up record time. Texts are added with a fixed lifetime while time_
    // never falls, so the oldest is in front and the loop can stop at the first one still current.
    if (f.step) time_ += f.dt;
    while (!shown_.empty() && shown_.front().until < time_) shown_.pop_front();
}

void ReplayViewer::seek(long frame) {
    frame = std::clamp(frame, 0L, frames());
    // Only a target behind next_ needs a restart. Texts are collected for the last 90 frames,
    // which at 60 steps a second is the 1.5 seconds they stay visible.
    if (frame < next_) restart();
    while (next_ < frame) playOne(next_ >= frame - 90);
    owed_ = 0;
}

void ReplayViewer::advance(double real) {
    if (paused_ || next_ >= frames()) return;
    // Time too short for a frame is carried over: with frames of 1/60 second drawn at the same
    // rate, 0.25x plays one frame every fourth draw and 4x plays four per draw.
    owed_ += real * speed();
    for (int n = 0; n < kMostFramesADraw && next_ < frames(); ++n) {
        const app::RecordFrame& f = record_.frames[static_cast<size_t>(next_)];
        // Frames that do not step cost nothing, so they play along with the stepping frame before
        // them.
        const double length = f.step ? f.dt : 0;
        if (length > owed_) break;
        owed_ -= length;
        playOne(true);
    }
    // Drops most of a backlog after a stall, so playback resumes at its normal pace instead of
    // racing to catch up.
    owed_ = std::min(owed_, 0.25);
}

bool ReplayViewer::key(const SDL_Event& e) {
    // SDL repeats key-down events while a key is held, so holding Right keeps stepping.
    if (e.type != SDL_KEYDOWN) return false;
    switch (e.key.keysym.scancode) {
        case SDL_SCANCODE_SPACE:
        case SDL_SCANCODE_P:
            paused_ = !paused_;
            return true;
        case SDL_SCANCODE_RIGHT:
        case SDL_SCANCODE_PERIOD:
            paused_ = true;
            if (next_ < frames()) playOne(true);
            return true;
        case SDL_SCANCODE_UP:
            speed_ = std::min(speed_ + 1, static_cast<int>(std::size(kSpeeds)) - 1);
            return true;
        case SDL_SCANCODE_DOWN:
            speed_ = std::max(speed_ - 1, 0);
            return true;
        case SDL_SCANCODE_HOME:
            seek(0);
            return true;
        case SDL_SCANCODE_END:
            seek(frames());
            return true;
        default:
            return false;
    }
}

void ReplayViewer::draw(float width, float height) {
    ImDrawList& list = *ImGui::GetForegroundDrawList();
    // Negative until the first pointer event, so no marker appears before the player's pointer is
    // known.
    if (pointerX_ >= 0) {
        list.AddCircle({pointerX_, pointerY_}, 14, IM_COL32(255, 220, 60, 230), 24, 3);
        if (pointerDown_) list.AddCircleFilled({pointerX_, pointerY_}, 8, IM_COL32(255, 220, 60, 200));
    }
    ImGui::SetNextWindowPos({width * 0.5f, height - 12}, ImGuiCond_Always, {0.5f, 1});
    // Height 0 lets ImGui fit the contents; as the window is anchored by its bottom edge, it grows
    // upwards when texts are added.
    ImGui::SetNextWindowSize({std::min(width - 24, 900.f), 0}, ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.8f);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                   ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings;
    if (ImGui::Begin("Replay", nullptr, flags)) {
        if (ImGui::Button(paused_ ? "Play" : "Pause")) paused_ = !paused_;
        ImGui::SameLine();
        if (ImGui::Button("Step") && next_ < frames()) {
            paused_ = true;
            playOne(true);
        }
        for (size_t i = 0; i < std::size(kSpeeds); ++i) {
            ImGui::SameLine();
            char label[16];
            std::snprintf(label, sizeof label, "%gx", kSpeeds[i]);
            if (static_cast<int>(i) == speed_)
                ImGui::PushStyleColor(ImGuiCol_Button, IM_COL32(200, 140, 40, 255));
            if (ImGui::Button(label)) speed_ = static_cast<int>(i);
            if (static_cast<int>(i) == speed_) ImGui::PopStyleColor();
        }
        // 75.5 seconds shows as 1:15.5, and the padding turns 65 into 1:05.0.
        ImGui::Text("%d:%04.1f  frame %ld of %ld%s", static_cast<int>(time_) / 60,
                    time_ - 60.0 * (static_cast<int>(time_) / 60), next_, frames(),
                    next_ >= frames() ? "  (end)" : "");
        // The slider works on a copy refreshed from next_, so it follows playback and seeks only
        // when the user moves it.
        int at = static_cast<int>(next_);
        ImGui::SetNextItemWidth(-1);
        if (ImGui::SliderInt("##seek", &at, 0, static_cast<int>(frames()), "")) seek(at);
        for (const Shown& s : shown_) ImGui::TextUnformatted(s.text.c_str());
    }
    ImGui::End();
}

}  // namespace fo::desktop
