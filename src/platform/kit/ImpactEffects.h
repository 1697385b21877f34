#pragma once
// Effects where shots land and bombs go off: a short-lived effect object at the point and a sound.
// Without templates the effects are particle bursts: dust, sparks or a puff where a shot lands by
// what it hit, a tracer along the shot, and an explosion's flash, fire, debris and smoke.
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace fo {

class ParticleSystem;

// What a shot hit, for the look of its impact.
enum class Surface { Ground, Metal, Body };

class ImpactEffects : public Component {
    FO_COMPONENT(ImpactEffects, Component)
public:
    Ref<SceneObject> explosionTemplate;  // copied for each explosion; particle bursts when empty
    Ref<SceneObject> impactTemplate;     // copied for each bullet impact; particle bursts when empty
    float effectLifetime = 2;
    AudioClip explosionSound;
    int explosions = 0, impacts = 0;

    void explosionAt(Vec3 position);
    void impactAt(Vec3 point, Vec3 normal);
    void impactOn(Vec3 point, Vec3 normal, Surface surface);
    // A streak flying from `from` to `to`.
    static void tracer(Vec3 from, Vec3 to);
    // A muzzle's flash at a point, `size` metres across.
    static void flash(Vec3 at, float size);
    // The surface of a hit object: a body part, a vehicle or other moving body, or the ground.
    static Surface surfaceOf(const SceneObject& hit);
};

}  // namespace fo
