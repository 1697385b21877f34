// Particle bursts and streams: how many start, how long they live, and a pool that never moves.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/HitZone.h"
#include "platform/kit/ImpactEffects.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Particles.h"

namespace fo {
namespace {

// Each test runs against its own engine, started on an empty scene. Every call to system() adds
// another object called "Sparks", so a test can hold several separate particle systems at once.
class ParticlesTest : public ::testing::Test {
protected:
    void SetUp() override { engine.runScene(engine.replaceWithEmptyScene()); }
    ParticleSystem& system() { return engine.createObject("Sparks").addComponent<ParticleSystem>(); }
    Engine engine;
};

// A half goes to the even neighbour, so a rate of 2.5 starts 2 and 3.5 starts 4. Zero and negative
// rates start none, and 90 into a pool of 20 stops at 20, with emitted counting what really
// started rather than what was asked for.
TEST_F(ParticlesTest, EmitBurstsTheEmissionRateRoundedHalvesToEvenUpToThePool) {
    struct Case {
        float rate;
        int pool, started;
    } cases[] = {{4, 64, 4}, {2.5f, 64, 2}, {3.5f, 64, 4}, {2.6f, 64, 3},
                 {0, 64, 0}, {-3, 64, 0},   {90, 20, 20}};
    for (const Case& c : cases) {
        ParticleSystem& p = system();
        p.emissionRate = c.rate;
        p.maxParticles = c.pool;
        // The burst is reached by message name here, so the component must answer to "Emit" as
        // well as to a direct call.
        p.object().sendMessage("Emit");
        EXPECT_EQ(p.alive(), c.started) << c.rate << " into " << c.pool;
        EXPECT_EQ(p.emitted, c.started);
    }
}

// With all spreads at zero the halfway values are exact: after 0.5 of a lifetime of 1, speed 2 has
// covered 1 unit, size is midway between 0.1 and 0.5 at 0.3, and alpha is down to 0.5.
TEST_F(ParticlesTest, PointsLiveTheirLifetimeMoveAndFade) {
    ParticleSystem& p = system();
    p.lifetime = 1;
    p.lifetimeSpread = 0;
    p.speed = 2;
    p.speedSpread = 0;
    p.spread = 0;
    p.acceleration = {};
    p.startSize = 0.1f;
    p.endSize = 0.5f;
    p.emit(5);
    p.advance(0.5f);
    ASSERT_EQ(p.alive(), 5);
    for (const auto& q : p.particles()) {
        EXPECT_NEAR(q.position.z, 1, 1e-4f);  // along the object's forward
        EXPECT_NEAR(p.sizeOf(q), 0.3f, 1e-4f);
        EXPECT_NEAR(p.colorOf(q).a, 0.5f, 1e-4f);
    }
    // The age is now 0.99, just short of the lifetime; the next 0.02 takes it to 1.01 and ends all
    // five.
    p.advance(0.49f);
    EXPECT_EQ(p.alive(), 5);
    p.advance(0.02f);
    EXPECT_EQ(p.alive(), 0);
    p.advance(-1);  // time never runs backwards
    EXPECT_EQ(p.alive(), 0);
}

TEST_F(ParticlesTest, AStreamKeepsItsRateAcrossFramesInAPoolThatNeverMoves) {
    ParticleSystem& p = system();
    p.playing = true;
    p.emissionRate = 30;
    p.lifetime = 0.5f;
    p.lifetimeSpread = 0;
    p.maxParticles = 40;
    // At 30 a second each frame owes half a particle. Rounded frame by frame, 0.5 would go to 0
    // and nothing would ever start, so the remainder has to carry over.
    for (int i = 0; i < 60; ++i) p.advance(1.f / 60);
    EXPECT_EQ(p.emitted, 30);  // one second's worth, fractions carried between frames
    EXPECT_EQ(p.alive(), 15);  // half a second's worth still alive
    // Ten more seconds start about 300 particles through a pool of 40, so slots must be reused; an
    // unchanged address and capacity show that the storage was never reallocated.
    const auto* storage = p.particles().data();
    const size_t capacity = p.particles().capacity();
    for (int i = 0; i < 600; ++i) p.advance(1.f / 60);
    EXPECT_EQ(p.particles().data(), storage);
    EXPECT_EQ(p.particles().capacity(), capacity);
    // Clearing playing stops new starts only. Those already out age normally, and one second
    // outlasts their 0.5 lifetime.
    p.playing = false;
    p.advance(1);
    EXPECT_EQ(p.alive(), 0);
}

TEST_F(ParticlesTest, ParticlesFreezeWhileTimeIsStopped) {
    ParticleSystem& p = system();
    p.emit(3);
    // Two seconds of engine steps pass at time scale 0, so the particles must age by scaled time
    // and not by the step length.
    engine.clock().timeScale = 0;
    for (int i = 0; i < 120; ++i) engine.step(1.0 / 60);
    EXPECT_EQ(p.alive(), 3);
    engine.clock().timeScale = 1;
}

// The surface is chosen from the object's components: a HitZone gives Body, a Rigidbody gives
// Metal, and an object with neither is Ground.
TEST_F(ParticlesTest, ImpactsLookLikeWhatTheyHitAndExplosionsBurstInLayers) {
    SceneObject& ground = engine.createObject("Ground");
    SceneObject& body = engine.createObject("Chest");
    body.addComponent<HitZone>();
    SceneObject& jeep = engine.createObject("Jeep");
    jeep.addComponent<Rigidbody>();
    EXPECT_EQ(ImpactEffects::surfaceOf(ground), Surface::Ground);
    EXPECT_EQ(ImpactEffects::surfaceOf(body), Surface::Body);
    EXPECT_EQ(ImpactEffects::surfaceOf(jeep), Surface::Metal);

    ImpactEffects& fx = engine.createObject("Weapons").addComponent<ImpactEffects>();
    // The layers are children of one "Explosion" object, each with its own particle system, and
    // they already hold live particles before any engine step.
    fx.explosionAt({1, 0, 1});
    SceneObject* blast = engine.find("Explosion");
    ASSERT_TRUE(blast);
    for (const char* layer : {"Flash", "Fire", "Debris", "Smoke"}) {
        const SceneObject* part = blast->findChild(layer);
        ASSERT_TRUE(part) << layer;
        EXPECT_GT(part->getComponent<ParticleSystem>()->alive(), 0) << layer;
    }
    ImpactEffects::tracer({0, 1, 0}, {0, 1, 40});
    SceneObject* tracer = engine.find("Tracer");
    ASSERT_TRUE(tracer);
    ImpactEffects::tracer({0, 1, 0}, {0, 1, 0.5f});  // too short to see: nothing
    // Four explosion layers and the 40 unit tracer make five systems; the half unit tracer must
    // add none.
    EXPECT_EQ(engine.findObjectsOfType<ParticleSystem>().size(), 5u);
}

}  // namespace
}  // namespace fo
