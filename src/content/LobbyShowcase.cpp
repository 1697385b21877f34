#include "content/LobbyShowcase.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/Companions.h"
#include "content/SoldierFigure.h"
#include "content/WeaponModels.h"
#include "effects/CameraFacingBillboard.h"
#include "effects/Lightflicker.h"
#include "effects/MainMenuAnimation.h"
#include "effects/OnEnableDisable.h"
#include "effects/RotateScript.h"
#include "effects/Rotator.h"
#include "effects/SkyBoxRotation.h"
#include "effects/SmoothFollowMainMenu.h"
#include "effects/rotatorFrameStep.h"
#include "menus/ShopCatalogue.h"
#include "platform/anim/Animation.h"
#include "platform/core/Shape.h"
#include "platform/render/Render.h"
#include "state/Tags.h"

namespace fo::content {

namespace {

// The size goes to the Shape and not to the transform's scale, so a child of a prop keeps its own
// size and spacing. With a null parent, as for the lamp and the shop's spotlight, the local
// position is the world position.
SceneObject& prop(Scene& s, std::string name, SceneObject* parent, Vec3 at, Shape::Kind kind, Vec3 size,
                  Color color) {
    SceneObject& o = s.createObject(std::move(name), parent);
    o.transform().setLocalPosition(at);
    o.addComponent<Shape>(kind, size, color);
    return o;
}

// One stop of the camera's tour: a display the camera glides behind, heading set so it looks in.
SceneObject& stop(Scene& s, std::string name, Vec3 at, float heading) {
    SceneObject& o = s.createObject(std::move(name));
    o.transform().setLocalPosition(at);
    o.transform().setEulerAngles({0, heading, 0});
    return o;
}

// A jeep on a turntable, a soldier by a crate of supplies and a radar mast: what the camera visits,
// clear of the squad that stands before the lobby.
std::vector<Ref<Transform>> buildDisplays(Scene& s) {
    SceneObject& jeepStop = stop(s, "JeepDisplay", {-8, 0, 6}, 30);
    SceneObject& table =
        prop(s, "Turntable", &jeepStop, {0, 0.1f, 0}, Shape::Kind::Box, {4, 0.2f, 4}, {0.3f, 0.3f, 0.32f, 1});
    table.addComponent<RotateScript>().rotations = {0, 20, 0};
    prop(s, "Jeep", &table, {0, 0.8f, 0}, Shape::Kind::Box, {1.8f, 1.2f, 3.4f}, {0.32f, 0.38f, 0.22f, 1});

    // The soldier and his dog at their post: sandbags, a crate of supplies and a lamp.
    SceneObject& soldierStop = stop(s, "SoldierDisplay", {4, 0, 14}, -20);
    SceneObject& robot = s.createObject("Soldier", &soldierStop);
    // Near the camera's first stand, right of the menu's middle column, facing it a little aside;
    // his dog in front.
    robot.transform().setLocalPosition({1.5f, 0, -3.3f});
    robot.transform().setLocalEulerAngles({0, 195, 0});
    Animation& clips = robot.addComponent<Animation>();
    clips.playAutomatically = false;
    clips.addClip("RobotIntocar", 3);
    robot.addComponent<MainMenuAnimation>();
    buildSoldierFigure(s, robot, kPlayerLook);
    SceneObject& dog = s.createObject("LobbyDog", &soldierStop);
    dog.transform().setLocalPosition({1.2f, 0, -3.95f});
    dog.transform().setLocalEulerAngles({0, 125, 0});
    buildDogFigure(dog);
    for (int k = 0; k < 7; ++k) {  // a half ring of sandbags behind them
        const float a = (static_cast<float>(k) - 3) * 0.32f;
        SceneObject& bag = prop(s, "Sandbag" + std::to_string(k), &soldierStop,
                                {1.4f + std::sin(a) * 1.6f, 0.16f, -3.3f + std::cos(a) * 1.6f},
                                Shape::Kind::Capsule, {0.3f, 0.62f, 0.3f}, {0.62f, 0.55f, 0.4f, 1});
        bag.transform().setLocalEulerAngles({0, a * kRad2Deg + 90, 90});
    }
    SceneObject& crate = prop(s, "SupplyCrate", &soldierStop, {1.5f, 0.6f, 0}, Shape::Kind::Box,
                              {0.8f, 0.8f, 0.8f}, {0.55f, 0.42f, 0.2f, 1});
    Rotator& spin = crate.addComponent<Rotator>();
    spin.speed = 40;
    SceneObject& sign = prop(s, "SupplySign", &crate, {0, 1.2f, 0}, Shape::Kind::Box, {0.8f, 0.3f, 0.02f},
                             {0.9f, 0.85f, 0.6f, 1});
    sign.addComponent<CameraFacingBillboard>().Tweening = false;

    SceneObject& radarStop = stop(s, "RadarDisplay", {9, 0, 5}, -40);
    prop(s, "Mast", &radarStop, {0, 2, 0}, Shape::Kind::Box, {0.3f, 4, 0.3f}, {0.4f, 0.4f, 0.42f, 1});
    SceneObject& dish =
        prop(s, "Dish", &radarStop, {0, 4.2f, 0}, Shape::Kind::Box, {2, 0.8f, 0.1f}, {0.7f, 0.7f, 0.72f, 1});
    dish.transform().setEulerAngles({90, 0, 0});
    dish.addComponent<rotator>().speed = 0.1f;  // a little every frame, about its own z
    // The soldier and his dog first: the lobby opens on them.
    return {&soldierStop.transform(), &jeepStop.transform(), &radarStop.transform()};
}

// A lamp over the soldier and his dog, flickering like a fire.
void buildLamp(Scene& s) {
    SceneObject& lamp = prop(s, "Lamp", nullptr, {5.2f, 3.9f, 11.2f}, Shape::Kind::Sphere, {0.3f, 0.3f, 0.3f},
                             {1, 0.8f, 0.4f, 1});
    Light& light = lamp.addComponent<Light>();
    light.type = Light::Type::Point;
    light.color = {1, 0.7f, 0.35f, 1};
    light.range = 8;
    lamp.addComponent<Lightflicker>().mylight = &light;
}

}  // namespace

SceneObject& shopWeaponModel(Scene& s, SceneObject& parent, int k) {
    const catalogue::ShopWeapon& row = catalogue::kShopWeapons.at(static_cast<size_t>(k));
    const WeaponModel model = weaponModel(row.model);
    SceneObject& gun = s.createObject("Gun" + std::to_string(k), &parent);
    const float scale = std::min(1.3f / model.length(), 3.f);  // a pistol shows at three times its size
    gun.transform().setLocalScale({scale, scale, scale});
    // Centred on the stand: the model's middle, not its grip, over the turntable.
    float back = 0, front = 0;
    for (const ModelPart& p : model.parts) {
        back = std::min(back, p.position.z - p.size.z * 0.5f);
        front = std::max(front, p.position.z + p.size.z * 0.5f);
    }
    SceneObject& body = s.createObject("Model", &gun);
    body.transform().setLocalPosition({0, 0, -(back + front) * 0.5f});
    int n = 0;
    for (const ModelPart& p : model.parts) {
        SceneObject& part = prop(s, "Part" + std::to_string(n++), &body, p.position, p.kind, p.size, p.color);
        part.transform().setLocalRotation(p.turn);
    }
    return gun;
}

void buildLobbyShowcase(Scene& s, SceneObject& shopPanel) {
    // The shop's fixed camera comes first, so while it is on it is the main one.
    SceneObject& standCamera = s.createObject("ShopCamera");
    standCamera.tag = tags::kMainCamera;
    standCamera.transform().setLocalPosition({0, 1.5f, -4});
    standCamera.addComponent<Camera>();
    standCamera.setActive(false);
    SceneObject& spot = prop(s, "ShopSpotlight", nullptr, {0, 3, 1}, Shape::Kind::Sphere, {0.2f, 0.2f, 0.2f},
                             {1, 1, 0.9f, 1});
    spot.addComponent<Light>().range = 6;
    spot.setActive(false);
    OnEnableDisable& shopWorld = shopPanel.addComponent<OnEnableDisable>();
    shopWorld.TempObj = &standCamera;
    shopWorld.TempObj2 = &spot;

    SceneObject& camera = s.createObject("LobbyCamera");
    camera.tag = tags::kMainCamera;
    // Where the glide holds it at the soldier's display: the lobby opens on him and his dog.
    camera.transform().setLocalPosition({6.39f, 2.5f, 7.42f});
    camera.transform().lookAt({4, 0, 14});
    camera.addComponent<Camera>();
    SmoothFollowMainMenu& glide = camera.addComponent<SmoothFollowMainMenu>();
    glide.target = buildDisplays(s);
    glide.distance = 7;
    glide.height = 2.5f;
    glide.targetSwitchTime = 6;

    SceneObject& sun = s.createObject("Sun");
    sun.transform().setEulerAngles({50, -30, 0});
    // A low warm sun from behind the camera and a bright sky light: the camp reads clearly
    // behind the menu, and the same after a mission whatever light that mission left.
    Light& sunlight = sun.addComponent<Light>();
    sunlight.type = Light::Type::Directional;
    sunlight.color = {1, 0.93f, 0.82f, 1};
    sunlight.intensity = 1.3f;
    RenderSettings::ambientLight = {0.52f, 0.5f, 0.47f, 1};
    auto sky = std::make_shared<Material>("LobbySky");
    sky->setColor("_Tint", {0.45f, 0.55f, 0.7f, 1});
    sky->setFloat("_Rotation", 0);
    RenderSettings::skybox = sky;
    sun.addComponent<SkyBoxRotation>().Speed = 2;
    s.createObject("Ground").addComponent<Shape>(Shape::Kind::Plane, Vec3{40, 1, 40},
                                                 Color{0.5f, 0.44f, 0.33f, 1});
    buildLamp(s);
}

}  // namespace fo::content
