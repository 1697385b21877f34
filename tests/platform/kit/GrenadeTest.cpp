// Hand grenades: a press of the throw input lobs one along the view; it lands some way off and goes
// off when its fuse is out, hurting what is near and sparing what is not; the count runs out.
#include "KitFixture.h"
#include "platform/kit/ExplosiveObject.h"
#include "platform/kit/GrenadeThrower.h"
#include "platform/kit/ImpactEffects.h"
#include "platform/ui/Text.h"

namespace fo::test {
namespace {

class GrenadeTest : public KitTest {
protected:
    GrenadeThrower& thrower() {
        makePlayer();
        rig.addWeapon("Rifle", 2);
        GrenadeThrower& t = rig.weapons->addComponent<GrenadeThrower>();
        t.count = 2;
        t.hand = &engine.createObject("Hand", rig.camera);
        t.icon = &engine.createObject("Icon");
        t.countLabel = &engine.createObject("Count").addComponent<Text>("");
        return t;
    }
    void press() {
        input->grenadeHold = true;
        frames(1);
        input->grenadeHold = false;
        frames(1);
    }
    SceneObject* grenade() { return engine.find("Grenade"); }
};

TEST_F(GrenadeTest, AThrowArcsOutLandsAndBlastsWhatIsNearOnly) {
    GrenadeThrower& t = thrower();
    SceneObject& near = block("Near", {0, 0.5f, 20}, {1, 1, 1}, 100);
    SceneObject& far = block("Far", {0, 0.5f, 45}, {1, 1, 1}, 100);
    frames(2);
    EXPECT_EQ(t.countLabel->text, "2");
    press();
    ASSERT_NE(grenade(), nullptr);
    EXPECT_EQ(t.count, 1);
    EXPECT_EQ(t.countLabel->text, "1");
    const Vec3 start = grenade()->transform().position();
    frames(25);  // half a second: out and up
    const Vec3 mid = grenade()->transform().position();
    EXPECT_GT(mid.z, start.z + 5);
    EXPECT_GT(mid.y, start.y);
    frames(75);  // landed, fuse still burning
    ASSERT_NE(grenade(), nullptr);
    EXPECT_TRUE(grenade()->getComponent<ThrownGrenade>()->landed);
    EXPECT_LT(grenade()->transform().position().y, 1.2f);  // on the ground or the block
    EXPECT_EQ(rig.effects->explosions, 0);
    frames(30);  // past the fuse
    EXPECT_EQ(grenade(), nullptr);
    EXPECT_EQ(rig.effects->explosions, 1);
    EXPECT_TRUE(near.getComponent<DamageReceiver>()->dead);
    EXPECT_FALSE(far.getComponent<DamageReceiver>()->dead);
    EXPECT_FLOAT_EQ(far.getComponent<DamageReceiver>()->hitPoints, 100);
}

TEST_F(GrenadeTest, ThrowsWaitTheCooldownAndStopWhenNoneAreLeft) {
    GrenadeThrower& t = thrower();
    frames(2);
    press();
    press();  // within the cooldown: nothing
    EXPECT_EQ(t.count, 1);
    frames(50);
    input->grenadeHold = true;
    frames(60);  // held: one press is one throw
    input->grenadeHold = false;
    frames(1);
    EXPECT_EQ(t.count, 0);
    EXPECT_EQ(t.thrown, 2);
    EXPECT_FALSE(t.hand->activeSelf());
    EXPECT_FALSE(t.icon->activeSelf());
    frames(60);
    press();
    EXPECT_EQ(t.thrown, 2);
    EXPECT_EQ(t.countLabel->text, "0");
}

}  // namespace
}  // namespace fo::test
