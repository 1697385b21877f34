#pragma once
// Hit points of a target or an enemy: takes damage, dies once, reports the kill to its listeners
// and removes the body after a while.
#include <functional>
#include <string>

#include "platform/core/Component.h"

namespace fo {

class Engine;
class Rigidbody;

class DamageReceiver : public Component {
    FO_COMPONENT(DamageReceiver, Component)
public:
    float hitPoints = 100;
    float maxHitPoints = 100;
    bool dead = false;
    bool killedByPlayer = false;  // the lethal hit came from the player
    bool removeBody = true;       // remove the object bodyRemoveDelay seconds after death
    float bodyRemoveDelay = 10;
    Ref<SceneObject> lastAttacker;
    Vec3 lastAttackDirection{};

    // One hit: amount, the direction it travels, where the attacker stands, the attacker, whether
    // it came from the player, whether it was an explosion, the body part's rigidbody and the push
    // given to it.
    void applyDamage(float damage, Vec3 attackDir, Vec3 attackerPos, SceneObject* attacker, bool isPlayer,
                     bool isExplosion, Rigidbody* hitBody, float bodyForce);
    void heal(float amount);
    bool alive() const { return !dead; }

    // Kill reports: every listener hears each death exactly once, in the order they were added.
    using KillListener = std::function<void(DamageReceiver&)>;
    static int addKillListener(KillListener listener);  // returns an id for removeKillListener
    static void removeKillListener(int id);
    static void clearKillListeners();
    static inline int killsReported = 0;  // deaths reported since start-up

    void onStart() override;

    // Removes the body now: ends the engagement signal first.
    void removeBodyNow();

private:
    void die();
};

// Lethal damage, through their damage receivers, to up to count live objects tagged tag (count < 0:
// all). An object without a receiver on it or its children is hit through an "ApplyDamage(float,
// object, bool)" operation of a component on it with a "hitPoints" field, if it has one. Writes one
// line "kill: N of M object(s) tagged "T"" and returns N.
int killTagged(Engine& engine, const std::string& tag, int count);

}  // namespace fo
