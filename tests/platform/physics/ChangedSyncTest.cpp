// A sync reads again only the colliders whose transforms, or a parent's, changed; after every kind
// of change what queries see must equal what a sync of every collider gives.
#include <functional>

#include "PhysicsFixture.h"

namespace fo::test {
namespace {

// A level in small: ground, a row of crates under one parent, a crate of its own, a walker with a
// chest and a head under a spine, a ball and a trigger.
struct Level {
    SceneObject *crates, *crate, *walker, *spine, *head, *ball, *trigger;
    BoxCollider* crateBox;
};

class ChangedSync : public PhysicsTest {
protected:
    Level build() {
        Level l{};
        ground();
        l.crates = &object("Crates", {10, 0, 0});
        for (int i = 0; i < 5; ++i) {
            SceneObject& c = engine.createObject("Crate" + std::to_string(i), l.crates);
            c.transform().setLocalPosition({0, 0.5f, static_cast<float>(i) * 2});
            c.addComponent<BoxCollider>(Vec3{1, 1, 1});
        }
        l.crateBox = &box("Crate", {-5, 0.5f, 3});
        l.crate = &l.crateBox->object();
        l.walker = &object("Walker", {0, 0, 5});
        l.spine = &engine.createObject("Spine", l.walker);
        SceneObject& chest = engine.createObject("Chest", l.spine);
        chest.transform().setLocalPosition({0, 1.1f, 0});
        chest.addComponent<BoxCollider>(Vec3{0.6f, 0.7f, 0.3f});
        l.head = &engine.createObject("Head", l.walker);
        l.head->transform().setLocalPosition({0, 1.7f, 0});
        l.head->addComponent<SphereCollider>(0.2f);
        l.ball = &sphere("Ball", {3, 1, -2}).object();
        l.trigger = &object("Trigger", {0, 1, 8});
        l.trigger->addComponent<BoxCollider>(Vec3{2, 2, 2}, Vec3{}, true);
        return l;
    }

    // What queries see of every collider: its synced box, and rays down onto it and through it.
    std::vector<std::string> seen() {
        std::vector<std::string> out;
        for (Collider* c : engine.findObjectsOfType<Collider>()) {
            const Bounds b = physics.syncedBounds(*c);
            out.push_back(c->name() + " " + std::to_string(b.min.x) + "," + std::to_string(b.min.y) + "," +
                          std::to_string(b.min.z) + " " + std::to_string(b.max.x) + "," +
                          std::to_string(b.max.y) + "," + std::to_string(b.max.z));
            const Vec3 mid = (b.min + b.max) * 0.5f;
            RaycastHit hit;
            if (physics.raycast(mid + Vec3{0, 20, 0.01f}, {0, -1, 0}, hit, 40, Physics::kAllLayers))
                out.push_back("  down onto " + hit.object()->name);
            if (physics.raycast(mid + Vec3{-30, 0, 0.01f}, {1, 0, 0}, hit, 60, Physics::kAllLayers))
                out.push_back("  across onto " + hit.object()->name);
            for (Collider* o : physics.overlapSphere(mid, 0.05f)) out.push_back("  around " + o->name());
        }
        return out;
    }
};

TEST_F(ChangedSync, AfterMovesSwitchesAndParentChangesEqualsASyncOfEverything) {
    struct Case {
        const char* what;
        std::function<void(Level&)> change;
    };
    const std::vector<Case> cases = {
        {"a crate moved",
         [](Level& l) {
             l.crate->transform().setPosition({-4, 0.5f, 6});
         }},
        {"a parent moved",
         [](Level& l) {
             l.crates->transform().setPosition({12, 0, 1});
         }},
        {"a parent scaled",
         [](Level& l) {
             l.crates->transform().setLocalScale({2, 1, 1});
         }},
        {"a walker turned",
         [](Level& l) {
             l.walker->transform().setEulerAngles({0, 90, 0});
         }},
        {"a child moved in its parent",
         [](Level& l) {
             l.spine->transform().setLocalPosition({0.3f, 0, 0});
         }},
        {"a crate put under the walker",
         [](Level& l) { l.crate->transform().setParent(&l.walker->transform(), false); }},
        {"a head made a root", [](Level& l) { l.head->transform().setParent(nullptr); }},
        {"a collider switched off", [](Level& l) { l.crateBox->setEnabled(false); }},
        {"a tree switched off and on",
         [](Level& l) {
             l.walker->setActive(false);
             l.walker->setActive(true);
         }},
        {"a size changed",
         [](Level& l) {
             l.crateBox->size = Vec3{3, 1, 3};
         }},
        {"a layer changed", [](Level& l) { l.ball->layer = 5; }},
        {"moved and moved back",
         [](Level& l) {
             l.ball->transform().setPosition({30, 1, 0});
             l.ball->transform().setPosition({3, 1, -2});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshScene();
        Level l = build();
        steps(2);
        c.change(l);
        steps(1);
        const std::vector<std::string> changedOnly = seen();
        physics.syncAll();
        EXPECT_EQ(changedOnly, seen());
    }
}

// A walker that keeps moving, stops long enough to settle among the still colliders, then moves
// again: at every step queries see it where it is.
TEST_F(ChangedSync, AWalkerSeenWhereItIsWhileItMovesSettlesAndMovesAgain) {
    freshScene();
    Level l = build();
    for (int frame = 0; frame < 150; ++frame) {
        const bool walking = frame < 40 || frame >= 110;
        if (walking) l.walker->transform().setPosition({static_cast<float>(frame % 20) * 0.25f, 0, 5});
        steps(1);
        for (Collider* c : l.walker->getComponentsInChildren<Collider>())
            ASSERT_EQ(physics.syncedBounds(*c), c->bounds()) << "frame " << frame << ", " << c->name();
        RaycastHit hit;
        const Vec3 head = l.head->transform().position();
        ASSERT_TRUE(physics.raycast(head + Vec3{0, 5, 0}, {0, -1, 0}, hit)) << "frame " << frame;
        ASSERT_EQ(hit.object(), l.head) << "frame " << frame;
    }
}

}  // namespace
}  // namespace fo::test
