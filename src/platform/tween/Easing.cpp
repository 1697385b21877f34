/*
 * Maps a time fraction to an eased fraction, and converts between names and the curve and loop
 * enums. ease settles the ends first, then picks a formula by arithmetic on the enum number.
 * easeIn holds one formula per shape, which easeOut and easeInOut mirror. Shape, kNames and
 * EaseType must therefore keep the same order.
 */
#include "platform/tween/Easing.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

#include "platform/core/Math.h"

namespace fo {

namespace {

enum class Shape { Quad, Cubic, Quart, Quint, Sine, Expo, Circ, Bounce, Back, Elastic };

// Four parabolas that meet at height 1: at t = 1 / 2.75 the first gives 7.5625 / 7.5625 = 1, and
// the last reaches 1 at t = 1.
float bounceOut(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// The ease-in form of each shape; out and in-out are built from it.
float easeIn(Shape s, float t) {
    switch (s) {
        case Shape::Quad:
            return t * t;
        case Shape::Cubic:
            return t * t * t;
        case Shape::Quart:
            return t * t * t * t;
        case Shape::Quint:
            return t * t * t * t * t;
        case Shape::Sine:
            return 1 - std::cos(t * kPi / 2);
        case Shape::Expo:
            // The power alone would give about 0.001 at t = 0, so the start is pinned to 0.
            return t <= 0 ? 0 : std::pow(2.f, 10 * (t - 1));
        case Shape::Circ:
            return 1 - std::sqrt(std::max(0.f, 1 - t * t));
        case Shape::Bounce:
            return 1 - bounceOut(1 - t);
        case Shape::Back: {
            constexpr float s0 = 1.70158f;
            // Dips below 0 first: t = 0.5 gives about -0.088.
            return t * t * ((s0 + 1) * t - s0);
        }
        case Shape::Elastic: {
            if (t <= 0 || t >= 1) return t;
            constexpr float p = 0.3f;
            return -std::pow(2.f, 10 * (t - 1)) * std::sin((t - 1 - p / 4) * 2 * kPi / p);
        }
    }
    return t;
}

float easeOut(Shape s, float t) {
    // Runs the ease-in curve from the far end: Quad at 0.5 gives 1 - 0.25 = 0.75.
    return 1 - easeIn(s, 1 - t);
}
float easeInOut(Shape s, float t) {
    // Two half-size copies meet at 0.5: Quad gives 0.125 at 0.25 and 0.875 at 0.75.
    return t < 0.5f ? easeIn(s, 2 * t) / 2 : 1 - easeIn(s, 2 - 2 * t) / 2;
}

// Needs t no greater than 1, since pow of a negative base with exponent 2.2 is not a number; ease
// sees to that.
float spring(float t) {
    return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) * (1 + 1.2f * (1 - t));
}

float punchCurve(float t) {
    if (t <= 0 || t >= 1) return 0;
    constexpr float period = 0.3f;
    return std::pow(2.f, -10 * t) * std::sin(t * 2 * kPi / period);
}

constexpr std::array<std::string_view, kEaseTypeCount> kNames{
    "linear",         "spring",           "easeInQuad",  "easeOutQuad",  "easeInOutQuad",  "easeInCubic",
    "easeOutCubic",   "easeInOutCubic",   "easeInQuart", "easeOutQuart", "easeInOutQuart", "easeInQuint",
    "easeOutQuint",   "easeInOutQuint",   "easeInSine",  "easeOutSine",  "easeInOutSine",  "easeInExpo",
    "easeOutExpo",    "easeInOutExpo",    "easeInCirc",  "easeOutCirc",  "easeInOutCirc",  "easeInBounce",
    "easeOutBounce",  "easeInOutBounce",  "easeInBack",  "easeOutBack",  "easeInOutBack",  "easeInElastic",
    "easeOutElastic", "easeInOutElastic", "punch"};

// Lower case without separators, for forgiving name matching.
std::string folded(std::string_view s) {
    std::string out;
    for (char c : s)
        if (c != '-' && c != '_' && c != ' ')
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

float ease(EaseType e, float t) {
    // Comes before the end checks because a punch ends at 0, not 1.
    if (e == EaseType::punch) return punchCurve(t);
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (e == EaseType::linear) return t;
    if (e == EaseType::spring) return spring(t);
    // The shaped curves come in threes: in, out, in-out.
    int i = static_cast<int>(e) - static_cast<int>(EaseType::easeInQuad);
    // easeOutCubic lies 4 places after easeInQuad: 4 / 3 = 1 is Cubic, 4 % 3 = 1 is out.
    auto shape = static_cast<Shape>(i / 3);
    switch (i % 3) {
        case 0:
            return easeIn(shape, t);
        case 1:
            return easeOut(shape, t);
        default:
            return easeInOut(shape, t);
    }
}

// Both sides are folded before comparing. On failure out is left alone, so a caller's default
// stands.
bool parseEase(std::string_view name, EaseType& out) {
    std::string want = folded(name);
    for (int i = 0; i < kEaseTypeCount; ++i)
        if (folded(kNames[i]) == want) {
            out = static_cast<EaseType>(i);
            return true;
        }
    return false;
}

bool parseLoop(std::string_view name, LoopType& out) {
    std::string want = folded(name);
    if (want == "none")
        out = LoopType::none;
    else if (want == "loop")
        out = LoopType::loop;
    else if (want == "pingpong")
        out = LoopType::pingPong;
    else
        return false;
    return true;
}

std::string_view easeName(EaseType e) {
    int i = static_cast<int>(e);
    return i >= 0 && i < kEaseTypeCount ? kNames[i] : std::string_view("unknown");
}

}  // namespace fo
