/*
 * Shows explosions, shot impacts, tracers and muzzle flashes. Explosions and impacts copy a
 * template when one is set and leave the copy to the engine's timed destruction; otherwise they
 * are built from particle bursts. Impact, tracer and flash bursts come from static pools shared by
 * all ImpactEffects: take picks a switched-off object or makes one, setUp restarts its particles,
 * and EffectLife switches it off again when its time is out. An explosion without a template gets
 * a new object with four bursts under it.
 */
#include "platform/kit/ImpactEffects.h"

#include <bit>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/HitZone.h"
#include "platform/kit/PositionalSound.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Particles.h"
#include "platform/render/Render.h"

namespace fo {

FO_DEFINE(ImpactEffects, FO_FIELD(explosionTemplate), FO_FIELD(impactTemplate), FO_FIELD(effectLifetime),
          FO_FIELD(explosionSound), FO_FIELD(explosions), FO_FIELD(impacts), FO_OP(explosionAt),
          FO_OP(impactAt))

namespace {

// One burst's look.
struct Burst {
    int count;
    float life, speed, spread, startSize, endSize;
    Color start, end;
    Vec3 pull;
    bool glow;
    float drag = 0, stretch = 0;
};

// Writes each setting anew, because a pooled system still carries the look of its last use. The
// restart comes first and the emit last, so the burst leaves with the new values, and maxParticles
// equals the count so that all of it fits.
void setUp(ParticleSystem& p, const Burst& b, uint32_t seed) {
    p.restart();
    p.maxParticles = b.count;
    p.lifetime = b.life;
    p.speed = b.speed;
    p.spread = b.spread;
    p.startSize = b.startSize;
    p.endSize = b.endSize;
    p.startColor = b.start;
    p.endColor = b.end;
    p.acceleration = b.pull;
    p.glow = b.glow;
    p.drag = b.drag;
    p.stretch = b.stretch;
    p.seed = seed;
    p.emit(b.count);
}

ParticleSystem& burst(SceneObject& holder, const char* name, const Burst& b, uint32_t seed) {
    SceneObject& o = Engine::get().createObject(name, &holder);
    ParticleSystem& p = o.addComponent<ParticleSystem>();
    setUp(p, b, seed);
    return p;
}

// Where its time is up, a pooled effect switches itself off and waits for the next one.
class EffectLife : public Component {
    FO_COMPONENT(EffectLife, Component)
public:
    float left = 0;  // seconds of scaled time
    void onUpdate() override {
        left -= Engine::get().clock().deltaTime;
        if (left <= 0) object().setActive(false);
    }
};
FO_DEFINE(EffectLife, FO_FIELD(left))

// Tracers, impacts and muzzle flashes come every few frames in a fight: each kind keeps its effect objects
// (one burst under a holder) and sets a switched-off one up again for the next effect.
struct EffectPool {
    const char* name;
    const char* partName;
    std::vector<Ref<SceneObject>> made;

    // Returns an effect that is placed, timed and already emitting. The pool grows only when no
    // object in it can be reused, so its size follows the largest number of effects shown at once.
    SceneObject& take(Vec3 at, Quat facing, double lifetime, const Burst& b, uint32_t seed) {
        Engine& e = Engine::get();
        SceneObject* fx = nullptr;
        // References whose object is gone read as false; they are dropped first because the loop
        // below dereferences each one.
        std::erase_if(made, [](const Ref<SceneObject>& r) { return !r; });
        for (const Ref<SceneObject>& r : made)
            if (!r->activeSelf() && !r->pendingDestroy() && &r->scene() == &e.activeScene()) {
                // Reaching this line takes an object that is switched off, not about to be
                // destroyed, and in the active scene; one left in another scene would not show
                // here.
                fx = r.get();
                break;
            }
        if (!fx) {
            fx = &e.createObject(name);
            fx->addComponent<EffectLife>();
            // Switched off at once, so a new object and a reused one reach the activation below in
            // the same state.
            fx->setActive(false);
            e.createObject(partName, fx).addComponent<ParticleSystem>();
            made.emplace_back(fx);
        }
        fx->transform().setPosition(at);
        fx->transform().setRotation(facing);
        // Set before the object is switched on: a reused one still holds the spent time of its
        // last run, and its next update would switch it off again.
        fx->getComponent<EffectLife>()->left = static_cast<float>(lifetime);
        fx->setActive(true);
        // Relies on the particle object staying the first child, as it was made above.
        setUp(*fx->transform().child(0)->object().getComponent<ParticleSystem>(), b, seed);
        return *fx;
    }
};

EffectPool& tracerPool() {
    // Made on first use and kept across scene changes, which is why take compares scenes.
    static EffectPool pool{"Tracer", "Streak", {}};
    return pool;
}
EffectPool& impactPool() {
    static EffectPool pool{"Impact", "Burst", {}};
    return pool;
}
EffectPool& flashPool() {
    static EffectPool pool{"MuzzleFlash", "Flash", {}};
    return pool;
}

// A point far out (a body flung off the map) or no number at all is seeded from its bits, since
// the sum would not fit the seed.
uint32_t seedOf(Vec3 at) {
    const float sum = std::fabs(at.x * 73.f + at.y * 151.f + at.z * 29.f);
    // The bound lies below the largest 32-bit value, so the cast cannot overflow. A NaN fails the
    // comparison and goes on to the hash.
    if (sum < 4e9f) return static_cast<uint32_t>(sum) + 1u;
    uint32_t h = 2166136261u;
    for (float f : {at.x, at.y, at.z}) h = (h ^ std::bit_cast<uint32_t>(f)) * 16777619u;
    return h | 1u;
}

// Makes a new object on each call and has the engine destroy it after lifetime; nothing here
// returns to a pool.
SceneObject& effectObject(const char* name, Vec3 at, Quat facing, double lifetime) {
    Engine& e = Engine::get();
    SceneObject& fx = e.createObject(name);
    fx.transform().setPosition(at);
    fx.transform().setRotation(facing);
    e.destroy(fx, lifetime);
    return fx;
}

// The four bursts take neighbouring seeds, so they do not share one. Fire and smoke are pulled
// gently upward while debris falls under gravity. Smoke lives longest, 1.9 seconds, so an
// effectLifetime below that cuts it short.
void explosionBursts(SceneObject& fx) {
    const uint32_t s = seedOf(fx.transform().position());
    const Vec3 none{}, up{0, 1.2f, 0}, fall{0, -9.81f, 0};
    burst(fx, "Flash", {3, 0.15f, 1, 1, 2.2f, 3.6f, {1, 0.95f, 0.7f, 1}, {1, 0.6f, 0.2f, 0}, none, true}, s);
    burst(fx, "Fire",
          {28, 0.7f, 5, 1, 0.9f, 1.8f, {1, 0.7f, 0.2f, 0.9f}, {0.8f, 0.2f, 0.05f, 0}, up, true, 2.5f}, s + 1);
    burst(fx, "Debris",
          {18, 1.4f, 9, 0.8f, 0.18f, 0.14f, {0.25f, 0.2f, 0.15f, 1}, {0.2f, 0.18f, 0.15f, 1}, fall, false},
          s + 2);
    burst(fx, "Smoke",
          {16, 1.9f, 2, 1, 1.2f, 3.2f, {0.22f, 0.21f, 0.2f, 0.75f}, {0.4f, 0.39f, 0.37f, 0}, up, false, 1.2f},
          s + 3);
}

Burst impactLook(Surface surface) {
    switch (surface) {
        case Surface::Metal:
            return {
                10,   0.3f, 7,    0.6f, 0.05f, 0.03f, {1, 0.9f, 0.5f, 1}, {1, 0.5f, 0.1f, 0}, {0, -9.81f, 0},
                true, 0,    0.03f};
        case Surface::Body:
            return {8,
                    0.35f,
                    1.6f,
                    0.7f,
                    0.12f,
                    0.28f,
                    {0.6f, 0.05f, 0.04f, 0.9f},
                    {0.4f, 0.03f, 0.03f, 0},
                    {0, -3, 0},
                    false,
                    2};
        // Shares its look with default, so a value outside the enum still gives dust.
        case Surface::Ground:
        default:
            return {8,
                    0.8f,
                    1.8f,
                    0.5f,
                    0.12f,
                    0.45f,
                    {0.62f, 0.55f, 0.42f, 0.85f},
                    {0.7f, 0.64f, 0.52f, 0},
                    {0, 0.4f, 0},
                    false,
                    2.5f};
    }
}

}  // namespace

void ImpactEffects::explosionAt(Vec3 position) {
    Engine& e = Engine::get();
    ++explosions;
    if (SceneObject* t = explosionTemplate.get()) {
        SceneObject& fx = e.instantiate(*t, position, Quat::identity());
        // The copy is switched on explicitly, so a template kept inactive in the scene still
        // shows.
        fx.setActive(true);
        e.destroy(fx, effectLifetime);
    } else {
        explosionBursts(effectObject("Explosion", position, Quat::identity(), effectLifetime));
    }
    if (explosionSound) PositionalSound::playClipAt(explosionSound, position);
    // Felt by the view: fully at hand, not at all 35 m off.
    if (Camera* eye = Camera::main())
        ViewSettings::shakeFrom(1.f - Vec3::distance(eye->transform().position(), position) / 35.f,
                                e.clock().realtimeSinceStartup);
}

void ImpactEffects::impactAt(Vec3 point, Vec3 normal) {
    impactOn(point, normal, Surface::Ground);
}

void ImpactEffects::impactOn(Vec3 point, Vec3 normal, Surface surface) {
    ++impacts;
    Engine& e = Engine::get();
    // A normal of almost no length gives no direction to look along, so the burst faces up.
    const Quat facing = Quat::lookRotation(normal.sqrMagnitude() > 1e-8f ? normal : Vec3::up());
    if (SceneObject* t = impactTemplate.get()) {
        SceneObject& fx = e.instantiate(*t, point, facing);
        fx.setActive(true);
        e.destroy(fx, effectLifetime);
        return;
    }
    const Burst look = impactLook(surface);
    // The object outlives its particles by 40 percent, so they can fade out before it is switched
    // off: 0.8 seconds of dust keeps it on for 1.12.
    impactPool().take(point, facing, look.life * 1.4f, look, seedOf(point));
}

void ImpactEffects::tracer(Vec3 from, Vec3 to) {
    // The streak starts a few metres out, where it no longer fills the shooter's own view.
    const Vec3 d = to - from;
    const float length = d.magnitude();
    constexpr float kStart = 2.5f, kSpeed = 300;
    // Shots of 3.5 metres or less get no streak. Written as a negation so that a NaN length is
    // refused too.
    if (!(length > kStart + 1)) return;
    const Vec3 dir = d / length;
    // The streak lives just long enough to reach the target: at 32.5 metres, (32.5 - 2.5) / 300 =
    // 0.1 seconds. The cap of 0.25 ends longer ones after 75 metres of flight.
    const float life = std::min(0.25f, (length - kStart) / kSpeed);
    tracerPool().take(from + dir * kStart, Quat::lookRotation(dir), life + 0.1f,
                      {1,
                       life,
                       kSpeed,
                       0,
                       0.025f,
                       0.025f,
                       {1, 0.85f, 0.5f, 0.8f},
                       {1, 0.75f, 0.4f, 0.4f},
                       {},
                       true,
                       0,
                       0.008f},
                      1);
}

void ImpactEffects::flash(Vec3 at, float size) {
    flashPool().take(
        at, Quat::identity(), 0.15,
        {3, 0.07f, size * 3, 1, size, size * 0.4f, {1, 0.92f, 0.55f, 1}, {1, 0.55f, 0.15f, 0.3f}, {}, true},
        seedOf(at));
}

// The body test has to come first, because a character can also have a damage receiver and would
// otherwise spark like metal. The const_cast is there because HitZone::of takes a mutable object
// and may fill in the zone's links.
Surface ImpactEffects::surfaceOf(const SceneObject& hit) {
    if (HitZone::of(const_cast<SceneObject&>(hit)) || hit.tag == "Flesh" || hit.tag == "HitBox" ||
        hit.tag == "Enemy" || hit.tag == "Player")
        return Surface::Body;
    if (hit.getComponentInParent<Rigidbody>() || hit.getComponentInParent<DamageReceiver>())
        return Surface::Metal;
    return Surface::Ground;
}

}  // namespace fo
