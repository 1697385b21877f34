/*
 * Simulates a pool of moving points in memory. On a frame, onUpdate hands the clock's step to
 * advance, which ages, moves and drops points and then starts the stream's new ones through emit,
 * the same path an Emit burst takes. New points come after the move, so they first age on the next
 * step. The random draws share one state, so the order of the random01 calls decides what a seed
 * gives.
 */
#include "platform/render/Particles.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace fo {

FO_DEFINE(ParticleSystem, FO_FIELD(emissionRate), FO_FIELD(playing), FO_FIELD(maxParticles),
          FO_FIELD(lifetime), FO_FIELD(speed), FO_FIELD(spread), FO_FIELD(startSize), FO_FIELD(endSize),
          FO_FIELD(startColor), FO_FIELD(endColor), FO_FIELD(glow), FO_FIELD(emitted), FO_OP(Emit))

void ParticleSystem::restart() {
    pool_.clear();
    carry_ = 0;
    state_ = 0;
    emitted = 0;
}

void ParticleSystem::Emit() {
    emit(static_cast<int>(std::nearbyint(std::max(0.f, emissionRate))));
}

// Its own random source, so that effects never shift the game's random draws.
float ParticleSystem::random01() {
    // Zero marks the state as not yet seeded, because the xorshift steps below could never leave
    // it.
    if (state_ == 0) state_ = seed * 747796405u + 2891336453u;
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly, so the result reaches 0 but stays below 1.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
}

Vec3 ParticleSystem::direction() {
    // A point on the unit sphere, pulled toward forward as the spread narrows.
    const float z = 1 - 2 * random01(), a = 2 * kPi * random01(), r = std::sqrt(std::max(0.f, 1 - z * z));
    const Vec3 any{r * std::cos(a), r * std::sin(a), z};
    const Vec3 forward = transform().forward();
    const Vec3 d = Vec3::lerp(forward, any, std::clamp(spread, 0.f, 1.f));
    // At a spread of 0.5 a draw opposite to forward cancels it, and a vector near zero has no
    // direction to normalise.
    return d.sqrMagnitude() > 1e-8f ? d.normalized() : forward;
}

int ParticleSystem::emit(int count) {
    const auto cap = static_cast<size_t>(std::max(0, maxParticles));
    if (pool_.capacity() < cap) pool_.reserve(cap);
    int started = 0;
    const Vec3 origin = transform().position();
    for (; started < count && pool_.size() < cap; ++started) {
        Particle p;
        const Vec3 d = direction();
        p.position = origin + d * (emitRadius * random01());
        // With speed 2 and speedSpread 0.5 this runs from 1 to just under 3.
        p.velocity = d * std::max(0.f, speed * (1 + speedSpread * (2 * random01() - 1)));
        p.life = std::max(0.01f, lifetime * (1 + lifetimeSpread * (2 * random01() - 1)));
        pool_.push_back(p);
    }
    emitted += started;
    return started;
}

void ParticleSystem::advance(float dt) {
    if (dt <= 0) return;
    // Clamped so that a long step with strong drag stops a point instead of reversing it.
    const float keep = std::max(0.f, 1 - drag * dt);
    for (size_t i = 0; i < pool_.size();) {
        Particle& p = pool_[i];
        p.age += dt;
        if (p.age >= p.life) {
            // The last point takes the place of the finished one: the pool never moves.
            p = pool_.back();
            pool_.pop_back();
            // The index stays put, so the point just moved into this slot gets its own step too.
            continue;
        }
        p.velocity = (p.velocity + acceleration * dt) * keep;
        p.position = p.position + p.velocity * dt;
        ++i;
    }
    if (!playing) {
        carry_ = 0;
        return;
    }
    // At 10 a second a step of 0.25 owes 2.5 points: 2 start now and 0.5 waits. Points that find
    // the pool full are not owed later.
    carry_ += std::max(0.f, emissionRate) * dt;
    const int due = static_cast<int>(carry_);
    carry_ -= static_cast<float>(due);
    emit(due);
}

void ParticleSystem::onUpdate() {
    advance(Engine::get().clock().deltaTime);
}

float ParticleSystem::sizeOf(const Particle& p) const {
    return lerp(startSize, endSize, std::clamp(p.age / p.life, 0.f, 1.f));
}

Color ParticleSystem::colorOf(const Particle& p) const {
    return Color::lerp(startColor, endColor, std::clamp(p.age / p.life, 0.f, 1.f));
}

}  // namespace fo
