#pragma once
// A contact-damage volume (the attacker dog's bite): it hurts the player it touches and flashes the
// damage image, or bites an enemy's body part and, after a kill, sends the dog back to the player.
#include "platform/core/Component.h"

namespace fo {

class damageGiver : public Component {
    FO_COMPONENT(damageGiver, Component)
public:
    int DamageToGive = 0;
    Ref<SceneObject> DamageImage;  // taken from the level dressing before the first frame
    Ref<SceneObject> HitFx;

    void HideImage();
    void change();  // recalls the dog this volume belongs to
    void onStart() override;
    void onTriggerEnter(Collider& other) override;
    void onDestroy() override;
};

}  // namespace fo
