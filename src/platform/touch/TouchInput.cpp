#include "platform/touch/TouchInput.h"

#include <cmath>

namespace fo {

TouchInput& TouchInput::get() {
    static TouchInput t;
    return t;
}

void TouchInput::press(std::string_view button) {
    auto it = buttons_.find(button);
    if (it == buttons_.end()) it = buttons_.emplace(std::string(button), Button{}).first;
    if (!it->second.source) it->second.pressedSinceLatch = true;
    it->second.source = true;
}

void TouchInput::release(std::string_view button) {
    auto it = buttons_.find(button);
    if (it == buttons_.end() || !it->second.source) return;
    it->second.source = false;
    it->second.releasedSinceLatch = true;
}

void TouchInput::setAxis(std::string_view axis, float value) {
    auto it = axes_.find(axis);
    if (it == axes_.end()) it = axes_.emplace(std::string(axis), Axis{}).first;
    it->second.source = value;
}

void TouchInput::releaseAll() {
    for (auto& [_, b] : buttons_) b = Button{};
    for (auto& [_, a] : axes_) a = Axis{};
}

void TouchInput::latchInput(Engine& e) {
    for (auto& [_, b] : buttons_) {
        // A press and release between two frames still counts as held for one frame; a release
        // and a new press between two frames count as both.
        bool now = b.source || b.pressedSinceLatch;
        b.down = b.pressedSinceLatch;
        b.up = b.held && (b.releasedSinceLatch || !now);
        b.held = now;
        b.pressedSinceLatch = b.releasedSinceLatch = false;
    }
    float step = kAxisSensitivity * e.clock().unscaledDeltaTime;
    for (auto& [_, a] : axes_) {
        a.raw = a.source;
        a.smoothed = moveTowards(a.smoothed, a.raw, step);
    }
}

bool TouchInput::getButton(std::string_view b) const {
    auto it = buttons_.find(b);
    return it != buttons_.end() && it->second.held;
}
bool TouchInput::getButtonDown(std::string_view b) const {
    auto it = buttons_.find(b);
    return it != buttons_.end() && it->second.down;
}
bool TouchInput::getButtonUp(std::string_view b) const {
    auto it = buttons_.find(b);
    return it != buttons_.end() && it->second.up;
}
float TouchInput::getAxis(std::string_view a) const {
    auto it = axes_.find(a);
    return it != axes_.end() ? it->second.smoothed : 0.f;
}
float TouchInput::getAxisRaw(std::string_view a) const {
    auto it = axes_.find(a);
    return it != axes_.end() ? it->second.raw : 0.f;
}

}  // namespace fo
