#pragma once
// What the world's drawing adds around the shapes: the live particles, blob shadows under
// characters, vehicles and pickups, and the pickups' pulsing glow.
#include "app/desktop/SceneRenderer.h"

namespace fo {
class Engine;
class ParticleSystem;
}  // namespace fo

namespace fo::desktop {

struct SceneEffects {
    const Engine& engine;
    SceneRenderer& out;
    Vec3 eye;
    double time = 0;  // real seconds, for pulses

    void particles();
    void particles(const ParticleSystem& system);
    void shadows(bool soft);
    void pickupGlows();
};

}  // namespace fo::desktop
