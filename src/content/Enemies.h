#pragma once
// Enemy soldiers for the gameplay scenes: a body the player's shots can hit (chest "Flesh", head
// "HitBox"), a damage receiver with the level's health, and a brain that sees, approaches and shoots
// the player. Templates are built inactive; the spawners and objectives switch copies on.
#include <string>

#include "platform/core/Scene.h"

namespace fo::content {

enum class EnemyKind {
    Rifleman,   // walks in and shoots from medium range
    Sniper,     // holds its post on a rooftop and shoots from far
    Grenadier,  // a rifleman that keeps its distance (grenade missions)
    Bomber,     // runs at the player and blows up on contact
};

// What a kind of enemy does in a fight, one row per kind.
struct EnemyStats {
    EnemyKind kind;
    bool shoots;  // a bomber closes in instead
    float sightRange, attackRange;
    float shotDamage, fireInterval;
    float speed;             // 0: holds its post
    float stoppingDistance;  // 0: the agent's own
    int magazine;            // shots between reloads
    float reloadTime;        // seconds a reload takes
};
const EnemyStats& statsOf(EnemyKind kind);

struct EnemySpec {
    EnemyKind kind = EnemyKind::Rifleman;
    Vec3 position{};
    bool active = false;
    SceneObject* parent = nullptr;
};

// An enemy named `name`, tagged "Enemy", of the kind and at the place given.
SceneObject& makeEnemy(Scene& s, const std::string& name, const EnemySpec& build);

}  // namespace fo::content
