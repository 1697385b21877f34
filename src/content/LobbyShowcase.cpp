#include "content/LobbyShowcase.h"

#include <algorithm>
#include <memory>
#include <string>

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

namespace fo::content {

namespace {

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

    SceneObject& soldierStop = stop(s, "SoldierDisplay", {4, 0, 14}, -20);
    SceneObject& robot = prop(s, "Soldier", &soldierStop, {0, 0.9f, 0}, Shape::Kind::Capsule,
                              {0.6f, 1.8f, 0.6f}, {0.25f, 0.3f, 0.2f, 1});
    Animation& clips = robot.addComponent<Animation>();
    clips.playAutomatically = false;
    clips.addClip("RobotIntocar", 3);
    robot.addComponent<MainMenuAnimation>();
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
    return {&jeepStop.transform(), &soldierStop.transform(), &radarStop.transform()};
}

// A lamp by the displays, flickering like a fire.
void buildLamp(Scene& s) {
    SceneObject& lamp =
        prop(s, "Lamp", nullptr, {-3, 2.5f, 9}, Shape::Kind::Sphere, {0.3f, 0.3f, 0.3f}, {1, 0.8f, 0.4f, 1});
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
    standCamera.tag = "MainCamera";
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
    camera.tag = "MainCamera";
    camera.transform().setLocalPosition({0, 3, -6});
    camera.addComponent<Camera>();
    SmoothFollowMainMenu& glide = camera.addComponent<SmoothFollowMainMenu>();
    glide.target = buildDisplays(s);
    glide.distance = 7;
    glide.height = 2.5f;
    glide.targetSwitchTime = 6;

    SceneObject& sun = s.createObject("Sun");
    sun.transform().setEulerAngles({50, -30, 0});
    sun.addComponent<Light>().type = Light::Type::Directional;
    auto sky = std::make_shared<Material>("LobbySky");
    sky->setColor("_Tint", {0.45f, 0.55f, 0.7f, 1});
    sky->setFloat("_Rotation", 0);
    RenderSettings::skybox = sky;
    sun.addComponent<SkyBoxRotation>().Speed = 2;
    s.createObject("Ground").addComponent<Shape>(Shape::Kind::Plane, Vec3{40, 1, 40},
                                                 Color{0.35f, 0.32f, 0.25f, 1});
    buildLamp(s);
}

}  // namespace fo::content
