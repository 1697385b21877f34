/*
 * Builds the trailer's scene from plain shapes: an outpost, a soldier with his dog, an enemy and
 * two camera shots. The enemy exists twice on one spot, standing and fallen, with the fallen one
 * switched off. Nothing is played out here: buildTrailerScene creates the pieces, sets their
 * starting state and finally hands pointers to a TrailerScene component, so whatever that
 * component refers to has to be created before it is wired.
 */
#include "content/TrailerStory.h"

#include <memory>
#include <string>

#include "companions/AggrasiveDogPet.h"
#include "content/Companions.h"
#include "content/Widgets.h"
#include "effects/Rotator.h"
#include "mission/TrailerScene.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Shape.h"
#include "platform/physics/Collider.h"
#include "platform/render/Render.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/Tags.h"

namespace fo::content {
namespace {

constexpr Color kSand{0.76f, 0.66f, 0.45f, 1};
constexpr Color kWall{0.62f, 0.52f, 0.38f, 1};
constexpr Color kFriend{0.3f, 0.38f, 0.22f, 1};
constexpr Color kFoe{0.5f, 0.2f, 0.15f, 1};
constexpr Color kSkin{0.75f, 0.6f, 0.5f, 1};
// The standing enemy, the fallen one, the dog's target and the director share this point, so they
// move together when it changes.
constexpr Vec3 kFoeAt{0, 0, 22};

SceneObject& box(Scene& s, const std::string& name, SceneObject* parent, Vec3 at, Vec3 size, Color color) {
    SceneObject& o = s.createObject(name, parent);
    o.transform().setLocalPosition(at);
    o.addComponent<Shape>(Shape::Kind::Box, size, color);
    return o;
}

// A soldier standing at `at` facing `yaw` degrees, or lying on his back.
SceneObject& soldier(Scene& s, const std::string& name, Vec3 at, float yaw, Color uniform,
                     bool fallen = false) {
    SceneObject& o = s.createObject(name);
    o.transform().setPosition(at);
    // A pitch of -90 turns the soldier's front upwards, so he lies on his back; yaw still sets the
    // way his body points.
    o.transform().setRotation(Quat::euler({fallen ? -90.f : 0.f, yaw, 0}));
    // Lying down, the chest reaches 0.175 below the soldier's origin, half its depth of 0.35. The
    // lift of 0.2 keeps it just above the ground, whose top is at 0.
    if (fallen) o.transform().setPosition(at + Vec3{0, 0.2f, 0});
    box(s, "Legs", &o, {0, 0.45f, 0}, {0.5f, 0.9f, 0.3f}, uniform);
    box(s, "Chest", &o, {0, 1.2f, 0}, {0.6f, 0.7f, 0.35f}, uniform);
    box(s, "Head", &o, {0, 1.75f, 0}, {0.32f, 0.36f, 0.32f}, kSkin);
    box(s, "Rifle", &o, {0.25f, 1.2f, 0.4f}, {0.08f, 0.1f, 0.8f}, {0.12f, 0.12f, 0.12f, 1});
    return o;
}

void world(Scene& s) {
    box(s, "Ground", nullptr, {0, -0.5f, 0}, {140, 1, 140}, kSand);
    // Each hut's y is half its height, as the size below doubles it: 2.5 gives a hut 5 high with
    // its base at 0.
    const Vec3 huts[] = {{-14, 2, 10}, {14, 2.5f, 16}, {-10, 1.5f, 32}, {18, 2, -8}, {-22, 3, -14}};
    for (size_t i = 0; i < std::size(huts); ++i)
        box(s, "Hut " + std::to_string(i), nullptr, huts[i], {8, huts[i].y * 2, 7}, kWall);
    // The row runs from x -6 to 6. Steps of 2.4 with bags 2.2 wide leave gaps of 0.2, and z 26
    // puts it 4 behind the enemy.
    for (int i = 0; i < 6; ++i)
        box(s, "Sandbags " + std::to_string(i), nullptr, {-6.f + 2.4f * static_cast<float>(i), 0.4f, 26},
            {2.2f, 0.8f, 0.9f}, {0.55f, 0.5f, 0.35f, 1});
    SceneObject& sun = s.createObject("Sun");
    sun.transform().setPosition({0, 60, 0});
    // A directional light shines along its rotation, so this line sets the shadows' direction and
    // the position above doesn't.
    sun.transform().setRotation(Quat::euler({50, 30, 0}));
    Light& light = sun.addComponent<Light>();
    light.type = Light::Type::Directional;
    light.color = {1, 0.93f, 0.8f, 1};
    light.intensity = 1.1f;
    auto sky = std::make_shared<Material>(std::string("SkyTrailer"));
    sky->setColor("_Tint", {0.85f, 0.72f, 0.55f, 1});
    // Sky and ambient light are set on RenderSettings, not on an object of the scene, so removing
    // the scene's objects doesn't undo them.
    RenderSettings::skybox = sky;
    RenderSettings::ambientLight = {0.45f, 0.4f, 0.32f, 1};
}

SceneObject& camera(Scene& s, const std::string& name, SceneObject* parent, Vec3 at, Vec3 lookAt) {
    SceneObject& o = s.createObject(name, parent);
    o.tag = tags::kMainCamera;
    o.transform().setPosition(at);
    // Aiming comes after placing, since the direction is worked out from where the camera stands.
    o.transform().lookAt(lookAt);
    o.addComponent<Camera>();
    return o;
}

// The opening shot: the outpost turning slowly below, with the title.
SceneObject& opening(Scene& s) {
    SceneObject& rig = s.createObject("OpeningShot");
    // The rig turns about the origin and carries the camera round with it, 34 out and 20 up, which
    // makes the outpost seem to turn.
    Rotator& turn = rig.addComponent<Rotator>();
    turn.target = &rig.transform();
    turn.speed = 4;
    camera(s, "OpeningCamera", &rig, {0, 20, -34}, {0, 0, 10});
    // The titles are children of the rig, so switching off the opening shot takes them away too.
    SceneObject& titles = s.createObject("Titles", &rig);
    titles.addComponent<Canvas>();
    titles.addComponent<RectTransform>().sizeDelta = {1280, 720};
    label(s, "Title", titles, "FIELD OPS", {0, 220, 0}, 64, {800, 100});
    label(s, "Line", titles, "Behind the lines, a soldier never walks alone.", {0, -260, 0}, 28, {1000, 50});
    return rig;
}

SceneObject& loadingOverlay(Scene& s) {
    SceneObject& canvas = s.createObject("Loading");
    canvas.addComponent<Canvas>();
    canvas.addComponent<RectTransform>().sizeDelta = {1280, 720};
    stretched(s, "Shade", &canvas).addComponent<Image>("loading").color = {0, 0, 0, 0.85f};
    label(s, "Text", canvas, "Loading...", {0, 0, 0}, 40, {600, 60});
    // The overlay starts hidden; buildTrailerScene passes it to TrailerScene as Loading.
    canvas.setActive(false);
    return canvas;
}

}  // namespace

void buildTrailerScene(Scene& s) {
    world(s);
    SceneObject& open = opening(s);
    SceneObject& close = camera(s, "StoryCamera", nullptr, {7, 3.2f, -7}, {0, 1, 12});

    SceneObject& hero = soldier(s, "Soldier", {0, 0, 0}, 0, kFriend);
    // The heel point is a child of the soldier, so it keeps its place at his right side if he
    // moves or turns.
    SceneObject& heel = s.createObject("TPSObject", &hero);
    heel.transform().setLocalPosition({0.9f, 0, 0.3f});
    DogRig dog = buildDog(s, {1.6f, 0, 1.5f}, heel, heel);
    dog.attacker->setEnabled(true);
    dog.bite->setActive(false);  // the trailer's bite is only shown

    SceneObject& foe = soldier(s, "EnemySoldier", kFoeAt, 180, kFoe);
    SceneObject& fallen = soldier(s, "FallenSoldier", kFoeAt, 180, kFoe, true);
    fallen.setActive(false);
    // The enemy soldiers are shapes without a tag. This separate point, which has no shape,
    // carries the enemy tag instead.
    SceneObject& prey = s.createObject("DogTargetPoint");
    prey.tag = tags::kEnemy;
    prey.transform().setPosition(kFoeAt);
    SceneObject& gunfire = s.createObject("AttackAudio");
    AudioSource& shots = gunfire.addComponent<AudioSource>();
    shots.clip = {"enemy rifle fire", 2};
    shots.loop = true;
    // The looping shots are handed over as a whole object, switched off until the scene wants
    // them.
    gunfire.setActive(false);

    // The director stands at the enemy: its volume hears the dog arrive.
    SceneObject& director = s.createObject("TrailerScene");
    director.transform().setPosition(kFoeAt);
    // Raised by 1.5, the volume spans heights 0 to 3. It begins at z 18.5, well ahead of the dog's
    // start at z 1.5, so the dog has to run to enter it.
    director.addComponent<BoxCollider>(Vec3{7, 3, 7}, Vec3{0, 1.5f, 0}, true);
    TrailerScene& t = director.addComponent<TrailerScene>();
    t.MainCamera = &open;
    t.Camera = &close;
    t.Dog = dog.dog;
    t.soliderAlive = &foe;
    t.soliderDead = &fallen;
    t.player = &hero;
    t.soliderDogObj = &prey;
    t.AttackAudio = &gunfire;
    t.Loading = &loadingOverlay(s);
}

}  // namespace fo::content
