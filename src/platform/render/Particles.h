#pragma once
// A pool of short-lived points on an object: a burst on "Emit", a steady stream while playing, each
// point moving under its own speed, a pull and drag, growing and fading over its life. The front
// end draws them as small blocks, glowing ones in their own light.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"

namespace fo {

class ParticleSystem : public Component {
    FO_COMPONENT(ParticleSystem, Component)
public:
    struct Particle {
        Vec3 position, velocity;
        float age = 0, life = 1;
    };

    float emissionRate = 10;  // points a second while playing; also the size of an "Emit" burst
    bool playing = false;     // the steady stream runs
    int maxParticles = 64;    // the pool: a burst beyond it is cut short
    float lifetime = 1;
    float lifetimeSpread = 0.3f;  // each life is up to this share shorter or longer
    float speed = 2;
    float speedSpread = 0.5f;
    float spread = 0.5f;  // 0: straight along the object's forward; 1: any way at all
    float emitRadius = 0;
    Vec3 acceleration{0, -9.81f, 0};
    float drag = 0;  // share of speed lost per second
    float startSize = 0.1f, endSize = 0.1f;
    Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 0};
    bool glow = false;  // lit by itself and added onto what is behind it
    float stretch = 0;  // drawn this many seconds of its motion long (streaks, tracers)
    uint32_t seed = 1;
    int emitted = 0;  // points started since the object was made

    // The scene's message: a burst of the emission rate, to the nearest whole number (halves to
    // even).
    void Emit();
    // Starts `count` points now (fewer when the pool is full); returns how many started.
    int emit(int count);
    // As if made afresh: no points, nothing emitted, its random draws from `seed` again.
    void restart();
    void onUpdate() override;
    // Moves every point on by `dt` seconds and drops the ones whose life is over.
    void advance(float dt);

    const std::vector<Particle>& particles() const { return pool_; }
    int alive() const { return static_cast<int>(pool_.size()); }
    float sizeOf(const Particle& p) const;
    Color colorOf(const Particle& p) const;

private:
    float random01();
    Vec3 direction();
    std::vector<Particle> pool_;
    float carry_ = 0;  // part of a point the stream owes from earlier frames
    uint32_t state_ = 0;
};

}  // namespace fo
