#pragma once
// Effects where shots land and bombs go off: a short-lived effect object at the point and a sound.
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace fo {

class ImpactEffects : public Component {
    FO_COMPONENT(ImpactEffects, Component)
public:
    Ref<SceneObject> explosionTemplate;  // copied for each explosion; a plain sphere when empty
    Ref<SceneObject> impactTemplate;     // copied for each bullet impact; nothing when empty
    float effectLifetime = 2;
    AudioClip explosionSound;
    int explosions = 0, impacts = 0;

    void explosionAt(Vec3 position);
    void impactAt(Vec3 point, Vec3 normal);
};

}  // namespace fo
