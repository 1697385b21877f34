#pragma once
// A non-player character's mind, kept small: its faction, following the player when told, walking
// to an ordered point with its navigation agent, and noticing when the player stands behind it.
#include "platform/core/Component.h"

namespace fo {

class Animator;
class DamageReceiver;
class NavAgent;

class NpcBrain : public Component {
    FO_COMPONENT(NpcBrain, Component)
public:
    int factionNum = 2;           // 1 friendly to the player, 2 hostile
    bool followOnUse = false;     // the use action toggles following
    bool following = false;       // following the player
    bool playerIsBehind = false;  // the player is within reach behind this character
    float followDistance = 3;     // keeps this far from the player while following
    float behindReach = 2.5f;     // how near the player must be to count as behind
    Ref<DamageReceiver> damageReceiver;
    Ref<Animator> animator;
    Ref<NavAgent> agent;
    Ref<SceneObject> playerObj;  // the player (the object tagged "Player" when empty)
    Vec3 orderedPoint{};
    bool hasOrder = false;  // walking to, or holding, orderedPoint

    // The use command: follow the player, or stop following and stay; one holding an ordered
    // point follows again.
    void commandNpc();
    // Walks to a point (a move order) and holds it there until commanded again.
    void goToPosition(Vec3 point);
    bool alive() const;

    void onStart() override;
    void onEnable() override;
    void onUpdate() override;
};

}  // namespace fo
