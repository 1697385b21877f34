#pragma once
// The builder of the story content of the map-0 scene, shared by the two files that hold its
// missions: the sequencer, the camera and the first missions, then the later ones and survival.
#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "audio/SOundControllerL1.h"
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
#include "platform/ui/ActionsOnEnable.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/EdgeClimbTriggerActivate.h"
#include "state/LevelManegs.h"
#include "state/MarkerColours.h"
#include "state/Tags.h"

namespace fo::content::story {

inline constexpr int kMissions = 15;
// Kills that move each mission on before its final kill; the statements announce N + 1.
inline constexpr std::array<int, kMissions> kTotalEnemies{0, 2, 4, 5, 5, 7, 7, 11, 8, 5, 11, 13, 12, 15, 7};

// Player start points (feet on the ground), south of the field first.
inline constexpr Vec3 kStarts[] = {{0, 0, -40},  {-10, 0, -20}, {10, 0, -35}, {-40, 0, -40},
                                   {5, 0, -20},  {40, 0, -40},  {-45, 0, 0},  {0, 0, -5},
                                   {45, 0, 0},   {-25, 0, 40},  {0, 0, 40},   {40, 0, 45},
                                   {-40, 0, 20}, {20, 0, -45},  {-5, 0, 5},   {35, 0, 10}};
// Enemy posts in the open, clear of the buildings.
inline constexpr Vec3 kPosts[] = {{-40, 0, 40},  {-20, 0, 44}, {0, 0, 46},    {20, 0, 44},  {40, 0, 40},
                                  {-45, 0, 15},  {45, 0, 20},  {-45, 0, -10}, {45, 0, -12}, {-10, 0, 35},
                                  {12, 0, 22},   {-25, 0, 20}, {32, 0, 8},    {0, 0, 10},   {-30, 0, -5},
                                  {20, 0, -8},   {-40, 0, 28}, {38, 0, 30},   {-5, 0, 44},  {28, 0, -35},
                                  {-28, 0, -40}, {15, 0, 30},  {-35, 0, 5},   {35, 0, -2}};
inline constexpr int kPostCount = static_cast<int>(std::size(kPosts));
// Where survival puts the player.
inline constexpr Vec3 kSurvivalStart{0, 0, -30};

// The objective's markers, in the colour set the player chose.
inline Color objectiveColour() {
    return options::markerColour(options::Marker::Objective);
}
inline constexpr Color kZoneColor{0.2f, 0.9f, 0.3f, 0.35f};
inline constexpr Color kBeamColor{0.45f, 1, 0.5f, 0.45f};
inline constexpr Color kVehicleColor{0.35f, 0.4f, 0.25f, 1};

inline AssociateObject keep(SceneObject& o) {
    return {.DeActivateAfterCompletion = false, .AssociatedObject = &o};
}
inline AssociateObject cleared(SceneObject& o) {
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
        m.addComponent<Shape>(Shape::Kind::Sphere, Vec3{0.8f, 0.8f, 0.8f}, objectiveColour());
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
        // A beam of light over the zone, seen from anywhere on the field.
        SceneObject& beam = s_.createObject("Beam", &z);
        beam.transform().setLocalPosition({0, 20, 0});
        beam.addComponent<Shape>(Shape::Kind::Box, Vec3{0.6f, 40, 0.6f}, kBeamColor);
        z.setActive(false);
        return z;
    }
    // The praise voices of the missions, on the story root so that a voice outlives its banner.
    SOundControllerL1& praise() {
        if (auto* p = story_->getComponent<SOundControllerL1>()) return *p;
        return story_->addComponent<SOundControllerL1>();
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
        // A voice says "good job" a second after the banner lands.
        b.addComponent<ActionsOnEnable>().bind(praise(), "goodJobSound");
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
                                   {2, 2, 2}, objectiveColour(), true);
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
    void buildCheckpointPointer();
    void writeOrders();

    Gameplay& g_;
    Scene& s_;
    SceneObject* story_ = nullptr;
    SceneObject* machinery_ = nullptr;
    ObjectivesHandler* oh_ = nullptr;
    SceneObject* camera_ = nullptr;
};

}  // namespace fo::content::story
