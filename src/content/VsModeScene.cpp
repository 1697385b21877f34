#include "content/VsModeScene.h"

#include <cmath>
#include <string>

#include "content/Soldier.h"
#include "content/SoldierFigure.h"
#include "content/Widgets.h"
#include "mission/EnemiesGen_PPvsMode.h"
#include "mission/TimerScript.h"
#include "mission/VsModeRound.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Shape.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/EnemyHealth.h"
#include "platform/kit/HitZone.h"
#include "platform/kit/NpcBrain.h"
#include "platform/kit/NpcRoster.h"
#include "platform/kit/PlayerRig.h"
#include "platform/kit/SquadFollower.h"
#include "platform/kit/SquadLeader.h"
#include "platform/kit/SquadMemberSetter.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace fo::content {

namespace {

using L = VsModeLayout;

SceneObject& block(Scene& s, const std::string& name, Vec3 at, Vec3 size, Color color,
                   SceneObject* parent = nullptr) {
    SceneObject& o = s.createObject(name, parent);
    o.transform().setLocalPosition(at);
    o.addComponent<BoxCollider>(size);
    o.addComponent<Shape>(Shape::Kind::Box, size, color);
    return o;
}

// A body part the shots find; the figure draws it.
SceneObject& hitBox(Scene& s, const std::string& name, Vec3 at, Vec3 size, SceneObject& root) {
    SceneObject& o = s.createObject(name, &root);
    o.transform().setLocalPosition(at);
    o.addComponent<BoxCollider>(size);
    return o;
}

// Soldiers' colliders: the layer the player's use and aim rays know as people.
constexpr int kCharacterLayer = 13;

// A soldier with a chest ("Flesh") and a head ("HitBox") over its damage receiver, walking on its
// agent; hostile ones engage the player, friendly ones follow the player when told.
SceneObject& soldier(Scene& s, const std::string& name, SceneObject& group, Vec3 at, bool hostile) {
    SceneObject& root = s.createObject(name, &group);
    root.tag = hostile ? "Enemy" : "Friendly";
    root.layer = kCharacterLayer;
    root.transform().setLocalPosition(at);
    root.addComponent<DamageReceiver>().bodyRemoveDelay = 3;
    if (hostile) root.addComponent<EnemyHealth>();
    root.addComponent<NavAgent>().speed = 3.5f;
    NpcBrain& brain = root.addComponent<NpcBrain>();
    brain.factionNum = hostile ? 2 : 1;
    brain.engages = hostile;
    brain.needsTargetMarker = false;
    brain.followOnUse = !hostile;
    brain.eyeHeight = 1.5f;
    brain.attackRange = 14;
    brain.fireInterval = 1.2f;
    SceneObject& chest = hitBox(s, "Chest", {0, 1.1f, 0}, {0.6f, 0.9f, 0.3f}, root);
    chest.tag = "Flesh";
    chest.layer = kCharacterLayer;
    chest.addComponent<HitZone>();
    SceneObject& head = hitBox(s, "Head", {0, 1.75f, 0}, {0.35f, 0.4f, 0.3f}, root);
    head.tag = "HitBox";
    head.layer = kCharacterLayer;
    head.addComponent<HitZone>().damageMultiplier = 2;
    // Coloured by side: the enemy in red-brown, the player's squad in blue.
    const FigureLook look =
        hostile ? FigureLook{{0.62f, 0.22f, 0.16f, 1}, {0.78f, 0.6f, 0.48f, 1}, {0.35f, 0.13f, 0.09f, 1}}
                : FigureLook{{0.2f, 0.36f, 0.7f, 1}, {0.78f, 0.6f, 0.48f, 1}, {0.12f, 0.2f, 0.42f, 1}};
    buildSoldierFigure(s, root, look).carry(&chest, &head);
    return root;
}

// Evenly round a circle of the given radius, starting at angle offset (radians).
Vec3 onCircle(int i, int count, float radius, float offset = 0) {
    const float a = offset + 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
    return {std::cos(a) * radius, 0, std::sin(a) * radius};
}

// What ends the round and the panel that says how it went, with a rematch and the way back.
void buildRoundEnd(Scene& s, SceneObject& hud, TimerScript& timer) {
    VsModeRound& round = s.createObject("VsModeRound").addComponent<VsModeRound>();
    round.timer = &timer;
    SceneObject& panel = widget(s, "RoundResult", &hud, {0, 0, 0}, {640, 360});
    panel.addComponent<Image>("panel_background").color = {0.06f, 0.08f, 0.06f, 0.92f};
    round.resultTitle = &label(s, "ResultTitle", panel, "", {0, 110, 0}, 44, {600, 70});
    round.resultDetails = &label(s, "ResultDetails", panel, "", {0, 20, 0}, 24, {600, 90});
    button(s, "Again", panel, "Again", {-140, -110, 0}).bind(round, "Again");
    button(s, "RoundMenu", panel, "Menu", {140, -110, 0}).bind(round, "Menu");
    panel.setActive(false);
    round.resultPanel = &panel;
}

PlayerRig buildPlayer(Scene& s) {
    SceneObject& hud = s.createObject("HUD");
    hud.addComponent<Canvas>();
    const SoldierHud soldierHud = buildSoldierHud(s, hud);
    // The round's clock: a minute and a half, counted down at the top of the screen.
    TimerScript& timer = hud.addComponent<TimerScript>();
    timer.timeText = &label(s, "MatchTimer", hud, "01:30", {0, 320, 0}, 30, {140, 44});

    buildRoundEnd(s, hud, timer);

    PlayerRig rig = buildPlayerRig(s, {0, 0, 0});
    rig.addWeapon("Rifle", 2);
    rig.addWeapon("AK47", 4);
    addSoldier(rig, soldierHud);
    return rig;
}

}  // namespace

void buildVsModeScene(Scene& s) {
    // The arena: a floor, four walls and scattered crates for cover.
    const float h = L::kHalfSize;
    const Color wall{0.55f, 0.5f, 0.45f, 1};
    block(s, "Ground", {0, -0.5f, 0}, {2 * h + 2, 1, 2 * h + 2}, {0.4f, 0.45f, 0.35f, 1});
    block(s, "WallNorth", {0, 2, h + 0.5f}, {2 * h + 2, 4, 1}, wall);
    block(s, "WallSouth", {0, 2, -h - 0.5f}, {2 * h + 2, 4, 1}, wall);
    block(s, "WallEast", {h + 0.5f, 2, 0}, {1, 4, 2 * h}, wall);
    block(s, "WallWest", {-h - 0.5f, 2, 0}, {1, 4, 2 * h}, wall);
    for (int i = 0; i < 10; ++i) {
        Vec3 at = onCircle(i, 10, i % 2 ? 14.f : 24.f, 0.3f);
        at.y = 0.75f;
        block(s, "Crate" + std::to_string(i), at, {2, 1.5f, 2}, {0.45f, 0.35f, 0.2f, 1});
    }

    PlayerRig rig = buildPlayer(s);
    s.createObject("NPC Manager").addComponent<NpcRoster>();

    SceneObject& spawner = s.createObject("EnemiesGen");
    auto& gen = spawner.addComponent<EnemiesGen_PPvsMode>();
    gen.PlayervsMod = rig.player;

    // Start markers on an inner ring; each count of groups starts the player somewhere else.
    SceneObject& markers = s.createObject("PlayerStarts");
    for (int i = 0; i < L::kStartMarkers; ++i) {
        SceneObject& m = s.createObject("P_Pos" + std::to_string(i + 1), &markers);
        m.transform().setLocalPosition(onCircle(i, L::kStartMarkers, 8));
        gen.P_PosvsMod.push_back(&m);
    }

    // Enemy groups on the outer ring, switched on by the spawner.
    for (int g = 0; g < L::kEnemyGroups; ++g) {
        SceneObject& group = s.createObject("EnemyGroup" + std::to_string(g + 1));
        group.transform().setPosition(onCircle(g, L::kEnemyGroups, 32));
        // Each group is a squad: its first soldier leads, the others keep formation behind him until
        // they see the player.
        SquadMemberSetter& squad = group.addComponent<SquadMemberSetter>();
        for (int k = 0; k < L::kEnemiesPerGroup; ++k) {
            SceneObject& e = soldier(s, "Enemy" + std::to_string(g + 1) + "_" + std::to_string(k + 1), group,
                                     {static_cast<float>(k) * 2.f - 1.f, 0, 0}, true);
            if (k == 0)
                squad.captain = &e.addComponent<SquadLeader>();
            else
                squad.squadMembers.emplace_back(&e.addComponent<SquadFollower>());
        }
        group.setActive(false);
        gen.EnimiesSpawnArray.push_back(&group);
    }

    // Companion groups near the middle, on the player's side.
    for (int g = 0; g < L::kCompanionGroups; ++g) {
        SceneObject& group = s.createObject("CompanionGroup" + std::to_string(g + 1));
        group.transform().setPosition(onCircle(g, L::kCompanionGroups, 4, 0.5f));
        soldier(s, "Companion" + std::to_string(g + 1), group, {}, false);
        s.createObject("companion", &group);  // marks the group friendly to the player's auto-fire
        group.setActive(false);
        gen.CompanionSpawnArray.push_back(&group);
    }
}

}  // namespace fo::content
