// Ray casts and overlap queries: nearest hit, masks, distances, bad rays, and the tree against a
// plain walk over every collider.
#include <bit>

#include "PhysicsFixture.h"
#include "platform/core/Random.h"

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

// The tree must never hide a collider that a walk over all of them would hit first.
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

TEST_F(QueryTest, TreeAgreesWithAPlainWalkOverEveryCollider) {
    Random::seed(11);
    std::vector<Collider*> all;
    for (int i = 0; i < 300; ++i) {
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
    for (int i = 0; i < 300; i += 7) all[i]->transform().setPosition({Random::range(-30.f, 30.f), 0, 0});
    physics.syncTransforms();
    agree("moved");
    for (int i = 0; i < 300; i += 7) {
        Transform& t = all[i]->transform();
        t.setLocalPosition(t.localPosition() + Vec3{0, 2, 0});
    }
    physics.syncTransforms();
    agree("moved again");
    // ...and rejoin it once they have kept still for a while.
    for (int i = 0; i < 100; ++i) physics.syncTransforms();
    agree("settled");
}

}  // namespace
}  // namespace fo::test
