#pragma once
// What the front end draws for an object: a box, sphere, capsule, plane or closed cylinder of a
// size and colour, in the material its surface names.
#include "platform/core/Component.h"

namespace fo {

class Shape : public Component {
    FO_COMPONENT(Shape, Component)
public:
    enum class Kind { Box, Sphere, Capsule, Plane, Cylinder };
    // The material drawn over the colour. Auto chooses by the object's name (a "Crate" is wood, a
    // "Wall" concrete), Plain draws the colour alone.
    enum class Surface {
        Auto,
        Plain,
        Sand,
        Rock,
        Earth,
        Concrete,
        Plaster,
        Brick,
        CorrugatedMetal,
        PaintedMetal,
        Wood,
        Canvas,
        Camouflage,
        Skin,
        Grass,
        Water,
    };
    Shape() = default;
    Shape(Kind k, Vec3 s, Color c, Surface f = Surface::Auto) : kind(k), size(s), color(c), surface(f) {}
    Kind kind = Kind::Box;
    Vec3 size{1, 1, 1};
    Color color{0.6f, 0.6f, 0.6f, 1.f};
    Surface surface = Surface::Auto;
};

}  // namespace fo
