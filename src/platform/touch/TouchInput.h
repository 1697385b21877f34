#pragma once
// Named on-screen touch buttons and axes. Sources (the scenario runner, the desktop front end,
// on-screen pads) press and release them; the frame loop latches held, down and up each frame.
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/Engine.h"

namespace fo {

class TouchInput : public EngineSystem {
public:
    static TouchInput& get();

    // Sources.
    void press(std::string_view button);
    void release(std::string_view button);
    void setAxis(std::string_view axis, float value);
    void releaseAll();

    // Readers (the values latched for this frame).
    bool getButton(std::string_view button) const;
    bool getButtonDown(std::string_view button) const;
    bool getButtonUp(std::string_view button) const;
    float getAxis(std::string_view axis) const;  // smoothed toward the raw value
    float getAxisRaw(std::string_view axis) const;

    void latchInput(Engine&) override;
    // Per-second rate at which a smoothed axis follows its raw value.
    static constexpr float kAxisSensitivity = 3.f;

private:
    struct Button {
        bool source = false;              // pressed by a source now
        bool pressedSinceLatch = false;   // went down since the last latch
        bool releasedSinceLatch = false;  // went up since the last latch
        bool held = false, down = false, up = false;
    };
    struct Axis {
        float raw = 0, smoothed = 0, source = 0;
    };
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, Button, Hash, std::equal_to<>> buttons_;
    std::unordered_map<std::string, Axis, Hash, std::equal_to<>> axes_;
};

}  // namespace fo
