#include "content/GameplayScene.h"

#include <memory>
#include <string>
#include <vector>

#include "content/Enemies.h"
#include "content/Widgets.h"
#include "effects/DestroyItt.h"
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

namespace fo::content {
namespace {

constexpr int kMaps = 3;
// Enough taunts for the largest kill count of a level (level 23 of a map: 27 enemies) and more.
constexpr int kTaunts = 28;
// Where panel elements wait before they are moved into place.
constexpr Vec3 kOffScreen{0, -900, 0};

constexpr Color kPanelColor{0.08f, 0.1f, 0.08f, 0.92f};
constexpr Color kControlColor{1, 1, 1, 0.35f};

// The look of a map: its ground, its buildings and cover, its sky and sun.
struct MapLook {
    const char* name;
    Color ground, wall, building, roof, cover, sky;
    Color sun;
    float sunIntensity;
};

const MapLook kLooks[kMaps] = {
    {"Desert",
     {0.82f, 0.72f, 0.48f, 1},
     {0.7f, 0.58f, 0.4f, 1},
     {0.78f, 0.64f, 0.44f, 1},
     {0.6f, 0.48f, 0.32f, 1},
     {0.55f, 0.5f, 0.35f, 1},
     {0.9f, 0.8f, 0.6f, 1},
     {1, 0.95f, 0.8f, 1},
     1.3f},
    {"Harbour",
     {0.45f, 0.47f, 0.5f, 1},
     {0.35f, 0.36f, 0.4f, 1},
     {0.55f, 0.55f, 0.58f, 1},
     {0.3f, 0.3f, 0.33f, 1},
     {0.7f, 0.25f, 0.15f, 1},
     {0.6f, 0.7f, 0.8f, 1},
     {0.9f, 0.92f, 1, 1},
     1.0f},
    {"Mountain",
     {0.42f, 0.44f, 0.38f, 1},
     {0.5f, 0.5f, 0.48f, 1},
     {0.45f, 0.42f, 0.36f, 1},
     {0.92f, 0.93f, 0.95f, 1},
     {0.38f, 0.36f, 0.33f, 1},
     {0.75f, 0.82f, 0.9f, 1},
     {1, 1, 1, 1},
     1.1f},
};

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
const Vec3 kPlayerStarts[] = {{-6, 0, -42}, {0, 0, -44}, {6, 0, -42}, {12, 0, -40}};
const Vec3 kEnemyPosts[] = {{-40, 0, 40}, {-20, 0, 42}, {0, 0, 44},    {20, 0, 42},
                            {40, 0, 40},  {-42, 0, 15}, {42, 0, 10},   {-40, 0, -5},
                            {40, 0, -5},  {-10, 0, 32}, {12, 0, 26},   {-25, 0, 18},
                            {32, 0, 18},  {0, 0, 8},    {-12, 0, -18}, {18, 0, -22}};
constexpr float kSpawnDistance = 25;

std::vector<AudioClip> clips(const std::string& stem, int n, float length = 1.2f) {
    std::vector<AudioClip> out;
    for (int i = 0; i < n; ++i) out.emplace_back(stem + " " + std::to_string(i + 1), length);
    return out;
}

SceneObject& block(Scene& s, const std::string& name, SceneObject* parent, Vec3 at, Vec3 size, Color color,
                   bool trigger = false) {
    SceneObject& o = s.createObject(name, parent);
    o.transform().setLocalPosition(at);
    o.addComponent<BoxCollider>(size, Vec3{}, trigger);
    o.addComponent<Shape>(Shape::Kind::Box, size, color);
    return o;
}

// ---- widgets ---------------------------------------------------------------------------------

SceneObject& panel(Scene& s, std::string name, SceneObject& parent) {
    SceneObject& o = stretched(s, std::move(name), &parent);
    o.addComponent<Image>("panel_background").color = kPanelColor;
    o.setActive(false);
    return o;
}

// A row of a result panel: its element waits off-screen and is moved to the row's place.
SceneObject& row(Scene& s, const std::string& name, SceneObject& panel, Vec3 at) {
    return widget(s, name + "Row", &panel, at, {400, 60});
}
Text& rowLabel(Scene& s, const std::string& name, SceneObject& panel, Vec3 at, std::string text,
               int size = 26) {
    return label(s, name, row(s, name, panel, at), std::move(text), kOffScreen, size, {320, 44});
}
SceneObject& rowButton(Scene& s, const std::string& name, SceneObject& panel, Vec3 at, std::string caption,
                       Component& target, const char* op) {
    Button& b = button(s, name, row(s, name, panel, at), std::move(caption), kOffScreen);
    b.bind(target, op);
    return b.object();
}

SceneObject& readout(Scene& s, const std::string& name, SceneObject& hud, Vec3 at,
                     Color color = {1, 1, 1, 1}) {
    Text& t = label(s, name, hud, "0", at, 26, {120, 36});
    t.color = color;
    t.object().addComponent<VitalReadout>().label = &t;
    return t.object();
}

TweenAnimation& tween(SceneObject& o, std::string id, TweenAnimation::Type type, float time) {
    TweenAnimation& t = o.addComponent<TweenAnimation>();
    t.id = std::move(id);
    t.type = type;
    t.time = time;
    t.ignoreTimeScale = true;
    t.playOnEnable = false;
    return t;
}

// ---- the world -------------------------------------------------------------------------------

WaypointPath& path(Scene& s, const std::string& name, SceneObject& parent, const Vec3* points, size_t n) {
    SceneObject& o = s.createObject(name, &parent);
    for (size_t i = 0; i < n; ++i)
        s.createObject(name + " " + std::to_string(i), &o).transform().setLocalPosition(points[i]);
    WaypointPath& p = o.addComponent<WaypointPath>();
    p.collectChildren();
    return p;
}

// One map's buildings and cover, with its start points and enemy posts, switched off until a mode
// asks for it.
SceneObject& layout(Scene& s, SceneObject& env, int map) {
    const MapLook& look = kLooks[map];
    SceneObject& root = s.createObject(std::string(look.name) + "Map", &env);
    for (const Box& b : kBuildings[map]) {
        SceneObject& house = block(s, b.name, &root, b.at, b.size, look.building);
        SceneObject& roof = s.createObject("Roof", &house);
        roof.transform().setLocalPosition({0, b.size.y / 2 + 0.15f, 0});
        roof.addComponent<Shape>(Shape::Kind::Box, Vec3{b.size.x + 0.6f, 0.3f, b.size.z + 0.6f}, look.roof);
    }
    for (const Box& b : kCover[map]) block(s, b.name, &root, b.at, b.size, look.cover);
    if (map == 1) {
        SceneObject& water = s.createObject("Water", &root);
        water.transform().setLocalPosition({0, -0.05f, 70});
        water.addComponent<Shape>(Shape::Kind::Plane, Vec3{140, 1, 40}, Color{0.15f, 0.3f, 0.45f, 1});
    }
    if (map == 2)
        for (int i = 0; i < 3; ++i) {
            SceneObject& peak = s.createObject("Peak " + std::to_string(i), &root);
            peak.transform().setLocalPosition({-50.f + 50.f * static_cast<float>(i), 15, 80});
            peak.addComponent<Shape>(Shape::Kind::Sphere, Vec3{40, 30, 20}, look.roof);
        }
    path(s, "PlayerPath", root, kPlayerStarts, std::size(kPlayerStarts));
    path(s, "EnemyPath", root, kEnemyPosts, std::size(kEnemyPosts));
    root.setActive(false);
    return root;
}

void ground(Scene& s, SceneObject& env, const MapLook& look) {
    block(s, "Ground", &env, {0, -0.5f, 0}, {110, 1, 110}, look.ground);
    const float h = 4;
    block(s, "NorthWall", &env, {0, h / 2, 54}, {110, h, 1}, look.wall);
    block(s, "SouthWall", &env, {0, h / 2, -54}, {110, h, 1}, look.wall);
    block(s, "EastWall", &env, {54, h / 2, 0}, {1, h, 110}, look.wall);
    block(s, "WestWall", &env, {-54, h / 2, 0}, {1, h, 110}, look.wall);
    SceneObject& sun = s.createObject("Sun", &env);
    sun.transform().setLocalPosition({0, 60, 0});
    Light& light = sun.addComponent<Light>();
    light.type = Light::Type::Directional;
    light.color = look.sun;
    light.intensity = look.sunIntensity;
    auto sky = std::make_shared<Material>(std::string("Sky") + look.name);
    sky->setColor("_Tint", look.sky);
    sky->setFloat("_Rotation", 0);
    RenderSettings::skybox = sky;
    RenderSettings::ambientLight = {look.sky.r * 0.5f, look.sky.g * 0.5f, look.sky.b * 0.5f, 1};
}

// ---- the heads-up display and the player ---------------------------------------------------

struct Hud {
    SceneObject* canvas = nullptr;
    SceneObject* gameplay = nullptr;
    SceneObject* gamecontrol = nullptr;
    SceneObject* pausedbt = nullptr;
    SceneObject* input = nullptr;
    SceneObject* healthBtn = nullptr;
    SceneObject* weaponsBtn = nullptr;
    SceneObject* joystick = nullptr;
    SceneObject* runBtn = nullptr;
    SceneObject* grenadeImage = nullptr;
    Text* counter = nullptr;
    Text* clock = nullptr;
    Text* statement = nullptr;
    Image* taunt = nullptr;
    Image* reloadBack = nullptr;
    Image* reloadFore = nullptr;
};

Hud buildHud(Scene& s, FPSPlayer& p) {
    Hud h;
    SceneObject& canvas = s.createObject("UiCanvas");
    canvas.addComponent<Canvas>();
    canvas.addComponent<RectTransform>().sizeDelta = {1280, 720};
    h.canvas = &canvas;

    SceneObject& gameplay = stretched(s, "gameplay", &canvas);
    h.gameplay = &gameplay;
    // Each readout over its dark shadow, a little down and to the right.
    const Color shadow{0, 0, 0, 0.6f};
    p.healthUiObjShadow = &readout(s, "HealthShadow", gameplay, {-558, 318, 0}, shadow);
    p.healthUiObj = &readout(s, "Health", gameplay, {-560, 320, 0});
    p.hungerUiObjShadow = &readout(s, "HungerShadow", gameplay, {-558, 283, 0}, shadow);
    p.hungerUiObj = &readout(s, "Hunger", gameplay, {-560, 285, 0});
    p.thirstUiObjShadow = &readout(s, "ThirstShadow", gameplay, {-558, 248, 0}, shadow);
    p.thirstUiObj = &readout(s, "Thirst", gameplay, {-560, 250, 0});
    p.HealthIMG =
        &image(s, "HealthBar", gameplay, "health_bar", {-440, 320, 0}, {200, 18}, {0.2f, 0.8f, 0.2f, 1})
             .object();
    image(s, "CounterIcon", gameplay, "skull_icon", {470, 320, 0}, {40, 40});
    h.counter = &label(s, "EnemyCounter", gameplay, "0 / 0", {560, 320, 0}, 30, {140, 44});
    TweenAnimation& grow = tween(h.counter->object(), "scale", TweenAnimation::Type::punchScale, 0.5f);
    grow.amount = {0.4f, 0.4f, 0};
    TweenAnimation& green = tween(h.counter->object(), "togreen", TweenAnimation::Type::color, 0.6f);
    green.color = {0.2f, 1, 0.3f, 1};
    image(s, "ClockIcon", gameplay, "clock_icon", {-60, 320, 0}, {36, 36});
    h.clock = &label(s, "TimeCounter", gameplay, "", {30, 320, 0}, 30, {140, 44});
    TweenAnimation& pulse = h.clock->object().addComponent<TweenAnimation>();
    pulse.id = "pulse";
    pulse.type = TweenAnimation::Type::scale;
    pulse.amount = {1.25f, 1.25f, 1.25f};
    pulse.time = 0.5f;
    pulse.loopType = LoopType::pingPong;
    pulse.ignoreTimeScale = true;
    pulse.setEnabled(false);

    SceneObject& statementPanel = widget(s, "StatementPanel", &gameplay, {0, 220, 0}, {900, 60});
    statementPanel.addComponent<Image>("statement_panel").color = {0, 0, 0, 0.5f};
    h.statement = &label(s, "MissionStatement", statementPanel, " ", {0, 0, 0}, 26, {880, 56});
    h.statement->object().addComponent<Typing>();
    h.taunt = &image(s, "MockingImage", gameplay, "", {0, 120, 0}, {120, 120}, {1, 1, 1, 0});
    h.reloadBack = &image(s, "ReloadBackground", gameplay, "reload_ring_back", {0, -80, 0}, {80, 80});
    h.reloadFore = &image(s, "ReloadForeground", gameplay, "reload_ring", {0, -80, 0}, {80, 80});
    h.reloadBack->object().setActive(false);
    h.reloadFore->object().setActive(false);

    p.crosshairUiObj =
        &image(s, "Crosshair", gameplay, "crosshair", {0, 0, 0}, {48, 48}, {1, 1, 1, 0.8f}).object();
    p.hitmarkerUiObj = &image(s, "Hitmarker", gameplay, "hitmarker", {0, 0, 0}, {48, 48}).object();
    SceneObject& pain = stretched(s, "PainFade", &canvas);
    pain.addComponent<Image>("pain").color = {0.7f, 0, 0, 0.35f};
    pain.addComponent<ScreenFade>();
    p.painFadeObj = &pain;
    SceneObject& revival = widget(s, "RevivalCountdown", &canvas, {0, 0, 0}, {160, 160});
    image(s, "RevivalFill", revival, "revival_ring", {0, 0, 0}, {160, 160});
    revival.setActive(false);
    p.RevivalObj = &revival;

    // Buttons beside the play: first aid, weapons, auto-fire, pause.
    SceneObject& control = stretched(s, "gamecontrol", &canvas);
    h.gamecontrol = &control;
    Button& aid = button(s, "HealthBtn", control, "+", {-560, 180, 0}, {80, 80}, {0.8f, 0.2f, 0.2f, 1});
    aid.bind(p, "AddHealthToPlayer");
    h.healthBtn = &aid.object();
    h.weaponsBtn = &button(s, "WeaponsBtn", control, "Guns", {-460, 180, 0}, {90, 80}).object();
    h.grenadeImage = &image(s, "Grenadeimage", control, "grenade_icon", {560, 60, 0}, {70, 70}).object();
    h.grenadeImage->setActive(false);
    SceneObject& autoSwitch = widget(s, "AutoFire", &control, {-360, 180, 0}, {90, 80});
    AutoShooting& sw = autoSwitch.addComponent<AutoShooting>();
    Button& on = button(s, "AutoOn", autoSwitch, "Auto", {0, 0, 0}, {90, 80}, {0.2f, 0.7f, 0.3f, 1});
    Button& off = button(s, "AutoOff", autoSwitch, "Manual", {0, 0, 0}, {90, 80}, {0.7f, 0.2f, 0.2f, 1});
    on.bind(sw, "AutoShootingOff");
    off.bind(sw, "AutoShootingOn");
    sw.GreenButton = &on.object();
    sw.RedButton = &off.object();
    h.pausedbt = &button(s, "pausedbt", canvas, "||", {600, 250, 0}, {70, 70}).object();

    // The on-screen controls: a direction pad, fire, jump, sprint and reload.
    InputControl& in = *p.getComponent<InputControl>();
    SceneObject& pad = stretched(s, "InputPaneL", &canvas);
    h.input = &pad;
    SceneObject& stick = widget(s, "Joystick", &pad, {-480, -220, 0}, {260, 260});
    stick.addComponent<Image>("joystick_base").color = {1, 1, 1, 0.15f};
    h.joystick = &stick;
    struct Arrow {
        const char* name;
        Vec3 at;
        const char* down;
        const char* up;
    };
    const Arrow arrows[] = {{"Forward", {0, 80, 0}, "ForwardPointerDown", "ForwardPointerUp"},
                            {"Back", {0, -80, 0}, "BackWardPointerDown", "BackWardPointerUp"},
                            {"Left", {-80, 0, 0}, "LeftPointerDown", "LeftPointerUp"},
                            {"Right", {80, 0, 0}, "RightPointerDown", "RightPointerUp"}};
    for (const Arrow& a : arrows) {
        Button& b = button(s, std::string(a.name) + "Arrow", stick, "", a.at, {70, 70}, kControlColor);
        b.bindDown(in, a.down);
        b.bindUp(in, a.up);
    }
    Button& fire = button(s, "FireBtn", pad, "Fire", {520, -200, 0}, {130, 130}, {0.9f, 0.3f, 0.2f, 0.6f});
    fire.bindDown(in, "fireDown");
    fire.bindUp(in, "fireUp");
    Button& jump = button(s, "JumpBtn", pad, "Jump", {380, -270, 0}, {90, 90}, kControlColor);
    jump.bindDown(in, "jumppressdown");
    Button& run = button(s, "RunBtn", pad, "Run", {380, -150, 0}, {90, 90}, kControlColor);
    run.bindDown(in, "sprintDown");
    run.bindUp(in, "sprintUp");
    h.runBtn = &run.object();
    Button& reload = button(s, "ReloadBtn", pad, "R", {560, -40, 0}, {80, 80}, kControlColor);
    reload.bindDown(in, "reLoad");
    return h;
}

PlayerRig buildPlayer(Scene& s) {
    PlayerRig rig = buildPlayerRig(s, kPlayerStarts[0]);
    // The shop's weapons in their slots (shop weapon k in slot k + 2), the ones bought owned.
    const char* const names[kShopWeapons] = {"M1911", "MachineGun", "AK47",    "Sniper", "Shotgun",
                                             "MP5",   "SMG",        "SCRifle", "HMG"};
    for (int k = 0; k < kShopWeapons; ++k) {
        const keys::IntKey* key = shopWeaponKey(k);
        WeaponState& w = rig.addWeapon(names[k], k + 2, k == 0 || (key && key->get() == 1));
        w.damage = k == 3 ? 120.f : 25.f + 5.f * static_cast<float>(k);
        if (k == 3) w.fireRate = 1.2f;
    }
    rig.player->addComponent<AudioSource>().playOnAwake = false;
    rig.player->addComponent<AudioSource>().playOnAwake = false;
    rig.player->addComponent<InputControl>();
    FPSPlayer& p = rig.player->addComponent<FPSPlayer>();
    p.showHelpText = false;
    p.aimingReticle = "reticle";
    p.hitmarkerReticle = "hitmarker";
    p.pickupReticle = "hand";
    p.swapReticle = "swap";
    p.noPickupReticle = "no-pickup";
    p.painLittle = {"pain little", 0.4f};
    p.painBig = {"pain big", 0.6f};
    p.painDrown = {"pain drown", 0.6f};
    p.die = {"die", 1.2f};
    p.dieDrown = {"die drown", 1.2f};
    p.hitMarker = {"hit marker", 0.1f};
    p.enterBulletTimeFx = {"slowmo in", 0.6f};
    p.exitBulletTimeFx = {"slowmo out", 0.6f};
    // The enemies of normal levels aim at what this marker marks, once the mission switches it on.
    rig.camera->addComponent<AiTargetMarker>().setEnabled(false);
    return rig;
}

// ---- panels ----------------------------------------------------------------------------------

struct Panels {
    SceneObject* canvas = nullptr;
    SceneObject *success = nullptr, *failure = nullptr, *timeUp = nullptr, *pause = nullptr,
                *briefing = nullptr, *revive = nullptr;
    SceneObject *victorySign = nullptr, *defeatSign = nullptr;
    Slider* sensitivity = nullptr;
    Text* sensitivityText = nullptr;
    Text* timeUpText = nullptr;
};

// The labels both the failure and the pause panel show: kills, time and earnings, in rows.
struct Figures {
    Text *killsTitle, *kills, *timeTitle, *time, *earningTitle, *earning;
};
Figures figures(Scene& s, SceneObject& panel) {
    Figures f{};
    f.killsTitle = &rowLabel(s, "KillsTitle", panel, {-150, 120, 0}, "Kills");
    f.kills = &rowLabel(s, "Kills", panel, {150, 120, 0}, "0");
    f.timeTitle = &rowLabel(s, "TimeTitle", panel, {-150, 50, 0}, "Time");
    f.time = &rowLabel(s, "Time", panel, {150, 50, 0}, "00:00");
    f.earningTitle = &rowLabel(s, "EarningTitle", panel, {-150, -20, 0}, "Earning");
    f.earning = &rowLabel(s, "Earning", panel, {150, -20, 0}, "0");
    return f;
}

SceneObject& skull(Scene& s, SceneObject& panel, std::string title) {
    SceneObject& r = row(s, "Skull", panel, {0, 230, 0});
    SceneObject& banner = widget(s, "Skull", &r, kOffScreen, {600, 100});
    banner.addComponent<Image>("banner").color = {0.2f, 0.2f, 0.2f, 0.9f};
    label(s, "Title", banner, std::move(title), {0, 0, 0}, 44, {600, 90});
    return banner;
}

Panels buildPanels(Scene& s, GameManager& gm, FPSPlayer& player) {
    Panels p;
    SceneObject& canvas = s.createObject("PanelsCanvas");
    canvas.addComponent<Canvas>().sortingOrder = 10;
    canvas.addComponent<RectTransform>().sizeDelta = {1280, 720};
    p.canvas = &canvas;

    // Banners that spring in as an ending begins.
    auto sign = [&](const char* name, const char* text, Color color) -> SceneObject& {
        SceneObject& o = widget(s, name, &canvas, {0, 900, 0}, {700, 140});
        o.addComponent<Image>("sign").color = color;
        label(s, "Text", o, text, {0, 0, 0}, 60, {700, 130});
        return o;
    };
    p.victorySign = &sign("VictorySign", "VICTORY", {0.2f, 0.55f, 0.2f, 0.9f});
    p.defeatSign = &sign("DefeatSign", "DEFEAT", {0.6f, 0.15f, 0.1f, 0.9f});

    SceneObject& win = panel(s, "Sucesspanel", canvas);
    Complete& complete = win.addComponent<Complete>();
    complete.Skull = &skull(s, win, "MISSION COMPLETE");
    complete.completesound = {"mission complete", 2};
    complete.coinsounds = {"coins", 0.2f};
    complete.Restart = &rowButton(s, "Restart", win, {-260, -200, 0}, "Restart", gm, "OnRestart");
    complete.Next = &rowButton(s, "Next", win, {0, -200, 0}, "Next", gm, "OnNext");
    complete.Home = &rowButton(s, "Home", win, {260, -200, 0}, "Menu", gm, "OnMainMenu");
    button(s, "DoubleCoins", win, "2X Coins", {0, -80, 0}, {260, 64}, {0.3f, 0.5f, 0.9f, 1})
        .bind(gm, "DoubleCoins");
    p.success = &win;

    SceneObject& lose = panel(s, "Failedpanel", canvas);
    LevelFailed& failed = lose.addComponent<LevelFailed>();
    failed.Skull = &skull(s, lose, "MISSION FAILED");
    Figures lf = figures(s, lose);
    failed.killzombiesTitle = lf.killsTitle;
    failed.killzombies = lf.kills;
    failed.TimeTitle = lf.timeTitle;
    failed.TimeText = lf.time;
    failed.EarningTextTitle = lf.earningTitle;
    failed.EarningText = lf.earning;
    failed.Restart = &rowButton(s, "Restart", lose, {-140, -200, 0}, "Restart", gm, "OnRestart");
    failed.Home = &rowButton(s, "Home", lose, {140, -200, 0}, "Menu", gm, "OnMainMenu");
    p.failure = &lose;

    SceneObject& timeUp = panel(s, "Timeuppanel", canvas);
    label(s, "Title", timeUp, "TIME'S UP", {0, 200, 0}, 48, {600, 80});
    button(s, "Restart", timeUp, "Restart", {-140, -200, 0}).bind(gm, "OnRestart");
    button(s, "Home", timeUp, "Menu", {140, -200, 0}).bind(gm, "OnMainMenu");
    p.timeUp = &timeUp;

    SceneObject& hold = panel(s, "Pausedpanel", canvas);
    Pause& pause = hold.addComponent<Pause>();
    pause.Skull = &skull(s, hold, "PAUSED");
    Figures pf = figures(s, hold);
    pause.killzombiesTitle = pf.killsTitle;
    pause.killzombies = pf.kills;
    pause.TimeTitle = pf.timeTitle;
    pause.Timetext = pf.time;
    pause.EarningTextTitle = pf.earningTitle;
    pause.EarningText = pf.earning;
    pause.coinsounds = {"coins", 0.2f};
    hold.addComponent<AudioSource>().playOnAwake = false;
    pause.Restart = &rowButton(s, "Restart", hold, {-260, -200, 0}, "Restart", gm, "OnRestart");
    pause.Resume = &rowButton(s, "Resume", hold, {0, -200, 0}, "Resume", gm, "OnResume");
    pause.Home = &rowButton(s, "Home", hold, {260, -200, 0}, "Menu", gm, "OnMainMenu");
    label(s, "SensitivityTitle", hold, "Sensitivity", {-300, -100, 0}, 22, {200, 40});
    SceneObject& slider = widget(s, "Slidder", &hold, {0, -100, 0}, {360, 36});
    slider.addComponent<Image>("slider").color = {0.3f, 0.3f, 0.3f, 1};
    Slider& sl = slider.addComponent<Slider>();
    sl.minValue = 1;
    sl.maxValue = 10;
    sl.onValueChanged.push_back(UiAction{Ref<Component>(&gm), "SliderValueFunction", {}});
    p.sensitivity = &sl;
    p.sensitivityText = &label(s, "Slidervalue", hold, "", {260, -100, 0}, 22, {120, 40});
    p.pause = &hold;

    SceneObject& brief = panel(s, "Missionpanel", canvas);
    label(s, "Title", brief, "MISSION", {0, 200, 0}, 44, {600, 80});
    label(s, "Description", brief, "Eliminate every hostile before the clock runs out.", {0, 60, 0}, 26,
          {900, 120});
    button(s, "Start", brief, "Start", {0, -200, 0}).bind(gm, "OnMissionStart");
    p.briefing = &brief;

    SceneObject& revive = panel(s, "Revive_Panel", canvas);
    label(s, "Title", revive, "REVIVE?", {0, 200, 0}, 48, {600, 80});
    label(s, "Offer", revive, "Watch a video to get back in the fight with full health and 100 s more.",
          {0, 80, 0}, 24, {900, 80});
    button(s, "ReviveVideo", revive, "Revive", {-160, -120, 0}, {260, 80}, {0.3f, 0.7f, 0.3f, 1})
        .bind(player, "Do_revival");
    button(s, "NoThanks", revive, "No thanks", {160, -120, 0}, {260, 80}).bind(player, "Do_Continue");
    p.revive = &revive;

    SceneObject& banner = widget(s, "TimeUpBanner", &canvas, {0, 100, 0}, {900, 90});
    banner.addComponent<Image>("timeup_banner").color = {0.5f, 0.05f, 0.05f, 0.85f};
    p.timeUpText = &label(s, "TimeUptext", banner, "", {0, 0, 0}, 40, {880, 80});
    p.timeUpText->object().addComponent<Typing>();
    banner.setActive(false);
    return p;
}

// The weapon screen of a mission: a carousel of the shop's weapons; closing it takes the next owned
// weapon into play.
SceneObject& buildWeaponScreen(Scene& s) {
    SceneObject& canvas = s.createObject("GunsCanvas");
    canvas.addComponent<Canvas>().sortingOrder = 5;
    canvas.addComponent<RectTransform>().sizeDelta = {1280, 720};
    stretched(s, "Background", &canvas).addComponent<Image>("panel_background").color = kPanelColor;

    // The carousel's controller stays live while the screen is closed, so a weapon change asked
    // for by the back button is carried out.
    SceneObject& loadout = s.createObject("WeaponLoadout");
    GunSelectionScript1& gs = loadout.addComponent<GunSelectionScript1>();
    SelectedWeapons& selected = loadout.addComponent<SelectedWeapons>();
    AudioSource& click = loadout.addComponent<AudioSource>();
    click.playOnAwake = false;
    click.clip = {"click", 0.15f};
    gs.SoundManager = &click;
    gs.gunselection = &canvas;

    const char* const names[kShopWeapons] = {"M1911", "Machine Gun", "AK-47",    "Sniper", "Shotgun",
                                             "MP5",   "SMG",         "SC Rifle", "HMG"};
    Ref<Image> GunSelectionScript1::*pictures[kShopWeapons] = {
        &GunSelectionScript1::M1991_img,   &GunSelectionScript1::Machinegun_img,
        &GunSelectionScript1::Ak47_img,    &GunSelectionScript1::Sniper_img,
        &GunSelectionScript1::ShotGun_img, &GunSelectionScript1::MP5_img,
        &GunSelectionScript1::SMG_img,     &GunSelectionScript1::SCRifle_img,
        &GunSelectionScript1::HMG_img};
    Ref<Text> GunSelectionScript1::*prices[kShopWeapons - 1] = {
        &GunSelectionScript1::PriceOfMachingun, &GunSelectionScript1::PriceOfAk47,
        &GunSelectionScript1::PriceOfSniper,    &GunSelectionScript1::PriceOfShotGun,
        &GunSelectionScript1::PriceOfMP5,       &GunSelectionScript1::PriceOfSMG,
        &GunSelectionScript1::PriceOfSCRifle,   &GunSelectionScript1::PriceOfHMG};
    SceneObject& models = s.createObject("GunModels", &canvas);
    for (int k = 0; k < kShopWeapons; ++k) {
        SceneObject& gun = s.createObject("Gun" + std::to_string(k), &models);
        gun.transform().setLocalPosition({0, 0, 3});
        gun.addComponent<Shape>(Shape::Kind::Box, Vec3{0.12f, 0.25f, 0.6f + 0.1f * static_cast<float>(k)},
                                Color{0.15f, 0.15f, 0.17f, 1});
        gun.setActive(k == 0);
        gs.Guns.push_back(&gun);
        Image& picture =
            image(s, std::string("Picture") + std::to_string(k), canvas, names[k], {0, 80, 0}, {420, 200});
        picture.object().setActive(k == 0);
        gs.*pictures[k] = &picture;
        if (k > 0) {
            Text& price = label(s, std::string("Price") + std::to_string(k), canvas,
                                std::to_string(gs.priceOf(k)), {0, -60, 0}, 28);
            price.object().setActive(false);
            gs.*prices[k - 1] = &price;
        }
    }
    gs.TotalEarning = &label(s, "Balance", canvas, "0", {520, 300, 0}, 24, {200, 40});
    SceneObject& poor = widget(s, "NoEnoughCoins", &canvas, {0, 200, 0}, {500, 60});
    poor.addComponent<Image>("warning").color = {0.6f, 0.1f, 0.1f, 0.9f};
    label(s, "Text", poor, "Not enough coins!", {0, 0, 0}, 26, {500, 60});
    poor.setActive(false);
    gs.NoEnoughCoins = &poor;
    button(s, "Previous", canvas, "<", {-420, 80, 0}, {80, 80}).bind(gs, "Previous");
    button(s, "Next", canvas, ">", {420, 80, 0}, {80, 80}).bind(gs, "Next");
    Button& buy = button(s, "Buy", canvas, "Buy", {0, -160, 0});
    buy.bind(gs, "Buy_Weapon");
    gs.Buy = &buy;
    Button& select = button(s, "Select", canvas, "Select", {0, -160, 0});
    select.bind(selected, "SelectinWeapons");
    gs.select = &select;
    Button& back = button(s, "Back", canvas, "Back", {-520, 300, 0}, {160, 60});
    back.bind(gs, "Back_Btn_GunSelction");
    back.bind(selected, "OffGunSelection");
    canvas.setActive(false);
    return canvas;
}

// ---- normal levels -------------------------------------------------------------------------

// The spawner with one environment per map, the victory camera and the kill feedback.
SceneObject& buildLevelMode(Scene& s, GameManager& gm, const std::vector<SceneObject*>& maps,
                            const Hud& hud) {
    SceneObject& level = s.createObject("NormalLevel");
    level.setActive(false);

    SceneObject& templates = s.createObject("EnemyTemplates", &level);
    SceneObject& effects = s.createObject("EffectTemplates");
    effects.setActive(false);
    SceneObject& burst = s.createObject("KillBurst", &effects);
    burst.transform().setLocalPosition({0, 2, -38});
    burst.addComponent<Shape>(Shape::Kind::Sphere, Vec3{0.6f, 0.6f, 0.6f}, Color{0.9f, 0.2f, 0.1f, 0.8f});
    burst.addComponent<DestroyItt>().time = 1.5f;

    SceneObject& cam = s.createObject("VictoryCamera", &level);
    cam.transform().setPosition({0, 25, -60});
    cam.transform().setRotation(Quat::euler({20, 0, 0}));
    cam.addComponent<Camera>().setEnabled(false);
    Animator& orbit = cam.addComponent<Animator>();
    orbit.addState("Orbit", 7, true);
    orbit.setEnabled(false);

    SceneObject& spawner = s.createObject("GameControllerMap", &level);
    GameControllerMap& m = spawner.addComponent<GameControllerMap>();
    m.EnemyAnimation = &burst;
    m.AnimCamera = &cam;
    m.EnemyCounter = hud.counter;
    m.Player = gm.Fpsplayer;
    const EnemyKind kinds[kMaps][4] = {
        {EnemyKind::Rifleman, EnemyKind::Rifleman, EnemyKind::Grenadier, EnemyKind::Sniper},
        {EnemyKind::Rifleman, EnemyKind::Grenadier, EnemyKind::Rifleman, EnemyKind::Sniper},
        {EnemyKind::Rifleman, EnemyKind::Sniper, EnemyKind::Sniper, EnemyKind::Grenadier}};
    for (int e = 0; e < kMaps; ++e) {
        Environment env;
        env.Name = kLooks[e].name;
        env.Map = maps[static_cast<size_t>(e)];
        env.Player_Path = maps[static_cast<size_t>(e)]->findChild("PlayerPath")->getComponent<WaypointPath>();
        env.Enemy_path = maps[static_cast<size_t>(e)]->findChild("EnemyPath")->getComponent<WaypointPath>();
        env.spawn_Distance = kSpawnDistance;
        for (int k = 0; k < 4; ++k) {
            SceneObject& t =
                makeEnemy(s, std::string(kLooks[e].name) + "Enemy" + std::to_string(k),
                          {.kind = kinds[e][k], .position = {}, .active = false, .parent = &templates});
            t.getComponent<NpcBrain>()->needsTargetMarker = true;
            env.Enemies.push_back(&t);
        }
        m.All_Environment.push_back(std::move(env));
    }
    return level;
}

// First-aid kits and ammunition lying about, for every mode.
void buildPickups(Scene& s, SceneObject& env) {
    const Vec3 kits[] = {{-10, 0.5f, -30}, {22, 0.5f, 5}, {-30, 0.5f, 30}};
    for (size_t i = 0; i < std::size(kits); ++i) {
        SceneObject& kit = block(s, "FirstAidKit " + std::to_string(i), &env, kits[i], {0.8f, 0.5f, 0.5f},
                                 {1, 1, 1, 1}, true);
        kit.tag = "Usable";
        ItemPickup& pick = kit.addComponent<ItemPickup>();
        pick.pickupType = PickupType::Health;
        pick.pickupIcon = "medkit_icon";
    }
    const Vec3 boxes[] = {{8, 0.4f, -28}, {-22, 0.4f, 10}, {30, 0.4f, 35}};
    for (size_t i = 0; i < std::size(boxes); ++i) {
        SceneObject& ammo = block(s, "AmmoBox " + std::to_string(i), &env, boxes[i], {0.9f, 0.5f, 0.6f},
                                  {0.3f, 0.35f, 0.2f, 1}, true);
        ammo.tag = "Usable";
        ItemPickup& pick = ammo.addComponent<ItemPickup>();
        pick.pickupType = PickupType::Ammo;
        pick.weaponNumber = -1;
        pick.ammoToAdd = 60;
        pick.pickupIcon = "ammo_icon";
    }
}

}  // namespace

void buildGameplayScene(Scene& s, int mapIndex) {
    if (mapIndex < 0 || mapIndex >= kMaps) mapIndex = 0;
    const MapLook& look = kLooks[mapIndex];
    Gameplay g;
    g.scene = &s;
    g.mapIndex = mapIndex;

    // The world: the shared field, each map's buildings (switched on by the mode), ambience.
    SceneObject& env = s.createObject("Environment");
    env.setActive(false);
    g.world = &env;
    ground(s, env, look);
    std::vector<SceneObject*> maps;
    for (int e = 0; e < kMaps; ++e) maps.push_back(&layout(s, env, e));
    g.layout = maps[static_cast<size_t>(mapIndex)];
    std::vector<Ref<SceneObject>> effects;
    for (const char* name : {"Dust", "Haze", "ClearSky"}) {
        SceneObject& fx = s.createObject(name, &env);
        fx.transform().setLocalPosition({0, 10, 0});
        fx.setActive(false);
        effects.push_back(&fx);
    }
    std::vector<Ref<SceneObject>> ambience;
    for (const char* name : {"WindSound", "DistantGunfire"}) {
        SceneObject& o = s.createObject(name, &env);
        AudioSource& a = o.addComponent<AudioSource>();
        a.clip = {std::string(look.name) + " " + name, 30};
        a.loop = true;
        ambience.push_back(&o);
    }
    buildPickups(s, env);

    g.rig = buildPlayer(s);
    FPSPlayer& player = *g.rig.player->getComponent<FPSPlayer>();
    SceneObject& fpsEffects = s.createObject("FpsEffects", g.rig.camera);
    fpsEffects.transform().setLocalPosition({0.2f, -0.2f, 0.8f});
    Hud hud = buildHud(s, player);
    g.hud = hud.canvas;
    player.canvasObj = hud.canvas;
    SceneObject& fade = stretched(s, "LevelFade", hud.canvas);
    fade.addComponent<Image>("fade").color = {0, 0, 0, 0};
    fade.addComponent<ScreenFade>();
    player.levelLoadFadeObj = &fade;
    s.createObject("NPC Manager").addComponent<NpcRoster>();

    SceneObject& gmObj = s.createObject("GameManager");
    gmObj.tag = "GameManger";
    gmObj.addComponent<AudioSource>().playOnAwake = false;
    GameManager& gm = gmObj.addComponent<GameManager>();
    g.gm = &gm;
    Panels panels = buildPanels(s, gm, player);
    SceneObject& guns = buildWeaponScreen(s);
    Button* weaponsBtn = hud.weaponsBtn->getComponent<Button>();
    weaponsBtn->bind(gm, "OnGunSelection");
    Button* pauseBtn = hud.pausedbt->getComponent<Button>();
    pauseBtn->bind(gm, "set_slidervalue");
    pauseBtn->bind(gm, "OnPause");

    gm.env = &env;
    gm.HealthBtn = hud.healthBtn;
    gm.Grenadeimage = hud.grenadeImage;
    SceneObject& hand = s.createObject("GrenadeHand", g.rig.camera);
    hand.transform().setLocalPosition({-0.3f, -0.3f, 0.6f});
    hand.addComponent<Shape>(Shape::Kind::Sphere, Vec3{0.12f, 0.12f, 0.12f}, Color{0.25f, 0.3f, 0.2f, 1});
    hand.setActive(false);
    gm.GrenadeHand = &hand;
    gm.Joystick = hud.joystick;
    gm.RunBtn = hud.runBtn;
    gm.UiCanvas = hud.canvas;
    gm.Sucesspanel = panels.success;
    gm.Failedpanel = panels.failure;
    gm.Timeuppanel = panels.timeUp;
    gm.Pausedpanel = panels.pause;
    gm.Missionpanel = panels.briefing;
    gm.Revive_Panel = panels.revive;
    gm.GunsCanvas = &guns;
    gm.InputPaneL = hud.input;
    gm.pausedbt = hud.pausedbt;
    gm.gameplay = hud.gameplay;
    gm.gamecontrol = hud.gamecontrol;
    gm.btsound = {"click", 0.15f};
    gm.FpsCamera = g.rig.camera;
    gm.Fpsplayer = g.rig.player;
    gm.Fpsweapon = g.rig.weapons;
    gm.FpsEffects = &fpsEffects;
    gm.TotalEnemyCount = hud.counter;
    gm.MissionStatement = hud.statement;
    gm.Effect = effects;
    SceneObject& stingers = s.createObject("Stingers", &gmObj);
    AudioSource& stinger = stingers.addComponent<AudioSource>();
    stinger.playOnAwake = false;
    gm.Source = &stinger;
    gm.Explosion = {"explosion", 1.5f};
    gm.Victory = {"victory", 3};
    gm.Defeat = {"defeat", 3};
    gm.VictorySign = panels.victorySign;
    gm.DefeatSign = panels.defeatSign;
    gm.PickupHealth = {"pickup health", 0.6f};
    gm.Pickupbeep = {"pickup beep", 0.2f};
    gm.Slidder = panels.sensitivity;
    gm.Slidervalue = panels.sensitivityText;
    gm.MockingImage = hud.taunt;
    gm.ReloadBackgroud = hud.reloadBack;
    gm.Reloadforeground = hud.reloadFore;
    for (int i = 0; i < kTaunts; ++i) gm.MockingSprite.push_back("taunt " + std::to_string(i + 1));
    gm.Health = "medkit_icon";
    gm.Gun = "gun_icon";
    gm.ReadySound = clips("ready", 3, 1.5f);
    gm.MissionCompleteSound = clips("mission complete", 2, 2);
    gm.MissionFailSound = clips("mission failed", 2, 2);
    gm.ReloadingSound = clips("reloading", 3, 1);
    gm.MockingSound = clips("taunt", kTaunts, 1.2f);
    gm.SoundObjects = ambience;

    // Normal levels: the spawner, and this map's buildings for the other modes.
    SceneObject& level = buildLevelMode(s, gm, maps, hud);
    gm.NormalLevelObj = {&level};
    gm.StoryModeObj = {g.layout};
    gm.SurvivalSceneObj = {g.layout};

    // The clock, in every timed mode.
    SceneObject& clockObj = s.createObject("TimeController");
    TimeController& clock = clockObj.addComponent<TimeController>();
    clock.timecounterText = hud.clock;
    clock.TimeUptext = panels.timeUpText;

    // The story and survival content is built only when the scene loads for one of them (survival
    // runs in story mode too): a normal level never switches it on, and leaving it out keeps the
    // level's load and its memory small.
    if (mapIndex == 0 && LevelSelectionScript::StoryMode) addStoryMissions(g);
}

}  // namespace fo::content
