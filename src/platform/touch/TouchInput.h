#pragma once
// Named on-screen touch buttons and axes. Sources (the scenario runner, the desktop front end,
// on-screen pads) press and release them; the frame loop latches held, down and up each frame.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Engine.h"

namespace fo {

class TouchInput : public EngineSystem {
    struct Button;
    struct Axis;

public:
    // A button or axis looked up by name once, for readers that ask for it every frame. A handle
    // stays good for the life of the process; one from the default constructor reads as released.
    class Handle {
    public:
        Handle() = default;

    private:
        friend class TouchInput;
        explicit Handle(int i) : index_(i) {}
        int index_ = -1;
    };
    class AxisHandle {
    public:
        AxisHandle() = default;

    private:
        friend class TouchInput;
        explicit AxisHandle(int i) : index_(i) {}
        int index_ = -1;
    };

    static TouchInput& get();
    static Handle action(std::string_view button) { return get().buttonHandle(button); }
    static AxisHandle axis(std::string_view axis) { return get().axisHandle(axis); }

    // Sources.
    void press(std::string_view button);
    void release(std::string_view button);
    void setAxis(std::string_view axis, float value);
    void press(Handle h);
    void release(Handle h);
    void setAxis(AxisHandle h, float value);
    void releaseAll();

    // Readers (the values latched for this frame).
    bool getButton(std::string_view button) const;
    bool getButtonDown(std::string_view button) const;
    bool getButtonUp(std::string_view button) const;
    float getAxis(std::string_view axis) const;  // smoothed toward the raw value
    float getAxisRaw(std::string_view axis) const;
    bool getButton(Handle h) const { return h.index_ >= 0 && buttons_[h.index_].held; }
    bool getButtonDown(Handle h) const { return h.index_ >= 0 && buttons_[h.index_].down; }
    bool getButtonUp(Handle h) const { return h.index_ >= 0 && buttons_[h.index_].up; }
    float getAxis(AxisHandle h) const { return h.index_ >= 0 ? axes_[h.index_].smoothed : 0.f; }
    float getAxisRaw(AxisHandle h) const { return h.index_ >= 0 ? axes_[h.index_].raw : 0.f; }

    // This frame's latched values, for a reader that asks for many at once; good until the next
    // control is added or the next latch.
    class Frame {
    public:
        bool getButton(Handle h) const { return index(h) >= 0 && buttons_[index(h)].held; }
        bool getButtonDown(Handle h) const { return index(h) >= 0 && buttons_[index(h)].down; }
        bool getButtonUp(Handle h) const { return index(h) >= 0 && buttons_[index(h)].up; }
        float getAxis(AxisHandle h) const { return index(h) >= 0 ? axes_[index(h)].smoothed : 0.f; }
        float getAxisRaw(AxisHandle h) const { return index(h) >= 0 ? axes_[index(h)].raw : 0.f; }

    private:
        friend class TouchInput;
        Frame(const TouchInput& t) : buttons_(t.buttons_.data()), axes_(t.axes_.data()) {}
        const Button* buttons_;
        const Axis* axes_;
    };
    Frame frame() const { return Frame(*this); }

    void latchInput(Engine&) override;
    // Per-second rate at which a smoothed axis follows its raw value.
    static constexpr float kAxisSensitivity = 3.f;

private:
    struct alignas(8) Button {            // eight bytes: a handle reads it with one indexed load
        bool source = false;              // pressed by a source now
        bool pressedSinceLatch = false;   // went down since the last latch
        bool releasedSinceLatch = false;  // went up since the last latch
        bool held = false, down = false, up = false;
        bool listed = false;  // in activeButtons_
    };
    struct Axis {
        float raw = 0, smoothed = 0, source = 0;
        bool listed = false;  // in activeAxes_
    };
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Index = std::unordered_map<std::string, int, Hash, std::equal_to<>>;

    static int index(Handle h) { return h.index_; }
    static int index(AxisHandle h) { return h.index_; }
    Handle buttonHandle(std::string_view button);
    AxisHandle axisHandle(std::string_view axis);
    const Button* findButton(std::string_view button) const;
    const Axis* findAxis(std::string_view axis) const;
    void listButton(int index);
    void listAxis(int index);

    // Entries are only ever added, so handles (indices) stay good.
    std::vector<Button> buttons_;
    std::vector<Axis> axes_;
    Index buttonIndex_, axisIndex_;
    // The buttons and axes a latch can change: touched by a source since they last came to rest
    // (released, nothing pending, an axis at its source). The rest latch to what they already read.
    std::vector<int> activeButtons_, activeAxes_;
};

}  // namespace fo
