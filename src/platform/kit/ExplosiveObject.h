#pragma once
// A barrel or charge that goes off once when its damage receiver dies (or when told): the blast
// hurts every damage receiver and the player within its radius and reaches enemy vehicles.
#include "platform/core/Component.h"

namespace fo {

class DamageReceiver;

class ExplosiveObject : public Component {
    FO_COMPONENT(ExplosiveObject, Component)
public:
    Ref<DamageReceiver> receiver;  // its own hit points (on this object when empty)
    float blastRadius = 6;
    float blastDamage = 100;         // at the centre, falling to half at the edge
    float playerDamageScale = 0.5f;  // the player takes this share of it
    bool removeAfterBlast = true;    // the object goes at the end of the blast's frame
    bool exploded = false;
    int victims = 0;  // damage receivers and players the last blast reached

    void Explode();
    void onStart() override;
    void onUpdate() override;
};

}  // namespace fo
