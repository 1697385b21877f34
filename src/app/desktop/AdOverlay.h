#pragma once
// A video from the ad service on the desktop: a full-screen overlay with a countdown, a skip
// control and, once the countdown is over, a close control.
#include <functional>
#include <string>

union SDL_Event;

namespace fo::desktop {

enum class AdEnding { Completed, Skipped };

// What shows a video to the player and says how it ended.
class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    virtual void present(const std::string& placement, bool rewarded) = 0;
    virtual bool presenting() const = 0;
    std::function<void(AdEnding)> onFinished;
};

class AdOverlay : public AdPresenter {
public:
    static constexpr double kVideoSeconds = 5;

    void present(const std::string& placement, bool rewarded) override;
    bool presenting() const override { return presenting_; }
    // Runs the countdown by one frame's real time.
    void advance(double seconds);
    double remaining() const { return remaining_; }
    void skip() { finish(AdEnding::Skipped); }
    // Closing is offered once the video has played to its end.
    void close();
    // The keys of a panel answer the video too: Escape or the pad's B skips it while it plays and
    // closes it once it is over; Enter or the pad's A closes it once it is over.
    void key(const SDL_Event& e);
    // Draws the overlay with Dear ImGui (inside a frame); its controls act on a click.
    void draw(float width, float height);

private:
    void finish(AdEnding ending);
    bool presenting_ = false, rewarded_ = false;
    std::string placement_;
    double remaining_ = 0;
};

}  // namespace fo::desktop
