// Trigger contacts: enter, stay and exit per physics step, ends on disable, deactivation and
// destruction, the layer matrix, and colliders that never move.
#include "PhysicsFixture.h"

namespace fo::test {
namespace {

class TriggerTest : public PhysicsTest {
protected:
    // A trigger zone at the origin and a kinematic body to walk through it.
    void SetUp() override {
        PhysicsTest::SetUp();
        zone = &box("Zone", {0, 0, 0}, {2, 2, 2});
        zone->isTrigger = true;
        record(zone->object());
        SceneObject& v = object("Visitor", {-5, 0, 0});
        visitor = &v.addComponent<SphereCollider>(0.5f);
        v.addComponent<Rigidbody>().isKinematic = true;
        record(v);
    }
    void place(float x) { visitor->transform().setPosition({x, 0, 0}); }

    BoxCollider* zone = nullptr;
    SphereCollider* visitor = nullptr;
};

TEST_F(TriggerTest, EnterOnceThenStayEachStepThenExitBothSides) {
    steps(2);
    EXPECT_TRUE(take().empty());
    place(0);
    steps(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"Zone.enter(Visitor)", "Visitor.enter(Zone)"}));
    steps(3);
    auto stays = take();
    EXPECT_EQ(stays.size(), 6u);
    EXPECT_EQ(stays[0], "Zone.stay(Visitor)");
    place(1.4f);  // still touching the face at x = 1
    steps(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"Zone.stay(Visitor)", "Visitor.stay(Zone)"}));
    place(1.5f);  // touching the surface only
    steps(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"Zone.exit(Visitor)", "Visitor.exit(Zone)"}));
    steps(2);
    EXPECT_TRUE(take().empty());
}

TEST_F(TriggerTest, DisabledComponentsHearNothingButTheirSiblingsDo) {
    auto& quiet = record(zone->object());
    quiet.setEnabled(false);
    place(0);
    steps(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"Zone.enter(Visitor)", "Visitor.enter(Zone)"}));
}

TEST_F(TriggerTest, LeavingByDisableDeactivateOrDestroyEndsTheContactAtOnce) {
    struct Case {
        const char* how;
        void (*leave)(Engine&, Collider&);
    };
    for (auto c : {Case{"collider disabled", [](Engine&, Collider&v) { v.setEnabled(false); }},
                   Case{"object deactivated", [](Engine&, Collider&v) { v.object().setActive(false); }},
                   Case{"object destroyed", [](Engine&e, Collider&v) { e.destroy(v.object()); }}}) {
        freshScene();
        SetUp();
        place(0);
        steps(2);
        take();
        c.leave(engine, *visitor);
        steps(1);
        std::vector<std::string> got;
        for (auto& e : take())
            if (e.find(".stay(") == std::string::npos) got.push_back(e);  // a destroy waits for the frame end
        // Only the zone hears it: the visitor's own components have gone quiet with it, except when
        // just its collider was switched off.
        std::vector<std::string> want{"Zone.exit(Visitor)"};
        if (std::string(c.how) == "collider disabled") want.push_back("Visitor.exit(Zone)");
        EXPECT_EQ(got, want) << c.how;
        steps(2);
        EXPECT_TRUE(take().empty()) << c.how;
        EXPECT_EQ(physics.contactCount(), 0u) << c.how;
    }
}

// A zone that switches itself off from inside its own hook (a parking gauge full, a bomber fuse).
class SwitchOffOnStay : public Component {
    FO_COMPONENT(SwitchOffOnStay, Component)
public:
    int stays = 0;
    void onTriggerStay(Collider&) override {
        if (++stays == 2) object().setActive(false);
    }
};
class DisableColliderOnEnter : public Component {
    FO_COMPONENT(DisableColliderOnEnter, Component)
public:
    void onTriggerEnter(Collider&) override { getComponent<Collider>()->setEnabled(false); }
};
FO_DEFINE(SwitchOffOnStay, FO_FIELD(stays))
FO_DEFINE(DisableColliderOnEnter)

TEST_F(TriggerTest, HooksThatSwitchTheZoneOffEndTheContactCleanly) {
    auto& off = zone->object().addComponent<SwitchOffOnStay>();
    place(0);
    steps(4);
    EXPECT_EQ(off.stays, 2);
    EXPECT_EQ(take(),
              (std::vector<std::string>{"Zone.enter(Visitor)", "Visitor.enter(Zone)", "Zone.stay(Visitor)",
                                        "Visitor.stay(Zone)", "Zone.stay(Visitor)", "Visitor.exit(Zone)"}));

    // The visitor never heard the enter, so it hears no exit either.
    freshScene();
    SetUp();
    zone->object().addComponent<DisableColliderOnEnter>();
    place(0);
    steps(3);
    EXPECT_EQ(take(), (std::vector<std::string>{"Zone.enter(Visitor)", "Zone.exit(Visitor)"}));
    EXPECT_FALSE(zone->enabled());
}

TEST_F(TriggerTest, SwitchedOffLayerPairsDoNotTouch) {
    zone->object().layer = 8;
    visitor->object().layer = 13;
    physics.ignoreLayerCollision(8, 13);
    EXPECT_TRUE(physics.getIgnoreLayerCollision(13, 8));
    place(0);
    steps(2);
    EXPECT_TRUE(take().empty());
    physics.ignoreLayerCollision(13, 8, false);
    steps(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"Zone.enter(Visitor)", "Visitor.enter(Zone)"}));
    physics.ignoreLayerCollision(8, 13);  // switching off mid-contact ends it
    steps(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"Zone.exit(Visitor)", "Visitor.exit(Zone)"}));
}

TEST_F(TriggerTest, StillLevelPiecesStartNoContactUntilOneMoves) {
    auto& wall = box("Wall", {0.5f, 0, 0});  // overlaps the zone, has no body
    record(wall.object());
    steps(3);
    EXPECT_TRUE(take().empty());
    wall.transform().setPosition({0.6f, 0, 0});
    steps(2);
    EXPECT_EQ(take(), (std::vector<std::string>{"Zone.enter(Wall)", "Wall.enter(Zone)", "Zone.stay(Wall)",
                                                "Wall.stay(Zone)"}));
}

TEST_F(TriggerTest, OnlyWhereAPieceIsAtEachStepCountsAsMoving) {
    auto& wall = box("Wall", {0.5f, 0, 0});
    record(wall.object());
    steps(2);
    // Away and back between two steps, seen by physics on the way: not a move.
    wall.transform().setPosition({9, 0, 0});
    physics.syncTransforms();
    wall.transform().setPosition({0.5f, 0, 0});
    steps(2);
    EXPECT_TRUE(take().empty());
    // A body that goes away leaves a piece that no longer counts as moving when still.
    auto& zone2 = box("Zone2", {-5, 0, 0}, {2, 2, 2}, 9);
    zone2.isTrigger = true;
    physics.ignoreLayerCollision(0, 9);
    steps(2);
    engine.destroy(*visitor->object().getComponent<Rigidbody>());
    steps(1);
    physics.ignoreLayerCollision(0, 9, false);
    steps(2);
    EXPECT_TRUE(take().empty());
    wall.transform().setPosition({0.6f, 0, 0});
    steps(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"Zone.enter(Wall)", "Wall.enter(Zone)"}));
}

TEST_F(TriggerTest, AnObjectTreeDoesNotTriggerItself) {
    SceneObject& hand = engine.createObject("Hand", &visitor->object());
    hand.addComponent<SphereCollider>(1.f).isTrigger = true;
    record(hand);
    steps(2);
    EXPECT_TRUE(take().empty());
}

TEST_F(TriggerTest, UnloadingTheSceneEndsContactsSilently) {
    place(0);
    steps(2);
    take();
    engine.setBuildList({{"Next", {}}});
    engine.loadScene("Next");
    steps(1);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(physics.contactCount(), 0u);
    EXPECT_EQ(physics.colliderCount(), 0u);
}

}  // namespace
}  // namespace fo::test
