#pragma once
// The desktop game: a window that draws the running game and feeds it keyboard, mouse, gamepad
// and on-screen clicks.
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

namespace fo {
class Engine;
}

namespace fo::desktop {

// What a driver of the window (a test feeding it synthetic input) sees and decides each frame,
// before the frame's events are read.
struct FrameDriver {
    int frame = 0;
    Engine* engine = nullptr;
    int width = 0, height = 0;  // the drawable, in pixels
    std::string focused;        // the button the keyboard and pad focus ring shows on, if any
    bool muted = false;         // the game is not heard (the window away from the focus)
    bool screenshot = false;    // write the screenshot after this frame and stop
    bool stop = false;          // stop after this frame
};

struct DesktopOptions {
    std::string savePath;  // empty: the player's own store
    uint32_t seed = 0;
    std::string scene;  // empty: build index 0
    bool fullscreen = false;
    int width = 1280, height = 720;
    bool sizeGiven = false;  // --size: else the window opens at the size it last had
    std::string screenshot;  // write a PNG of the last of `frames` frames and exit
    int frames = 0;          // 0: run until the window closes
    int benchFrames = 0;     // run this many frames and print frame-time percentiles
    float renderScale = 0;   // the share of the window's size the world is drawn at; 0: by the driver
    bool fixedStep = false;  // each frame steps the game 1/60 s, however long it takes to draw (silent)
    bool log = false;
    std::string record;       // record the game into this file
    std::string replay;       // play this record instead of a game (pause, step, speeds, seek)
    bool keepRecords = true;  // else into the ring of the last games (unless the settings say no)
    std::function<void(FrameDriver&)> driver;
};

enum class DesktopStatus { Done, Failed, NoDisplay };

// Opens the window and plays until it closes (or the frames asked for are done). Without a
// display, writes one line to `out` and returns NoDisplay having touched nothing.
DesktopStatus runDesktop(const DesktopOptions& options, std::ostream& out, std::ostream& err);

}  // namespace fo::desktop
