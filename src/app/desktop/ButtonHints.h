#pragma once
// The input that plays each on-screen control of a mission, drawn at the control's corner: the key
// or mouse button bound now as a key cap, or, while a pad is played, the pad's button, trigger or
// stick as its glyph.
#include <string>
#include <string_view>

struct ImDrawList;
struct ImFont;

namespace fo::desktop {

struct FramePlan;

enum class HintShape {
    None,    // no input plays the control
    Key,     // a key cap: a key or a mouse button
    Face,    // a round face button of the pad (A, B, X, Y)
    Bumper,  // a shoulder button or a trigger
    Stick,   // a stick, or a stick's click
    Dpad,    // an arm of the d-pad
    Pill,    // any other pad button (Start, Back, Share)
};

struct ButtonHint {
    HintShape shape = HintShape::None;
    std::string text;  // "R", "Shift", "LMB", "A", "RT", "LS"; the d-pad's arm: "up", "down" …
};

// The input bound now to the control the on-screen button of that name plays, from the pad or
// from the keyboard and mouse.
ButtonHint buttonHint(std::string_view button, bool pad);

// Each shown, pressable on-screen control of the plan with its hint, for the device played last.
void drawButtonHints(const FramePlan& plan, ImDrawList& list, ImFont* font);

}  // namespace fo::desktop
