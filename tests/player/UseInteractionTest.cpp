// The use interaction: a tap picks up what the crosshair is on, holds and changes of aim cancel it,
// nothing is used while busy, pickup icons, and squad orders.
#include "platform/kit/ItemPickup.h"
#include "platform/kit/NpcBrain.h"
#include "platform/kit/NpcRoster.h"
#include "player/PlayerFixture.h"

namespace fo::test {
namespace {

// Counts what a usable object is told.
class UseRecorder : public Component {
    FO_COMPONENT(UseRecorder, Component)
public:
    int pickedUp = 0, activated = 0;
    void PickUpItem(SceneObject*) { ++pickedUp; }
    void ActivateObject() { ++activated; }
};
FO_DEFINE(UseRecorder, FO_OP(PickUpItem), FO_OP(ActivateObject))

class UseInteractionTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        rifle = &arm("Rifle");
        shotgunObj = &engine.createObject("Shotgun", weaponsObj);
        shotgun = &shotgunObj->addComponent<WeaponState>();
        shotgun->setEnabled(false);
        inventory->weaponOrder.push_back(shotgunObj);

        // A shotgun lying 1.5 units in front of the eye, within reach.
        crate = &usable("Crate", {0, 1.6f, 1.5f});
        pickup = &crate->addComponent<ItemPickup>();
        pickup->pickupType = PickupType::Weapon;
        pickup->weaponNumber = 1;
        pickup->pickupIcon = "shotgun-icon";
        pickup->removeOnUse = false;  // the crate stays to be looked at after a use
        recorder = &crate->addComponent<UseRecorder>();
        start();
        frames(1);
    }
    SceneObject& usable(const char* name, Vec3 at) {
        SceneObject& o = engine.createObject(name);
        o.tag = "Usable";
        o.transform().setPosition(at);
        o.addComponent<BoxCollider>(Vec3{0.5f, 0.5f, 0.5f});
        return o;
    }
    // Holds use for about `held` seconds, then lets go.
    void use(double held) {
        touch.press("Use");
        seconds(held);
        touch.release("Use");
        frames(1);
    }
    const std::string& sprite() const { return crosshair->getComponent<Image>()->sprite; }

    WeaponState* rifle = nullptr;
    WeaponState* shotgun = nullptr;
    SceneObject* shotgunObj = nullptr;
    SceneObject* crate = nullptr;
    ItemPickup* pickup = nullptr;
    UseRecorder* recorder = nullptr;
};

TEST_F(UseInteractionTest, ATapPicksUpOnTheFrameAfterRelease) {
    EXPECT_EQ(sprite(), "shotgun-icon");
    use(0.2);
    EXPECT_EQ(recorder->pickedUp, 0);  // the release frame
    frames(1);
    EXPECT_EQ(recorder->pickedUp, 1);
    EXPECT_EQ(recorder->activated, 1);
    EXPECT_TRUE(shotgun->haveWeapon);
    EXPECT_EQ(inventory->current(), shotgun);
    EXPECT_TRUE(motor->cancelSprint);
    frames(5);
    EXPECT_EQ(recorder->pickedUp, 1);
}

TEST_F(UseInteractionTest, AHoldOrAChangeOfAimUsesNothing) {
    use(0.5);
    seconds(0.5);  // a new press within 0.4 s of a release would use at once
    EXPECT_EQ(recorder->pickedUp, 0);

    SceneObject& other = usable("Lever", {1.5f, 1.6f, 0});
    auto& lever = other.addComponent<UseRecorder>();
    frames(1);
    touch.press("Use");
    seconds(0.1);
    rifle->lookDirection = {1, 0, 0};  // turned to the lever before letting go
    touch.release("Use");
    frames(3);
    EXPECT_EQ(recorder->pickedUp, 0);
    EXPECT_EQ(lever.pickedUp, 0);
    EXPECT_FALSE(shotgun->haveWeapon);
}

TEST_F(UseInteractionTest, NothingIsUsedWhileSprintingOrJustAfter) {
    // Running forward: a tap does nothing, and is forgotten by the time the run ends.
    motor->canRun = true;
    motor->inputY = 1;
    frames(1);
    EXPECT_EQ(sprite(), "aim");  // the pickup icon gives way
    use(0.1);
    seconds(0.5);
    motor->inputY = 0;
    motor->sprintStopTime = now();
    frames(1);
    EXPECT_EQ(recorder->pickedUp, 0);

    // For 0.4 s after the sprint stops the crosshair stays the aiming reticle.
    while (sprite() == "aim" && now() < motor->sprintStopTime + 1) frames(1);
    EXPECT_NEAR(now() - motor->sprintStopTime, 0.4f, 2.0 / 60);
    EXPECT_EQ(sprite(), "shotgun-icon");
    EXPECT_EQ(recorder->pickedUp, 0);
    use(0.1);
    frames(1);
    EXPECT_EQ(recorder->pickedUp, 1);
}

TEST_F(UseInteractionTest, PickupIconsSayWhatAUseWouldDo) {
    struct Case {
        const char* what;
        bool owned, stays, full;
        PickupType type;
        std::string expected;
    };
    const Case cases[] = {
        {"a new weapon", false, false, false, PickupType::Weapon, "shotgun-icon"},
        {"an owned weapon on a rack", true, true, false, PickupType::Weapon, "no-pickup"},
        {"an owned weapon that goes", true, false, true, PickupType::Weapon, "shotgun-icon"},
        {"a swap when full", false, false, true, PickupType::Weapon, "swap"},
        {"health", true, true, true, PickupType::Health, "shotgun-icon"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shotgun->haveWeapon = c.owned;
        pickup->removeOnUse = !c.stays;
        pickup->pickupType = c.type;
        inventory->maxWeapons = c.full ? 1 : 10;
        inventory->recount();
        frames(1);
        EXPECT_EQ(sprite(), c.expected);
        EXPECT_TRUE(player->crosshairTextureState);
    }
    pickup->pickupIcon.clear();
    frames(1);
    EXPECT_EQ(sprite(), "pickup");

    rifle->lookDirection = {0, 1, 0};  // at the sky: the aiming reticle comes back
    frames(1);
    EXPECT_EQ(sprite(), "aim");
    EXPECT_FALSE(player->crosshairTextureState);
}

TEST_F(UseInteractionTest, SquadMembersFollowOnUseAndGoWhereTheyAreSent) {
    engine.destroy(*crate);
    engine.createObject("NPC Manager").addComponent<NpcRoster>();
    SceneObject& mate = engine.createObject("Mate");
    mate.layer = 13;
    mate.transform().setPosition({0, 1.6f, 1.5f});
    mate.addComponent<BoxCollider>(Vec3{0.5f, 0.5f, 0.5f});
    NpcBrain& brain = mate.addComponent<NpcBrain>();
    brain.factionNum = 1;
    brain.followOnUse = true;
    SceneObject& ground = engine.createObject("Ground");
    ground.transform().setPosition({0, 0, 20});
    ground.addComponent<BoxCollider>(Vec3{10, 1, 10});
    frames(2);
    player->NPCMgrComponent = NpcRoster::instance;

    EXPECT_EQ(sprite(), "pickup");
    use(0.5);  // held: one command, not one a frame
    EXPECT_TRUE(brain.following);

    rifle->lookDirection = Vec3{0.3f, -0.08f, 1}.normalized();  // past the mate, down to the ground
    frames(1);
    EXPECT_EQ(sprite(), "aim");
    touch.press("Use");
    frames(1);
    // The order goes to the roster (this mate has no legs to walk there).
    float ordered = player->moveCommandedTime;
    EXPECT_NEAR(ordered, now(), 1e-4f);
    EXPECT_NEAR(player->hit2.point.z, 15, 0.5f);
    touch.release("Use");
    frames(1);
    EXPECT_FLOAT_EQ(player->moveCommandedTime, ordered);
}

}  // namespace
}  // namespace fo::test
