// Physics costs: a ray cast among 1,000 colliders (with the same scene in Bullet beside it for
// scale), re-reading 1,000 collider poses, and one physics step of trigger contacts for 200
// moving colliders.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

#ifdef FIELDOPS_BENCH_BULLET
#include <btBulletCollisionCommon.h>
#endif

namespace fo::bench {
namespace {

// One collider of the test level: boxes, balls and capsules strewn over a 200 x 200 field.
struct Piece {
    // The kind picks the collider in build and, in the Bullet run, the shape; fields the kind does
    // not use are still drawn.
    int kind;  // 0 box, 1 sphere, 2 capsule
    Vec3 at, euler, size;
    float radius, height;
};

// The direction must have unit length, so that a cast of kRayLength reaches 100 world units in
// both physics worlds.
struct Ray {
    Vec3 origin, dir;
};

constexpr float kRayLength = 100;

std::vector<Piece> level(int n) {
    // Reseeding on each call gives the same pieces for the same n, so both ray benchmarks meet an
    // identical level.
    Random::seed(5);
    std::vector<Piece> out;
    for (int i = 0; i < n; ++i) {
        // Kinds take turns, so 1,000 pieces are 334 boxes, 333 spheres and 333 capsules. Braced
        // initialisers are evaluated left to right, which fixes the order of the draws; as
        // arguments of an ordinary function call they could come in another order and change the
        // level.
        Piece p{i % 3,
                {Random::range(-100.f, 100.f), Random::range(0.f, 4.f), Random::range(-100.f, 100.f)},
                {0, Random::range(0.f, 360.f), 0},
                {Random::range(0.5f, 4.f), Random::range(0.5f, 3.f), Random::range(0.5f, 4.f)},
                Random::range(0.3f, 1.5f),
                Random::range(1.f, 4.f)};
        // The height takes in both round ends, so it cannot be less than the diameter: radius 1.2
        // with height 1.5 becomes height 2.4. The Bullet run subtracts the diameter again and so
        // never gets a negative length.
        p.height = std::max(p.height, 2 * p.radius);
        out.push_back(p);
    }
    return out;
}

std::vector<Ray> rays(int n) {
    Random::seed(9);
    std::vector<Ray> out;
    for (int i = 0; i < n; ++i) {
        Vec3 o{Random::range(-100.f, 100.f), Random::range(0.5f, 2.f), Random::range(-100.f, 100.f)};
        // The vertical part is kept small: (0.6, 0.04, 0.8) is almost level, so that ray runs
        // among the pieces, which stand between heights 0 and 4, instead of leaving over them.
        Vec3 d = Vec3{Random::range(-1.f, 1.f), Random::range(-0.05f, 0.05f), Random::range(-1.f, 1.f)}
                     .normalized();
        out.push_back({o, d});
    }
    return out;
}

// Makes one unparented object per piece. A box reads only size, a sphere only radius, a capsule
// its radius and full height.
void build(Engine& engine, const std::vector<Piece>& pieces) {
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        SceneObject& o = engine.createObject("Piece" + std::to_string(i));
        o.transform().setPosition(p.at);
        o.transform().setEulerAngles(p.euler);
        if (p.kind == 0)
            o.addComponent<BoxCollider>(p.size);
        else if (p.kind == 1)
            o.addComponent<SphereCollider>(p.radius);
        else
            o.addComponent<CapsuleCollider>(p.radius, p.height);
    }
}

void raycastAmong1000(benchmark::State& state) {
    Engine engine;
    Physics& physics = Physics::get();
    physics.install(engine);
    build(engine, level(1000));
    // Nothing moves once the level is built, so one sync before the timed loop is enough.
    physics.syncTransforms();
    auto rs = rays(1024);
    size_t i = 0, hits = 0, casts = 0;
    for (auto _ : state) {
        // The mask wraps the index because 1,024 is a power of two: cast 1,024 takes ray 0 again.
        // Another number of rays needs another mask.
        const Ray& r = rs[i++ & 1023];
        RaycastHit hit;
        bool got = physics.raycast(r.origin, r.dir, hit, kRayLength);
        hits += got;
        ++casts;
        benchmark::DoNotOptimize(hit.distance);
    }
    // 300 hits in 400 casts show as 75. The rays and pieces are the same in the Bullet run, so a
    // clear gap between the two figures means the worlds disagree. The max avoids dividing by
    // zero.
    state.counters["hit%"] = 100.0 * hits / std::max<size_t>(casts, 1);
}
BENCHMARK(raycastAmong1000);

#ifdef FIELDOPS_BENCH_BULLET
// The same level and rays in Bullet's collision world (dynamic AABB tree broadphase).
void bulletRaycastAmong1000(benchmark::State& state) {
    // The world keeps pointers to these three, so they are declared before it and destroyed after
    // it.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &config);
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    for (const Piece& p : level(1000)) {
        // Bullet takes half extents for a box, so size 4 x 2 x 4 becomes 2 x 1 x 2. Its capsule
        // height runs between the centres of the round ends, so radius 0.5 with height 2 becomes
        // 1.
        if (p.kind == 0)
            shapes.push_back(std::make_unique<btBoxShape>(btVector3(p.size.x, p.size.y, p.size.z) * 0.5f));
        else if (p.kind == 1)
            shapes.push_back(std::make_unique<btSphereShape>(p.radius));
        else
            shapes.push_back(std::make_unique<btCapsuleShape>(p.radius, p.height - 2 * p.radius));
        Quat q = Quat::euler(p.euler);
        auto o = std::make_unique<btCollisionObject>();
        // The object only borrows the shape, which the shapes vector owns. Growing that vector
        // moves the owning pointers, not the shapes, so earlier borrowed pointers stay valid.
        o->setCollisionShape(shapes.back().get());
        o->setWorldTransform(
            btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.at.x, p.at.y, p.at.z)));
        world.addCollisionObject(o.get());
        objects.push_back(std::move(o));
    }
    world.updateAabbs();
    auto rs = rays(1024);
    size_t i = 0, hits = 0, casts = 0;
    for (auto _ : state) {
        const Ray& r = rs[i++ & 1023];
        btVector3 from(r.origin.x, r.origin.y, r.origin.z);
        // Bullet wants the two ends of the ray instead of a direction and a length.
        Vec3 end = r.origin + r.dir * kRayLength;
        btVector3 to(end.x, end.y, end.z);
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        world.rayTest(from, to, cb);
        hits += cb.hasHit();
        ++casts;
        benchmark::DoNotOptimize(cb.m_closestHitFraction);
    }
    state.counters["hit%"] = 100.0 * hits / std::max<size_t>(casts, 1);
    // The objects are declared after the world and so are destroyed first; taking them out here
    // keeps the world from reaching freed objects in its own destructor.
    for (auto& o : objects) world.removeCollisionObject(o.get());
}
BENCHMARK(bulletRaycastAmong1000);
#endif

// Re-reading every collider's pose and refitting the tree: what a frame pays once per phase when
// a query follows.
void syncTransforms1000(benchmark::State& state) {
    Engine engine;
    Physics& physics = Physics::get();
    physics.install(engine);
    build(engine, level(1000));
    physics.syncTransforms();
    // No piece is moved between iterations, so this times a level at rest.
    for (auto _ : state) physics.syncTransforms();
}
BENCHMARK(syncTransforms1000);

// 200 kinematic balls circling through 200 trigger zones among 800 solid pieces: one physics step
// (pose sync, contact search, hooks delivered to a counting component on both sides).
struct TriggerCounter : Component {
    FO_COMPONENT(TriggerCounter, Component)
public:
    // Enter, stay and exit share one count, so it tells hook calls, not separate contacts.
    int events = 0;
    void onTriggerEnter(Collider&) override { ++events; }
    void onTriggerStay(Collider&) override { ++events; }
    void onTriggerExit(Collider&) override { ++events; }
};
FO_DEFINE(TriggerCounter, FO_FIELD(events))

void triggerStep200Movers(benchmark::State& state) {
    Engine engine;
    Physics& physics = Physics::get();
    physics.install(engine);
    auto pieces = level(1000);
    build(engine, std::vector<Piece>(pieces.begin(), pieces.begin() + 800));
    // A seed of its own keeps the zones and circles the same from run to run, however many draws
    // the level took.
    Random::seed(3);
    for (int i = 0; i < 200; ++i) {
        SceneObject& z = engine.createObject("Zone" + std::to_string(i));
        z.transform().setPosition({Random::range(-50.f, 50.f), 1, Random::range(-50.f, 50.f)});
        z.addComponent<BoxCollider>(Vec3{6, 3, 6}).isTrigger = true;
        z.addComponent<TriggerCounter>();
    }
    // The transform is borrowed from an object in the engine; the phase spreads the balls around
    // their circles.
    struct Mover {
        Transform* t;
        Vec3 centre;
        float phase;
    };
    std::vector<Mover> movers;
    for (int i = 0; i < 200; ++i) {
        SceneObject& m = engine.createObject("Mover" + std::to_string(i));
        m.addComponent<SphereCollider>(0.5f);
        m.addComponent<Rigidbody>().isKinematic = true;
        m.addComponent<TriggerCounter>();
        movers.push_back({&m.transform(),
                          {Random::range(-50.f, 50.f), 1, Random::range(-50.f, 50.f)},
                          Random::range(0.f, 6.28f)});
    }
    // A full engine step before timing keeps the first step's work out of the figures.
    engine.step(0.02);
    float t = 0;
    int stepsRun = 0;
    for (auto _ : state) {
        t += 0.02f;
        // Each ball circles at radius 8, so a step of 0.02 radians moves it 0.16 units and a round
        // takes about 314 steps. These 200 pose writes are inside the measured time.
        for (auto& m : movers)
            m.t->setLocalPosition(m.centre + Vec3{std::cos(t + m.phase), 0, std::sin(t + m.phase)} * 8.f);
        // Called directly, so the rest of an engine frame is not timed.
        physics.fixedStep(engine);
        ++stepsRun;
    }
    long events = 0;
    for (auto* c : engine.findObjectsOfType<TriggerCounter>()) events += c->events;
    state.counters["events/step"] = static_cast<double>(events) / std::max(stepsRun, 1);
    state.counters["contacts"] = static_cast<double>(physics.contactCount());
}
BENCHMARK(triggerStep200Movers)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fo::bench
