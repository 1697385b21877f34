// What the tweener's source files share: a running tween and the parts it is made of.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/tween/Tweener.h"

namespace fo {
// The tweener's own types and helpers, for its source files only.
namespace tweener {

enum class Channel { Position, Rotation, Scale, Color, None };

struct Callback {
    std::string op;
    Ref<Object> target;
    bool hasTarget = false;
    Value param;
    TweenDone done;
    TweenUpdate update;
    bool warned = false;
    bool any() const { return !op.empty() || done || update; }
};

struct Painted {
    Ref<Component> widget;
    Color from, to;
};

inline const char* kindName(Tweener::Kind k) {
    static constexpr std::array<const char*, 15> names{
        "moveTo",     "moveBy",        "rotateTo",      "rotateBy",      "scaleTo",
        "scaleBy",    "colorTo",       "fadeTo",        "punchPosition", "punchRotation",
        "punchScale", "shakePosition", "shakeRotation", "shakeScale",    "valueTo"};
    return names[static_cast<size_t>(k)];
}

inline float& axis(Vec3& v, int i) {
    return i == 0 ? v.x : i == 1 ? v.y : v.z;
}
inline float& part(Color& c, int i) {
    return i == 0 ? c.r : i == 1 ? c.g : i == 2 ? c.b : c.a;
}

}  // namespace tweener

using namespace tweener;

struct Tweener::Tween {
    TweenId id = 0;
    Kind kind = Kind::MoveTo;
    Channel channel = Channel::None;
    Ref<SceneObject> object;
    std::string objectName;
    float duration = 1;
    double delayLeft = 0;
    double elapsed = 0;
    EaseType ease = EaseType::linear;
    LoopType loop = LoopType::none;
    bool local = false;
    bool realTime = false;
    bool includeChildren = true;
    uint64_t bornFrame = 0;
    bool begun = false;
    bool forward = true;
    bool dead = false;
    // What was asked: the axes or colour parts given, and their values.
    Vec3 asked;
    std::array<bool, 3> axes{};
    Color colorAsked;
    std::array<bool, 4> parts{};
    float valueFrom = 0, valueTo = 0;
    // Resolved when the tween begins.
    Vec3 from, to;
    std::vector<Painted> painted;
    uint32_t seed = 1;
    Callback complete, update;
};

}  // namespace fo
