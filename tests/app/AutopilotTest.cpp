// The autopilot on the firing range: clearing the targets and beating enemies that shoot back
// through the touch controls alone, first aid, reloading, holding still when it should, coping
// with loads and vanishing enemies, letting go of everything when switched off, and the panels.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "content/PlayerTestScene.h"
#include "content/Widgets.h"
#include "mission/Checkpoint.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/HitZone.h"
#include "platform/kit/ItemPickup.h"
#include "platform/kit/LookControl.h"
#include "platform/kit/NpcBrain.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/store/SaveStore.h"
#include "platform/touch/TouchInput.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "player/FPSPlayer.h"
#include "state/Keys.h"

namespace fo {

// Stands in for the mission controller's panels and records which of their buttons were pressed.
class PanelStandIn : public Component {
    FO_COMPONENT(PanelStandIn, Component)
public:
    Ref<SceneObject> Sucesspanel, Failedpanel, Timeuppanel, Revive_Panel, Missionpanel;
    std::vector<std::string> pressed;
    void OnMissionStart() { pressed.push_back("OnMissionStart"); }
    void OnNext() { pressed.push_back("OnNext"); }
    void OnRestart() { pressed.push_back("OnRestart"); }
    void OnMainMenu() { pressed.push_back("OnMainMenu"); }
    void Do_revival() { pressed.push_back("Do_revival"); }
    void Do_Continue() { pressed.push_back("Do_Continue"); }
};
FO_DEFINE(PanelStandIn, FO_FIELD(Sucesspanel), FO_FIELD(Failedpanel), FO_FIELD(Timeuppanel),
          FO_FIELD(Revive_Panel), FO_FIELD(Missionpanel), FO_OP(OnNext), FO_OP(OnRestart), FO_OP(OnMainMenu),
          FO_OP(Do_revival), FO_OP(Do_Continue), FO_OP(OnMissionStart))

// Something a mission asks the player to use once, as the parking truck is.
class LeverStandIn : public Component {
    FO_COMPONENT(LeverStandIn, Component)
public:
    bool started = false;
    int activations = 0;
    void ActivateObject() {
        started = true;
        ++activations;
    }
};
FO_DEFINE(LeverStandIn, FO_FIELD(started), FO_OP(ActivateObject))

namespace {

class AutopilotTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::clear();
        SaveStore::setCurrent(&store);
        touch.releaseAll();
        engine.addSystem(&touch);
        Physics::get().install(engine);
        Tweener::install(engine);
        engine.setBuildList({{"PlayerRange", content::buildPlayerTestScene}});
        keys::AutoShootingValue.set(0);  // every shot is the autopilot's
        ASSERT_TRUE(engine.switchSceneNow(0));
        frames(2);
        player = FPSPlayer::instance.get();
        ASSERT_NE(player, nullptr);
        look = engine.findObjectOfType<LookControl>();
    }
    void TearDown() override {
        Autopilot::stop(engine);
        frames(1);
        touch.releaseAll();
        engine.removeSystem(&touch);
        SaveStore::setCurrent(nullptr);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(1.0 / 60);
    }
    template <class F>
    bool runUntil(F&& done, double limit) {
        for (int n = 0; !done() && n < limit * 60; ++n) frames(1);
        return done();
    }
    DamageReceiver& receiver(const char* name) { return *engine.find(name)->getComponent<DamageReceiver>(); }
    WeaponState& weapon() { return *engine.findObjectOfType<WeaponInventory>()->current(); }
    bool anythingHeld() const {
        return touch.getButton("Fire") || touch.getButton("Sprint") || touch.getAxisRaw("Mouse X") != 0 ||
               touch.getAxisRaw("Mouse Y") != 0 || touch.getAxisRaw("Joystick Move X") != 0 ||
               touch.getAxisRaw("Joystick Move Y") != 0;
    }
    // An enemy soldier that sees the player, walks into range and shoots back.
    DamageReceiver& enemy(const std::string& name, Vec3 at, float hp = 50) {
        SceneObject& root = engine.createObject(name);
        root.tag = "Enemy";
        root.transform().setPosition(at);
        DamageReceiver& r = root.addComponent<DamageReceiver>();
        r.hitPoints = r.maxHitPoints = hp;
        r.bodyRemoveDelay = 2;
        SceneObject& chest = engine.createObject("Chest", &root);
        chest.transform().setLocalPosition({0, 1.1f, 0});
        chest.tag = "Flesh";
        chest.addComponent<BoxCollider>(Vec3{0.6f, 0.9f, 0.3f});
        chest.addComponent<HitZone>();
        SceneObject& head = engine.createObject("Head", &root);
        head.transform().setLocalPosition({0, 1.75f, 0});
        head.tag = "HitBox";
        head.addComponent<BoxCollider>(Vec3{0.35f, 0.4f, 0.3f});
        head.addComponent<HitZone>().damageMultiplier = 2;
        root.addComponent<NavAgent>().speed = 3;
        NpcBrain& b = root.addComponent<NpcBrain>();
        b.engages = true;
        b.attackRange = 15;
        b.eyeHeight = 1.6f;
        b.shotDamage = 5;
        b.fireInterval = 1;
        return r;
    }
    // A box of ammunition lying on the ground, for the weapon in hand.
    SceneObject& ammoBox(const std::string& name, Vec3 at) {
        SceneObject& box = engine.createObject(name);
        box.tag = "Usable";
        box.transform().setPosition(at);
        box.addComponent<BoxCollider>(Vec3{0.9f, 0.5f, 0.6f}, Vec3{}, true);
        ItemPickup& item = box.addComponent<ItemPickup>();
        item.pickupType = PickupType::Ammo;
        item.weaponNumber = -1;
        item.ammoToAdd = 60;
        return box;
    }
    float flatDistance(const SceneObject& o) const {
        Vec3 d = o.transform().position() - player->transform().position();
        d.y = 0;
        return d.magnitude();
    }
    SceneObject& wall(Vec3 at, Vec3 size) {
        SceneObject& w = engine.createObject("Wall");
        w.transform().setPosition(at);
        w.addComponent<BoxCollider>(size);
        return w;
    }

    Engine engine;
    TouchInput& touch = TouchInput::get();
    SaveStore store{":memory:"};
    FPSPlayer* player = nullptr;
    LookControl* look = nullptr;
};

TEST_F(AutopilotTest, ClearsTheRangeAndSparesTheSquadMate) {
    Autopilot& bot = Autopilot::start(engine);
    EXPECT_EQ(engine.find("Autopilot")->scene().name(), engine.persistentScene().name());
    EXPECT_TRUE(runUntil([&] { return receiver("TargetA").dead && receiver("TargetB").dead; }, 10));
    EXPECT_EQ(bot.kills, 2);
    EXPECT_TRUE(receiver("TargetA").killedByPlayer);
    EXPECT_FLOAT_EQ(receiver("SquadMate").hitPoints, 100);
    EXPECT_GT(weapon().shotsFired, 0);
    // Each target was killed by hits, not by a spray: most shots found a body.
    EXPECT_GE(weapon().hitsConfirmed * 10, weapon().shotsFired * 7);
    // Nothing left: it stands, the trigger let go.
    frames(30);
    EXPECT_EQ(bot.target.get(), nullptr);
    EXPECT_FALSE(touch.getButton("Fire"));
}

TEST_F(AutopilotTest, FindsTheViewAndWeaponsWhenThePlayerStartedWithoutThem) {
    // As in a scene whose intro camera was the main one when the player started.
    player->LookComponent.reset();
    player->CameraRigComponent.reset();
    player->PlayerWeaponsComponent.reset();
    player->mainCamTransform.reset();
    Autopilot& bot = Autopilot::start(engine);
    EXPECT_TRUE(runUntil([&] { return bot.kills == 2; }, 10));
}

TEST_F(AutopilotTest, BeatsEnemiesThatShootBackFromAllSides) {
    for (const char* t : {"TargetA", "TargetB"}) engine.destroy(*engine.find(t));
    // Around the player, one of them behind a wall it has to walk round, past the range's pit.
    wall({0, 1.5f, -12}, {10, 3, 1});
    enemy("North", {3, 0, 35});
    enemy("East", {28, 0, 8});
    enemy("West", {-26, 0, -4});
    enemy("BehindWall", {0, 0, -22});
    frames(1);
    Autopilot& bot = Autopilot::start(engine);
    EXPECT_TRUE(runUntil([&] { return bot.kills == 4; }, 60)) << "kills " << bot.kills;
    EXPECT_GE(player->hitPoints, 1);
    EXPECT_FALSE(engine.findWithTag("GameManger")->getComponent<content::RangeMission>()->failed);
}

TEST_F(AutopilotTest, ClosesInOnAFarEnemyAndStopsWithinRange) {
    for (const char* t : {"TargetA", "TargetB"}) engine.destroy(*engine.find(t));
    SceneObject& far = engine.createObject("FarTarget");
    far.tag = "Enemy";
    far.transform().setPosition({-40, 0, 4});  // far off to the left, in the open
    DamageReceiver& r = far.addComponent<DamageReceiver>();
    r.hitPoints = r.maxHitPoints = 1e6f;  // lives through the walk
    SceneObject& chest = engine.createObject("Chest", &far);
    chest.transform().setLocalPosition({0, 1.1f, 0});
    chest.addComponent<BoxCollider>(Vec3{0.6f, 0.9f, 0.3f});
    auto distance = [&] {
        Vec3 d = far.transform().position() - player->transform().position();
        d.y = 0;
        return d.magnitude();
    };
    Autopilot& bot = Autopilot::start(engine);
    frames(60);
    EXPECT_EQ(bot.target.get(), &far);
    EXPECT_TRUE(bot.targetVisible);
    const float want = std::atan2(-40.f, 4.f) * kRad2Deg;
    EXPECT_NEAR(std::remainder(look->yaw - want, 360.f), 0, 3);  // turned to it
    EXPECT_TRUE(runUntil([&] { return distance() <= 12; }, 10));
    const Vec3 stop = player->transform().position();
    frames(60);
    EXPECT_GT(distance(), 5);  // holds at fighting distance, firing
    EXPECT_LT((player->transform().position() - stop).magnitude(), 1.5f);
    EXPECT_TRUE(bot.onTarget);
}

// Playing as a person: an enemy behind it is unknown until it turns and sees it; the turn never
// passes 360 degrees a second; it fires no sooner than its reaction time after the enemy came
// into view.
TEST_F(AutopilotTest, PlayingAsAPersonItSeesOnlyTheScreenReactsLateAndTurnsLikeAHand) {
    for (const char* t : {"TargetA", "TargetB"}) engine.destroy(*engine.find(t));
    SceneObject& behind = engine.createObject("Behind");
    behind.tag = "Enemy";
    behind.transform().setPosition(player->transform().position() + Vec3{0, 0, -14});
    DamageReceiver& r = behind.addComponent<DamageReceiver>();
    r.hitPoints = r.maxHitPoints = 1e6f;
    SceneObject& chest = engine.createObject("Chest", &behind);
    chest.transform().setLocalPosition({0, 1.1f, 0});
    chest.addComponent<BoxCollider>(Vec3{0.6f, 0.9f, 0.3f});
    look->setView(0, 0);
    frames(1);
    Autopilot& bot = Autopilot::start(engine);
    bot.human = true;
    frames(1);
    EXPECT_EQ(bot.target.get(), &behind);
    EXPECT_FALSE(bot.targetKnown);
    EXPECT_FALSE(bot.targetVisible);
    float lastYaw = look->yaw, fastest = 0;
    double seenAt = -1, firedAt = -1;
    for (int i = 0; i < 240 && firedAt < 0; ++i) {
        frames(1);
        fastest = std::max(fastest, std::fabs(std::remainder(look->yaw - lastYaw, 360.f)) * 60);
        lastYaw = look->yaw;
        const double now = engine.clock().time;
        if (bot.targetVisible && seenAt < 0) seenAt = now;
        if (touch.getButton("Fire") && firedAt < 0) firedAt = now;
    }
    ASSERT_GE(seenAt, 0);
    ASSERT_GE(firedAt, 0);
    EXPECT_TRUE(bot.targetKnown);
    EXPECT_GE(firedAt - seenAt, bot.reactionTime - 1e-6);
    EXPECT_LE(fastest, bot.turnRate + 1);
    EXPECT_GT(fastest, bot.turnRate * 0.5f);  // it did turn round briskly
}

TEST_F(AutopilotTest, UsesAFirstAidKitWhenHurtAndOnlyWhileKitsLast) {
    for (const char* t : {"TargetA", "TargetB"}) engine.destroy(*engine.find(t));
    SceneObject* holder = engine.find("HealthBtn");
    ASSERT_NE(holder, nullptr);
    holder->getComponent<Button>()->bind(*player, "AddHealthToPlayer");
    ASSERT_EQ(keys::FirstAidKit.get(), 1);
    Autopilot& bot = Autopilot::start(engine);
    frames(10);
    EXPECT_FLOAT_EQ(player->hitPoints, 100);  // not hurt enough
    EXPECT_EQ(bot.kitsUsed, 0);
    player->hitPoints = 40;
    frames(2);
    EXPECT_FLOAT_EQ(player->hitPoints, 130);
    EXPECT_EQ(bot.kitsUsed, 1);
    EXPECT_EQ(keys::FirstAidKit.get(), 0);
    engine.destroy(*engine.find("Medkit"));
    player->hitPoints = 40;
    frames(120);
    EXPECT_FLOAT_EQ(player->hitPoints, 40);  // none left, none lying about
    EXPECT_FALSE(bot.fetching);
    EXPECT_EQ(bot.kitsUsed, 1);
    EXPECT_FALSE(Log::contains("not interactable"));
}

TEST_F(AutopilotTest, OutOfKitsItFetchesOneLyingAboutAndUsesIt) {
    for (const char* t : {"TargetA", "TargetB"}) engine.destroy(*engine.find(t));
    engine.find("HealthBtn")->getComponent<Button>()->bind(*player, "AddHealthToPlayer");
    keys::FirstAidKit.set(0);
    Autopilot& bot = Autopilot::start(engine);
    frames(30);
    EXPECT_FALSE(bot.fetching);  // not hurt: the kit stays where it lies
    EXPECT_NE(engine.find("Medkit"), nullptr);
    player->hitPoints = 40;
    frames(2);
    EXPECT_TRUE(bot.fetching);
    EXPECT_TRUE(runUntil([&] { return bot.kitsUsed == 1; }, 5));
    EXPECT_FLOAT_EQ(player->hitPoints, 130);
    EXPECT_EQ(engine.find("Medkit"), nullptr);
    EXPECT_FALSE(engine.findWithTag("GameManger")->getComponent<content::RangeMission>()->failed);
    frames(30);
    EXPECT_FALSE(bot.fetching);
}

TEST_F(AutopilotTest, LowOnAmmunitionItTakesTheNearestBoxWithTheUseControl) {
    for (const char* t : {"TargetA", "TargetB"}) engine.destroy(*engine.find(t));
    enemy("Far", {0, 0, 45}, 1e6f);  // an enemy about: only a need sends it for ammunition
    SceneObject& nearBox = ammoBox("NearBox", {6, 0.25f, 6});
    ammoBox("FarBox", {-25, 0.25f, -4});
    WeaponState& w = weapon();
    w.ammo = 100;
    Autopilot& bot = Autopilot::start(engine);
    frames(30);
    EXPECT_FALSE(bot.fetching);  // enough left
    w.ammo = 20;
    w.bulletsLeft = 10;
    frames(2);
    EXPECT_EQ(bot.errand.get(), &nearBox);
    ASSERT_TRUE(runUntil([&] { return w.ammo >= 60; }, 10)) << "ammo " << w.ammo;
    EXPECT_EQ(engine.find("NearBox"), nullptr);
    EXPECT_NE(engine.find("FarBox"), nullptr);  // one box was enough
    EXPECT_GE(bot.uses, 1);
    // Not a round left and an enemy close in sight: the box first, all the same.
    enemy("Close", player->transform().position() + Vec3{0, 0, 8}, 1e6f);
    w.ammo = w.bulletsLeft = 0;
    EXPECT_TRUE(runUntil([&] { return w.ammo >= 60; }, 15)) << "ammo " << w.ammo;
    EXPECT_EQ(engine.find("FarBox"), nullptr);
}

TEST_F(AutopilotTest, WithNobodyToFightItTopsUpWhereABoxFitsWalksToCheckpointsAndUsesThings) {
    for (const char* t : {"TargetA", "TargetB"}) engine.destroy(*engine.find(t));
    WeaponState& w = weapon();
    w.ammo = w.maxAmmo - 40;  // no room for a whole box
    ammoBox("Box", {-6, 0.25f, 4});
    SceneObject& zone = engine.createObject("Zone");
    zone.transform().setPosition({10, 1.5f, 12});
    zone.addComponent<BoxCollider>(Vec3{5, 3, 5}, Vec3{}, true);
    zone.addComponent<Checkpoint>();
    SceneObject& lever = engine.createObject("Lever");
    lever.tag = "Usable";
    lever.transform().setPosition({-8, 1, 10});
    lever.addComponent<BoxCollider>(Vec3{1, 2, 1});
    LeverStandIn& pulled = lever.addComponent<LeverStandIn>();

    Autopilot& bot = Autopilot::start(engine);
    frames(2);
    EXPECT_EQ(bot.errand.get(), &zone);  // the checkpoint first, and it stays in it
    ASSERT_TRUE(runUntil([&] { return flatDistance(zone) < 1.5f; }, 10));
    frames(60);
    EXPECT_LT(flatDistance(zone), 1.5f);
    engine.destroy(zone);
    ASSERT_TRUE(runUntil([&] { return pulled.started; }, 10));
    EXPECT_LT(flatDistance(lever), 2.5f);
    frames(60);
    EXPECT_EQ(pulled.activations, 1);  // once started it is left alone
    EXPECT_NE(engine.find("Box"), nullptr);
    EXPECT_FALSE(bot.fetching);
    w.ammo = 100;  // room now: it takes the box
    EXPECT_TRUE(runUntil([&] { return w.ammo == 160; }, 10));
}

TEST_F(AutopilotTest, ReloadsAnEmptyMagazine) {
    for (const char* t : {"TargetA", "TargetB"}) engine.destroy(*engine.find(t));
    WeaponState& w = weapon();
    w.autoReload = false;
    w.bulletsLeft = 0;
    Autopilot& bot = Autopilot::start(engine);
    frames(3);
    EXPECT_TRUE(w.reloading);
    EXPECT_EQ(bot.reloads, 1);
    EXPECT_TRUE(runUntil([&] { return w.bulletsLeft == w.bulletsPerClip; }, w.reloadTime + 0.2));
    frames(60);
    EXPECT_EQ(bot.reloads, 1);
}

TEST_F(AutopilotTest, HoldsStillWhenFrozenAndCopesWithVanishingEnemiesAndLoads) {
    Autopilot& bot = Autopilot::start(engine);
    ASSERT_TRUE(runUntil([&] { return bot.onTarget; }, 3));
    frames(1);
    EXPECT_TRUE(touch.getButton("Fire"));

    // A frozen game: everything let go, the view stays.
    engine.clock().timeScale = 0;
    frames(2);
    EXPECT_FALSE(anythingHeld());
    const float yaw = look->yaw;
    frames(30);
    EXPECT_FLOAT_EQ(look->yaw, yaw);
    engine.clock().timeScale = 1;

    // The target vanishes mid-aim: the next one is taken.
    ASSERT_TRUE(runUntil([&] { return bot.target.get() != nullptr; }, 1));
    SceneObject* first = bot.target.get();
    engine.destroy(*first);
    frames(2);
    EXPECT_NE(bot.target.get(), first);
    for (const char* t : {"TargetA", "TargetB"})
        if (SceneObject* o = engine.find(t)) engine.destroy(*o);
    frames(20);
    EXPECT_EQ(bot.target.get(), nullptr);

    // A scene without a player: the autopilot stays, holding still.
    engine.runScene(engine.replaceWithEmptyScene());
    frames(20);
    EXPECT_EQ(Autopilot::instance.get(), &bot);
    EXPECT_FALSE(anythingHeld());
}

// What it learnt about a tagged object holds only until the scene tree changes.
TEST_F(AutopilotTest, TakesATaggedObjectAsAnEnemyOnceItCanBeHurt) {
    for (const char* t : {"TargetA", "TargetB"})
        if (SceneObject* o = engine.find(t)) engine.destroy(*o);
    SceneObject& dummy = engine.createObject("Dummy");
    dummy.tag = "Enemy";
    dummy.transform().setPosition({0, 0, 8});
    Autopilot& bot = Autopilot::start(engine);
    frames(90);
    EXPECT_EQ(bot.target.get(), nullptr);
    DamageReceiver& r = dummy.addComponent<DamageReceiver>();
    r.hitPoints = r.maxHitPoints = 50;
    EXPECT_TRUE(runUntil([&] { return bot.target.get() == &dummy; }, 2));
}

TEST_F(AutopilotTest, SwitchedOffItLetsGoOfEverythingAndGoes) {
    for (const char* t : {"TargetA", "TargetB"}) engine.destroy(*engine.find(t));
    enemy("Far", {20, 0, 50}, 1000);
    wall({5, 1.5f, 15}, {4, 3, 1});  // out of sight: it sprints
    Autopilot& bot = Autopilot::start(engine);
    EXPECT_EQ(&Autopilot::start(engine), &bot);  // a second switch-on keeps the one running
    ASSERT_TRUE(runUntil([&] { return touch.getButton("Sprint"); }, 3));
    EXPECT_TRUE(anythingHeld());
    Autopilot::stop(engine);
    frames(2);
    EXPECT_FALSE(anythingHeld());
    EXPECT_EQ(Autopilot::instance.get(), nullptr);
    EXPECT_EQ(engine.find("Autopilot"), nullptr);
    Autopilot::stop(engine);  // already off: nothing happens
}

TEST_F(AutopilotTest, PressesThePanelsOnlyWhenTold) {
    struct Case {
        const char* panel;
        bool pressPanels;
        bool revive;
        const char* expected;  // empty: nothing pressed
        const char* onSuccess = "OnNext";
    };
    // The mission's end, written to the log once: won behind the success panel, lost behind the
    // failure and time-up panels; the revival offer and the briefing end nothing.
    auto ending = [](const char* panel) {
        const std::string p = panel;
        return p == "Sucesspanel" ? "won" : p == "Failedpanel" || p == "Timeuppanel" ? "lost" : "";
    };
    const Case cases[] = {
        {"Sucesspanel", true, true, "", "OnLater"},  // no such button: one log line, nothing pressed
        {"Sucesspanel", false, true, ""},
        {"Sucesspanel", true, true, "OnNext"},
        {"Failedpanel", true, true, "OnRestart"},
        {"Timeuppanel", true, true, "OnRestart"},
        {"Revive_Panel", false, true, ""},
        {"Revive_Panel", true, true, "Do_revival"},
        {"Revive_Panel", true, false, "Do_Continue"},
        {"Missionpanel", false, true, ""},
        {"Missionpanel", true, true, "OnMissionStart"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.panel) + (c.pressPanels ? " pressed" : " left"));
        engine.runScene(engine.replaceWithEmptyScene());
        SceneObject& gm = engine.createObject("GameManager");
        gm.tag = "GameManger";
        PanelStandIn& mission = gm.addComponent<PanelStandIn>();
        SceneObject& canvas = engine.createObject("Canvas");
        canvas.addComponent<Canvas>();
        Scene& scene = engine.activeScene();
        SceneObject& panel = content::stretched(scene, c.panel, &canvas);
        // Several buttons on each panel, pressed on the screen: the autopilot must choose by what
        // they do.
        float x = -500;
        for (const char* op :
             {"OnMainMenu", "OnNext", "OnRestart", "Do_Continue", "Do_revival", "OnMissionStart"}) {
            content::button(scene, op, panel, op, {x, 0, 0}, {150, 60}).bind(mission, op);
            x += 200;
        }
        SceneObject& other = engine.createObject("Closed");
        other.setActive(false);
        mission.Sucesspanel = mission.Failedpanel = mission.Timeuppanel = mission.Revive_Panel =
            mission.Missionpanel = &other;
        const std::string name = c.panel;
        (name == "Sucesspanel"    ? mission.Sucesspanel
         : name == "Failedpanel"  ? mission.Failedpanel
         : name == "Timeuppanel"  ? mission.Timeuppanel
         : name == "Missionpanel" ? mission.Missionpanel
                                  : mission.Revive_Panel) = &panel;
        engine.clock().timeScale = 0;
        Autopilot& bot = Autopilot::start(engine);
        bot.pressPanels = c.pressPanels;
        bot.revive = c.revive;
        bot.onSuccess = c.onSuccess;
        Log::clear();
        frames(20);
        EXPECT_TRUE(mission.pressed.empty());  // a moment's pause first
        frames(40);
        if (*c.expected) {
            ASSERT_EQ(mission.pressed.size(), 1u);
            EXPECT_EQ(mission.pressed[0], c.expected);
            EXPECT_EQ(bot.panelsPressed, 1);
        } else {
            EXPECT_TRUE(mission.pressed.empty());
        }
        frames(120);
        const auto& lines = Log::lines();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "bot: no button for OnLater on Sucesspanel"),
                  std::string(c.onSuccess) == "OnLater" ? 1 : 0);
        const std::string end = ending(c.panel);
        const auto ended = std::count_if(lines.begin(), lines.end(),
                                         [](const std::string& l) { return l.starts_with("bot: level 0 "); });
        EXPECT_EQ(ended, end.empty() ? 0 : 1);
        if (!end.empty()) {
            EXPECT_TRUE(Log::contains("bot: level 0 " + end + " after 0.0 s: 0 kills, 0 shots, 0 revivals"));
            EXPECT_EQ(end == "won" ? bot.missionsWon : bot.missionsLost, 1);
        }
        Autopilot::stop(engine);
        frames(1);
        engine.clock().timeScale = 1;
    }
}

}  // namespace
}  // namespace fo
