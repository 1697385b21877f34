#pragma once
// The device's back key as the game reads it: a named button pressed by Escape on a keyboard and
// by a gamepad's back button (the scenario runner taps it by the same name).
#include "platform/touch/TouchInput.h"

namespace fo {

inline constexpr const char* kBackKey = "Escape";

// True in the frame the back key went down.
inline bool backKeyDown() {
    return TouchInput::get().getButtonDown(kBackKey);
}

}  // namespace fo
