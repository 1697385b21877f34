/*
 * Drives a state-machine animator and a named-clip player frame by frame and checks which state or
 * clip is playing and how far it has got. Both follow the engine clock at 60 frames a second, so
 * the expected times come from counting frames. Animator parameters are set first and a frame is
 * run after, because transitions are decided during the frame. Refused requests are also checked
 * through the log, since they leave playback as it was.
 */
#include <gtest/gtest.h>

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/core/CoreFixture.h"
#include "platform/core/SceneObject.h"

namespace fo {
namespace {

constexpr double kDt = 1.0 / 60;

class AnimatorTest : public test::CoreTest {
protected:
    // Idle (looping) → Fly on trigger "Go", blended over 0.5 s; Fly lasts 2 s.
    Animator& camera() {
        Animator& a = engine.createObject("Cam").addComponent<Animator>();
        a.addParameter("Go", AnimatorParameterType::Trigger);
        a.addState("Idle", 1, true);
        a.addState("Fly", 2);
        a.addTriggerTransition("Idle", "Fly", "Go", 0.5f);
        return a;
    }
};

TEST_F(AnimatorTest, TriggerBlendsIntoTheNextStateWhoseTimeKeepsCounting) {
    Animator& a = camera();
    // 90 frames are 1.5 s of a one-second state, so normalizedTime is 1.5.
    frames(90);
    auto idle = a.getCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(idle.isName("Idle"));
    EXPECT_NEAR(idle.normalizedTime, 1.5f, 1e-3);  // a looping state counts its plays
    EXPECT_FALSE(a.isInTransition(0));

    a.setTrigger("Go");
    frames(1);
    EXPECT_TRUE(a.isInTransition(0));
    EXPECT_EQ(a.getCurrentAnimatorStateInfo(0).name, "Idle");  // the source plays on while blending
    EXPECT_EQ(a.getNextAnimatorStateInfo(0).name, "Fly");
    EXPECT_EQ(a.parameters[0].value, 0);  // the trigger is used up

    // With the frame above, 30 frames have passed. Fly's time has run since the blend began, so it
    // stands at 0.5 / 2 = 0.25 when the blend ends, not at 0.
    frames(29);  // 0.5 s of blending
    ASSERT_FALSE(a.isInTransition(0));
    auto fly = a.getCurrentAnimatorStateInfo(0);
    EXPECT_EQ(fly.name, "Fly");
    EXPECT_NEAR(fly.normalizedTime, 0.25f, 1e-3);

    frames(30);  // halfway
    EXPECT_NEAR(a.getCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-3);
    engine.clock().timeScale = 0;  // a paused game holds the animation
    frames(30);
    EXPECT_NEAR(a.getCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-3);
    engine.clock().timeScale = 1;
    a.speed = 2;
    // Fly was at 1 s; 2 s more make 3 s, and 3 / 2 = 1.5. A state that does not loop keeps
    // counting too.
    frames(60);  // 1 s at double speed: 2 s of the state
    EXPECT_NEAR(a.getCurrentAnimatorStateInfo(0).normalizedTime, 1.5f,
                1e-3);  // past the end, as a threshold test needs
    EXPECT_EQ(a.stateName(), "Fly");
}

TEST_F(AnimatorTest, ConditionsOnBoolsNumbersAndAnyStateWithAnInstantSwitch) {
    Animator& a = engine.createObject("Dog").addComponent<Animator>();
    a.addParameter("Snif", AnimatorParameterType::Bool);
    a.addParameter("speed", AnimatorParameterType::Float);
    a.addParameter("lives", AnimatorParameterType::Int, 3);
    a.addParameter("Attack", AnimatorParameterType::Trigger);
    for (const char* s : {"Idle", "Snif", "Run", "Dead", "Bite"}) a.addState(s, 1, true);
    a.addTransition("Idle", "Snif", 0).conditions.push_back({.parameter = "Snif"});
    a.addTransition("Snif", "Idle", 0)
        .conditions.push_back({.parameter = "Snif", .mode = AnimatorConditionMode::IfNot});
    a.addTransition("Idle", "Run", 0)
        .conditions.push_back(
            {.parameter = "speed", .mode = AnimatorConditionMode::Greater, .threshold = 0.5f});
    // An empty source name means any state, so Dead and Bite need no transition from each of the
    // others.
    a.addTransition("", "Dead", 0)
        .conditions.push_back({.parameter = "lives", .mode = AnimatorConditionMode::Equals, .threshold = 0});
    a.addTriggerTransition("", "Bite", "Attack", 0);

    struct Step {
        std::function<void()> act;
        const char* state;
    };
    // A frame takes one transition here. Speed is set to 1 while in Snif, where no transition
    // reads it, but the value stays: Idle is reached first, and Run a frame later with no new
    // input.
    std::vector<Step> steps{
        {[&] { a.setBool("Snif", true); }, "Snif"},
        {[&] { a.setFloat("speed", 1); }, "Snif"},  // no way from Snif to Run
        {[&] { a.setBool("Snif", false); }, "Idle"},
        {[&] {}, "Run"},
        {[&] { a.setTrigger("Attack"); }, "Bite"},
        {[&] {}, "Bite"},  // the trigger was used up: no restart, nothing else holds
        {[&] { a.setInteger("lives", 0); }, "Dead"},
        {[&] {}, "Dead"},  // a held condition does not re-enter its own state every frame
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i].act();
        frames(1);
        EXPECT_EQ(a.stateName(), steps[i].state) << "step " << i;
        EXPECT_FALSE(a.isInTransition(0));
    }
    // A frame adds 1/60 to this one-second state. The two frames since the entry pass 1.5/60;
    // entering again on the last step would leave a single frame, which is below it.
    EXPECT_GT(a.getCurrentAnimatorStateInfo(0).normalizedTime, 1.5f / 60);  // Dead was entered once, long ago
}

TEST_F(AnimatorTest, ExitTimeAndReEnableStartOverAtTheDefaultState) {
    Animator& a = camera();
    a.addTransition("Fly", "Idle", 0).hasExitTime = true;
    frames(1);
    // From 0.9 the 2 s state has 0.2 s, or 12 frames, left. 11 frames reach about 0.992, so Fly
    // holds; 3 more pass 1 and let the exit-time transition fire.
    a.play("Fly", 0.9f);
    frames(11);  // 0.2 s, a tenth of Fly, takes it to its end
    EXPECT_EQ(a.stateName(), "Fly");
    frames(3);
    EXPECT_EQ(a.stateName(), "Idle");

    a.play("Fly");
    a.object().setActive(false);
    a.object().setActive(true);
    EXPECT_EQ(a.stateName(), "Idle");
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0);
}

TEST_F(AnimatorTest, BadNamesWriteOneLineAndChangeNothing) {
    Animator& a = camera();
    a.addParameter("speed", AnimatorParameterType::Float);
    // Names are case-sensitive. The five calls yield one log line, which the count at the end
    // confirms.
    for (int i = 0; i < 5; ++i) a.setFloat("Speed", 1);  // wrong case, every frame
    a.setBool("speed", true);                            // wrong type
    a.setFloat("speed", std::nanf(""));
    a.setTrigger("Nope");
    a.play("Nowhere");
    EXPECT_EQ(a.getCurrentAnimatorStateInfo(1).name, "");
    EXPECT_FALSE(a.isInTransition(2));
    a.addState("Idle", 3);  // already there
    a.addState("Zero", 0);  // no length
    a.addParameter("speed", AnimatorParameterType::Bool);
    // Put in front so that it is looked at before the good transition to Fly. It must be reported
    // once over the three frames and then passed over.
    a.transitions.insert(a.transitions.begin(), AnimatorTransition{.from = "Idle", .to = "Missing"});
    a.setTrigger("Go");
    frames(3);
    EXPECT_EQ(a.stateName(), "Idle");  // blending into Fly past the broken transition
    EXPECT_TRUE(a.isInTransition(0));
    EXPECT_FLOAT_EQ(a.getFloat("speed"), 0);
    std::vector<std::string> expected{"no parameter \"Speed\" to set",
                                      "\"speed\" is a float, not a bool",
                                      "speed cannot be set to a non-number",
                                      "no parameter \"Nope\"",
                                      "cannot play state \"Nowhere\"",
                                      "no layer 1",
                                      "no layer 2",
                                      "state \"Idle\"",
                                      "state \"Zero\"",
                                      "parameter \"speed\" is empty or already there",
                                      "leads to the missing state \"Missing\""};
    for (auto& e : expected) EXPECT_TRUE(Log::contains(e)) << e;
    EXPECT_EQ(Log::lines().size(), expected.size());
}

TEST_F(AnimatorTest, DampedFloatApproachesItsTarget) {
    Animator& a = engine.createObject("Walker").addComponent<Animator>();
    a.addParameter("speed", AnimatorParameterType::Float);
    // The last two arguments are the damping time and the time step. The first call moves a small
    // part of the way; 401 steps of 0.1 s are about 40 s, twenty damping times, enough to settle
    // near 1.
    a.setFloat("speed", 1, 2, 0.1f);
    float first = a.getFloat("speed");
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 0.1f);
    for (int i = 0; i < 400; ++i) a.setFloat("speed", 1, 2, 0.1f);
    EXPECT_NEAR(a.getFloat("speed"), 1, 1e-3);
    a.setFloat("speed", 0, 0, 0.1f);  // no damping: at once
    EXPECT_FLOAT_EQ(a.getFloat("speed"), 0);
}

class ClipPlayerTest : public test::CoreTest {
protected:
    Animation& player(bool autoPlay = false) {
        SceneObject& o = engine.createObject("Showcase");
        // Inactive while the clips are added, because automatic play picks its clip when the
        // component is enabled.
        o.setActive(false);
        Animation& a = o.addComponent<Animation>();
        a.playAutomatically = autoPlay;
        a.addClip("RobotIntocar", 2);
        a.addClip("Spin", 1, true);
        o.setActive(true);
        return a;
    }
};

TEST_F(ClipPlayerTest, ForwardThenBackwardFromTheEnd) {
    Animation& a = player();
    EXPECT_FALSE(a.isPlaying());
    ASSERT_TRUE(a.play("RobotIntocar"));
    frames(60);
    EXPECT_NEAR(a.at("RobotIntocar").time, 1, 1e-4);
    // 60 + 61 = 121 frames, one more than the 2 s clip needs, so rounding cannot leave it just
    // short of its end.
    frames(61);
    EXPECT_FALSE(a.isPlaying());
    EXPECT_FLOAT_EQ(a.at("RobotIntocar").time, 0);  // rewound when it ended

    AnimationState& s = a.at("RobotIntocar");
    s.speed = -1;
    // play() keeps the time it finds, so a backward run must first be placed at the end; from 0 it
    // would have nothing left to play.
    s.time = s.length;
    a.play("RobotIntocar");
    frames(60);
    EXPECT_TRUE(a.isPlayingClip("RobotIntocar"));
    EXPECT_NEAR(s.time, 1, 1e-4);
    frames(61);
    EXPECT_FALSE(a.isPlaying());
}

TEST_F(ClipPlayerTest, LoopsAutoPlayAndBadNames) {
    Animation& a = player(true);
    EXPECT_TRUE(a.isPlayingClip("RobotIntocar"));  // the first clip plays on enable
    // The name is used at the next enabling, so Spin takes over from the first clip.
    a.clip = "Spin";
    a.object().setActive(false);
    EXPECT_FALSE(a.isPlaying());
    a.object().setActive(true);
    frames(90);
    EXPECT_TRUE(a.isPlayingClip("Spin"));
    // 1.5 s of a looping one-second clip wraps to 0.5; unlike the animator's normalizedTime, this
    // time does not count finished plays.
    EXPECT_NEAR(a.at("Spin").time, 0.5f, 1e-4);

    EXPECT_FALSE(a.play("Nope"));
    EXPECT_EQ(a.state("Nope"), nullptr);
    EXPECT_THROW(a.at("Nope"), FaultError);
    EXPECT_TRUE(a.isPlayingClip("Spin"));
    a.addClip("Spin", 3);
    a.addClip("Bad", -1);
    EXPECT_EQ(a.clips.size(), 2u);
    EXPECT_EQ(Log::lines().size(), 4u);
}

}  // namespace
}  // namespace fo
