#pragma once
// Presses an on-screen button the way a player's click does: the button is found by its object
// name (or by the text of its label), must be live, shown, uncovered and interactable, and is
// pressed and released through the pointer at a point where the window's hit test finds it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/UiLayout.h"

namespace fo {

class Engine;

struct PressOutcome {
    bool pressed = false;
    std::string why;   // what kept the button from being pressed
    std::string name;  // the button pressed
};

// Where on a window of the given size a player's press reaches the button called NAME, or why
// none can be pressed there.
struct PressPoint {
    bool found = false;
    float x = 0, y = 0;  // window pixels, origin top left
    std::string why;
};
PressPoint findPressPoint(const Engine& engine, std::string_view name,
                          float width = UiLayout::kReferenceWidth, float height = UiLayout::kReferenceHeight);

// Lays the canvases out for a window of the given size and presses the one button called NAME
// that a player could press there. Fails, saying why, when no button can be pressed or several can.
PressOutcome pressOnScreen(Engine& engine, std::string_view name, float width = UiLayout::kReferenceWidth,
                           float height = UiLayout::kReferenceHeight);

// Presses one of all the buttons a player could press there, the pick-th of them counted round
// (tree order); fails when there is none.
PressOutcome pressAny(Engine& engine, uint32_t pick, float width = UiLayout::kReferenceWidth,
                      float height = UiLayout::kReferenceHeight);

// A button a player could press right now (or a slider he could set, with no button): where it
// shows and where a press reaches it.
struct PressableButton {
    Button* button = nullptr;
    ScreenRect rect;     // the part of it that shows, window pixels
    float x = 0, y = 0;  // where a press reaches it
    Slider* slider = nullptr;
    Selectable* widget() const { return button ? static_cast<Selectable*>(button) : slider; }
};
// Every button a player could press on a window of the given size, in tree order.
std::vector<PressableButton> pressableButtons(const Engine& engine, float width, float height);
// Every slider a player could set there (live, interactable, shown, uncovered), in tree order.
std::vector<PressableButton> settableSliders(const Engine& engine, float width, float height);

// Presses this button as a click does, when a player could press it; fails, saying why, when not.
PressOutcome pressButton(Engine& engine, Button& button, float width, float height);

}  // namespace fo
