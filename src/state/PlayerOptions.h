#pragma once
// The desktop settings a PC player expects, beyond the sound, music and quality of the settings
// screen: one table of every option (its key, its range or named choices, its group), read and
// stepped through by the option panels and read by whatever the option governs.
#include <string>
#include <string_view>
#include <vector>

#include "state/Keys.h"

namespace fo::options {

enum class Group { Look, Display, Access };

enum class Id {
    FieldOfView,
    InvertMouseY,
    InvertPadY,
    PadLookSpeed,
    RawMouse,
    AimMode,
    RunMode,
    ViewBob,
    CameraShake,
    WindowMode,
    Resolution,
    VSync,
    FrameCap,
    RenderScale,
    FpsOverlay,
    PauseOnFocusLoss,
    MuteOnFocusLoss,
    Captions,
    TextSize,
    MarkerColours,
    Taunts,
};

struct Option {
    Id id;
    keys::IntKey key;
    const char* label;
    Group group;
    int min, max, step;              // the stored values
    std::vector<std::string> names;  // the choices' names, value min first; empty: a number
    const char* unit = "";           // after a number ("°", "%")
};

const std::vector<Option>& all();
const Option& of(Id id);
// The options of a group, in the order the panel shows them.
std::vector<const Option*> inGroup(Group g);

// The stored value; one outside the option's range or off its steps reads as the default.
int value(Id id);
bool on(Id id);
// The next (dir > 0) or previous value: named choices wrap around, numbers stop at their ends.
void step(Id id, int dir);
void set(Id id, int v);
// The value as the panel shows it ("90°", "On", "Toggle").
std::string shown(Id id);
void resetGroup(Group g);

// The frame-rate cap (0: none).
int frameCap();
// The share of the window the world is drawn at; 0 leaves it to the graphics driver.
float renderScale();
// Width and height of the chosen resolution.
void resolution(int& width, int& height);

// Puts the options the engine reads into effect (the view and the aim); every scene does this
// when it opens, the option panels on each change.
void apply();

}  // namespace fo::options
