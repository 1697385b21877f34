// The soldier's vitals: readouts, damage and blocking, pain sounds, healing, first-aid kits, hunger
// and thirst, pickups touched, death and the revival choices.
#include "platform/kit/ItemPickup.h"
#include "player/PlayerFixture.h"
#include "state/Keys.h"

namespace fo::test {
namespace {

// Adds nothing to the fixture. Whatever the player's set-up should see, such as a saved kit count,
// a weapon or the hunger switch, has to be in place before start().
class VitalsTest : public PlayerTest {};

float shown(SceneObject* o) {
    return o->getComponent<VitalReadout>()->valueToShow;
}
float fill(SceneObject* o) {
    return o->getComponent<Image>()->fillAmount();
}

const Color kRed{1, 0, 0, 1};
const Color kYellow{1, 235.f / 255, 4.f / 255, 1};
// Must match the label colour set in PlayerTest::ui().
const Color kNormal{0.9f, 0.9f, 0.9f, 1};

TEST_F(VitalsTest, StartsWithTheReadoutAgainstTheMaximumAndTheBarFull) {
    keys::FirstAidKit.set(2);
    start();
    EXPECT_EQ(FPSPlayer::instance.get(), player);
    EXPECT_FLOAT_EQ(shown(healthUi), 50);  // 100 of 200
    EXPECT_FLOAT_EQ(fill(bar), 1);
    EXPECT_FLOAT_EQ(player->TotalPts, 100);
    EXPECT_EQ(keys::FirstAidKit.get(), 3);  // one more kit for every mission
    EXPECT_FALSE(painFade->activeSelf());
    EXPECT_EQ(player->PainColor, (Color{0.8f, 0, 0, 0.3f}));
    EXPECT_FALSE(hungerUi->activeSelf());  // meters off
    EXPECT_TRUE(Physics::get().getIgnoreLayerCollision(8, 13));

    player->ApplyDamage(25, nullptr, false);
    EXPECT_FLOAT_EQ(shown(healthUi), 38);  // 37.5 rounds to the even neighbour
    EXPECT_FLOAT_EQ(fill(bar), 0.75f);     // the bar is against the starting health
    EXPECT_FALSE(Log::contains("fault"));
}

TEST_F(VitalsTest, PainSoundAndLabelColourFollowTheHit) {
    struct Case {
        float damage;
        const char* sound;
        Color colour;
    };
    // The rows sit on the limits: 40.5 left keeps the normal colour, exactly 40 turns yellow and
    // exactly 25 turns red. For the sound, a hit of 30 is still a little pain and 30.5 a big one.
    const Case cases[] = {
        {30, "pain-little", kNormal},  // 70 left
        {30.5f, "pain-big", kNormal},  // a hit over 30
        {59.5f, "pain-big", kNormal},  // 40.5 left: below 40 would be big anyway; colour normal
        {60, "pain-big", kYellow},     // 40 left
        {75, "pain-big", kRed},        // 25 left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        engine.runScene(engine.replaceWithEmptyScene());
        AudioLog::clear();
        build();
        mission->watchRevival = false;
        start();
        player->ApplyDamage(c.damage, nullptr, false);
        EXPECT_EQ(plays(c.sound), 1);
        EXPECT_EQ(plays("pain-little") + plays("pain-big"), 1);
        EXPECT_EQ(labelColor(healthUi), c.colour);
        EXPECT_TRUE(painFade->activeSelf());
        EXPECT_GE(player->painFadeColor.a, 0.3f);
        EXPECT_LE(player->painFadeColor.a, 0.4f + 1e-6f);
        // Within half a second a second hit hurts but makes no sound.
        player->ApplyDamage(1, nullptr, false);
        EXPECT_EQ(plays("pain-little") + plays("pain-big"), 1);
    }
}

// Blocking takes a raised guard, a known attacker and one in front. The first hit has all three;
// each row of the later loop drops one and must cost the full 20.
TEST_F(VitalsTest, AGuardUpFacingTheAttackerTakesOffTheDefenceShare) {
    WeaponState& blade = arm("Blade");
    blade.zoomIsBlock = true;
    blade.blockDefense = 0.75f;
    blade.blockCoverage = 0.5f;
    blade.blockSound = {"block", 0.3f};
    blade.canZoom = true;
    SceneObject& front = engine.createObject("Front");
    front.transform().setPosition({0, 0, 3});
    SceneObject& behind = engine.createObject("Behind");
    behind.transform().setPosition({0, 0, -3});
    start();

    player->zoomed = true;
    player->ApplyDamage(20, &front, true);
    // The guard takes 0.75 of the 20, so 5 gets through: 100 - 5 = 95.
    EXPECT_FLOAT_EQ(player->hitPoints, 95);
    EXPECT_EQ(plays("block"), 1);
    EXPECT_EQ(plays("pain-little") + plays("pain-big"), 0);
    EXPECT_FALSE(painFade->activeSelf());
    EXPECT_NEAR(player->blockAngle, 1, 1e-5f);
    EXPECT_FALSE(player->blockState);  // cleared after the hit: the guard stays up

    struct Case {
        const char* what;
        SceneObject* attacker;
        bool zoomed;
    };
    for (Case c : {Case{"no attacker", nullptr, true}, Case{"from behind", &behind, true},
                   Case{"guard down", &front, false}}) {
        SCOPED_TRACE(c.what);
        player->hitPoints = 100;
        player->zoomed = c.zoomed;
        player->ApplyDamage(20, c.attacker, true);
        EXPECT_FLOAT_EQ(player->hitPoints, 80);
        // Still the one block from the first hit, as the log is not cleared between rows.
        EXPECT_EQ(plays("block"), 1);
    }

    // A weapon whose guard breaks on a hit lowers it.
    blade.hitCancelsBlock = true;
    // The last row left the guard down, so it is raised again for this hit.
    player->zoomed = true;
    player->ApplyDamage(20, &front, true);
    EXPECT_FALSE(player->zoomed);
}

TEST_F(VitalsTest, HealingCapsAtTheMaximumAndALossIsAHitUnlessFromHunger) {
    start();
    // The second argument marks a loss from hunger: it takes the points without the pain fade and
    // sound that the same loss brings below.
    player->HealPlayer(-10, true);
    EXPECT_FLOAT_EQ(player->hitPoints, 90);
    EXPECT_FALSE(painFade->activeSelf());
    EXPECT_EQ(plays("pain-little"), 0);

    player->HealPlayer(-10, false);
    EXPECT_FLOAT_EQ(player->hitPoints, 80);
    EXPECT_TRUE(painFade->activeSelf());
    EXPECT_EQ(plays("pain-little"), 1);
    EXPECT_FLOAT_EQ(fill(bar), 0.8f);

    player->HealPlayer(500, false);
    EXPECT_FLOAT_EQ(player->hitPoints, 200);
    EXPECT_FLOAT_EQ(shown(healthUi), 100);
}

TEST_F(VitalsTest, FirstAidKitsHealOnlyBelowTheMaximum) {
    start();  // one kit stocked at the start
    player->hitPoints = 200;
    player->AddHealthToPlayer();
    // At the maximum the kit is kept and only the beep answers.
    EXPECT_EQ(keys::FirstAidKit.get(), 1);
    EXPECT_EQ(plays("pickup-beep"), 1);
    EXPECT_EQ(mission->count("PlayHealthSprite"), 0);

    player->hitPoints = 150;
    player->AddHealthToPlayer();
    EXPECT_EQ(keys::FirstAidKit.get(), 0);
    EXPECT_FLOAT_EQ(player->hitPoints, 200);  // capped, not 240
    EXPECT_EQ(plays("pickup-health"), 1);
    EXPECT_EQ(mission->count("PlayHealthSprite"), 1);

    player->hitPoints = 100;
    player->AddHealthToPlayer();  // none left: the button goes dead, nothing else
    EXPECT_FLOAT_EQ(player->hitPoints, 100);
    EXPECT_FALSE(healthBtn->getComponent<Button>()->interactable);
    // One beep and one pickup sound from the two calls above, so the third made neither.
    EXPECT_EQ(plays("pickup-beep") + plays("pickup-health"), 2);
}

TEST_F(VitalsTest, HungerRisesEverySevenSecondsAndStarvationBites) {
    player->usePlayerHunger = true;
    start();
    EXPECT_TRUE(hungerUi->activeSelf());
    // The extra 0.1 s keeps the checks clear of the frame on which a point is added.
    seconds(7.1);
    EXPECT_FLOAT_EQ(player->hungerPoints, 1);
    seconds(7);
    EXPECT_FLOAT_EQ(player->hungerPoints, 2);

    // Jumping from 2 to 99 saves 97 points at 7 s each, which is 679 s or 40,740 frames.
    player->hungerPoints = 99;
    seconds(7);
    EXPECT_FLOAT_EQ(player->hungerPoints, 100);
    float before = player->hitPoints;
    seconds(3.05);
    EXPECT_LT(player->hitPoints, before);
    // The number of bites in this first window is left open: one or more passes, as long as each
    // takes 5. The next window must hold exactly one.
    EXPECT_FLOAT_EQ(std::fmod(before - player->hitPoints, 5.f), 0);
    before = player->hitPoints;
    seconds(3.05);
    EXPECT_FLOAT_EQ(player->hitPoints, before - 5);
    EXPECT_EQ(mission->count("OnFailedAfter(5)"), 0);

    // The label warms up with hunger.
    struct Case {
        float points;
        Color colour;
    };
    for (Case c : {Case{65, kNormal}, Case{85, kYellow}, Case{85.5f, kRed}}) {
        // UpdateHunger adds to the current points, so starting from 0 makes the argument the
        // total: 85 is still yellow, 85.5 is red.
        player->hungerPoints = 0;
        player->UpdateHunger(c.points);
        EXPECT_EQ(labelColor(hungerUi), c.colour) << c.points;
    }
    player->UpdateHunger(-500);
    EXPECT_FLOAT_EQ(player->hungerPoints, 0);
}

TEST_F(VitalsTest, TouchingPickupsAndDeathZones) {
    start();
    // The zones are created around the player, who stands at the origin, so they touch without any
    // walking.
    auto zone = [&](const char* name, const char* tag) -> SceneObject& {
        SceneObject& o = engine.createObject(name);
        o.tag = tag;
        o.transform().setPosition({0, 1, 0});
        o.addComponent<BoxCollider>(Vec3{1, 1, 1}, Vec3{}, true);
        return o;
    };
    SceneObject& kit = zone("Kit", "Usable");
    kit.addComponent<ItemPickup>().pickupType = PickupType::Health;
    // Switched off first, so the later check proves that taking a kit brings the button back.
    healthBtn->getComponent<Button>()->interactable = false;
    frames(3);
    EXPECT_EQ(keys::FirstAidKit.get(), 2);
    EXPECT_TRUE(healthBtn->getComponent<Button>()->interactable);
    EXPECT_EQ(mission->count("PlayHealthSprite"), 1);
    EXPECT_EQ(engine.find("Kit"), nullptr);

    zone("Pit", "Death");
    frames(3);
    EXPECT_EQ(mission->count("fpsweapon_disable"), 1);
    EXPECT_FLOAT_EQ(player->hitPoints, 100);  // whatever the health
    seconds(2.1);
    EXPECT_EQ(mission->count("OnFailedAfter(5)"), 1);
}

TEST_F(VitalsTest, ALethalHitFailsTheMissionAfterTheRevivalOfferIsDeclined) {
    start();
    // Death comes in the middle of slow motion: the hit itself has to bring time back to 1, before
    // another frame runs.
    engine.clock().timeScale = 0.35f;
    player->bulletTimeActive = true;
    player->hitPoints = 30;
    player->ApplyDamage(40, nullptr, false);
    EXPECT_EQ(engine.clock().timeScale, 1);
    EXPECT_FALSE(player->bulletTimeActive);
    EXPECT_EQ(plays("die"), 1);
    EXPECT_EQ(mission->count("fpsweapon_disable"), 1);
    EXPECT_TRUE(player->isInvoking("showfail"));

    // The controller's watch offers a revival and holds time still; the failure waits with it.
    frames(1);
    EXPECT_TRUE(revivePanel->activeSelf());
    EXPECT_EQ(engine.clock().timeScale, 0);
    // Five real seconds but no game time, so the two-second failure delay does not move.
    seconds(5);
    EXPECT_EQ(mission->count("OnFailedAfter(5)"), 0);

    // Later hits and heals change nothing for the dead.
    player->ApplyDamage(10, nullptr, false);
    player->HealPlayer(50, false);
    EXPECT_FLOAT_EQ(player->hitPoints, -10);

    player->Do_revival();
    EXPECT_TRUE(player->Do_Revive);
    EXPECT_TRUE(Log::contains("revival: no rewarded video handler"));
    // Health is still -10, under the watch's limit of 25. The isrevivepanel flag is what keeps the
    // watch from freezing time again on the next frame.
    player->Do_Continue();
    EXPECT_FALSE(player->Do_Revive);
    EXPECT_TRUE(mission->isrevivepanel);
    EXPECT_FALSE(revivePanel->activeSelf());
    EXPECT_EQ(mission->count("ShowGamePlayUI"), 1);
    EXPECT_EQ(engine.clock().timeScale, 1);
    // Only one frame ran between the hit and the freeze, so 1.9 s more falls short of the delay
    // and 2.1 s goes past it.
    seconds(1.9);
    EXPECT_EQ(mission->count("OnFailedAfter(5)"), 0);
    seconds(0.2);
    EXPECT_EQ(mission->count("OnFailedAfter(5)"), 1);
}

TEST_F(VitalsTest, TheRevivalCountdownRunsInRealTimeThenFails) {
    start();
    engine.clock().timeScale = 0;
    player->StartRevivalCountdown();
    // Hides the fixture's own bar, the health bar; this one is the Fill image that build() placed
    // under Revival.
    Image* bar = revival->transform().child(0)->object().getComponent<Image>();
    frames(1);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.2f);
    seconds(0.2 * 9);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.98f);
    EXPECT_TRUE(revival->activeSelf());
    // That makes 1 + 108 + 33 = 142 frames, about 2.4 s since the countdown began.
    seconds(0.55);
    EXPECT_FALSE(revival->activeSelf());
    EXPECT_EQ(mission->count("fpsweapon_disable"), 1);
    EXPECT_EQ(engine.clock().timeScale, 1);
}

}  // namespace
}  // namespace fo::test
