// Ray casts and overlap queries: nearest hit, masks, distances, bad rays, and the tree against a
// plain walk over every collider, and the ray lanes against the slab test they stand for.
#include <algorithm>
#include <bit>

#include "PhysicsFixture.h"
#include "platform/core/Random.h"
#include "platform/physics/RayLanes.h"

namespace fo::test {
namespace {

using QueryTest = PhysicsTest;

TEST_F(QueryTest, EachShapeAnswersDistancePointAndNormal) {
    struct Case {
        const char* what;
        Vec3 rotation;
        float distance;  // along +z from the origin
        Vec3 normal;
    };
    // Each shape sits with its centre at z = 10; the ray runs from the origin along +z.
    for (auto c :
         {Case{"box", {0, 0, 0}, 9.5f, {0, 0, -1}}, Case{"turned box", {0, 45, 0}, 10 - std::sqrt(0.5f), {}},
          Case{"sphere", {0, 0, 0}, 9.5f, {0, 0, -1}},
          Case{"capsule lying along z", {90, 0, 0}, 9.f, {0, 0, -1}}}) {
        freshScene();
        SceneObject& o = object(c.what, {0, 0, 10});
        o.transform().setEulerAngles(c.rotation);
        std::string what = c.what;
        if (what == "sphere")
            o.addComponent<SphereCollider>(0.5f);
        else if (what == "capsule lying along z")
            o.addComponent<CapsuleCollider>(0.5f, 2.f);
        else
            o.addComponent<BoxCollider>(Vec3{1, 1, 1});
        RaycastHit hit;
        ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 2}, hit)) << c.what;
        EXPECT_NEAR(hit.distance, c.distance, 1e-4) << c.what;
        EXPECT_NEAR(hit.point.z, c.distance, 1e-4) << c.what;
        EXPECT_EQ(hit.object(), &o) << c.what;
        if (c.normal != Vec3{}) {
            EXPECT_NEAR((hit.normal - c.normal).magnitude(), 0, 1e-4) << c.what;
        }
    }
}

TEST_F(QueryTest, NearestFirstWithinMaskAndDistance) {
    auto& far = box("Far", {0, 0, 20});
    auto& nearOn5 = box("Near", {0, 0, 10}, {1, 1, 1}, 5);
    auto& ignored = box("IgnoreRaycast", {0, 0, 5}, {1, 1, 1}, Physics::kIgnoreRaycastLayer);
    RaycastHit hit;
    ASSERT_TRUE(physics.raycast({}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, &nearOn5);  // layer 2 is skipped by the default mask
    ASSERT_TRUE(physics.raycast({}, {0, 0, 1}, hit, Physics::kInfinity, Physics::kAllLayers));
    EXPECT_EQ(hit.collider, &ignored);
    const int not5 = Physics::kDefaultRaycastLayers & ~(1 << 5);
    ASSERT_TRUE(physics.raycast({}, {0, 0, 1}, hit, Physics::kInfinity, not5));
    EXPECT_EQ(hit.collider, &far);
    EXPECT_FALSE(physics.raycast({}, {0, 0, 1}, hit, 19.4f, not5));
    EXPECT_FALSE(hit.collider);  // a miss clears the result
    EXPECT_TRUE(physics.raycast({}, {0, 0, 1}, 19.5f, not5));
    EXPECT_FALSE(physics.raycast({}, {0, 0, 1}, hit, Physics::kInfinity, 0));

    nearOn5.isTrigger = true;
    physics.syncTransforms();
    EXPECT_TRUE(physics.raycast({}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, &nearOn5);  // triggers are met unless the query says otherwise
    ASSERT_TRUE(physics.raycast({}, {0, 0, 1}, hit, Physics::kInfinity, Physics::kDefaultRaycastLayers,
                                QueryTriggers::Ignore));
    EXPECT_EQ(hit.collider, &far);
}

TEST_F(QueryTest, RayDoesNotMeetWhatItStartsInsideOrWhatIsGone) {
    auto& around = sphere("Around", {0, 0, 0}, 2);
    auto& ahead = box("Ahead", {0, 0, 10});
    RaycastHit hit;
    ASSERT_TRUE(physics.raycast({}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, &ahead);

    ahead.setEnabled(false);
    EXPECT_FALSE(physics.raycast({}, {0, 0, 1}, hit));
    ahead.setEnabled(true);
    ahead.object().setActive(false);
    EXPECT_FALSE(physics.raycast({}, {0, 0, 1}, hit));
    ahead.object().setActive(true);
    EXPECT_TRUE(physics.raycast({}, {0, 0, 1}, hit));
    engine.destroy(ahead.object());
    steps(1);
    EXPECT_FALSE(physics.raycast({}, {0, 0, 1}, hit));
    EXPECT_TRUE(physics.raycast({0, 0, -5}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, &around);
}

TEST_F(QueryTest, MovedCollidersAreSeenAfterASync) {
    auto& b = box("Mover", {0, 0, 10});
    RaycastHit hit;
    ASSERT_TRUE(physics.raycast({}, {0, 0, 1}, hit));
    b.transform().setPosition({0, 0, 30});
    physics.syncTransforms();
    ASSERT_TRUE(physics.raycast({}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 29.5f, 1e-4);
    b.transform().setPosition({0, 0, 40});
    steps(1);  // every frame re-reads poses
    ASSERT_TRUE(physics.raycast({}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 39.5f, 1e-4);
}

TEST_F(QueryTest, BadRaysAndSpheresAreLoggedAndMissed) {
    box("Ahead", {0, 0, 10});
    RaycastHit hit;
    ASSERT_TRUE(physics.raycast({}, {0, 0, 1}, hit));
    const float nan = std::nanf("");
    struct Case {
        Vec3 origin, direction;
        float distance;
        const char* log;
    };
    for (auto c :
         {Case{{}, {0, 0, 0}, 100, "zero length"}, Case{{nan, 0, 0}, {0, 0, 1}, 100, "not a usable ray"},
          Case{{}, {0, nan, 1}, 100, "not a usable ray"}, Case{{}, {0, 0, 1}, -1, "not a usable ray"},
          Case{{}, {0, 0, 1}, nan, "not a usable ray"}}) {
        Log::clear();
        EXPECT_FALSE(physics.raycast(c.origin, c.direction, hit, c.distance));
        EXPECT_FALSE(hit.collider);
        EXPECT_EQ(Log::lines().size(), 1u);
        EXPECT_TRUE(Log::contains(c.log)) << c.log;
    }
    Log::clear();
    EXPECT_TRUE(physics.overlapSphere({0, 0, 0}, nan).empty());
    EXPECT_TRUE(physics.overlapSphere({0, 0, 0}, -1).empty());
    EXPECT_EQ(Log::lines().size(), 2u);
    Log::clear();
    physics.ignoreLayerCollision(3, 32);
    physics.ignoreLayerCollision(-1, 0);
    EXPECT_EQ(Log::lines().size(), 2u);
}

TEST_F(QueryTest, OverlapSphereFindsWhatTouchesOnTheMask) {
    auto& a = box("A", {0, 0, 0});
    auto& b = sphere("B", {2, 0, 0}, 0.5f, 4);
    box("Far", {10, 0, 0});
    auto hits = physics.overlapSphere({1, 0, 0}, 0.5f);  // touches A's face and B's surface
    EXPECT_EQ(hits, (std::vector<Collider*>{&a, &b}));
    EXPECT_EQ(physics.overlapSphere({1, 0, 0}, 0.5f, ~(1 << 4)), (std::vector<Collider*>{&a}));
    EXPECT_TRUE(physics.overlapSphere({1, 0, 0}, 0.4f).empty());
}

// The prepared slab tests give the plain one's answer and entry distance to the bit, on faces,
// edges, axis-parallel rays, rays from inside and boxes behind or beyond reach, grown or not.
TEST(RayBoxTest, PreparedSlabsMatchThePlainTest) {
    const Bounds box{{-1, -2, -0.5f}, {1, 2, 0.5f}};
    struct Case {
        Vec3 origin, dir;
        float maxDistance;
    };
    std::vector<Case> cases = {{{0, 0, -5}, {0, 0, 1}, 10},      {{1, 0, -5}, {0, 0, 1}, 10},
                               {{1, 2, -5}, {0, 0, 1}, 4.5f},    {{0, 0, 0}, {1, 0, 0}, 0},
                               {{0, 0, 5}, {0, 0, 1}, 10},       {{-3, -3, -3}, {1, 1, 1}, 100},
                               {{0, 3, 0}, {0, -1, 0}, 1},       {{2, 0, 0}, {-1, 0, 0}, 1},
                               {{0, 0, -0.f}, {0, 1, 0}, 1e30f}, {{5, 5, 5}, {-0.f, -1, -0.f}, 100}};
    Random::seed(7);
    for (int i = 0; i < 200; ++i)
        cases.push_back({{Random::range(-4.f, 4.f), Random::range(-4.f, 4.f), Random::range(-4.f, 4.f)},
                         {Random::range(-1.f, 1.f), Random::range(-1.f, 1.f), Random::range(-1.f, 1.f)},
                         Random::range(0.f, 6.f)});
    for (const Case& c : cases) {
        const Vec3 inv = geom::inverseDirection(c.dir);
        float plainT = -1, slabT = -1;
        const bool plain = geom::rayBox(c.origin, inv, box, c.maxDistance, plainT);
        const bool slab = geom::rayBox(geom::RaySlabs(c.origin, inv), box, c.maxDistance, slabT);
        EXPECT_EQ(plain, slab);
        EXPECT_EQ(std::bit_cast<uint32_t>(plainT), std::bit_cast<uint32_t>(slabT));
        const bool plainGrown = geom::rayBox(c.origin, inv, box.expanded(1e-3f), c.maxDistance, plainT);
        const bool slabGrown =
            geom::rayBoxGrown(geom::RaySlabs(c.origin, inv), box, 1e-3f, c.maxDistance, slabT);
        EXPECT_EQ(plainGrown, slabGrown);
        EXPECT_EQ(std::bit_cast<uint32_t>(plainT), std::bit_cast<uint32_t>(slabT));
    }
}

// The trees must never hide a collider that a walk over all of them would hit first. Many
// colliders are looked through by the trees; a few dozen (the size of a level) by rays that test
// every still box four at a time, the trees serving the overlap queries.
class WalkTest : public QueryTest, public ::testing::WithParamInterface<int> {};

// The lanes pass exactly the boxes the grown slab test passes, in the order listed, against the
// distance as the callback shortens it; a moved box is tested where it is now.
TEST(RayLanesTest, PassWhatTheGrownSlabTestPasses) {
    Random::seed(5);
    std::vector<Bounds> boxes;
    for (int i = 0; i < 23; ++i) {
        const Vec3 c{Random::range(-10.f, 10.f), Random::range(-3.f, 3.f), Random::range(-10.f, 10.f)};
        const Vec3 h{Random::range(0.f, 3.f), Random::range(0.f, 2.f), Random::range(0.f, 3.f)};
        boxes.push_back({c - h, c + h});
    }
    boxes.push_back({{-55, -1, -55}, {55, 0, 55}});  // a ground under all of them
    boxes.push_back({{-2, 1, -2}, {2, 1, 2}});       // and a flat panel
    std::vector<int> items;                          // every other one, the ground and the panel
    for (int i = 0; i < static_cast<int>(boxes.size()); ++i)
        if (i % 2 == 0 || i >= 23) items.push_back(i);
    RayLanes lanes;
    lanes.build(items, boxes, 1e-3f, boxes.size());
    ASSERT_TRUE(lanes.on());

    auto check = [&](const Vec3& origin, const Vec3& dir, float reach, bool shorten) {
        const geom::RaySlabs r(origin, geom::inverseDirection(dir));
        std::vector<int> want;
        float maxT = reach;
        for (int i : items) {
            float t;
            if (!geom::rayBoxGrown(r, boxes[static_cast<size_t>(i)], 1e-3f, maxT, t)) continue;
            want.push_back(i);
            if (shorten) maxT = std::max(t, maxT * 0.5f);
        }
        std::vector<int> got;
        float laneT = reach;
        lanes.ray(r, laneT, [&](int i, float& m) {
            float t;
            // The callback sees each lane in turn, so its own slab test runs against the same m.
            if (!geom::rayBoxGrown(r, boxes[static_cast<size_t>(i)], 1e-3f, m, t)) return;
            got.push_back(i);
            if (shorten) m = std::max(t, m * 0.5f);
        });
        // Every box the plain walk passes the lanes pass too, and none it turns away.
        EXPECT_EQ(got, want);
    };
    const Vec3 fixed[][2] = {{{0, 5, 0}, {0, -1, 0}},   {{0.5f, 3, 0.5f}, {0, -1, 0}},
                             {{-60, 1, 0}, {1, 0, 0}},  {{0, 0.5f, -60}, {0, 0, 1}},
                             {{3, 3, 3}, {-1, -1, -1}}, {{0, -0.5f, 0}, {1, 0, 0}}};
    for (const auto& f : fixed)
        for (bool shorten : {false, true}) check(f[0], f[1].normalized(), 200, shorten);
    // Rays that pass just outside a box, inside the margin: past each of its six faces.
    for (int i : {items[0], items[1], items[5]}) {
        const Bounds& b = boxes[static_cast<size_t>(i)];
        const Vec3 c = b.center();
        const float g = 5e-4f;
        check({b.min.x - g, c.y, c.z - 50}, {0, 0, 1}, 100, false);
        check({b.max.x + g, c.y, c.z - 50}, {0, 0, 1}, 100, false);
        check({c.x - 50, b.min.y - g, c.z}, {1, 0, 0}, 100, false);
        check({c.x - 50, b.max.y + g, c.z}, {1, 0, 0}, 100, false);
        check({c.x, b.min.y - 0.f, b.min.z - g}, {0, 1, 0}, 100, false);
        check({c.x, c.y, b.max.z + g}, {1, 0, 0}, 100, false);
    }
    for (int k = 0; k < 300; ++k) {
        const Vec3 origin{Random::range(-15.f, 15.f), Random::range(-4.f, 4.f), Random::range(-15.f, 15.f)};
        const Vec3 dir{Random::range(-1.f, 1.f), Random::range(-1.f, 1.f), Random::range(-1.f, 1.f)};
        if (dir.magnitude() < 1e-3f) continue;
        check(origin, dir.normalized(), Random::range(0.f, 40.f), k % 2 == 1);
    }
    // A box that moves is met where it went, and not where it was.
    boxes[2] = {{100, 100, 100}, {101, 101, 101}};
    lanes.update(2, boxes[2]);
    lanes.update(3, boxes[3]);  // not listed: nothing happens
    check({0, 100.5f, 100.5f}, {1, 0, 0}, 200, false);
    check({0, 5, 0}, {0, -1, 0}, 200, false);
    lanes.clear();
    EXPECT_FALSE(lanes.on());
}

TEST_P(WalkTest, TreeAgreesWithAPlainWalkOverEveryCollider) {
    const int count = GetParam();
    Random::seed(11);
    std::vector<Collider*> all;
    for (int i = 0; i < count; ++i) {
        Vec3 at{Random::range(-30.f, 30.f), Random::range(-5.f, 5.f), Random::range(-30.f, 30.f)};
        SceneObject& o = object("C" + std::to_string(i), at, i % 4);
        o.transform().setEulerAngles({Random::range(0.f, 360.f), Random::range(0.f, 360.f), 0});
        switch (i % 3) {
            case 0:
                all.push_back(&o.addComponent<BoxCollider>(Vec3{Random::range(0.2f, 4.f), 1, 2}));
                break;
            case 1:
                all.push_back(&o.addComponent<SphereCollider>(Random::range(0.2f, 2.f)));
                break;
            default:
                all.push_back(&o.addComponent<CapsuleCollider>(0.4f, Random::range(1.f, 4.f)));
                break;
        }
    }
    const int mask = ~(1 << 3);
    auto agree = [&](const char* phase) {
        for (int r = 0; r < 100; ++r) {
            Vec3 origin{Random::range(-40.f, 40.f), Random::range(-6.f, 6.f), Random::range(-40.f, 40.f)};
            Vec3 dir{Random::range(-1.f, 1.f), Random::range(-0.3f, 0.3f), Random::range(-1.f, 1.f)};
            float reach = Random::range(5.f, 80.f);
            float bestT = reach;
            Collider* best = nullptr;
            for (Collider* c : all) {
                float t;
                Vec3 n;
                if ((mask & (1 << c->object().layer)) &&
                    geom::raycast(c->worldShape(), origin, dir.normalized(), bestT, t, n) &&
                    (!best || t < bestT))
                    best = c, bestT = t;
            }
            RaycastHit hit;
            bool got = physics.raycast(origin, dir, hit, reach, mask);
            ASSERT_EQ(got, best != nullptr) << phase << ", ray " << r;
            if (got) {
                EXPECT_NEAR(hit.distance, bestT, 1e-4) << phase << ", ray " << r;
            }
            std::vector<Collider*> inside;
            for (Collider* c : all)
                if ((c->closestPoint(origin) - origin).magnitude() <= 3.f) inside.push_back(c);
            EXPECT_EQ(physics.overlapSphere(origin, 3.f), inside) << phase << ", sphere " << r;
        }
    };
    physics.syncTransforms();
    agree("built");
    // Some move: they leave the tree of still colliders for the tree of moving ones...
    for (int i = 0; i < count; i += 7) all[i]->transform().setPosition({Random::range(-30.f, 30.f), 0, 0});
    physics.syncTransforms();
    agree("moved");
    for (int i = 0; i < count; i += 7) {
        Transform& t = all[i]->transform();
        t.setLocalPosition(t.localPosition() + Vec3{0, 2, 0});
    }
    physics.syncTransforms();
    agree("moved again");
    // ...and rejoin it once they have kept still for a while.
    for (int i = 0; i < 100; ++i) physics.syncTransforms();
    agree("settled");
}

INSTANTIATE_TEST_SUITE_P(Colliders, WalkTest, ::testing::Values(40, 300));

}  // namespace
}  // namespace fo::test
