#include "app/desktop/AdOverlay.h"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace fo::desktop {

void AdOverlay::present(const std::string& placement, bool rewarded) {
    presenting_ = true;
    rewarded_ = rewarded;
    placement_ = placement;
    remaining_ = kVideoSeconds;
}

void AdOverlay::advance(double seconds) {
    // Stopping at exactly zero lets the other methods tell playing from over by remaining_ > 0
    // alone.
    if (presenting_) remaining_ = std::max(0.0, remaining_ - seconds);
}

void AdOverlay::close() {
    if (presenting_ && remaining_ <= 0) finish(AdEnding::Completed);
}

void AdOverlay::key(const SDL_Event& e) {
    bool back = false, goOn = false;
    // Repeats are ignored, so a key still held from before the video doesn't act on it.
    if (e.type == SDL_KEYDOWN && !e.key.repeat) {
        back = e.key.keysym.scancode == SDL_SCANCODE_ESCAPE;
        goOn = e.key.keysym.scancode == SDL_SCANCODE_RETURN || e.key.keysym.scancode == SDL_SCANCODE_KP_ENTER;
    } else if (e.type == SDL_CONTROLLERBUTTONDOWN) {
        back = e.cbutton.button == SDL_CONTROLLER_BUTTON_B;
        goOn = e.cbutton.button == SDL_CONTROLLER_BUTTON_A;
    }
    // Enter or A during the countdown also lands in close, which ignores it while time remains.
    if (back && remaining_ > 0)
        skip();
    else if (back || goOn)
        close();
}

void AdOverlay::finish(AdEnding ending) {
    if (!presenting_) return;
    // Cleared before the callback, so a callback that presents another video isn't undone, and a
    // second finish for the same video is ignored.
    presenting_ = false;
    if (onFinished) onFinished(ending);
}

void AdOverlay::draw(float width, float height) {
    if (!presenting_) return;
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize({width, height});
    ImGui::PushStyleColor(ImGuiCol_WindowBg, IM_COL32(8, 10, 14, 250));
    ImGui::Begin("##advert", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoFocusOnAppearing);
    ImDrawList* list = ImGui::GetWindowDrawList();
    // A moving stripe stands in for the video.
    double played = kVideoSeconds - remaining_;
    // The stripe crosses the width every 2.5 s: after 1 s it is at 0.4 of the width, after 3 s at
    // 0.2 again.
    float band = static_cast<float>(std::fmod(played * 0.4, 1.0)) * width;
    list->AddRectFilled({0, height * 0.3f}, {width, height * 0.7f}, IM_COL32(30, 50, 40, 255));
    list->AddRectFilled({band - width * 0.1f, height * 0.3f}, {band + width * 0.1f, height * 0.7f},
                        IM_COL32(70, 110, 80, 255));
    const char* title = rewarded_ ? "Rewarded video" : "Advertisement";
    ImGui::SetWindowFontScale(1.4f);
    ImVec2 t = ImGui::CalcTextSize(title);
    ImGui::SetCursorPos({(width - t.x) * 0.5f, height * 0.12f});
    ImGui::TextUnformatted(title);
    // CalcTextSize measures at the current font scale, so it is reset before the smaller line and
    // the button caption are measured.
    ImGui::SetWindowFontScale(1.0f);
    char line[96];
    if (remaining_ > 0)
        std::snprintf(line, sizeof line, "The video ends in %d s", static_cast<int>(std::ceil(remaining_)));
    else
        std::snprintf(line, sizeof line, "The video is over");
    ImVec2 l = ImGui::CalcTextSize(line);
    ImGui::SetCursorPos({(width - l.x) * 0.5f, height * 0.75f});
    ImGui::TextUnformatted(line);
    // As wide as the longest caption needs, so that none is cut short.
    const ImGuiStyle& style = ImGui::GetStyle();
    const float caption = ImGui::CalcTextSize("Skip (no reward)").x + style.FramePadding.x * 2 + 16;
    ImVec2 buttonSize{std::max({160.f, width * 0.14f, caption}), std::max(40.f, height * 0.06f)};
    ImGui::SetCursorPos({width - buttonSize.x - 24, 24});
    if (remaining_ > 0) {
        if (ImGui::Button(rewarded_ ? "Skip (no reward)" : "Skip", buttonSize)) skip();
    } else if (ImGui::Button("Close", buttonSize)) {
        close();
    }
    // A click above may already have ended the video, but End and PopStyleColor must still run to
    // keep ImGui's stacks balanced.
    ImGui::End();
    ImGui::PopStyleColor();
}

}  // namespace fo::desktop
