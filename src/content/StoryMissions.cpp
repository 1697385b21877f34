#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "content/Enemies.h"
#include "content/GameplayParts.h"
#include "content/GameplayScene.h"
#include "content/StoryTruck.h"
#include "content/Widgets.h"
#include "effects/DestroyItt.h"
#include "mission/AnimationCamera.h"
#include "mission/Checkpoint.h"
#include "mission/CheckpointAnims.h"
#include "mission/FinalDestination.h"
#include "mission/Fr_Mz_Manager.h"
#include "mission/GameManager.h"
#include "mission/JeepController.h"
#include "mission/ObjectivesHandler.h"
#include "mission/ParksDetector.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Shape.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/ExplosiveObject.h"
#include "platform/kit/ItemPickup.h"
#include "platform/kit/NpcBrain.h"
#include "platform/path/PathFollower.h"
#include "platform/path/WaypointPath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Render.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/EdgeClimbTriggerActivate.h"
#include "state/LevelManegs.h"
#include "state/Tags.h"

namespace fo::content {
namespace {

constexpr int kMissions = 15;
// Kills that move each mission on before its final kill; the statements announce N + 1.
constexpr std::array<int, kMissions> kTotalEnemies{0, 2, 4, 5, 5, 7, 7, 11, 8, 5, 11, 13, 12, 15, 7};

// Player start points (feet on the ground), south of the field first.
constexpr Vec3 kStarts[] = {{0, 0, -40},  {-10, 0, -20}, {10, 0, -35}, {-40, 0, -40},
                            {5, 0, -20},  {40, 0, -40},  {-45, 0, 0},  {0, 0, -5},
                            {45, 0, 0},   {-25, 0, 40},  {0, 0, 40},   {40, 0, 45},
                            {-40, 0, 20}, {20, 0, -45},  {-5, 0, 5},   {35, 0, 10}};
// Enemy posts in the open, clear of the buildings.
constexpr Vec3 kPosts[] = {{-40, 0, 40},  {-20, 0, 44}, {0, 0, 46},    {20, 0, 44},  {40, 0, 40},
                           {-45, 0, 15},  {45, 0, 20},  {-45, 0, -10}, {45, 0, -12}, {-10, 0, 35},
                           {12, 0, 22},   {-25, 0, 20}, {32, 0, 8},    {0, 0, 10},   {-30, 0, -5},
                           {20, 0, -8},   {-40, 0, 28}, {38, 0, 30},   {-5, 0, 44},  {28, 0, -35},
                           {-28, 0, -40}, {15, 0, 30},  {-35, 0, 5},   {35, 0, -2}};
constexpr int kPostCount = static_cast<int>(std::size(kPosts));
// Where survival puts the player.
constexpr Vec3 kSurvivalStart{0, 0, -30};

constexpr Color kMarkerColor{1, 0.8f, 0.1f, 0.9f};
constexpr Color kZoneColor{0.2f, 0.9f, 0.3f, 0.35f};
constexpr Color kVehicleColor{0.35f, 0.4f, 0.25f, 1};

AssociateObject keep(SceneObject& o) {
    return {.DeActivateAfterCompletion = false, .AssociatedObject = &o};
}
AssociateObject cleared(SceneObject& o) {
    return {.DeActivateAfterCompletion = true, .AssociatedObject = &o};
}

// Builds the story content of the map-0 scene.
class StoryBuilder {
public:
    explicit StoryBuilder(Gameplay& g) : g_(g), s_(*g.scene) {}

    void build();

private:
    // ---- pieces ----
    SceneObject& folder(const std::string& name) {
        SceneObject& o = s_.createObject(name, story_);
        return o;
    }
    SceneObject& box(const std::string& name, SceneObject* parent, Vec3 at, Vec3 size, Color color,
                     bool trigger, bool solid = true) {
        SceneObject& o = s_.createObject(name, parent);
        o.transform().setPosition(at);
        if (solid || trigger) o.addComponent<BoxCollider>(size, Vec3{}, trigger);
        o.addComponent<Shape>(Shape::Kind::Box, size, color);
        return o;
    }
    SceneObject& enemy(const std::string& name, SceneObject* parent, EnemyKind kind, Vec3 at, bool active) {
        SceneObject& e =
            makeEnemy(s_, name, {.kind = kind, .position = at, .active = active, .parent = parent});
        if (auto* brain = e.getComponent<NpcBrain>()) brain->needsTargetMarker = false;
        return e;
    }
    // The grenade icon on the display, which is also the throw button.
    SceneObject& grenadeButton() { return require(g_.gm->Grenadeimage, "the grenade button"); }
    Vec3 post(int i) const { return kPosts[((i % kPostCount) + kPostCount) % kPostCount]; }
    // An inactive group of enemies spread around a post.
    SceneObject& squad(SceneObject& folder, const std::string& name, int count, int firstPost,
                       EnemyKind kind = EnemyKind::Rifleman) {
        SceneObject& grp = s_.createObject(name, &folder);
        for (int i = 0; i < count; ++i) {
            const EnemyKind k = kind == EnemyKind::Rifleman && i % 4 == 3 ? EnemyKind::Grenadier : kind;
            enemy(name + " " + std::to_string(i), &grp, k, post(firstPost + i), true);
        }
        grp.setActive(false);
        return grp;
    }
    // A glowing marker that pulses while the mission asks for it.
    SceneObject& marker(SceneObject& folder, const std::string& name, Vec3 at) {
        SceneObject& m = s_.createObject(name, &folder);
        m.transform().setPosition(at);
        m.addComponent<Shape>(Shape::Kind::Sphere, Vec3{0.8f, 0.8f, 0.8f}, kMarkerColor);
        TweenAnimation& pulse = m.addComponent<TweenAnimation>();
        pulse.id = "pulse";
        pulse.type = TweenAnimation::Type::scale;
        pulse.amount = {1.5f, 1.5f, 1.5f};
        pulse.time = 0.6f;
        pulse.easeType = EaseType::easeInOutSine;
        pulse.loopType = LoopType::pingPong;
        pulse.playOnEnable = true;
        pulse.setEnabled(false);
        m.setActive(false);
        return m;
    }
    SceneObject& weaponPickup(SceneObject& folder, const std::string& name, Vec3 at, int slot,
                              const std::string& icon) {
        SceneObject& o = box(name, &folder, at, {1.2f, 0.3f, 0.4f}, {0.2f, 0.2f, 0.2f, 1}, true);
        o.tag = tags::kUsable;
        ItemPickup& pick = o.addComponent<ItemPickup>();
        pick.pickupType = PickupType::Weapon;
        pick.weaponNumber = slot;
        pick.pickupIcon = icon;
        // It turns and shakes each time it shows, so the player spots it.
        TweenAnimation& turn = gameplay::tween(o, "rotate", TweenAnimation::Type::rotateBy, 3);
        turn.amount = {0, 360, 0};
        turn.loopType = LoopType::loop;
        turn.ignoreTimeScale = false;
        gameplay::tween(o, "shake", TweenAnimation::Type::shakePosition, 0.8f).amount = {0, 0.15f, 0};
        o.addComponent<Fr_Mz_Manager>();
        o.setActive(false);
        return o;
    }
    SceneObject& checkpoint(SceneObject& folder, const std::string& name, Vec3 at) {
        SceneObject& z = box(name, &folder, at + Vec3{0, 1.5f, 0}, {5, 3, 5}, kZoneColor, true);
        z.addComponent<Checkpoint>();
        z.setActive(false);
        return z;
    }
    // The banner that punches in when a checkpoint is reached, on the heads-up display.
    SceneObject& banner(const std::string& name, const std::string& text) {
        SceneObject& b = widget(s_, name, g_.hud, {0, 120, 0}, {700, 120});
        CheckpointAnims& anim = b.addComponent<CheckpointAnims>();
        SceneObject& punch = widget(s_, "Punch", &b, {0, 0, 0}, {700, 80});
        punch.addComponent<Text>("CHECKPOINT").fontSize = 48;
        punch.setActive(false);
        SceneObject& slide = widget(s_, "Slide", &b, {-1400, 0, 0}, {700, 60});
        slide.addComponent<Text>(text).fontSize = 30;
        slide.setActive(false);
        anim.punchobj = &punch;
        anim.tweenobj = &slide;
        anim.punchsound = {"checkpoint punch", 0.5f};
        anim.tweensound = {"checkpoint swoosh", 0.6f};
        b.setActive(false);
        return b;
    }
    // A chain of route markers: reaching one shows the next; the last leads to `goal`.
    SceneObject& route(SceneObject& folder, const std::string& name, std::initializer_list<Vec3> points,
                       SceneObject& goal) {
        SceneObject& grp = s_.createObject(name, &folder);
        std::vector<SceneObject*> legs;
        for (const Vec3& p : points) {
            SceneObject& leg = box(name + " " + std::to_string(legs.size()), &grp, p + Vec3{0, 1, 0},
                                   {2, 2, 2}, kMarkerColor, true);
            leg.addComponent<FinalDestination>();
            leg.setActive(legs.size() < 2);  // each marker hides the one after it when it starts
            legs.push_back(&leg);
        }
        for (size_t i = 0; i < legs.size(); ++i)
            legs[i]->getComponent<FinalDestination>()->NextPath = i + 1 < legs.size() ? legs[i + 1] : &goal;
        grp.setActive(false);
        return grp;
    }
    SceneObject& barrel(SceneObject& folder, const std::string& name, Vec3 at) {
        SceneObject& b = s_.createObject(name, &folder);
        b.transform().setPosition(at + Vec3{0, 0.6f, 0});
        b.addComponent<BoxCollider>(Vec3{0.8f, 1.2f, 0.8f});
        b.addComponent<Shape>(Shape::Kind::Capsule, Vec3{0.8f, 1.2f, 0.8f}, Color{0.75f, 0.15f, 0.1f, 1});
        DamageReceiver& hp = b.addComponent<DamageReceiver>();
        hp.hitPoints = hp.maxHitPoints = 20;
        ExplosiveObject& bang = b.addComponent<ExplosiveObject>();
        bang.blastRadius = 7;
        bang.blastDamage = 400;
        return b;
    }

    // ---- missions ----
    Mission& mission(int m) { return oh_->AllMissions[static_cast<size_t>(m)]; }
    void objective(int m, std::initializer_list<AssociateObject> objects) {
        Objective o;
        o.ObjectiveType = ObjectiveTypes::kill;
        o.AssociatedObjects = objects;
        mission(m).Objectives.push_back(std::move(o));
    }
    // Empty objectives up to `count`, so every counted kill has one to move to.
    void padTo(int m, int count) {
        while (static_cast<int>(mission(m).Objectives.size()) < count) objective(m, {});
    }
    // Squads of the given sizes, one per objective from the current one on.
    void squads(int m, SceneObject& f, std::initializer_list<int> sizes, int firstPost) {
        int post = firstPost, i = 0;
        for (int n : sizes) {
            objective(m, {keep(squad(f, "Squad" + std::to_string(m) + "_" + std::to_string(i++), n, post))});
            post += n;
        }
    }
    int kills(int m) const { return kTotalEnemies[static_cast<size_t>(m)]; }

    void buildMachinery();
    void buildCamera();
    void mission0();
    void mission1();
    void mission2();
    void killMissions();
    void rooftop(int m, const std::string& name, Vec3 roofAt, float height, std::initializer_list<int> sizes);
    void mission6();
    void mission8();
    SceneObject& jeep(SceneObject& folder, const std::string& name, Vec3 from, Vec3 to);
    void mission9();
    void mission13();
    void mission14();
    void survival();
    void writeOrders();

    Gameplay& g_;
    Scene& s_;
    SceneObject* story_ = nullptr;
    SceneObject* machinery_ = nullptr;
    ObjectivesHandler* oh_ = nullptr;
    SceneObject* camera_ = nullptr;
};

void StoryBuilder::build() {
    story_ = &s_.createObject("StoryMissions");
    story_->setActive(false);
    buildMachinery();
    buildCamera();
    mission0();
    mission1();
    mission2();
    killMissions();
    rooftop(4, "Mission5", {-40, 0, -46}, 8, {2, 1, 1, 1, 1});
    mission6();
    mission8();
    mission9();
    rooftop(11, "Mission12", {44, 0, -46}, 10, {4, 3, 3, 2, 2});
    mission13();
    mission14();
    survival();
    for (int m = 0; m < kMissions; ++m) padTo(m, kills(m) + 1);
    writeOrders();

    g_.gm->StoryModeObj.push_back(story_);
    g_.gm->StoryModeObj.push_back(machinery_);
    g_.gm->SurvivalSceneObj.push_back(machinery_);
}

// The sequencer, its start points and its kill feedback, in both story and survival.
void StoryBuilder::buildMachinery() {
    machinery_ = &s_.createObject("ObjectivesHandler");
    machinery_->transform().setPosition(kSurvivalStart);
    oh_ = &machinery_->addComponent<ObjectivesHandler>();
    oh_->totalenemies.assign(kTotalEnemies.begin(), kTotalEnemies.end());
    oh_->AllMissions.resize(kMissions);

    SceneObject& path = s_.createObject("Player_Path");
    for (size_t i = 0; i < std::size(kStarts); ++i)
        s_.createObject("Start " + std::to_string(i), &path).transform().setLocalPosition(kStarts[i]);
    WaypointPath& wp = path.addComponent<WaypointPath>();
    wp.collectChildren();
    oh_->Player_Path = &wp;

    SceneObject& effects = s_.createObject("StoryEffects");
    effects.setActive(false);
    SceneObject& burst = s_.createObject("KillFeedback", &effects);
    burst.transform().setLocalPosition({0, 2, -30});
    burst.addComponent<Shape>(Shape::Kind::Sphere, Vec3{0.5f, 0.5f, 0.5f}, Color{1, 0.3f, 0.1f, 0.8f});
    burst.addComponent<DestroyItt>().time = 1.5f;
    gameplay::tauntOnKill(burst, *g_.gm);
    oh_->EnemyAnimation = &burst;
    // The order in force, under the clock, for as long as it holds.
    Text& order = label(s_, "OrderLine", *g_.hud, "", {0, 276, 0}, 22, {640, 30});
    order.color = {1, 0.9f, 0.45f, 1};
    order.object().setActive(false);
    oh_->ordertext = &order;
    oh_->survivalOrder = "Survive: kill as many enemies as you can";
    machinery_->setActive(false);
}

// The intro camera: mission 0's flight plays as it starts; the others are triggered.
void StoryBuilder::buildCamera() {
    SceneObject& cam = s_.createObject("AnimCamera", story_);
    cam.tag = tags::kMainCamera;
    cam.transform().setPosition({0, 28, -62});
    cam.transform().setRotation(Quat::euler({22, 0, 0}));
    cam.addComponent<Camera>().farClipPlane = 400;
    // Banners shown during a flight are heard through it, as through the soldier's own camera.
    AudioSource& ears = cam.addComponent<AudioSource>();
    ears.playOnAwake = false;
    ears.spatialBlend = 0;
    Animator& a = cam.addComponent<Animator>();
    a.addState("Level01", 6);
    a.addState("Level02", 8);
    a.addState("Level03", 7);
    a.addState("Level10", 16);  // it holds over the field while the mission-10 warning shows
    a.defaultState = "Level01";
    for (const char* t : {"Level02", "Level03", "Level10"}) {
        a.addParameter(t, AnimatorParameterType::Trigger);
        a.addTriggerTransition("", t, t, 0.3f);
    }
    cam.addComponent<AnimationCamera>();
    // Only mission 1 opens on the flight; the other intros switch the camera on when they want it,
    // so a mission without one is seen through the soldier's own camera.
    cam.setActive(LevelManegs::Levelindex == 0);
    camera_ = &cam;
    g_.gm->AnimCamera = &cam;
}

// Mission 1: a sentry and a scout show in the flight; the scout leaves, the sentry is the target.
// Both are also the templates survival copies.
void StoryBuilder::mission0() {
    SceneObject& f = folder("Mission1");
    SceneObject& sentry = enemy("Sentry", &f, EnemyKind::Rifleman, {0, 0, 10}, false);
    SceneObject& scout = enemy("Scout", &f, EnemyKind::Grenadier, {-25, 0, 20}, false);
    objective(0, {keep(sentry), keep(scout)});
    objective(0, {cleared(marker(f, "SentryMarker", {0, 3, 10}))});
}

// Mission 2: walk the route to the checkpoint, watch the enemies arrive, fight them off.
void StoryBuilder::mission1() {
    SceneObject& f = folder("Mission2");
    const Vec3 zoneAt{0, 0, 14};
    SceneObject& zone = checkpoint(f, "CheckPoint", zoneAt);
    SceneObject& flag =
        box("CheckpointFlag", &f, zoneAt + Vec3{3, 2, 0}, {0.2f, 4, 0.2f}, kMarkerColor, false, false);
    flag.setActive(false);
    SceneObject& path = route(f, "Route", {{0, 0, -28}, {-8, 0, -16}, {-5, 0, 2}}, flag);
    objective(1, {keep(zone), keep(path)});
    objective(1, {cleared(zone)});
    objective(1, {keep(*camera_), keep(banner("CheckpointBanner2", "Checkpoint reached")),
                  keep(squad(f, "Ambush", 2, 9))});
    objective(1, {});
    objective(1, {keep(squad(f, "Reinforcement", 1, 13))});
    padTo(1, kills(1) + 4);
}

// Mission 3: two waves of suicide bombers with a checkpoint between them.
void StoryBuilder::mission2() {
    SceneObject& f = folder("Mission3");
    objective(2, {});
    // The statement's tip: the grenade button comes out with the first wave.
    objective(2, {keep(squad(f, "BomberWave1", 3, 0, EnemyKind::Bomber)),
                  cleared(marker(f, "GrenadeCrate", {10, 1, -30})), keep(grenadeButton())});
    objective(2, {});
    objective(2, {});
    objective(2, {cleared(checkpoint(f, "CheckPoint", {-20, 0, -12}))});
    objective(2, {keep(squad(f, "BomberWave2", 2, 5, EnemyKind::Bomber)),
                  keep(banner("CheckpointBanner3", "Bombers incoming"))});
    padTo(2, kills(2) + 3);
}

// Missions 4, 6, 8, 11 and 13: squads one after the other, with a rifle to find on mission 4.
void StoryBuilder::killMissions() {
    {
        SceneObject& f = folder("Mission4");
        objective(3, {keep(squad(f, "Squad3_0", 3, 0))});
        objective(3, {keep(squad(f, "Squad3_1", 1, 3))});
        objective(3, {keep(squad(f, "Squad3_2", 1, 4)),
                      cleared(weaponPickup(f, "AK47Pickup", {-8, 0.3f, -28}, 4, "ak47_icon"))});
        objective(3, {keep(squad(f, "Squad3_3", 1, 5))});
    }
    squads(5, folder("Mission6"), {3, 1, 1, 1, 1, 1}, 6);
    squads(7, folder("Mission8"), {4, 2, 2, 2, 2}, 12);
    squads(10, folder("Mission11"), {4, 2, 2, 2, 2}, 3);
    squads(12, folder("Mission13"), {4, 3, 2, 2, 2}, 15);
}

// Sniper missions: the player starts on a rooftop marker, with the sniper rifle beside it.
void StoryBuilder::rooftop(int m, const std::string& name, Vec3 roofAt, float height,
                           std::initializer_list<int> sizes) {
    SceneObject& f = folder(name);
    box("Rooftop", &f, roofAt + Vec3{0, height / 2, 0}, {8, height, 8}, {0.6f, 0.5f, 0.4f, 1}, false);
    // The rail along the roof's back edge, away from the field, turns solid once the sniper is up
    // there, so backing away from the enemies never drops him off the roof.
    SceneObject& rail = box("RoofRail", &f, roofAt + Vec3{0, height + 0.6f, -3.9f}, {8, 1.2f, 0.2f},
                            {0.35f, 0.3f, 0.25f, 1}, false);
    BoxCollider* railCollider = rail.getComponent<BoxCollider>();
    railCollider->setEnabled(false);
    SceneObject& roofZone = s_.createObject("RoofZone", &f);
    roofZone.transform().setPosition(roofAt + Vec3{0, height + 1, 0});
    roofZone.addComponent<BoxCollider>(Vec3{7.6f, 2, 7.6f}, Vec3{}, true);
    roofZone.addComponent<EdgeClimbTriggerActivate>().triggerToActivate = railCollider;
    SceneObject& spot = marker(f, "RoofMarker", roofAt + Vec3{0, height + 0.05f, 0});
    SceneObject& rifle =
        weaponPickup(f, "SniperPickup", roofAt + Vec3{1.5f, height + 0.3f, 1}, 5, "sniper_icon");
    auto it = sizes.begin();
    objective(m, {keep(squad(f, "Snipers", *it, m * 3, EnemyKind::Sniper)), keep(spot), cleared(rifle)});
    int post = m * 3 + *it, i = 1;
    for (++it; it != sizes.end(); ++it, ++i) {
        objective(m, {keep(squad(f, "Squad" + std::to_string(m) + "_" + std::to_string(i), *it, post))});
        post += *it;
    }
}

// Mission 7: an enemy wave at the first checkpoint; the second, "CheckPoint (1)", brings bombers.
void StoryBuilder::mission6() {
    SceneObject& f = folder("Mission7");
    SceneObject& first = checkpoint(f, "CheckPoint", {-30, 0, -25});
    SceneObject& second = checkpoint(f, "CheckPoint (1)", {-42, 0, 10});
    objective(6, {keep(squad(f, "Guards", 2, 13)), cleared(first)});
    objective(6, {keep(squad(f, "EnemyWave", 3, 0)), keep(second)});
    objective(6, {keep(second)});
    objective(6, {keep(squad(f, "BomberWave", 3, 16, EnemyKind::Bomber)),
                  keep(banner("CheckpointBanner7", "Suicide bombers!")), cleared(second)});
    padTo(6, kills(6) + 3);
}

// An enemy jeep on its road with one crew member riding along, a body and two loose panels.
SceneObject& StoryBuilder::jeep(SceneObject& f, const std::string& name, Vec3 from, Vec3 to) {
    SceneObject& road = s_.createObject(name + "Road", &f);
    s_.createObject("From", &road).transform().setPosition(from + Vec3{0, 1, 0});
    s_.createObject("To", &road).transform().setPosition(to + Vec3{0, 1, 0});
    WaypointPath& path = road.addComponent<WaypointPath>();
    path.collectChildren();

    SceneObject& car = s_.createObject(name, &f);
    car.transform().setPosition(from + Vec3{0, 1, 0});
    car.addComponent<BoxCollider>(Vec3{3, 2.2f, 5}, Vec3{}, true);
    PathFollower& drive = car.addComponent<PathFollower>();
    drive.path = &path;
    drive.speed = 3;
    drive.startAtFirst = true;
    JeepController& jc = car.addComponent<JeepController>();
    SceneObject& body = s_.createObject("Body", &car);
    body.addComponent<BoxCollider>(Vec3{2.4f, 1.6f, 4.4f});
    body.addComponent<Shape>(Shape::Kind::Box, Vec3{2.4f, 1.6f, 4.4f}, kVehicleColor);
    SceneObject& gunner = s_.createObject("Gunner", &body);
    gunner.transform().setLocalPosition({0, 1.3f, -0.5f});
    gunner.addComponent<Shape>(Shape::Kind::Capsule, Vec3{0.5f, 1, 0.5f}, Color{0.4f, 0.35f, 0.25f, 1});
    jc.Jeep = &body;
    // Beside the car, on the ground: the crew rides in the car's own frame.
    SceneObject& crew = enemy(name + "Crew", &car, EnemyKind::Rifleman, {2.5f, -1, 0}, false);
    jc.Enemies.push_back(&crew);
    for (const char* part : {"Door", "Hood"}) {
        const bool door = part[0] == 'D';
        SceneObject& piece = s_.createObject(part, &car);
        piece.transform().setLocalPosition({door ? 1.3f : 0.f, 0.3f, door ? 0.f : 2.f});
        piece.addComponent<BoxCollider>(Vec3{0.2f, 1, 1.2f}).setEnabled(false);
        piece.addComponent<Shape>(Shape::Kind::Box, Vec3{0.2f, 1, 1.2f}, kVehicleColor);
        jc.Colliders.push_back(&piece);
    }
    car.setActive(false);
    return car;
}

// Mission 9: grenade the first group by its barrels, then the jeeps arrive one by one; the last
// task is to park the truck.
void StoryBuilder::mission8() {
    SceneObject& f = folder("Mission9");
    const Vec3 camp{-25, 0, 18};
    SceneObject& group = squad(f, "BarrelCamp", 2, 11, EnemyKind::Grenadier);
    for (int i = 0; i < 3; ++i)
        barrel(group, "Barrel " + std::to_string(i), camp + Vec3{1.5f * i - 1.5f, 0, -2});
    SceneObject& target = marker(f, "GrenadeMarker", camp + Vec3{0, 3, 0});
    objective(8, {keep(group), keep(target)});

    struct Road {
        const char* name;
        Vec3 from, to;
    };
    const Road roads[] = {{"Car01", {-50, 0, 48}, {-20, 0, -10}}, {"Car02", {50, 0, 48}, {25, 0, -15}},
                          {"Car03", {-50, 0, -48}, {-5, 0, -30}}, {"Car04", {50, 0, 0}, {30, 0, -30}},
                          {"Car05", {0, 0, 50}, {5, 0, 5}},       {"Car06", {-50, 0, 0}, {-15, 0, -35}}};
    Objective jeeps;
    for (const Road& r : roads) jeeps.AssociatedObjects.push_back(keep(jeep(f, r.name, r.from, r.to)));
    mission(8).Objectives.push_back(std::move(jeeps));
    padTo(8, kills(8));

    // The parking: the truck drives its route when used, into the zone, where the gauge fills.
    const Vec3 lot{35, 0, -42};
    SceneObject& zone = box("ParkingZone", &f, lot + Vec3{0, 1.5f, 0}, {6, 3, 8}, kZoneColor, true);
    ParksDetector& park = zone.addComponent<ParksDetector>();
    SceneObject& gauge = widget(s_, "ParkingGauge", g_.hud, {0, -160, 0}, {400, 30});
    SceneObject& back = widget(s_, "GaugeBackground", &gauge, {0, 0, 0}, {400, 30});
    back.addComponent<Image>("gauge_back").color = {0, 0, 0, 0.6f};
    back.setActive(false);
    SceneObject& fill = widget(s_, "GaugeForeground", &gauge, {0, 0, 0}, {396, 26});
    fill.addComponent<Image>("gauge_fill").color = {0.2f, 0.9f, 0.3f, 1};
    fill.setActive(false);
    park.Background = &back;
    park.Foreground = &fill;
    SceneObject& speaker = s_.createObject("ParkingSpeaker", &f);
    AudioSource& sound = speaker.addComponent<AudioSource>();
    sound.playOnAwake = false;
    park.audioSource = &sound;
    park.carParkedAudio = {"car parked", 1.5f};

    SceneObject& drive = s_.createObject("TruckRoute", &f);
    s_.createObject("Start", &drive).transform().setPosition(lot + Vec3{-16, 1.2f, 0});
    s_.createObject("Bay", &drive).transform().setPosition(lot + Vec3{0, 1.2f, 0});
    WaypointPath& drivePath = drive.addComponent<WaypointPath>();
    drivePath.collectChildren();
    SceneObject& truck =
        box("ParkTruck", &f, lot + Vec3{-16, 1.2f, 0}, {2.6f, 2.4f, 6}, {0.5f, 0.45f, 0.3f, 1}, false);
    truck.tag = tags::kUsable;
    truck.addComponent<Rigidbody>().isKinematic = true;
    PathFollower& truckDrive = truck.addComponent<PathFollower>();
    truckDrive.path = &drivePath;
    truckDrive.speed = 4;
    truckDrive.followOnStart = false;
    truck.addComponent<StoryTruck>();
    SceneObject& bumper = s_.createObject("parkcollider", &truck);
    bumper.addComponent<BoxCollider>(Vec3{2.4f, 1, 2});
    truck.setActive(false);
    zone.setActive(false);
    objective(8, {keep(truck), keep(zone)});
}

// Mission 10: the camera shows the grenadiers after a long wait; then they come.
void StoryBuilder::mission9() {
    SceneObject& f = folder("Mission10");
    objective(9, {});
    squads(9, f, {3, 1, 1, 1}, 4);
    padTo(9, kills(9) + 2);
}

// Mission 14: a grenade on the first squad, then three more.
void StoryBuilder::mission13() {
    SceneObject& f = folder("Mission14");
    SceneObject& group = squad(f, "Squad13_0", 4, 0, EnemyKind::Grenadier);
    const Vec3 camp = post(0);
    for (int i = 0; i < 2; ++i) barrel(group, "Barrel " + std::to_string(i), camp + Vec3{2.f * i - 1, 0, -3});
    objective(13, {keep(group), keep(marker(f, "GrenadeMarker", camp + Vec3{0, 3, 0}))});
    squads(13, f, {3, 3, 3, 3}, 4);
}

// Mission 15: bombers run at the player; the checkpoint brings a second wave, then riflemen.
void StoryBuilder::mission14() {
    SceneObject& f = folder("Mission15");
    objective(14, {keep(squad(f, "BomberWaveA", 3, 1, EnemyKind::Bomber)),
                   cleared(checkpoint(f, "CheckPoint", {-30, 0, -10})), keep(grenadeButton())});
    objective(14, {keep(squad(f, "BomberWaveB", 3, 5, EnemyKind::Bomber)),
                   keep(banner("CheckpointBanner15", "Suicide bombers!"))});
    objective(14, {keep(squad(f, "Riflemen", 2, 9))});
    padTo(14, kills(14) + 2);
}

// Survival: a first squad on the field; each kill copies one of mission 1's soldiers.
void StoryBuilder::survival() {
    SceneObject& root = s_.createObject("SurvivalMode");
    for (int i = 0; i < 4; ++i)
        enemy("SurvivalEnemy " + std::to_string(i), &root,
              i == 3 ? EnemyKind::Grenadier : EnemyKind::Rifleman, post(i * 5), true);
    root.setActive(false);
    g_.gm->SurvivalSceneObj.push_back(&root);
}

// What each mission orders, from the objective on which the order comes into force.
void StoryBuilder::writeOrders() {
    struct OrderAt {
        int mission, objective;
        const char* order;
    };
    const OrderAt orders[] = {
        {0, 0, "Kill the sentry by the marker - aim for the head"},
        {1, 0, "Follow the markers to the checkpoint"},
        {1, 2, "Hold the checkpoint: kill the ambush"},
        {1, 4, "Kill the last soldier"},
        {2, 0, "Get ready: suicide bombers are coming"},
        {2, 1, "Stop the bombers before they reach you - grenades help"},
        {2, 4, "Move to the checkpoint"},
        {2, 5, "Stop the second bomber wave"},
        {3, 0, "Kill all 6 enemies - the AK47 turns up on the way"},
        {4, 0, "Stay on the rooftop and snipe all 6 enemies"},
        {5, 0, "No escape: kill all 8 enemies"},
        {6, 0, "Kill the guards and reach the checkpoint"},
        {6, 1, "Fight off the wave, then reach the next checkpoint"},
        {6, 3, "Stop the suicide bombers"},
        {7, 0, "Show no mercy: kill all 12 enemies"},
        {8, 0, "Throw a grenade at the barrel camp"},
        {8, 1, "Destroy the jeeps and their crews"},
        {8, kills(8), "Drive the truck into the parking zone"},
        {9, 0, "Take cover: these enemies throw grenades"},
        {9, 1, "Kill all 6 enemies"},
        {10, 0, "Show no mercy: kill all 12 enemies"},
        {11, 0, "Stay on the rooftop and snipe all 14 enemies"},
        {12, 0, "Kill all 13 enemies"},
        {13, 0, "Grenade the first squad by its barrels"},
        {13, 1, "Kill all 16 enemies"},
        {14, 0, "Stop the bombers, then reach the checkpoint"},
        {14, 1, "Stop the second bomber wave"},
        {14, 2, "Kill the riflemen"},
    };
    for (const OrderAt& o : orders)
        requireAt(mission(o.mission).Objectives, static_cast<size_t>(o.objective), "the mission's objectives")
            .Order = o.order;
}

}  // namespace

void addStoryMissions(Gameplay& g) {
    StoryBuilder(g).build();
}

}  // namespace fo::content
