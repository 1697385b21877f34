/*
 * Builds a course seen from the side: the walker goes along a lane, climbs a tower, jumps off and
 * passes mines to reach a vehicle. Two components on one manager object run it, LevelModeCourse
 * for the course and UIManager for the panels, and the builders fill their fields and bind buttons
 * to them by method name. The order matters: the managers come first, and the heads-up display is
 * built before the walker, who takes his health text and pain flash from it.
 */
#include <string>

#include "content/FrontEnd.h"
#include "content/Widgets.h"
#include "mission/LevelModeCourse.h"
#include "mission/UIManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Shape.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/render/Render.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/walker/BodyTurner.h"
#include "platform/walker/LadderVolume.h"
#include "platform/walker/Landmine.h"
#include "platform/walker/RecoilCamera.h"
#include "platform/walker/WeaponRack.h"
#include "player/PlyrFollowCam.h"
#include "player/playercontroller.h"
#include "state/Tags.h"

namespace fo::content {
namespace {

// The walker gets this layer, and his mask below leaves it out; change the number here and both
// follow.
constexpr int kWalkerLayer = 9;
// The tower's numbers are shared by the tower, its ladder and the rungs, so they move together.
// kTowerFront is the z of the face toward the camera; the tower reaches 4 units back from there.
constexpr float kTowerX = 15, kTowerHeight = 10, kTowerFront = 1;
constexpr int kMines = 12;

// Makes a root object centred at a world position, with collider and shape of one size so that
// what is seen is what blocks.
SceneObject& solid(Scene& s, const std::string& name, Vec3 at, Vec3 size, Color color) {
    SceneObject& o = s.createObject(name);
    o.transform().setPosition(at);
    o.addComponent<BoxCollider>(size);
    o.addComponent<Shape>(Shape::Kind::Box, size, color);
    return o;
}

// Flat ground along the course, a tower climbed by its ladder and left by a jump, mines ahead.
void buildCourse(Scene& s, LevelModeCourse& course) {
    // Centred on x 40 and 110 long, the ground runs from -15 to 95, with its top at y 0 and its
    // lane from z -5 to 5. The four walls stand just outside those edges and close it in.
    solid(s, "Ground", {40, -0.5f, 0}, {110, 1, 10}, {0.36f, 0.4f, 0.28f, 1});
    solid(s, "WallBack", {40, 2, 5.5f}, {110, 4, 1}, {0.45f, 0.42f, 0.36f, 1});
    // Only 1 high, where the back wall is 4, because the camera looks in from this side and must
    // see over it.
    solid(s, "WallFront", {40, 0.5f, -5.5f}, {110, 1, 1}, {0.45f, 0.42f, 0.36f, 1});
    solid(s, "WallStart", {-15.5f, 2, 0}, {1, 4, 10}, {0.45f, 0.42f, 0.36f, 1});
    solid(s, "WallEnd", {95.5f, 2, 0}, {1, 4, 10}, {0.45f, 0.42f, 0.36f, 1});
    // The tower stands behind the walking lane, its ladder on the lane: walk to it and climb.
    solid(s, "Tower", {kTowerX, kTowerHeight / 2, kTowerFront + 2}, {4, kTowerHeight, 4},
          {0.5f, 0.45f, 0.38f, 1});
    SceneObject& ladder = s.createObject("Ladder");
    // The trigger is 1.2 taller than the tower and centred 0.6 higher, so it runs from y 0 to
    // 11.2: a climber is still on the ladder when his feet reach the top at 10. At z 0.45 with a
    // depth of 1.4 it covers -0.25 to 1.15, which takes in the middle of the lane at z 0.
    ladder.transform().setPosition({kTowerX, kTowerHeight / 2 + 0.6f, kTowerFront - 0.55f});
    ladder.transform().setEulerAngles({0, 180, 0});  // its face looks out toward the camera
    BoxCollider& volume = ladder.addComponent<BoxCollider>(Vec3{1.4f, kTowerHeight + 1.2f, 1.4f});
    volume.isTrigger = true;
    ladder.addComponent<LadderVolume>().standOff = 0;
    for (int rung = 0; rung < 20; ++rung) {
        SceneObject& r = s.createObject("Rung" + std::to_string(rung), &ladder);
        // The ladder is turned by 180 degrees, so the local z of -0.5 points toward the tower:
        // 0.45 + 0.5 = 0.95, just before its face at 1. In world height the rungs go from 0.6 to
        // 10.1 in steps of 0.5.
        r.transform().setLocalPosition({0, -kTowerHeight / 2 + 0.5f * static_cast<float>(rung), -0.5f});
        r.addComponent<Shape>(Shape::Kind::Box, Vec3{1, 0.08f, 0.08f}, Color{0.25f, 0.2f, 0.15f, 1});
    }

    for (int i = 0; i < kMines; ++i) {
        SceneObject& mine = s.createObject("Mine" + std::to_string(i));
        // The remainder gives -1, 0 or 1, so the mines repeat across three rows at z -2.5, 0 and
        // 2.5. Mine 0 lies at x 26, z -2.5, mine 1 at 30.5 and 0, mine 2 at 35 and 2.5, and the
        // last at x 75.5. Consecutive mines are never in the same row, and the first lies 9 units
        // past the tower's edge.
        const float z = (i % 3 - 1) * 2.5f;
        mine.transform().setPosition({26.f + 4.5f * static_cast<float>(i), 0.1f, z});
        BoxCollider& trigger = mine.addComponent<BoxCollider>(Vec3{1.2f, 0.4f, 1.2f});
        // A trigger lets the walker step onto the mine; a solid box would only stop him.
        trigger.isTrigger = true;
        mine.addComponent<Shape>(Shape::Kind::Box, Vec3{0.9f, 0.12f, 0.9f}, Color{0.15f, 0.12f, 0.1f, 1});
        mine.addComponent<Landmine>().damage = 600;
        course.mines.emplace_back(&mine);
    }

    SceneObject& vehicle = s.createObject("Vehicle");
    // Beyond the last mine at 75.5 and short of the end wall. It has no collider, so he can walk
    // right up to its position.
    vehicle.transform().setPosition({85, 0.8f, 0});
    vehicle.addComponent<Shape>(Shape::Kind::Box, Vec3{1.8f, 1.2f, 3.6f}, Color{0.4f, 0.45f, 0.3f, 1});
    course.vehicle = &vehicle;
}

// Carries two pieces of the display from buildHud, which fills them, to buildWalker, which passes
// them to the player controller. Until buildHud has run both are null.
struct Hud {
    Text* health = nullptr;
    Image* pain = nullptr;
};

// The soldier, his corpse in waiting, and the side camera that keeps level with him.
playercontroller& buildWalker(Scene& s, LevelModeCourse& course, const Hud& hud) {
    SceneObject& rig = s.createObject("CameraRig");
    // The rig stands 17 in front of the lane, and the camera sits 1.75 above it, so it starts at
    // height 5.75 and looks down by 10 degrees.
    rig.transform().setPosition({0, 4, -17});
    SceneObject& camera = s.createObject("FollowCamera", &rig);
    camera.tag = tags::kMainCamera;
    camera.transform().setLocalPosition({0, 1.75f, 0});
    camera.transform().setLocalEulerAngles({10, 0, 0});
    camera.addComponent<Camera>();
    camera.addComponent<RecoilCamera>();
    SceneObject& sun = s.createObject("Sun");
    sun.transform().setEulerAngles({50, -30, 0});
    sun.addComponent<Light>().type = Light::Type::Directional;

    SceneObject& walker = s.createObject("Walker");
    walker.tag = tags::kPlayer;
    walker.layer = kWalkerLayer;
    // The capsule is 2 high and centred 1 above the object's origin, so the walker's position is
    // that of his feet. The visible body uses the same centre and height and must be changed with
    // it.
    walker.addComponent<CharacterController>(2.f, 0.5f, Vec3{0, 1, 0});
    SceneObject& body = s.createObject("Body", &walker);
    body.transform().setLocalPosition({0, 1, 0});
    body.addComponent<Shape>(Shape::Kind::Capsule, Vec3{0.8f, 2, 0.8f}, Color{0.35f, 0.45f, 0.3f, 1});
    course.body = &body;
    SceneObject& head = s.createObject("Head", &walker);
    head.transform().setLocalPosition({0, 1.85f, 0});
    SceneObject& weaponRoot = s.createObject("WeaponRoot", &walker);
    weaponRoot.transform().setLocalPosition({0.35f, 1.2f, 0.3f});
    // Head and weapon root are both handed to the player controller below, so each gets the same
    // three parameters under the same names.
    for (SceneObject* o : {&head, &weaponRoot}) {
        Animator& a = o->addComponent<Animator>();
        a.addParameter("jump", AnimatorParameterType::Bool);
        a.addParameter("grounded", AnimatorParameterType::Bool);
        a.addParameter("speed", AnimatorParameterType::Float);
    }
    SceneObject& rifle = s.createObject("Rifle", &weaponRoot);
    rifle.addComponent<Shape>(Shape::Kind::Box, Vec3{0.1f, 0.15f, 0.9f}, Color{0.12f, 0.12f, 0.12f, 1});
    walker.addComponent<BodyTurner>();
    walker.addComponent<WeaponRack>().weapons.emplace_back(&rifle);
    // Two sources on one object, handed over separately below, so that a single sound need not cut
    // off a running loop. Neither starts by itself.
    AudioSource& loop = walker.addComponent<AudioSource>();
    loop.playOnAwake = false;
    AudioSource& shots = walker.addComponent<AudioSource>();
    shots.playOnAwake = false;

    // A root object, not a child of the walker, so it can be shown while he is switched off. The
    // turn of 90 degrees about z lays the capsule on its side.
    SceneObject& corpse = s.createObject("DeadSoldier");
    corpse.transform().setEulerAngles({0, 0, 90});
    corpse.addComponent<Shape>(Shape::Kind::Capsule, Vec3{0.8f, 2, 0.8f}, Color{0.3f, 0.3f, 0.28f, 1});
    corpse.setActive(false);

    playercontroller& pc = walker.addComponent<playercontroller>();
    // Both camera fields take the same object, which carries the Camera and the RecoilCamera.
    pc.mycamera = &camera;
    pc.recoilCamera = &camera;
    pc.healthtext = hud.health;
    pc.painflashtexture = hud.pain;
    pc.myAudioSource = &loop;
    pc.myAudioSource2 = &shots;
    pc.walkloop = {"walk_loop", 1};
    pc.runloop = {"run_loop", 1};
    pc.crouchloop = {"crouch_loop", 1};
    pc.climbloop = {"climb_loop", 1};
    pc.jumpclip = {"jump", 0.4f};
    pc.landclip = {"land", 0.4f};
    pc.hurtsounds = {{"hurt_1", 0.5f}, {"hurt_2", 0.5f}, {"hurt_3", 0.5f}};
    pc.falldamage = 100;
    pc.falltreshold = 0.5f;  // a walk off the tower hurts
    pc.Deadplayer = &corpse;
    pc.weaponroot = &weaponRoot;
    pc.head = &head;
    // All bits are set except 9 and 2. Leaving out the walker's own layer keeps tests made with
    // this mask from hitting his own collider.
    pc.mask = ~((1 << kWalkerLayer) | (1 << 2));
    // The rig follows him along and up the tower and back down; the walker keeps the camera's own
    // height in the rig (high, or low when he crouches).
    PlyrFollowCam& follow = rig.addComponent<PlyrFollowCam>();
    follow.target = &walker;
    follow.followHeight = true;
    course.walker = &pc;
    return pc;
}

// Puts the text in a holder of the same size and returns the text. Callers who want to show or
// hide the whole entry reach the holder through parentObject.
Text& hudLabel(Scene& s, SceneObject& hud, const char* name, const char* text, Vec3 at, float width = 300) {
    SceneObject& holder = widget(s, name, &hud, at, {width, 40});
    return label(s, "Text", holder, text, {0, 0, 0}, 22, {width, 40});
}

void buildHud(Scene& s, SceneObject& canvas, UIManager& ui, LevelModeCourse& course, Hud& hud) {
    // Covers the whole canvas but starts with alpha 0, so it is invisible until something raises
    // it.
    Image& pain = image(s, "PainFlash", canvas, "pain_flash", {0, 0, 0}, {1280, 720}, {0.7f, 0, 0, 0});
    pain.pointerTarget = false;  // clicks reach the controls beneath the overlay
    hud.pain = &pain;
    Text& health = hudLabel(s, canvas, "Healthbar", "100", {-520, 320, 0});
    hud.health = &health;
    ui.Healthbar = health.object().parentObject();
    Text& level = hudLabel(s, canvas, "TimeBar", "Level 1", {0, 320, 0}, 700);
    course.levelLabel = &level;
    ui.TimeBar = level.object().parentObject();
    // UIManager's fields are used here for other content than their names say: ZoombieCountingBar
    // holds the warning about mines, and Map the line naming the goal.
    ui.ZoombieCountingBar =
        hudLabel(s, canvas, "MinesBar", "Watch for mines", {-520, 280, 0}).object().parentObject();
    ui.Map = hudLabel(s, canvas, "Map", "Reach your vehicle", {520, 280, 0}).object().parentObject();
    ui.controls =
        hudLabel(s, canvas, "Controls",
                 "A/D walk   W/S step in/out   W climb   Space jump   C crouch   Shift run   Esc pause",
                 {0, -330, 0}, 900)
            .object()
            .parentObject();
    Button& pause = button(s, "PauseButton", canvas, "Pause", {560, 320, 0}, {120, 50});
    // Pausing and resuming go to the course, while the other buttons of the pause panel go to
    // UIManager.
    pause.bind(course, "PauseCourse");
    ui.PauseButton = &pause.object();
}

// Starts hidden and is returned so that the caller can add its own buttons; the message sits at y
// 120 to leave room for them below.
SceneObject& resultPanel(Scene& s, SceneObject& canvas, const char* name, const char* message) {
    SceneObject& p = screenPanel(s, name, &canvas, {0.05f, 0.06f, 0.05f, 0.9f});
    p.setActive(false);
    label(s, "Message", p, message, {0, 120, 0}, 36, {800, 60});
    return p;
}

// A banner that springs down into its place above the result panel's controls.
SceneObject& banner(Scene& s, SceneObject& canvas, const char* name, const char* text, Color color) {
    // Two nested objects: the outer one marks the final place, and the inner one waits 600 above
    // it, at 830 from the canvas centre and so well beyond the upper edge at 360. Its resting
    // position is then simply zero within its parent, wherever the place is put.
    SceneObject& place = widget(s, std::string(name) + "Place", &canvas, {0, 230, 0}, {700, 120});
    SceneObject& b = widget(s, name, &place, {0, 600, 0}, {700, 120});
    b.addComponent<Image>("banner").color = color;
    label(s, "Text", b, text, {0, 0, 0}, 48, {700, 120});
    return b;
}

// Pause, success and failure panels, the tutorial, the fade and the two banners.
void buildPanels(Scene& s, SceneObject& canvas, UIManager& ui, LevelModeCourse& course) {
    SceneObject& pause = resultPanel(s, canvas, "PauseMenu", "Paused");
    button(s, "Resume", pause, "Resume", {0, 20, 0}).bind(course, "ResumeCourse");
    button(s, "Restart", pause, "Restart", {0, -60, 0}).bind(ui, "RestartFun");
    button(s, "Menu", pause, "Menu", {0, -140, 0}).bind(ui, "MenuFun");
    button(s, "Quit", pause, "Title Screen", {0, -220, 0}).bind(ui, "Yes");
    ui.pauseMenu = &pause;

    SceneObject& done = resultPanel(s, canvas, "GameComplete", "You reached your vehicle!");
    button(s, "Next", done, "Next", {-140, -40, 0}).bind(ui, "NextFunction");
    button(s, "Menu", done, "Menu", {140, -40, 0}).bind(ui, "MenuFun");
    ui.gameComplete = &done;

    SceneObject& failed = resultPanel(s, canvas, "GameFailed", "You did not make it.");
    button(s, "Restart", failed, "Restart", {-260, -40, 0}).bind(ui, "RestartFun");
    button(s, "Menu", failed, "Menu", {0, -40, 0}).bind(ui, "MenuFun");
    button(s, "Back", failed, "Title Screen", {260, -40, 0}).bind(ui, "BackButton");
    ui.gameFailed = &failed;

    SceneObject& tutorial = widget(s, "Tutorial", &canvas, {0, 160, 0}, {760, 150});
    tutorial.addComponent<Image>("panel").color = {0, 0, 0, 0.6f};
    button(s, "Skip", tutorial, "Got it", {0, -45, 0}, {160, 50}).bind(ui, "SkipTutorial");
    ui.Tutorial = &tutorial;
    // The text belongs to the canvas, not to the tutorial panel, so hiding the panel does not hide
    // it; UIManager holds both. It lies within the panel, from y 160 to 220, above the button,
    // which ends at 140. Moving the panel means moving the text too.
    ui.TutorialText = &label(
        s, "TutorialText", canvas,
        "Walk to the tower's ladder and climb it with W, leap off and walk to your vehicle. Step round the "
        "mines with W and S.",
        {0, 190, 0}, 22, {740, 60});

    // Starts both transparent and switched off, so a fade has to switch it on as well as raise its
    // alpha.
    SceneObject& fade = image(s, "FadeImage", canvas, "fade", {0, 0, 0}, {1280, 720}, {0, 0, 0, 0}).object();
    fade.setActive(false);
    ui.FadeImage = &fade;
    ui.VictorySign = &banner(s, canvas, "VictorySign", "MISSION COMPLETE", {0.2f, 0.5f, 0.2f, 0.9f});
    ui.DefeatSign = &banner(s, canvas, "DefeatSign", "MISSION FAILED", {0.6f, 0.15f, 0.1f, 0.9f});
    ui.loading = &loadingOverlay(s, canvas);
    // Sits on the manager object, not on a panel, so the victory and defeat sounds do not depend
    // on which panel is shown.
    AudioSource& jingles = ui.object().addComponent<AudioSource>();
    jingles.playOnAwake = false;
    ui.Source = &jingles;
    ui.Victory = {"victory", 3};
    ui.Defeat = {"defeat", 3};
}

}  // namespace

void buildLevelModeScene(Scene& s) {
    // Both managers share this object and exist before anything else, because every builder below
    // stores something in them or binds buttons to them.
    SceneObject& manager = s.createObject("CourseManager");
    LevelModeCourse& course = manager.addComponent<LevelModeCourse>();
    UIManager& ui = manager.addComponent<UIManager>();
    buildCourse(s, course);
    SceneObject& canvas = screenCanvas(s, "CourseCanvas");
    Hud hud;
    buildHud(s, canvas, ui, course, hud);
    // Copies the pointers out of hud, so it has to follow buildHud; called earlier, the controller
    // would get null for its health text and pain flash.
    buildWalker(s, course, hud);
    buildPanels(s, canvas, ui, course);
}

}  // namespace fo::content
