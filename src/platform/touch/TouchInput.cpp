/*
 * Sources change a control's source state at any moment, and latchInput turns that state into the
 * values readers see, so a press shows up only after the next latch. Names resolve to indices into
 * the button and axis vectors, and the handles and active lists hold the same indices. Each latch
 * visits just the listed controls, which is why a source call must list a control whenever it
 * changes it.
 */
#include "platform/touch/TouchInput.h"

#include <cmath>
#include <cstring>

namespace fo {

TouchInput& TouchInput::get() {
    static TouchInput t;
    return t;
}

// An unknown name gets a new entry at rest, so a handle can be taken before any source uses the
// button. The index is the vector's size before it grows, so map and vector must grow together.
TouchInput::Handle TouchInput::buttonHandle(std::string_view button) {
    auto it = buttonIndex_.find(button);
    if (it == buttonIndex_.end()) {
        it = buttonIndex_.emplace(std::string(button), static_cast<int>(buttons_.size())).first;
        buttons_.emplace_back();
    }
    return Handle(it->second);
}

TouchInput::AxisHandle TouchInput::axisHandle(std::string_view axis) {
    auto it = axisIndex_.find(axis);
    if (it == axisIndex_.end()) {
        it = axisIndex_.emplace(std::string(axis), static_cast<int>(axes_.size())).first;
        axes_.emplace_back();
    }
    return AxisHandle(it->second);
}

const TouchInput::Button* TouchInput::findButton(std::string_view button) const {
    auto it = buttonIndex_.find(button);
    return it != buttonIndex_.end() ? &buttons_[it->second] : nullptr;
}

const TouchInput::Axis* TouchInput::findAxis(std::string_view axis) const {
    auto it = axisIndex_.find(axis);
    return it != axisIndex_.end() ? &axes_[it->second] : nullptr;
}

// The flag keeps an index from being listed twice; a second visit in the same latch would clear
// the down just set.
void TouchInput::listButton(int index) {
    if (buttons_[index].listed) return;
    buttons_[index].listed = true;
    activeButtons_.push_back(index);
}

void TouchInput::listAxis(int index) {
    if (axes_[index].listed) return;
    axes_[index].listed = true;
    activeAxes_.push_back(index);
}

void TouchInput::press(std::string_view button) {
    press(buttonHandle(button));
}

// Releasing a name never seen adds no entry.
void TouchInput::release(std::string_view button) {
    auto it = buttonIndex_.find(button);
    if (it == buttonIndex_.end()) return;
    release(Handle(it->second));
}

void TouchInput::setAxis(std::string_view axis, float value) {
    setAxis(axisHandle(axis), value);
}

void TouchInput::press(Handle h) {
    if (h.index_ < 0) return;
    listButton(h.index_);
    Button& b = buttons_[h.index_];
    // A repeated press while the source is already down sets no new edge, so down is not reported
    // again.
    if (!b.source) b.pressedSinceLatch = true;
    b.source = true;
}

void TouchInput::release(Handle h) {
    if (h.index_ < 0) return;
    Button& b = buttons_[h.index_];
    if (!b.source) return;
    listButton(h.index_);
    b.source = false;
    b.releasedSinceLatch = true;
}

void TouchInput::setAxis(AxisHandle h, float value) {
    if (h.index_ < 0) return;
    listAxis(h.index_);
    axes_[h.index_].source = value;
}

// Entries are reset in place, not erased, so handles keep their indices. A held button drops
// without reporting up.
void TouchInput::releaseAll() {
    for (Button& b : buttons_) b = Button{};
    for (Axis& a : axes_) a = Axis{};
    activeButtons_.clear();
    activeAxes_.clear();
}

namespace {
// Unlike ==, this tells 0 from -0 and matches a NaN with an identical NaN.
bool sameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
}  // namespace

void TouchInput::latchInput(Engine& e) {
    size_t kept = 0;
    for (int i : activeButtons_) {
        Button& b = buttons_[i];
        // A press and release between two frames still counts as held for one frame; a release
        // and a new press between two frames count as both.
        bool now = b.source || b.pressedSinceLatch;
        b.down = b.pressedSinceLatch;
        // Needs the previous frame's held, so it comes before the overwrite. After a tap between
        // latches, the first latch gives held and down, the second gives up.
        b.up = b.held && (b.releasedSinceLatch || !now);
        b.held = now;
        b.pressedSinceLatch = b.releasedSinceLatch = false;
        // A button reporting up stays listed for one more latch, which clears it.
        if (b.source || b.held || b.down || b.up)
            activeButtons_[kept++] = i;
        else
            b.listed = false;
    }
    activeButtons_.resize(kept);
    // A frame of 0.1 s gives a step of 0.3. A NaN step fails the test below and relists every axis
    // too.
    float step = kAxisSensitivity * e.clock().unscaledDeltaTime;
    // An axis at rest stays put only for a step that moves nothing further.
    if (!(step >= 0))
        for (int i = 0; i < static_cast<int>(axes_.size()); ++i) listAxis(i);
    kept = 0;
    for (int i : activeAxes_) {
        Axis& a = axes_[i];
        a.raw = a.source;
        a.smoothed = moveTowards(a.smoothed, a.raw, step);
        if (!sameBits(a.smoothed, a.raw) || !sameBits(a.raw, a.source))
            activeAxes_[kept++] = i;
        else
            a.listed = false;
    }
    activeAxes_.resize(kept);
}

bool TouchInput::getButton(std::string_view b) const {
    const Button* x = findButton(b);
    return x && x->held;
}
bool TouchInput::getButtonDown(std::string_view b) const {
    const Button* x = findButton(b);
    return x && x->down;
}
bool TouchInput::getButtonUp(std::string_view b) const {
    const Button* x = findButton(b);
    return x && x->up;
}
float TouchInput::getAxis(std::string_view a) const {
    const Axis* x = findAxis(a);
    return x ? x->smoothed : 0.f;
}
// Follows the source without smoothing, but changes only at a latch.
float TouchInput::getAxisRaw(std::string_view a) const {
    const Axis* x = findAxis(a);
    return x ? x->raw : 0.f;
}

}  // namespace fo
