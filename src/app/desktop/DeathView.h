#pragma once
// "Why?" in the window: the last seconds before the soldier's death played again from the record,
// from the eyes of the enemy who killed him, at the pace they were played, with a timeline that
// marks when the killer began to see him and each of his shots, hit or miss, told as it comes.
#include <SDL.h>
#include <imgui.h>

#include <optional>

#include "app/Rewind.h"
#include "app/desktop/SceneRenderer.h"

namespace fo::desktop {

class DeathView {
public:
    DeathView(app::RecordRead record, const app::DeathWatch& live) : replay_(std::move(record), live) {}
    app::Game& game() { return replay_.game(); }

    // Plays on by this much real time; once the death has played it holds a moment, then is over.
    void advance(double realSeconds);
    bool over() const { return leaving_ || held_ >= kHold; }
    // Escape, Return, Space or Backspace go back to the failure panel at once.
    void key(const SDL_Event& e);

    // Where to draw from: behind the killer's eyes, turned to the soldier (none: the game's camera).
    std::optional<SceneRenderer::Eye> eye();
    void draw(float width, float height);

    static constexpr double kHold = 1.5;

private:
    app::DeathReplay replay_;
    double owed_ = 0, held_ = 0;
    bool leaving_ = false;
};

}  // namespace fo::desktop
