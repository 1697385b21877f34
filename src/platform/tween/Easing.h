#pragma once
// Easing curves by name and loop kinds of the tweening facility.
#include <string_view>

namespace fo {

enum class EaseType {
    linear,
    spring,
    easeInQuad,
    easeOutQuad,
    easeInOutQuad,
    easeInCubic,
    easeOutCubic,
    easeInOutCubic,
    easeInQuart,
    easeOutQuart,
    easeInOutQuart,
    easeInQuint,
    easeOutQuint,
    easeInOutQuint,
    easeInSine,
    easeOutSine,
    easeInOutSine,
    easeInExpo,
    easeOutExpo,
    easeInOutExpo,
    easeInCirc,
    easeOutCirc,
    easeInOutCirc,
    easeInBounce,
    easeOutBounce,
    easeInOutBounce,
    easeInBack,
    easeOutBack,
    easeInOutBack,
    easeInElastic,
    easeOutElastic,
    easeInOutElastic,
    punch,  // out and back: ends where it started
};
constexpr int kEaseTypeCount = static_cast<int>(EaseType::punch) + 1;

enum class LoopType { none, loop, pingPong };

// The eased fraction at t in 0..1: 0 at 0 and 1 at 1 (punch: 0 at both ends); may overshoot between.
float ease(EaseType e, float t);

// Reads a curve's name in any case, with or without separators: "easeOutBack", "ease-out-back",
// "EaseOutBack", "ease_out_back". False for an unknown name.
bool parseEase(std::string_view name, EaseType& out);
// "none", "loop", "pingPong" (any case, separators ignored).
bool parseLoop(std::string_view name, LoopType& out);
std::string_view easeName(EaseType e);

}  // namespace fo
