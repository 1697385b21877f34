/*
 * Builds the fixed side of a gameplay map: look tables, ground with walls, sun and sky, buildings
 * with cover and paths, then pickups and a radio post. The tables are indexed by map number, and
 * the functions turn them into scene objects under a parent the caller passes in. Boxes that block
 * or detect go through block, while paths, roofs, water and lamps make their objects directly.
 * Control stays with the caller: layout returns its root switched off for someone else to switch
 * on, and ground also writes the global render settings, so the last map built decides sky and
 * ambient light.
 */
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "audio/SoundManger.h"
#include "content/Enemies.h"
#include "content/GameplayParts.h"
#include "content/GameplayScene.h"
#include "content/Widgets.h"
#include "effects/CameraFacingBillboard.h"
#include "effects/DestroyItt.h"
#include "effects/RotateScript.h"
#include "effects/SkyBoxRotation.h"
#include "effects/Typing.h"
#include "menus/GunSelectionScript.h"
#include "menus/GunSelectionScript1.h"
#include "menus/LevelSelectionScript.h"
#include "mission/Complete.h"
#include "mission/GameControllerMap.h"
#include "mission/GameManager.h"
#include "mission/LevelFailed.h"
#include "mission/Pause.h"
#include "mission/TimeController.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Shape.h"
#include "platform/kit/AiTargetMarker.h"
#include "platform/kit/ItemPickup.h"
#include "platform/kit/NpcBrain.h"
#include "platform/kit/NpcRoster.h"
#include "platform/kit/ScreenFade.h"
#include "platform/kit/VitalReadout.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/kit/WeaponState.h"
#include "platform/path/WaypointPath.h"
#include "platform/physics/Collider.h"
#include "platform/render/Render.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "player/AutoShooting.h"
#include "player/FPSPlayer.h"
#include "player/InputControl.h"
#include "player/SelectedWeapons.h"
#include "state/Keys.h"
#include "state/MarkerColours.h"

namespace fo::content::gameplay {

// A const at namespace scope is private to its file by default; this extern declaration gives the
// table external linkage so other files can read it.
extern const MapLook kLooks[kMaps];
// Rows stand in map-index order, shared with kBuildings and kCover: 0 desert, 1 harbour, 2
// mountain. The values are matched to MapLook's fields by position alone, so a field inserted in
// the middle of that struct shifts the values after it without changing a line here.
const MapLook kLooks[kMaps] = {
    {"Desert",
     {0.82f, 0.72f, 0.48f, 1},
     {0.7f, 0.58f, 0.4f, 1},
     {0.78f, 0.64f, 0.44f, 1},
     {0.6f, 0.48f, 0.32f, 1},
     {0.55f, 0.5f, 0.35f, 1},
     {0.9f, 0.8f, 0.6f, 1},
     {1, 0.95f, 0.8f, 1},
     1.1f,
     Shape::Surface::Sand,
     Shape::Surface::Earth,
     Shape::Surface::Plaster,
     Shape::Surface::Plaster,
     Shape::Surface::Wood,
     {0.62f, 0.5f, 0.36f, 1}},
    {"Harbour",
     {0.45f, 0.47f, 0.5f, 1},
     {0.35f, 0.36f, 0.4f, 1},
     {0.55f, 0.55f, 0.58f, 1},
     {0.3f, 0.3f, 0.33f, 1},
     {0.7f, 0.25f, 0.15f, 1},
     {0.6f, 0.7f, 0.8f, 1},
     {0.9f, 0.92f, 1, 1},
     1.0f,
     Shape::Surface::Concrete,
     Shape::Surface::Earth,
     Shape::Surface::Concrete,
     Shape::Surface::Brick,
     Shape::Surface::CorrugatedMetal,
     {0.42f, 0.38f, 0.32f, 1}},
    {"Mountain",
     {0.42f, 0.44f, 0.38f, 1},
     {0.5f, 0.5f, 0.48f, 1},
     {0.45f, 0.42f, 0.36f, 1},
     {0.92f, 0.93f, 0.95f, 1},
     {0.38f, 0.36f, 0.33f, 1},
     {0.75f, 0.82f, 0.9f, 1},
     {1, 1, 1, 1},
     1.1f,
     Shape::Surface::Grass,
     Shape::Surface::Rock,
     Shape::Surface::Rock,
     Shape::Surface::Concrete,
     Shape::Surface::PaintedMetal,
     {0.5f, 0.48f, 0.44f, 1}},
};

// One box of a layout. The position is the box's centre, not its foot, and the size is the full
// extent: the House at y 3 with height 6 stands from 0 to 6, flat on the ground. When a height
// changes, y must change by half as much.
struct Box {
    const char* name;
    Vec3 at;
    Vec3 size;
};

// Buildings (with roofs) and low cover of each map, on a 100 × 100 field around the origin.
const std::vector<Box> kBuildings[kMaps] = {
    {{"House", {-20, 3, 0}, {10, 6, 8}},
     {"Mosque", {15, 5, 10}, {12, 10, 12}},
     {"Compound", {-5, 2.5f, 25}, {16, 5, 10}},
     {"WatchTower", {30, 6, -20}, {4, 12, 4}},
     {"Shop", {25, 2.5f, 32}, {8, 5, 6}},
     {"Barn", {-32, 3, -22}, {9, 6, 12}}},
    {{"Warehouse", {-18, 5, 8}, {18, 10, 12}},
     {"Office", {20, 7, -8}, {10, 14, 10}},
     {"Crane", {0, 8, 35}, {3, 16, 3}},
     {"Depot", {28, 3, 28}, {12, 6, 9}},
     {"Shed", {-30, 2.5f, -24}, {8, 5, 8}}},
    {{"Bunker", {-15, 2, 5}, {12, 4, 8}},
     {"Barracks", {18, 3, 14}, {14, 6, 8}},
     {"RadarTower", {0, 7, 30}, {4, 14, 4}},
     {"Hangar", {-28, 4, 28}, {16, 8, 14}},
     {"Outpost", {30, 2.5f, -18}, {8, 5, 8}}},
};

// Cover follows the same centre rule, which also allows stacking: ContainerD is 2.6 high and
// reaches y 2.6, so ContainerC sits on it at 2.6 + 1.3 = 3.9. Moving one of the pair means moving
// the other.
const std::vector<Box> kCover[kMaps] = {
    {{"Wall", {0, 1, -10}, {8, 2, 0.6f}},
     {"Crates", {-8, 0.75f, 12}, {3, 1.5f, 3}},
     {"Sandbags", {8, 0.6f, -2}, {5, 1.2f, 1.2f}},
     {"Truck", {-14, 1.25f, -30}, {3, 2.5f, 7}},
     {"Well", {5, 0.6f, 20}, {2.5f, 1.2f, 2.5f}}},
    {{"ContainerA", {-4, 1.3f, -12}, {6, 2.6f, 2.5f}},
     {"ContainerB", {6, 1.3f, 4}, {2.5f, 2.6f, 6}},
     {"ContainerC", {-6, 3.9f, 22}, {6, 2.6f, 2.5f}},
     {"ContainerD", {-6, 1.3f, 22}, {6, 2.6f, 2.5f}},
     {"Forklift", {12, 1, 20}, {2, 2, 3}},
     {"Pallets", {-26, 0.5f, 0}, {3, 1, 3}}},
    {{"RockA", {-5, 1.5f, -12}, {5, 3, 4}},
     {"RockB", {10, 2, 0}, {4, 4, 6}},
     {"Trench", {0, 0.5f, 14}, {14, 1, 1}},
     {"FuelTanks", {-32, 1.5f, 6}, {4, 3, 8}},
     {"Jeep", {22, 1, -32}, {2.5f, 2, 4.5f}}},
};

// Player starts at the south end; enemy posts all over the field.
extern const Vec3 kPlayerStarts[kPlayerStartCount];
// The order here becomes the order of the waypoints under "PlayerPath". The four points lie well
// inside the south wall at z -54.
const Vec3 kPlayerStarts[kPlayerStartCount] = {{-6, 0, -42}, {0, 0, -44}, {6, 0, -42}, {12, 0, -40}};
// These sixteen posts serve all three maps, so a building or piece of cover added to one map has
// to leave the points free.
const Vec3 kEnemyPosts[] = {{-40, 0, 40}, {-20, 0, 42}, {0, 0, 44},    {20, 0, 42},
                            {40, 0, 40},  {-42, 0, 15}, {42, 0, 10},   {-40, 0, -5},
                            {40, 0, -5},  {-10, 0, 32}, {12, 0, 26},   {-25, 0, 18},
                            {32, 0, 18},  {0, 0, 8},    {-12, 0, -18}, {18, 0, -22}};

// Makes n clips of equal length whose names count from 1, not 0: stem "step" with n 3 gives "step
// 1", "step 2" and "step 3". With n 0 the list is empty.
std::vector<AudioClip> clips(const std::string& stem, int n, float length) {
    std::vector<AudioClip> out;
    for (int i = 0; i < n; ++i) out.emplace_back(stem + " " + std::to_string(i + 1), length);
    return out;
}

// Makes a box centred at a position local to the parent. Collider and shape get the same size, so
// what is seen is what blocks. With trigger set the collider only detects overlap, which is how
// the pickups let the player walk through them. The surface is not a parameter: callers that want
// one set it on the returned object's Shape.
SceneObject& block(Scene& s, const std::string& name, SceneObject* parent, Vec3 at, Vec3 size, Color color,
                   bool trigger) {
    SceneObject& o = s.createObject(name, parent);
    o.transform().setLocalPosition(at);
    o.addComponent<BoxCollider>(size, Vec3{}, trigger);
    o.addComponent<Shape>(Shape::Kind::Box, size, color);
    return o;
}

// ---- the world -------------------------------------------------------------------------------

WaypointPath& path(Scene& s, const std::string& name, SceneObject& parent, const Vec3* points, size_t n) {
    // The path object stays at its parent's origin, so the points keep their map coordinates when
    // they become the local positions of its children.
    SceneObject& o = s.createObject(name, &parent);
    for (size_t i = 0; i < n; ++i)
        s.createObject(name + " " + std::to_string(i), &o).transform().setLocalPosition(points[i]);
    WaypointPath& p = o.addComponent<WaypointPath>();
    // Comes after the loop because the children it gathers have to exist first.
    p.collectChildren();
    return p;
}

// One map's buildings and cover, with its start points and enemy posts, switched off until a mode
// asks for it.
SceneObject& layout(Scene& s, SceneObject& env, int map) {
    // The map number is used as an index into three tables without a check, so it must lie between
    // 0 and kMaps - 1.
    const MapLook& look = kLooks[map];
    SceneObject& root = s.createObject(std::string(look.name) + "Map", &env);
    for (const Box& b : kBuildings[map]) {
        SceneObject& house = block(s, b.name, &root, b.at, b.size, look.building);
        house.getComponent<Shape>()->surface = look.buildingSurface;
        SceneObject& roof = s.createObject("Roof", &house);
        // Half the building's height plus half the roof's own 0.3 sets the roof exactly on top:
        // for the House 3 + 0.15 = 3.15 above its centre, so it fills y 6 to 6.3. The extra 0.6 in
        // width and depth gives an overhang of 0.3 on each side. The roof has a shape but no
        // collider, so only the building beneath it blocks.
        roof.transform().setLocalPosition({0, b.size.y / 2 + 0.15f, 0});
        roof.addComponent<Shape>(Shape::Kind::Box, Vec3{b.size.x + 0.6f, 0.3f, b.size.z + 0.6f}, look.roof,
                                 look.roofSurface);
    }
    for (const Box& b : kCover[map]) block(s, b.name, &root, b.at, b.size, look.cover);
    // Only the harbour has a sea. With a depth of 200 centred on z 155 it runs from 55 to 255,
    // starting where the ground block ends behind the north wall. Its height of -0.02 keeps it
    // above the outer land at -0.08, which would otherwise cover it.
    if (map == 1) {
        SceneObject& water = s.createObject("Water", &root);
        water.transform().setLocalPosition({0, -0.02f, 155});
        water.addComponent<Shape>(Shape::Kind::Plane, Vec3{400, 1, 200}, Color{0.15f, 0.3f, 0.45f, 1},
                                  Shape::Surface::Water);
    }
    dressMap(s, root, map);
    // Both paths hang under the layout's root, so they are switched on together with the buildings
    // they belong to.
    path(s, "PlayerPath", root, kPlayerStarts, std::size(kPlayerStarts));
    path(s, "EnemyPath", root, kEnemyPosts, std::size(kEnemyPosts));
    root.setActive(false);
    return root;
}

void ground(Scene& s, SceneObject& env, const MapLook& look) {
    // One unit thick and centred at -0.5, the block has its top at y 0, the level on which
    // buildings, start points and posts are placed. It reaches 55 each way, so the walls at 54
    // stand on it.
    block(s, "Ground", &env, {0, -0.5f, 0}, {110, 1, 110}, look.ground).getComponent<Shape>()->surface =
        look.groundSurface;
    // The land beyond the walls, out to the haze.
    SceneObject& land = s.createObject("Land", &env);
    // Slightly below the playing field's top, so the two flat surfaces do not flicker through each
    // other where they overlap. It has no collider and is there only to be seen.
    land.transform().setLocalPosition({0, -0.08f, 0});
    land.addComponent<Shape>(Shape::Kind::Plane, Vec3{700, 1, 700}, look.ground, look.groundSurface);
    const float h = 4;
    // Only the first row spells out std::tuple; it fixes the element type to which the other
    // braced rows are converted. Raising each wall by h / 2 puts its foot on the ground, and a
    // length of 110 makes neighbouring walls cross at the corners, leaving no gap.
    for (auto [name, at, size] : {std::tuple{"NorthWall", Vec3{0, h / 2, 54}, Vec3{110, h, 1}},
                                  {"SouthWall", Vec3{0, h / 2, -54}, Vec3{110, h, 1}},
                                  {"EastWall", Vec3{54, h / 2, 0}, Vec3{1, h, 110}},
                                  {"WestWall", Vec3{-54, h / 2, 0}, Vec3{1, h, 110}}})
        block(s, name, &env, at, size, look.wall).getComponent<Shape>()->surface = look.wallSurface;
    // A directional light shines the same everywhere, so only its rotation matters to the
    // lighting, not the height given here.
    SceneObject& sun = s.createObject("Sun", &env);
    sun.transform().setLocalPosition({0, 60, 0});
    // High in the sky over the player's shoulder as he sets out north.
    sun.transform().setLocalRotation(Quat::euler({38, 32, 0}));
    Light& light = sun.addComponent<Light>();
    light.type = Light::Type::Directional;
    light.color = look.sun;
    light.intensity = look.sunIntensity;
    // Shared ownership keeps the material alive after this function returns, since RenderSettings
    // holds on to it. Being global, it replaces the sky of the scene before.
    auto sky = std::make_shared<Material>(std::string("Sky") + look.name);
    sky->setColor("_Tint", look.sky);
    sky->setFloat("_Rotation", 0);
    RenderSettings::skybox = sky;
    sun.addComponent<SkyBoxRotation>().Speed = 1;  // the clouds drift
    // Ambient light is half the sky's colour, so shadows take the map's tint: the desert sky of
    // 0.9, 0.8, 0.6 gives 0.45, 0.4, 0.3. Alpha stays at 1.
    RenderSettings::ambientLight = {look.sky.r * 0.5f, look.sky.g * 0.5f, look.sky.b * 0.5f, 1};
}

// A marker spinning over a pickup so it is seen from afar; the pickup itself stays still.
void pickupMarker(Scene& s, SceneObject& pickup, Color color, bool cross) {
    // As a child of the pickup, the marker moves with it and disappears when the pickup is
    // switched off.
    SceneObject& marker = s.createObject("Marker", &pickup);
    marker.transform().setLocalPosition({0, 1, 0});
    marker.addComponent<Shape>(Shape::Kind::Box, cross ? Vec3{0.5f, 0.15f, 0.15f} : Vec3{0.25f, 0.25f, 0.25f},
                               color);
    if (cross) {
        // The first-aid cross faces the player wherever it is seen from.
        SceneObject& bar = s.createObject("Bar", &marker);
        // The upright bar has the same centre as the marker's level one, and the two form the
        // cross. Being a child, it turns with the marker, so only the marker needs the billboard.
        bar.addComponent<Shape>(Shape::Kind::Box, Vec3{0.15f, 0.5f, 0.15f}, color);
        marker.addComponent<CameraFacingBillboard>().Tweening = false;
    } else {
        // The rotation is about y alone, so the small cube turns level instead of tumbling.
        marker.addComponent<RotateScript>().rotations = {0, 90, 0};
    }
}

// A radio post under a lamp: its chatter plays while the player stands by it.
void buildRadioPost(Scene& s, SceneObject& env) {
    SceneObject& post =
        block(s, "RadioPost", &env, {-14, 0.5f, -26}, {0.6f, 1, 0.4f}, {0.2f, 0.22f, 0.2f, 1});
    SceneObject& zone = s.createObject("RadioZone", &post);
    // The zone is a separate child so that its trigger does not mix with the post's solid box. It
    // reaches 4 units from the post along x and z.
    zone.addComponent<BoxCollider>(Vec3{8, 3, 8}, Vec3{}, true);
    AudioSource& chatter = zone.addComponent<AudioSource>();
    chatter.clip = {"radio chatter", 12};
    chatter.loop = true;
    // Without this the loop would start with the scene, wherever the player stands.
    chatter.playOnAwake = false;
    chatter.spatialBlend = 1;
    zone.addComponent<SoundManger>();
    SceneObject& lamp = s.createObject("Lamp", &post);
    // Measured from the post's centre at 0.5, so the lamp hangs 3 above the ground.
    lamp.transform().setLocalPosition({0, 2.5f, 0});
    lamp.addComponent<Shape>(Shape::Kind::Sphere, Vec3{0.25f, 0.25f, 0.25f}, Color{1, 0.85f, 0.5f, 1});
    Light& light = lamp.addComponent<Light>();
    light.color = {1, 0.75f, 0.4f, 1};
    light.range = 6;
}

// First-aid kits and ammunition lying about, and the radio post, for every mode. Ammunition boxes
// come back a while after they are emptied; in survival the kits do too.
constexpr float kAmmoRespawnSeconds = 40;
constexpr float kKitRespawnSeconds = 90;

// Reads SurvivalMode once, while building, so the flag has to be set before the scene is built;
// changing it later leaves these kits as they are. Outside survival the kits keep ItemPickup's own
// default respawn time.
void buildPickups(Scene& s, SceneObject& env) {
    const Vec3 kits[] = {{-10, 0.5f, -30}, {22, 0.5f, 5}, {-42, 0.5f, 30}};
    for (size_t i = 0; i < std::size(kits); ++i) {
        SceneObject& kit = block(s, "FirstAidKit " + std::to_string(i), &env, kits[i], {0.8f, 0.5f, 0.5f},
                                 {1, 1, 1, 1}, true);
        kit.tag = "Usable";
        ItemPickup& pick = kit.addComponent<ItemPickup>();
        pick.pickupType = PickupType::Health;
        pick.pickupIcon = "medkit_icon";
        // Survival is ended only by death, so its supplies come back.
        if (LevelSelectionScript::SurvivalMode) pick.respawnTime = kKitRespawnSeconds;
        // The colour is fetched here once and passed on as a plain value, as it is for the
        // ammunition boxes below.
        pickupMarker(s, kit, options::markerColour(options::Marker::Health), true);
    }
    // In the open on every map, clear of each map's buildings and cover.
    const Vec3 boxes[] = {{8, 0.4f, -28}, {-32, 0.4f, 14}, {30, 0.4f, 35}};
    // At y 0.4 with a height of 0.5 the boxes float 0.15 above the ground. They are triggers, so
    // nothing makes them fall or lets them block the way.
    for (size_t i = 0; i < std::size(boxes); ++i) {
        SceneObject& ammo = block(s, "AmmoBox " + std::to_string(i), &env, boxes[i], {0.9f, 0.5f, 0.6f},
                                  {0.3f, 0.35f, 0.2f, 1}, true);
        ammo.tag = "Usable";
        ItemPickup& pick = ammo.addComponent<ItemPickup>();
        pick.pickupType = PickupType::Ammo;
        pick.weaponNumber = -1;
        pick.ammoToAdd = 60;
        pick.pickupIcon = "ammo_icon";
        pick.pickupSound = {"ammo pickup", 0.4f};
        pick.respawnTime = kAmmoRespawnSeconds;
        pickupMarker(s, ammo, options::markerColour(options::Marker::Ammo), false);
    }
    buildRadioPost(s, env);
}

}  // namespace fo::content::gameplay
