#include "content/Enemies.h"

#include "content/AmmoDrop.h"
#include "content/SoldierFigure.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Shape.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/EnemyHealth.h"
#include "platform/kit/HitZone.h"
#include "platform/kit/NpcBrain.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "player/Bomber.h"

namespace fo::content {
namespace {

// Body parts sit on the characters' layer, which the player's own collisions leave alone.
constexpr int kCharacterLayer = 13;

// The hostile side wears red-brown; each kind its own shade, the sniper a ghillie green.
FigureLook lookOf(EnemyKind kind) {
    const Color skin{0.78f, 0.6f, 0.48f, 1};
    switch (kind) {
        case EnemyKind::Sniper:
            return {{0.33f, 0.4f, 0.22f, 1}, skin, {0.22f, 0.28f, 0.15f, 1}, 1.3f};
        case EnemyKind::Grenadier:
            return {{0.5f, 0.36f, 0.18f, 1}, skin, {0.3f, 0.22f, 0.12f, 1}, 0.6f};
        case EnemyKind::Bomber:
            return {{0.22f, 0.22f, 0.25f, 1}, skin, {0.12f, 0.12f, 0.13f, 1}, 0};
        case EnemyKind::Rifleman:
        default:
            return {{0.55f, 0.2f, 0.14f, 1}, skin, {0.32f, 0.12f, 0.08f, 1}, 0.8f};
    }
}

// A body part the shots hit; the figure carries it with its torso or head.
SceneObject& part(Scene& s, const std::string& name, SceneObject& body, Vec3 at, Vec3 size,
                  const std::string& tag, float damageMultiplier) {
    SceneObject& o = s.createObject(name, &body);
    o.transform().setLocalPosition(at);
    o.tag = tag;
    o.layer = kCharacterLayer;
    o.addComponent<BoxCollider>(size);
    o.addComponent<HitZone>().damageMultiplier = damageMultiplier;
    return o;
}

// Idle, walking and, for bombers, the run-up the trigger "SuicidePlay" starts.
Animator& animator(SceneObject& body) {
    Animator& a = body.addComponent<Animator>();
    a.addParameter("Speed", AnimatorParameterType::Float);
    a.addParameter("SuicidePlay", AnimatorParameterType::Trigger);
    a.addState("Idle", 1.2f, true);
    a.addState("Walk", 0.8f, true);
    a.addState("Suicide", 2.f);
    a.addTransition("Idle", "Walk", 0.2f)
        .conditions.push_back({"Speed", AnimatorConditionMode::Greater, 0.2f});
    a.addTransition("Walk", "Idle", 0.2f).conditions.push_back({"Speed", AnimatorConditionMode::Less, 0.2f});
    a.addTriggerTransition("Idle", "Suicide", "SuicidePlay", 0.1f);
    a.addTriggerTransition("Walk", "Suicide", "SuicidePlay", 0.1f);
    return a;
}

void arm(NpcBrain& brain, NavAgent& agent, EnemyKind kind) {
    const EnemyStats& k = statsOf(kind);
    brain.engages = true;
    brain.factionNum = 2;
    brain.eyeHeight = 1.7f;  // inside the head, so its own sight ray skips its body
    brain.shoots = k.shoots;
    brain.sightRange = k.sightRange;
    brain.attackRange = k.attackRange;
    if (k.shoots) {
        brain.shotDamage = k.shotDamage;
        brain.fireInterval = k.fireInterval;
        brain.magazineSize = brain.roundsLeft = k.magazine;
        brain.reloadTime = k.reloadTime;
    }
    if (kind == EnemyKind::Sniper) brain.aimReach = NpcCombat::kSniperReach;
    agent.speed = k.speed;
    agent.isStopped = k.speed == 0;
    if (k.stoppingDistance > 0) agent.stoppingDistance = k.stoppingDistance;
}

void addBomb(Scene& s, SceneObject& body) {
    SceneObject& vest = s.createObject("BombVest", &body);
    vest.transform().setLocalPosition({0, 1.1f, 0.2f});
    vest.addComponent<Shape>(Shape::Kind::Box, Vec3{0.5f, 0.4f, 0.15f}, Color{0.6f, 0.55f, 0.1f, 1});

    SceneObject& trigger = s.createObject("BomberTrigger", &body);
    trigger.transform().setLocalPosition({0, 1, 0});
    trigger.layer = Physics::kIgnoreRaycastLayer;  // shots and the auto-fire ray pass through it
    trigger.addComponent<BoxCollider>(Vec3{2.4f, 2, 2.4f}, Vec3{}, true);
    AudioSource& fuse = trigger.addComponent<AudioSource>();
    fuse.clip = {"bomber fuse", 2};
    fuse.setEnabled(false);
    Bomber& bomber = trigger.addComponent<Bomber>();
    bomber.mainObject = &body;
    bomber.DestroyOnZeroHealth = &vest;
}

}  // namespace

const EnemyStats& statsOf(EnemyKind kind) {
    // A rifleman walks in and shoots from medium range; a sniper holds its post and shoots from far;
    // a grenadier keeps its distance; a bomber runs right up to the player, its trigger does the damage.
    static constexpr EnemyStats kStats[] = {
        {EnemyKind::Rifleman, true, 45, 16, 2, 1.2f, 3, 0, 8, 2.5f},
        {EnemyKind::Sniper, true, 90, 80, 6, 3, 0, 0, 5, 3},
        {EnemyKind::Grenadier, true, 45, 24, 3, 2, 2.5f, 0, 6, 2.5f},
        {EnemyKind::Bomber, false, 60, 1.2f, 0, 0, 5, 0.8f, 0, 0},
    };
    for (const EnemyStats& k : kStats)
        if (k.kind == kind) return k;
    return kStats[0];
}

SceneObject& makeEnemy(Scene& s, const std::string& name, const EnemySpec& build) {
    const FigureLook look = lookOf(build.kind);
    SceneObject& o = s.createObject(name, build.parent);
    o.tag = "Enemy";
    o.layer = kCharacterLayer;
    if (build.parent)
        o.transform().setLocalPosition(build.position);
    else
        o.transform().setPosition(build.position);

    DamageReceiver& receiver = o.addComponent<DamageReceiver>();
    receiver.bodyRemoveDelay = 4;
    EnemyHealth& health = o.addComponent<EnemyHealth>();
    health.receiver = &receiver;

    // The torso hangs under a spine, as on a skinned body: a bite finds the body's damage receiver
    // two levels above the flesh it touches.
    SceneObject& spine = s.createObject("Spine", &o);
    SceneObject& chest = part(s, "Chest", spine, {0, 1.15f, 0}, {0.6f, 0.7f, 0.35f}, "Flesh", 1);
    SceneObject& head = part(s, "Head", o, {0, 1.7f, 0}, {0.32f, 0.36f, 0.32f}, "HitBox", 2);

    NavAgent& agent = o.addComponent<NavAgent>();
    animator(o);
    NpcBrain& brain = o.addComponent<NpcBrain>();
    brain.damageReceiver = &receiver;
    brain.agent = &agent;
    brain.animator = o.getComponent<Animator>();
    arm(brain, agent, build.kind);
    if (build.kind == EnemyKind::Bomber)
        addBomb(s, o);
    else
        o.addComponent<AmmoDrop>().receiver = &receiver;
    buildSoldierFigure(s, o, look).carry(&chest, &head);

    o.setActive(build.active);
    return o;
}

}  // namespace fo::content
