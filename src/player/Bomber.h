#pragma once
// A suicide bomber's trigger: the player walking in starts its run-up, and two seconds later it
// blows up next to the player unless it was shot dead first.
#include "platform/core/Component.h"

namespace fo {

class DamageReceiver;

class Bomber : public Component {
    FO_COMPONENT(Bomber, Component)
public:
    Ref<SceneObject> mainObject;           // the body: its brain (with the animator) and hit points
    Ref<SceneObject> DestroyOnZeroHealth;  // the bomb prop, hidden once the bomber is dead
    float DamageOnExplosion = 10;
    float DestroyTime = 2;
    float ExplosionWaitTime = 2;
    bool triggered = false;
    int explosions = 0;

    void waitforseconds();  // the explosion
    void onTriggerEnter(Collider& other) override;
    void onLateUpdate() override;

private:
    DamageReceiver* receiver() const;
    bool bodyAlive() const;
    void checkZeroHealth();
};

}  // namespace fo
