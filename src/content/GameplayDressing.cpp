/*
 * Dresses a map with scenery: patches of ground, then hills, cover and clutter for the desert,
 * harbour or mountain. dressMap is the way in; it fetches the map's look, lays the patches and
 * calls the builder for that map, which puts things at fixed places through smaller builders for
 * barrels, tents, trees and the like. These lead to prop, which makes a child object with a shape
 * and, if asked, a collider. Nothing is random: variety comes from remainders of loop indices, so
 * a map comes out the same on each build.
 */
#include <cmath>
#include <string>

#include "content/GameplayParts.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Shape.h"
#include "platform/physics/Collider.h"

namespace fo::content::gameplay {
namespace {

using Kind = Shape::Kind;
using Surface = Shape::Surface;

// A colour lighter or darker by a factor, its opacity kept.
Color operator*(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

constexpr Color kWood{0.55f, 0.4f, 0.26f, 1};
constexpr Color kCanvas{0.62f, 0.58f, 0.44f, 1};
constexpr Color kSandbag{0.7f, 0.62f, 0.45f, 1};
constexpr Color kRust{0.45f, 0.3f, 0.22f, 1};
constexpr Color kOlive{0.36f, 0.4f, 0.26f, 1};
constexpr Color kTyre{0.1f, 0.1f, 0.1f, 1};
constexpr Color kLeaves{0.3f, 0.45f, 0.2f, 1};
constexpr Color kNeedles{0.16f, 0.3f, 0.18f, 1};
constexpr Color kStone{0.55f, 0.52f, 0.48f, 1};

// A low wall of bags two rows high along x (or z), a collider over the whole of it.
void sandbags(Scene& s, SceneObject& root, const std::string& name, Vec3 at, int bags, bool alongZ) {
    // Bags are 0.66 long but 0.62 apart, so neighbours overlap slightly and no gaps show.
    const float length = 0.62f * static_cast<float>(bags);
    const Vec3 size = alongZ ? Vec3{0.75f, 0.7f, length} : Vec3{length, 0.7f, 0.75f};
    SceneObject& wall = s.createObject(name, &root);
    wall.transform().setLocalPosition(at + Vec3{0, size.y / 2, 0});
    wall.addComponent<BoxCollider>(size);
    // The upper row has one bag fewer and is shifted by half a step, which puts its bags over the
    // joints. With seven bags the lower centres run from -1.86 to 1.86, the upper ones from -1.55
    // to 1.55.
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < bags - (row % 2); ++i) {
            const float along = -length / 2 + 0.31f + 0.62f * static_cast<float>(i) + 0.31f * (row % 2);
            const Vec3 p =
                alongZ ? Vec3{0, -0.18f + 0.34f * row, along} : Vec3{along, -0.18f + 0.34f * row, 0};
            prop(s, "Bag", wall, p, Kind::Sphere,
                 alongZ ? Vec3{0.74f, 0.36f, 0.66f} : Vec3{0.66f, 0.36f, 0.74f}, kSandbag, Surface::Canvas);
        }
}

void barrel(Scene& s, SceneObject& root, const std::string& name, Vec3 at, Color color) {
    SceneObject& b = prop(s, name, root, at + Vec3{0, 0.45f, 0}, Kind::Cylinder, {0.6f, 0.9f, 0.6f}, color,
                          Surface::PaintedMetal);
    b.addComponent<BoxCollider>(Vec3{0.6f, 0.9f, 0.6f});
    // Slightly wider than the drum, as hoops of its own width would not stand out from it.
    for (float y : {-0.2f, 0.2f})
        prop(s, "Hoop", b, {0, y, 0}, Kind::Cylinder, {0.63f, 0.05f, 0.63f}, color * 0.8f,
             Surface::PaintedMetal);
}

// Two crates side by side and a third resting on both, its underside at their tops, 1.1. A fourth
// would land in the third's place, so the count has to stay at 3 or below.
void crates(Scene& s, SceneObject& root, const std::string& name, Vec3 at, int count) {
    const Vec3 size{1.1f, 1.1f, 1.1f};
    SceneObject& stack = s.createObject(name, &root);
    stack.transform().setLocalPosition(at);
    for (int i = 0; i < count; ++i) {
        const Vec3 p = i < 2 ? Vec3{1.15f * static_cast<float>(i), 0.55f, 0} : Vec3{0.55f, 1.65f, 0.05f};
        SceneObject& c = prop(s, "Crate", stack, p, Kind::Box, size, kWood, Surface::Wood, true);
        // Boards across each side.
        prop(s, "Slat", c, {0, 0, 0}, Kind::Box, {1.14f, 0.12f, 1.14f}, kWood * 0.8f, Surface::Wood);
    }
}

void tent(Scene& s, SceneObject& root, const std::string& name, Vec3 at) {
    SceneObject& t = s.createObject(name, &root);
    t.transform().setLocalPosition(at);
    t.addComponent<BoxCollider>(Vec3{4, 2.2f, 3.2f}, Vec3{0, 1.1f, 0});
    // Two sheets leaning on a ridge pole, along x.
    for (float side : {-1.f, 1.f})
        prop(s, "Sheet", t, {0, 1.1f, side * 0.8f}, Kind::Box, {4, 0.05f, 2.2f}, kCanvas, Surface::Canvas,
             false, {side * 52.f, 0, 0});
    // A cylinder stands along y, so a quarter turn about z lays it along x. It reaches 0.1 past
    // the sheets at both ends.
    prop(s, "Pole", t, {0, 2.0f, 0}, Kind::Cylinder, {0.08f, 4.2f, 0.08f}, kWood, Surface::Wood, false,
         {0, 0, 90});
}

void wreck(Scene& s, SceneObject& root, const std::string& name, Vec3 at, Color paint) {
    SceneObject& w = s.createObject(name, &root);
    w.transform().setLocalPosition(at);
    w.addComponent<BoxCollider>(Vec3{2.2f, 1.6f, 4.4f}, Vec3{0, 0.8f, 0});
    prop(s, "Body", w, {0, 0.75f, 0}, Kind::Box, {2, 0.8f, 4.2f}, paint, Surface::PaintedMetal);
    prop(s, "Cab", w, {0, 1.4f, 0.6f}, Kind::Box, {1.8f, 0.6f, 1.6f}, paint * 0.7f, Surface::PaintedMetal);
    // Turned to have their axles along x; the centre height of 0.38 is half the diameter, so the
    // wheels just touch the ground.
    for (float x : {-1.f, 1.f})
        for (float z : {-1.4f, 1.4f})
            prop(s, "Wheel", w, {x * 1.0f, 0.38f, z}, Kind::Cylinder, {0.76f, 0.3f, 0.76f}, kTyre,
                 Surface::Plain, false, {0, 0, 90});
}

void rock(Scene& s, SceneObject& root, const std::string& name, Vec3 at, Vec3 size, bool solid) {
    // Here `at` is the centre, not the foot, so a low y sinks the stone: 0.3 with a height of 1.4
    // reaches 0.4 below ground.
    SceneObject& r = prop(s, name, root, at, Kind::Sphere, size, kStone, Surface::Rock);
    if (solid) r.addComponent<BoxCollider>(size * 0.8f);
}

// `solid` settles the detail as well as the collider: four trunk pieces and seven fronds when set,
// one piece and five fronds when not.
void palm(Scene& s, SceneObject& root, const std::string& name, Vec3 at, float height, bool solid) {
    SceneObject& p = s.createObject(name, &root);
    p.transform().setLocalPosition(at);
    if (solid) p.addComponent<BoxCollider>(Vec3{0.5f, height, 0.5f}, Vec3{0, height / 2, 0});
    // A trunk bending a little as it rises, fronds drooping all round its crown; far ones are
    // drawn in fewer pieces.
    const int pieces = solid ? 4 : 1, fronds = solid ? 7 : 5;
    for (int i = 0; i < pieces; ++i) {
        // The lean grows with the square of the height, which makes the bend: for a height of 7 it
        // goes from about 0.004 at the lowest piece to 0.21 at the highest.
        const float y = height * (static_cast<float>(i) + 0.5f) / pieces, lean = 0.04f * y * y / height;
        prop(s, "Trunk", p, {lean, y, 0}, Kind::Cylinder,
             {0.38f - 0.04f * i, height / pieces + 0.05f, 0.38f - 0.04f * i}, kWood * 0.85f, Surface::Wood);
    }
    // The lean formula above taken at y = height, so that the crown sits where the trunk ends;
    // change both together.
    const float lean = 0.04f * height;
    for (int f = 0; f < fronds; ++f) {
        // Seven fronds stand about 51 degrees apart. The same yaw places a frond and turns it, so
        // its inner end stays by the crown.
        const float yaw = 360.f / static_cast<float>(fronds) * static_cast<float>(f);
        const float rad = yaw * kDeg2Rad;
        prop(s, "Frond", p, {lean + 1.3f * std::sin(rad), height - 0.25f, 1.3f * std::cos(rad)}, Kind::Box,
             {0.7f, 0.06f, 2.8f}, kLeaves, Surface::Grass, false, {28, yaw, 0});
    }
}

void pine(Scene& s, SceneObject& root, const std::string& name, Vec3 at, float height, bool solid) {
    SceneObject& p = s.createObject(name, &root);
    p.transform().setLocalPosition(at);
    if (solid) p.addComponent<BoxCollider>(Vec3{0.6f, height, 0.6f}, Vec3{0, height / 2, 0});
    prop(s, "Trunk", p, {0, height * 0.25f, 0}, Kind::Cylinder, {0.35f, height * 0.5f, 0.35f}, kWood * 0.7f,
         Surface::Wood);
    // Tiers of needles narrowing to the top (fewer on far ones).
    const int tiers = solid ? 4 : 2;
    for (int i = 0; i < tiers; ++i) {
        // k stays below 1. A solid pine 8 high gets tiers centred at 2.4, 4, 5.6 and 7.2, with
        // widths of 4.4, 3.6, 2.8 and 2.
        const float k = static_cast<float>(i) / static_cast<float>(tiers);
        const float width = height * (0.55f - 0.4f * k);
        prop(s, "Needles", p, {0, height * (0.3f + 0.8f * k), 0}, Kind::Sphere, {width, height * 0.3f, width},
             kNeedles, Surface::Grass);
    }
}

// Posts and two rails from `from` to `to` (along x or z): seen, not solid.
void fence(Scene& s, SceneObject& root, const std::string& name, Vec3 from, Vec3 to) {
    SceneObject& f = s.createObject(name, &root);
    const Vec3 mid = (from + to) * 0.5f, span = to - from;
    f.transform().setLocalPosition(mid);
    const float length = span.magnitude();
    // The whole length is laid along the axis with the larger span, so `from` and `to` should
    // differ in x or in z, not both.
    const bool alongZ = std::fabs(span.z) > std::fabs(span.x);
    // A post at both ends and the rest at least 2.5 apart: a run of 18 gives 8 posts about 2.57
    // apart, one of 12 gives 5 at 3. The run must be 2.5 or longer, so that posts - 1 below is not
    // zero.
    const int posts = static_cast<int>(length / 2.5f) + 1;
    for (int i = 0; i < posts; ++i) {
        const float t = -length / 2 + length * static_cast<float>(i) / static_cast<float>(posts - 1);
        prop(s, "Post", f, alongZ ? Vec3{0, 0.6f, t} : Vec3{t, 0.6f, 0}, Kind::Box, {0.14f, 1.2f, 0.14f},
             kWood, Surface::Wood);
    }
    for (float y : {0.45f, 0.95f})
        prop(s, "Rail", f, {0, y, 0}, Kind::Box,
             alongZ ? Vec3{0.06f, 0.12f, length} : Vec3{length, 0.12f, 0.06f}, kWood * 1.1f, Surface::Wood);
}

// Flat patches of a second ground along the field: worn tracks and bare ground.
void patches(Scene& s, SceneObject& root, const MapLook& look) {
    const struct {
        Vec3 at, size;
        float turn;
    } places[] = {{{0, 0, -25}, {6, 1, 36}, 0},    {{-14, 0, 8}, {22, 1, 5}, 20},
                  {{22, 0, 18}, {9, 1, 14}, -15},  {{-30, 0, 35}, {14, 1, 8}, 35},
                  {{34, 0, -34}, {12, 1, 10}, 10}, {{-38, 0, -8}, {8, 1, 16}, 0}};
    int i = 0;
    // The small lift keeps patches out of the plane of a ground at height 0, where the two would
    // flicker. They share one height, so they should not overlap each other.
    for (const auto& p : places)
        prop(s, "Patch " + std::to_string(i++), root, p.at + Vec3{0, 0.012f, 0}, Kind::Plane, p.size,
             look.patch, look.patchSurface, false, {0, p.turn, 0});
}

// Hills all round beyond the walls, a ring of big half-sunk shapes.
void hills(Scene& s, SceneObject& root, const char* name, Color color, Surface surface, float height,
           int count, float distance) {
    for (int i = 0; i < count; ++i) {
        // The added fraction makes the spacing uneven: in even steps, the first four shapes stand
        // at 0, 1.37, 2.74 and 3.
        const float a =
            (static_cast<float>(i) + 0.37f * static_cast<float>(i % 3)) * 2 * kPi / static_cast<float>(count);
        // Distance varies from 1 to 1.35 times the given one and height from 0.6 to 1 times. Dune
        // 1, from 120 and 9, ends up 141 out, 9 high and 40.5 wide.
        const float d = distance * (1 + 0.35f * static_cast<float>((i * 7) % 5) / 4.f);
        const float h = height * (0.6f + 0.4f * static_cast<float>((i * 3) % 4) / 3.f);
        const float w = h * (3.5f + static_cast<float>(i % 3));
        // The sphere is 2h tall and centred at height 0, so just h of it rises above the ground.
        prop(s, std::string(name) + " " + std::to_string(i), root, {d * std::sin(a), 0, d * std::cos(a)},
             Kind::Sphere, {w, h * 2, w * 0.8f}, color, surface, false, {0, a * kRad2Deg, 0});
    }
}

void desert(Scene& s, SceneObject& root, const MapLook& look) {
    hills(s, root, "Dune", look.ground * 0.97f, Surface::Sand, 9, 11, 120);
    hills(s, root, "Hill", look.roof, Surface::Rock, 22, 6, 230);
    sandbags(s, root, "SandbagsWest", {-24, 0, -8}, 7, false);
    sandbags(s, root, "SandbagsEast", {36, 0, -12}, 6, true);
    for (int i = 0; i < 3; ++i)
        barrel(s, root, "Barrel " + std::to_string(i), {-13.6f, 0, 1.5f + 0.7f * static_cast<float>(i)},
               kRust);
    crates(s, root, "CrateStack", {22, 0, -14}, 3);
    tent(s, root, "Tent", {-34, 0, 2});
    wreck(s, root, "WreckCar", {37, 0, 2}, {0.42f, 0.36f, 0.28f, 1});
    rock(s, root, "RockSmall 0", {44, 0.3f, -30}, {2.2f, 1.4f, 1.8f}, true);
    rock(s, root, "RockSmall 1", {10, 0.3f, 37}, {1.8f, 1.1f, 1.6f}, true);
    fence(s, root, "FenceSouth", {-48, 0, -47}, {-30, 0, -47});
    fence(s, root, "FenceEast", {48, 0, 20}, {48, 0, 44});
    palm(s, root, "Palm 0", {-48, 0, 48}, 7, true);
    palm(s, root, "Palm 1", {48, 0, -48}, 6.5f, true);
    palm(s, root, "Palm 2", {4, 0, 28}, 6, true);
    for (int i = 0; i < 10; ++i) {
        // The tripled angle steps by 1.89 radians, about 108 degrees, so ten palms go round three
        // times and end up roughly 36 degrees apart, with neighbours at differing distances.
        const float a = static_cast<float>(i) * 0.63f + 0.2f, d = 62.f + 9.f * static_cast<float>(i % 3);
        palm(s, root, "FarPalm " + std::to_string(i), {d * std::sin(a * 3.f), 0, d * std::cos(a * 3.f)},
             6.5f + static_cast<float>(i % 3), false);
    }
}

void harbour(Scene& s, SceneObject& root, const MapLook& look) {
    // The town across the water and the yards to each side.
    for (int i = 0; i < 18; ++i) {
        const float x = -170.f + 20.f * static_cast<float>(i);
        // From 12 to 40 in steps of 7. Blocks 16 wide at steps of 20 leave gaps of 4 along the
        // skyline.
        const float h = 12.f + static_cast<float>((i * 7) % 5) * 7.f;
        prop(s, "Skyline " + std::to_string(i), root,
             {x, h / 2, 265.f + static_cast<float>((i * 5) % 3) * 12.f}, Kind::Box, {16, h, 14},
             look.building * (0.8f + 0.05f * static_cast<float>(i % 4)),
             i % 3 ? Surface::Concrete : Surface::Brick);
    }
    for (float side : {-1.f, 1.f})
        for (int i = 0; i < 5; ++i) {
            // Gives 8, 23, 18, 13 and 8. Both sides get the same row mirrored in x, so names like
            // Yard 0 occur twice.
            const float h = 8.f + static_cast<float>((i * 3) % 4) * 5.f;
            prop(s, "Yard " + std::to_string(i), root,
                 {side * (80.f + 14.f * static_cast<float>(i % 2)), h / 2,
                  -60.f + 32.f * static_cast<float>(i)},
                 Kind::Box, {18, h, 26}, look.wall * 1.1f, Surface::CorrugatedMetal);
        }
    // The bridge and containers are placed from the hull's centre. The deck is 3.5 above it, which
    // is where their undersides are: 7 - 3.5 and 4.8 - 1.3.
    SceneObject& ship = prop(s, "ShipHull", root, {40, 2.5f, 110}, Kind::Box, {60, 7, 14},
                             {0.5f, 0.18f, 0.14f, 1}, Surface::PaintedMetal);
    prop(s, "ShipBridge", ship, {-18, 7, 0}, Kind::Box, {10, 7, 10}, {0.85f, 0.85f, 0.82f, 1},
         Surface::PaintedMetal);
    for (int i = 0; i < 4; ++i)
        prop(s, "ShipContainer", ship, {-4.f + 7.f * static_cast<float>(i), 4.8f, 0}, Kind::Box,
             {6, 2.6f, 12}, i % 2 ? Color{0.2f, 0.35f, 0.55f, 1} : Color{0.65f, 0.3f, 0.15f, 1},
             Surface::CorrugatedMetal);
    SceneObject& crane = prop(s, "DockCrane", root, {-40, 14, 62}, Kind::Box, {1.5f, 28, 1.5f},
                              {0.8f, 0.6f, 0.15f, 1}, Surface::PaintedMetal);
    prop(s, "CraneArm", crane, {0, 13, 12}, Kind::Box, {1.2f, 1.2f, 30}, {0.8f, 0.6f, 0.15f, 1},
         Surface::PaintedMetal);
    for (int i = 0; i < 3; ++i)
        barrel(s, root, "Barrel " + std::to_string(i), {20.5f, 0, 21.5f + 0.7f * static_cast<float>(i)},
               i == 1 ? Color{0.2f, 0.3f, 0.5f, 1} : kRust);
    crates(s, root, "CrateStack", {-13, 0, -4}, 3);
    sandbags(s, root, "Sandbags", {14, 0, -18}, 6, false);
    wreck(s, root, "WreckVan", {-36, 0, 32}, {0.55f, 0.55f, 0.58f, 1});
    fence(s, root, "FenceYard", {-48, 0, -47}, {-36, 0, -47});
    fence(s, root, "FenceQuay", {30, 0, 48}, {48, 0, 48});
}

void mountain(Scene& s, SceneObject& root, const MapLook& look) {
    hills(s, root, "Peak", look.wall * 0.9f, Surface::Rock, 45, 8, 190);
    hills(s, root, "Hill", look.ground, Surface::Grass, 14, 9, 105);
    // Snow on the far peaks.
    for (int i = 0; i < 3; ++i)
        prop(s, "Snow " + std::to_string(i), root, {-90.f + 90.f * static_cast<float>(i), 52, 230},
             Kind::Sphere, {70, 40, 50}, look.roof, Surface::Plaster);
    // The rock under the snow shape of the same index: it tops out at 65 and the snow at 72. Move
    // the two loops together or the caps leave their peaks.
    for (int i = 0; i < 3; ++i)
        prop(s, "Summit " + std::to_string(i), root, {-90.f + 90.f * static_cast<float>(i), 20, 235},
             Kind::Sphere, {110, 90, 80}, look.wall * 0.85f, Surface::Rock);
    pine(s, root, "Pine 0", {-46, 0, -44}, 8, true);
    pine(s, root, "Pine 1", {46, 0, 46}, 9, true);
    pine(s, root, "Pine 2", {-47, 0, -30}, 7, true);
    pine(s, root, "Pine 3", {47, 0, -40}, 8.5f, true);
    for (int i = 0; i < 14; ++i) {
        // A step of 0.449 is about a fourteenth of a full turn, so the 14 pines go round once,
        // between 62 and 86 out.
        const float a = static_cast<float>(i) * 0.449f, d = 62.f + 8.f * static_cast<float>(i % 4);
        pine(s, root, "FarPine " + std::to_string(i), {d * std::sin(a), 0, d * std::cos(a)},
             8.f + static_cast<float>(i % 4) * 1.5f, false);
    }
    sandbags(s, root, "Sandbags", {-4, 0, -28}, 6, false);
    crates(s, root, "CrateStack", {14, 0, -36}, 2);
    tent(s, root, "Tent", {36, 0, 27});
    rock(s, root, "Boulder 0", {-42, 0.5f, -18}, {3, 2, 2.6f}, true);
    rock(s, root, "Boulder 1", {40, 0.4f, 30}, {2.4f, 1.6f, 2}, true);
    for (int i = 0; i < 2; ++i)
        barrel(s, root, "Barrel " + std::to_string(i), {-28.6f, 0, 1.f + 0.7f * i}, kOlive);
}

}  // namespace

// `at` is the middle of the shape in the parent's space and `turn` is in degrees. The size goes to
// the Shape and the collider, not to the transform, so children hung on the returned object are
// not stretched by it.
SceneObject& prop(Scene& s, const std::string& name, SceneObject& parent, Vec3 at, Shape::Kind kind,
                  Vec3 size, Color color, Shape::Surface surface, bool solid, Vec3 turn) {
    SceneObject& o = s.createObject(name, &parent);
    o.transform().setLocalPosition(at);
    if (turn.sqrMagnitude() > 0) o.transform().setLocalRotation(Quat::euler(turn));
    o.addComponent<Shape>(kind, size, color, surface);
    if (solid) o.addComponent<BoxCollider>(size);
    return o;
}

void dressMap(Scene& s, SceneObject& root, int map) {
    // The look is fetched before the map is tested, so the index must be valid for kLooks. One
    // other than 0, 1 or 2 would get the patches alone.
    const MapLook& look = kLooks[map];
    patches(s, root, look);
    if (map == 0) desert(s, root, look);
    if (map == 1) harbour(s, root, look);
    if (map == 2) mountain(s, root, look);
}

}  // namespace fo::content::gameplay
