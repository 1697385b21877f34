// Auto-fire at enemies under the crosshair within 30 units and never at a companion, manual fire
// with it off, the on-screen switch, and the weapon cycle of the in-mission weapon panel.
#include "player/AutoShooting.h"
#include "player/PlayerFixture.h"
#include "player/SelectedWeapons.h"
#include "state/Keys.h"

namespace fo::test {
namespace {

// Notes the fire flag as the weapons see it: during the updates, after the input step.
class FireProbe : public Component {
    FO_COMPONENT(FireProbe, Component)
public:
    Ref<InputControl> input;
    bool seen = false;
    void onUpdate() override { seen = input && input->fireHold; }
};
FO_DEFINE(FireProbe, FO_FIELD(seen))

class AutoFireTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        arm();
        probe = &engine.createObject("Probe", weaponsObj).addComponent<FireProbe>();
        probe->input = input;
        start();
    }
    // A thin body part whose near face is `distance` in front of the eye.
    SceneObject& target(const char* name, float distance, const char* tag, SceneObject* parent = nullptr) {
        SceneObject& o = engine.createObject(name, parent);
        o.tag = tag;
        o.transform().setPosition({0, 1.6f, distance + 0.05f});
        o.addComponent<BoxCollider>(Vec3{1, 1, 0.1f});
        return o;
    }
    FireProbe* probe = nullptr;
};

TEST_F(AutoFireTest, FiresOnlyAtAnEnemyBodyWithinThirtyUnits) {
    struct Case {
        float distance;
        const char* tag;
        bool fires;
    };
    for (Case c : {Case{29, "Flesh", true}, Case{29, "HitBox", true}, Case{31, "Flesh", false},
                   Case{10, "Untagged", false}}) {
        SCOPED_TRACE(std::to_string(c.distance) + " " + c.tag);
        SceneObject& t = target("Enemy", c.distance, c.tag);
        frames(1);
        EXPECT_EQ(input->fireHold, c.fires);
        frames(1);
        EXPECT_EQ(probe->seen, c.fires);
        engine.destroy(t);  // gone at the end of the next frame
        frames(2);
        EXPECT_FALSE(input->fireHold);
    }
}

TEST_F(AutoFireTest, NeverFiresAtACompanion) {
    SceneObject& squad = engine.createObject("Squad");
    engine.createObject("companion", &squad);
    SceneObject& body = engine.createObject("Body", &squad);
    target("Chest", 5, "Flesh", &body);
    frames(3);
    EXPECT_FALSE(input->fireHold);
    EXPECT_FALSE(probe->seen);
}

TEST_F(AutoFireTest, WithAutoFireOffTheFireControlAloneFires) {
    keys::AutoShootingValue.set(0);
    target("Enemy", 5, "Flesh");
    frames(2);
    EXPECT_FALSE(probe->seen);
    touch.press("Fire");
    frames(2);
    EXPECT_TRUE(probe->seen);
    touch.release("Fire");
    frames(1);
    EXPECT_FALSE(probe->seen);
}

TEST_F(AutoFireTest, TheSwitchStoresThePreferenceAndShowsIt) {
    ASSERT_FALSE(keys::AutoShootingValue.exists());
    SceneObject& on = engine.createObject("Green");
    SceneObject& off = engine.createObject("Red");
    SceneObject& panel = engine.createObject("AutoSwitch");
    panel.setActive(false);
    auto& sw = panel.addComponent<AutoShooting>();
    sw.GreenButton = &on;
    sw.RedButton = &off;
    panel.setActive(true);
    EXPECT_EQ(keys::AutoShootingValue.get(0), 1);  // written on first showing
    EXPECT_TRUE(on.activeSelf());
    EXPECT_FALSE(off.activeSelf());
    sw.AutoShootingOff();
    EXPECT_EQ(keys::AutoShootingValue.get(), 0);
    EXPECT_FALSE(on.activeSelf());
    EXPECT_TRUE(off.activeSelf());
    sw.AutoShootingOn();
    EXPECT_TRUE(on.activeSelf());
}

TEST_F(AutoFireTest, TheWeaponCycleSkipsWeaponsNotOwned) {
    // Slots 0..10, the cycle's weapons at 2, 4, 5 and 10.
    while (inventory->weaponOrder.size() < 11) {
        SceneObject& w =
            engine.createObject("Slot" + std::to_string(inventory->weaponOrder.size()), weaponsObj);
        w.addComponent<WeaponState>().setEnabled(false);
        inventory->weaponOrder.push_back(&w);
    }
    keys::Sniper.set(1);
    auto& cycle = engine.createObject("GunPanel").addComponent<SelectedWeapons>();
    frames(1);
    inventory->currentWeapon = 0;
    for (int expected : {0, 0, SelectedWeapons::kSniperSlot, SelectedWeapons::kDefaultSlot}) {
        cycle.UnlockWeapons();
        frames(1);
        EXPECT_EQ(inventory->currentWeapon, expected) << "after request " << cycle.Current_Gun;
        EXPECT_FALSE(cycle.Switch_Gun);
    }
    EXPECT_EQ(cycle.Current_Gun, 0);

    keys::GunIndex.set(3);
    cycle.SelectinWeapons();
    EXPECT_EQ(inventory->currentWeapon, 5);
}

}  // namespace
}  // namespace fo::test
