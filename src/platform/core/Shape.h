#pragma once
// What the front end draws for an object: a box, sphere, capsule or plane of a size and colour.
#include "platform/core/Component.h"

namespace fo {

class Shape : public Component {
    FO_COMPONENT(Shape, Component)
public:
    enum class Kind { Box, Sphere, Capsule, Plane };
    Shape() = default;
    Shape(Kind k, Vec3 s, Color c) : kind(k), size(s), color(c) {}
    Kind kind = Kind::Box;
    Vec3 size{1, 1, 1};
    Color color{0.6f, 0.6f, 0.6f, 1.f};
};

}  // namespace fo
