#pragma once
// A record played in the window: pause, a frame at a time, speeds from 0.25x to 4x and a seek bar
// (back in time is played again from the start, as fast as the machine goes), with what the player
// did shown on screen as it happens.
#include <SDL.h>

#include <deque>
#include <memory>
#include <ostream>
#include <string>

#include "app/Record.h"
#include "app/Replay.h"

namespace fo::desktop {

class ReplayViewer {
public:
    // Reads the record; false, having said why in one line, when it cannot be played.
    bool open(const std::string& path, std::ostream& err);
    app::Game& game() { return replay_->game(); }

    // Plays the record on by this much real time at the chosen speed (nothing while paused).
    void advance(double realSeconds);
    // Space pauses and goes on, Right steps one frame (pausing), Up and Down change the speed,
    // Home goes back to the start, End to the end. True when the key was the viewer's.
    bool key(const SDL_Event& e);
    // The controls and the player's input, drawn with Dear ImGui inside the frame.
    void draw(float width, float height);

    void seek(long frame);
    long frame() const { return next_; }
    long frames() const { return static_cast<long>(record_.frames.size()); }
    bool paused() const { return paused_; }
    double speed() const { return kSpeeds[speed_]; }

    static constexpr double kSpeeds[] = {0.25, 0.5, 1, 2, 4};

private:
    void restart();
    void playOne(bool shown);
    app::RecordRead record_;
    std::unique_ptr<app::ReplayGame> replay_;
    long next_ = 0;  // the next frame to play
    int speed_ = 2;
    bool paused_ = false;
    double owed_ = 0;  // record time the speed has asked for and not yet played
    struct Shown {
        double until;  // record time at which it leaves the screen
        std::string text;
    };
    std::deque<Shown> shown_;
    double time_ = 0;  // record time played
    float pointerX_ = -1, pointerY_ = -1;
    bool pointerDown_ = false;
};

}  // namespace fo::desktop
