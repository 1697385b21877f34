/*
 * Constant tables that tie SDL scancodes and game controller buttons to what they do in the game.
 * Each row carries the SDL code, a printable label for it, and an action name, an on-screen
 * control or both, so input handling and help text can read the same rows. Bindings that simply
 * hold a named action sit apart from those that first try an on-screen control. The arrays are
 * inline constexpr, so the files that include them share one copy and nothing changes them at run
 * time.
 */
#pragma once
// The default keys and pad buttons of the desktop input, shared by the mapping and its help table.
#include <SDL.h>

#include "app/desktop/InputMap.h"

namespace fo::desktop::input {

struct KeyBinding {
    // A scancode names the key's place on the keyboard, not the letter it types, so a binding
    // stays put when the layout changes. One key may have several rows: Left Shift presses both
    // Sprint and Fire2, so a lookup has to go through the whole table instead of stopping at the
    // first match.
    SDL_Scancode key;
    const char* control;
    const char* action;
};

// Keys that press and release a named button.
inline constexpr KeyBinding kKeys[] = {
    {SDL_SCANCODE_R, "R", "Reload"},
    {SDL_SCANCODE_SPACE, "Space", "Jump"},
    {SDL_SCANCODE_C, "C", "Crouch"},
    {SDL_SCANCODE_Z, "Z", "Prone"},
    {SDL_SCANCODE_LSHIFT, "Left Shift", "Sprint"},
    {SDL_SCANCODE_LSHIFT, "Left Shift", "Fire2"},  // the walking character's run
    {SDL_SCANCODE_Q, "Q", "Lean Left"},
    {SDL_SCANCODE_E, "E", "Lean Right"},
    {SDL_SCANCODE_F, "F", "Use"},
    {SDL_SCANCODE_G, "G", "Throw Grenade"},
    {SDL_SCANCODE_V, "V", "Melee Attack"},
    {SDL_SCANCODE_L, "L", "Toggle Flashlight"},
    {SDL_SCANCODE_O, "O", "Holster Weapon"},
    {SDL_SCANCODE_X, "X", "Drop Weapon"},
    {SDL_SCANCODE_B, "B", "Bullet Time"},
    {SDL_SCANCODE_K, "K", "Fire Mode"},
    {SDL_SCANCODE_T, "T", "Toggle Deadzone Aiming"},
    {SDL_SCANCODE_M, "M", "Main Menu"},
    {SDL_SCANCODE_F1, "F1", "Help"},
    {SDL_SCANCODE_TAB, "Tab", "Select Next Weapon"},
    {SDL_SCANCODE_GRAVE, "` (backquote)", "Select Previous Weapon"},
    {SDL_SCANCODE_N, "N", "Select Next Grenade"},
    {SDL_SCANCODE_1, "1", "Select Weapon 1"},
    {SDL_SCANCODE_2, "2", "Select Weapon 2"},
    {SDL_SCANCODE_3, "3", "Select Weapon 3"},
    {SDL_SCANCODE_4, "4", "Select Weapon 4"},
    {SDL_SCANCODE_5, "5", "Select Weapon 5"},
    {SDL_SCANCODE_6, "6", "Select Weapon 6"},
    {SDL_SCANCODE_7, "7", "Select Weapon 7"},
    {SDL_SCANCODE_8, "8", "Select Weapon 8"},
    {SDL_SCANCODE_9, "9", "Select Weapon 9"},
    {SDL_SCANCODE_0, "0", "Select Weapon 0"},
    {SDL_SCANCODE_LCTRL, "Left Ctrl", "Fire"},
    {SDL_SCANCODE_RCTRL, "Right Ctrl", "Zoom"},
};

// Keys and pad buttons that press an on-screen control, with the named button they hold when
// none is shown.
template <class Input>
struct ScreenControl {
    Input key;
    const char* control;
    // Null when the input has no on-screen control, as for D-pad up, which goes straight to its
    // named button.
    const char* group;
    // Null means there is no named button to fall back on: P holds Pause, while H holds nothing.
    const char* otherwise = nullptr;
};
using ScreenKey = ScreenControl<SDL_Scancode>;
using PadScreenButton = ScreenControl<SDL_GameControllerButton>;

inline constexpr ScreenKey kScreenKeys[] = {
    {SDL_SCANCODE_H, "H", kFirstAid},
    {SDL_SCANCODE_I, "I", kWeaponScreen},
    {SDL_SCANCODE_U, "U", kAutoFire},
    {SDL_SCANCODE_P, "P", kPauseButton, "Pause"},
    {SDL_SCANCODE_J, "J", kDogControl},
    {SDL_SCANCODE_Y, "Y", kBriefing},
    {SDL_SCANCODE_F5, "F5", kViewSwitch},
    {SDL_SCANCODE_RETURN, "Enter", kConfirm},
    {SDL_SCANCODE_KP_ENTER, "Keypad Enter", kConfirm},
};

struct PadBinding {
    SDL_GameControllerButton button;
    const char* control;
    const char* action;
};

// No button here is also in kPadScreenButtons; one listed in both would get two meanings for a
// single press.
inline constexpr PadBinding kPadButtons[] = {
    {SDL_CONTROLLER_BUTTON_X, "X", "Reload"},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "Left bumper", "Use"},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "Right bumper", "Throw Grenade"},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, "Left stick click", "Sprint"},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, "Right stick click", "Melee Attack"},
};

// A and B answer a panel when one shows and jump and crouch in play.
inline constexpr PadScreenButton kPadScreenButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, "A", kConfirm, "Jump"},
    {SDL_CONTROLLER_BUTTON_B, "B", kBack, "Crouch"},
    {SDL_CONTROLLER_BUTTON_Y, "Y", kWeaponScreen},
    {SDL_CONTROLLER_BUTTON_BACK, "Back", kAutoFire, "Escape"},
    {SDL_CONTROLLER_BUTTON_START, "Start", kPauseButton, "Pause"},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "D-pad right", kFirstAid},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "D-pad down", kDogControl},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "D-pad left", kBriefing},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, "D-pad up", nullptr, "Select Next Weapon"},
    {SDL_CONTROLLER_BUTTON_MISC1, "Share", kViewSwitch},
};

}  // namespace fo::desktop::input
