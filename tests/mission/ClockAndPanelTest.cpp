// The mission clock's labels, warning colour, time-up failure and disarming, the stand-alone
// countdown, and the figures of the failure and pause panels.
#include "mission/MissionFixture.h"
#include "mission/TimerScript.h"
#include "mission/UIManager.h"

namespace fo::missiontest {
namespace {

// Runs the mission clock and the result and pause panels in a scene made by build(), then reads
// labels, colours, panel states and pending calls. The clock takes its allowance from the level,
// so tests step a frame after build() before overwriting timeToCompleteLevel to jump near the
// moment they want. The panels show time spent, which is TotalTime less that remaining time. The
// stand-alone countdown and the panel controller are wired on inactive objects of their own and
// need no build().
class ClockAndPanelTest : public MissionTest {};

TEST_F(ClockAndPanelTest, ClockStartsFromTheLevelAndShowsMinutesAndSeconds) {
    struct Case {
        int level;
        float total;
        const char* label;
    };
    // The level is set before build() each round, as the allowance follows from it: 675 s is 11 ×
    // 60 + 15 and reads 11:15.
    for (const Case& c : {Case{0, 100, "01:40"}, Case{23, 675, "11:15"}, Case{25, 125, "02:05"}}) {
        SCOPED_TRACE(c.level);
        engine.switchSceneNow(2);
        LevelManegs::Levelindex = c.level;
        build();
        frames(1);
        EXPECT_FLOAT_EQ(clock->TotalTime, c.total);
        EXPECT_EQ(clock->timecounterText->text, c.label);
        EXPECT_FALSE(TimeController::isTimeOver);
    }
}

TEST_F(ClockAndPanelTest, ClockTurnsRedAndPulsesAtTenSecondsAndStaysRed) {
    build();
    frames(1);
    // The label drops the fraction, so just under 10.5 s reads 00:10 and is already red; five
    // seconds later it reads 00:05.
    clock->timeToCompleteLevel = 10.5f;
    Text& label = *clock->timecounterText;
    frames(1);
    EXPECT_EQ(label.text, "00:10");
    EXPECT_EQ(label.color, (Color{1, 0, 0, 1}));
    EXPECT_TRUE(label.getComponent<TweenAnimation>()->enabled());
    seconds(5);
    EXPECT_EQ(label.text, "00:05");
    EXPECT_EQ(label.color, (Color{1, 0, 0, 1}));
}

TEST_F(ClockAndPanelTest, ClockLabelWrittenByAnythingElseShowsTheTimeAgain) {
    build();
    frames(1);
    Text& label = *clock->timecounterText;
    EXPECT_EQ(label.text, "01:40");
    label.text = "--:--";
    frames(1);
    EXPECT_EQ(label.text, "01:39");
    // The first overwrite fell together with the step from 01:40 to 01:39. This one comes within
    // the same second, so the label must be restored even though the time to show has not changed.
    label.text.clear();
    frames(1);
    EXPECT_EQ(label.text, "01:39");
}

TEST_F(ClockAndPanelTest, TimeUpRemovesThePlayerTypesTheMessageAndFails) {
    build();
    frames(1);
    clock->timeToCompleteLevel = 0.5f;
    seconds(0.6);
    EXPECT_TRUE(TimeController::isTimeOver);
    EXPECT_FALSE(gm->Fpsplayer->activeSelf());
    EXPECT_TRUE(clock->TimeUptext->object().parentObject()->activeSelf());
    EXPECT_EQ(clock->TimeUptext->getComponent<Typing>()->message, "Time's up,GameOver...!");
    EXPECT_TRUE(clock->isRunningSequence("Delay"));
    // The failure comes in two stages: within these 3 s the "Delay" sequence has scheduled
    // OnFailed, and the panel is up after 5.1 s more.
    seconds(3);
    EXPECT_TRUE(gm->isInvoking("OnFailed"));
    seconds(5.1);
    EXPECT_TRUE(gm->Failedpanel->activeSelf());
    seconds(3.5);
    EXPECT_FLOAT_EQ(timeScale(), 0.001f);  // the panel's sequence has ended
    // Once run out, the clock stands: the failure came once.
    EXPECT_FALSE(gm->isInvoking("OnFailed"));
    EXPECT_FALSE(clock->isRunningSequence("Delay"));
}

TEST_F(ClockAndPanelTest, SuccessWithFiveSecondsLeftDisarmsTheClock) {
    build();
    frames(1);
    // The clock would run out 2 s before the success is due. At 6.5 s it reads 00:00 with the
    // player still present, so reaching zero has not started a failure.
    clock->timeToCompleteLevel = 5;
    gm->OnSucessAfter(7);
    seconds(6.5);
    EXPECT_EQ(clock->timecounterText->text, "00:00");
    EXPECT_TRUE(gm->Fpsplayer->activeSelf());
    EXPECT_FALSE(clock->TimeUptext->object().parentObject()->activeSelf());
    seconds(3);
    EXPECT_TRUE(gm->Sucesspanel->activeSelf());
    EXPECT_FALSE(gm->Failedpanel->activeSelf());
    EXPECT_FALSE(gm->isInvoking("OnFailed"));
}

TEST_F(ClockAndPanelTest, NonFailingClockStopsAtZeroInGreen) {
    build();
    // Set before the first frame. With this value the clock passes zero, 1.5 s before the wait
    // ends, without removing the player, and it stays green below ten seconds.
    clock->remainder = 7;
    frames(1);
    clock->timeToCompleteLevel = 10.5f;
    seconds(12);
    EXPECT_TRUE(TimeController::isTimeOver);
    EXPECT_EQ(clock->timecounterText->color, (Color{0, 1, 0, 1}));
    EXPECT_TRUE(gm->Fpsplayer->activeSelf());
    EXPECT_FALSE(clock->isRunningSequence("Delay"));
}

TEST_F(ClockAndPanelTest, StandAloneCountdownShowsTheSecondUnderWay) {
    SceneObject& o = obj("Countdown", nullptr, false);
    TimerScript& timer = o.addComponent<TimerScript>();
    timer.timeText = &label("countdown", nullptr);
    timer.timeRemaining = 2;
    o.setActive(true);
    frames(1);
    // Slightly under 2 s remains, yet 00:02 is shown: this countdown counts a begun second as
    // whole, where the mission clock drops the fraction.
    EXPECT_EQ(timer.timeText->text, "00:02");
    timer.timeRemaining = 90;
    frames(1);
    EXPECT_EQ(timer.timeText->text, "01:30");
    // Three frames carry it past zero; the remaining time must end at exactly 0, not below.
    timer.timeRemaining = 0.01f;
    frames(3);
    EXPECT_FALSE(timer.timerIsRunning);
    EXPECT_FLOAT_EQ(timer.timeRemaining, 0);
    EXPECT_TRUE(Log::contains("Time has run out!"));
}

TEST_F(ClockAndPanelTest, FailurePanelShowsKillsAndTimeSpent) {
    struct Case {
        float spent;
        const char* shown;
    };
    for (const Case& c : {Case{125, "02:05"}, Case{59, "00:59"}}) {
        SCOPED_TRACE(c.shown);
        engine.switchSceneNow(2);
        LevelManegs::Levelindex = 3;  // 175 s allowed
        build();
        frames(1);
        // Working back from the time spent: 175 - 125 leaves 50 s on the clock, and the panel must
        // show 02:05.
        clock->timeToCompleteLevel = clock->TotalTime - c.spent;
        spawner->kill_enemies = 3;
        gm->OnFailed();
        // Read without stepping a frame, so OnFailed has to fill the labels before it returns.
        EXPECT_EQ(failed->TimeText->text, c.shown);
        EXPECT_EQ(failed->killzombies->text, "3");
        EXPECT_EQ(failed->EarningText->text, "0");
        seconds(3.5);  // real time: the parts arrive behind the frozen game
        EXPECT_NEAR(failed->Home->transform().localPosition().y, 0, 1e-3);
        EXPECT_FLOAT_EQ(timeScale(), 0.001f);
    }
}

TEST_F(ClockAndPanelTest, PausePanelKeepsTheKillCountOfTheMomentOfPausing) {
    build();
    frames(1);
    spawner->kill_enemies = 2;
    clock->timeToCompleteLevel = clock->TotalTime - 65;
    gm->OnPause();
    EXPECT_FLOAT_EQ(timeScale(), 0);
    EXPECT_EQ(pause->killzombies->text, "2");
    EXPECT_EQ(pause->Timetext->text, "01:05");
    // A kill counted during the pause must not reach the open panel; the second OnPause below
    // takes a fresh count and shows 3.
    spawner->kill_enemies = 3;
    seconds(3);
    EXPECT_EQ(pause->killzombies->text, "2");
    EXPECT_NEAR(pause->Resume->transform().localPosition().y, 0, 1e-3);
    // The pause holds time at exactly 0 after its parts have arrived, unlike the failure panel,
    // which ends at 0.001.
    EXPECT_FLOAT_EQ(timeScale(), 0);

    gm->OnResume();
    EXPECT_FLOAT_EQ(timeScale(), 1);
    EXPECT_EQ(AdStandIn::interstitials, 1);
    gm->OnPause();
    EXPECT_EQ(pause->killzombies->text, "3");
}

TEST_F(ClockAndPanelTest, PanelControllerFadesBeforeLeavingAndShowsResultsOnDelay) {
    SceneObject& root = obj("UI", nullptr, false);
    UIManager& ui = root.addComponent<UIManager>();
    // Map and controls alone start visible, so the later check that Map is hidden sees a real
    // change.
    for (auto* f : {&ui.pauseMenu, &ui.loading, &ui.gameComplete, &ui.gameFailed, &ui.Tutorial, &ui.Map,
                    &ui.ZoombieCountingBar, &ui.Healthbar, &ui.TimeBar, &ui.PauseButton, &ui.controls})
        *f = &obj("part", nullptr, f == &ui.Map || f == &ui.controls);
    SceneObject& fade = obj("Fade", nullptr, false);
    fade.addComponent<Image>().color = {0, 0, 0, 0};
    ui.FadeImage = &fade;
    ui.VictorySign = &element("Victory", nullptr);
    ui.Source = &obj("Source").addComponent<AudioSource>();
    ui.Victory = AudioClip("win", 2);
    root.setActive(true);
    frames(1);
    EXPECT_EQ(UIManager::instance.get(), &ui);
    EXPECT_FLOAT_EQ(timeScale(), 1);

    ui.pauseFunction();
    // Stopped by hand so that the resume has something to undo. Time runs again at once, but the
    // menu stays until the fade ends, between 0.9 and 1.1 s.
    timeScale() = 0;
    ui.ResumeFun();
    EXPECT_FLOAT_EQ(timeScale(), 1);
    EXPECT_TRUE(fade.activeSelf());
    seconds(0.9);
    EXPECT_TRUE(ui.pauseMenu->activeSelf());
    seconds(0.2);
    EXPECT_FALSE(ui.pauseMenu->activeSelf());
    EXPECT_FALSE(fade.activeSelf());
    EXPECT_FLOAT_EQ(fade.getComponent<Image>()->color.a, 0);

    ui.Complete_On_Delay();
    // The map goes and the victory clip is set in the call itself, while the completion panel is
    // checked after its delay, at 3.1 s.
    EXPECT_FALSE(ui.Map->activeSelf());
    EXPECT_EQ(ui.Source->clip.name, "win");
    seconds(3.1);
    EXPECT_TRUE(ui.gameComplete->activeSelf());
    EXPECT_NEAR(ui.VictorySign->transform().localPosition().y, 0, 1e-3);

    ui.RestartFun();
    // Restarting also waits for the fade, so the map's scene is looked for after 1.1 s.
    seconds(1.1);
    EXPECT_TRUE(engine.find("in Map1"));
}

}  // namespace
}  // namespace fo::missiontest
