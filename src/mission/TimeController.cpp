/*
 * Runs the mission countdown and starts the failure when it expires. onStart loads the level's
 * allowance; onUpdate subtracts frame time unless the game is paused or a camera sequence has the
 * view, then refreshes the label. Passing below zero hides the player, types the message and
 * starts Delay, which later tells the mission controller to fail. ResumeAfterRevival can still
 * cancel that while Delay is waiting. The static isTimeOver flag keeps the expiry from firing
 * twice.
 */
#include "mission/TimeController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "effects/Typing.h"
#include "menus/LevelSelectionScript.h"
#include "mission/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/TweenAnimation.h"
#include "state/LevelManegs.h"
#include "state/Levels.h"

namespace fo {

namespace {
TimeController* self(void* o) {
    return static_cast<TimeController*>(static_cast<Object*>(o));
}
Value readMinutes(void* o) {
    return self(o)->minutes();
}
Value readSeconds(void* o) {
    return self(o)->seconds();
}

// A camera sequence has the view (a story intro, a checkpoint's overhead camera): the soldier's own
// camera is off and he cannot move, so the mission clock waits for him.
bool cameraHasControl() {
    // Without a controller or a soldier's camera the answer is false, so the clock keeps running.
    GameManager* gm = GameManager::instance.get();
    return gm && gm->FpsCamera && !gm->FpsCamera->activeInHierarchy();
}
}  // namespace

FO_DEFINE(TimeController, FO_STATIC(Instance), FO_STATIC(isTimeOver), FO_STATIC(isGamePaused),
          FO_STATIC(isAttackMode), FO_FIELD(timecounterText), FO_FIELD(TimeUptext),
          FO_FIELD(timeToCompleteLevel), FO_FIELD(TotalTime), FO_FIELD(Minutes), FO_FIELD(Seconds),
          FO_FIELD(remainder), property("minutes", typeOf<int>(), &readMinutes, nullptr),
          property("seconds", typeOf<int>(), &readSeconds, nullptr), FO_OP(ResumeAfterRevival))

float TimeController::timeForLevel(int levelIndex) {
    return static_cast<float>(levels::level(levelIndex).seconds);
}

// Survival has no countdown to subtract from, so it measures from onCreate instead.
float TimeController::spent() const {
    if (LevelSelectionScript::SurvivalMode)
        return static_cast<float>(Engine::get().clock().time - createdAt_);
    return TotalTime - timeToCompleteLevel;
}

int TimeController::minutes() const {
    return static_cast<int>(std::abs(spent() / 60));
}

// Minutes and seconds with two digits each at least: "01:05", "11:15".
std::string TimeController::clockText(int minutes, int seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", std::max(minutes, 0), std::clamp(seconds, 0, 59));
    return text;
}

// The whole seconds past the last full minute: 65.8 s spent gives 5 here and 1 from minutes().
int TimeController::seconds() const {
    return static_cast<int>(spent()) % 60;
}

void TimeController::onCreate() {
    Instance = this;
    createdAt_ = Engine::get().clock().time;
}

// The two flags are static and outlive this component, so a new clock must reset them.
void TimeController::onStart() {
    timeToCompleteLevel = TotalTime = timeForLevel(LevelManegs::Levelindex);
    isTimeOver = false;
    isGamePaused = false;
}

void TimeController::onUpdate() {
    float t = timeToCompleteLevel;
    // Taken before this frame's subtraction, so the label shows the time at the frame's start:
    // 65.4 s left gives 1 and 5.
    Seconds = static_cast<int>(t) % 60;
    Minutes = static_cast<int>(std::abs(t / 60));
    // Once the time is negative it is no longer reduced, so it stays just below zero until
    // something adds to it.
    if (t >= 0 && !isGamePaused && !cameraHasControl()) {
        t -= Engine::get().clock().deltaTime;
        timeToCompleteLevel = t;
    }
    // With remainder 7 the flag goes up at zero, which keeps the failure branch below from being
    // entered.
    if (t <= 0 && !isTimeOver && remainder == 7) isTimeOver = true;
    if (t < 0 && !isTimeOver) {
        GameManager& gm = require(GameManager::instance, "the mission controller");
        require(gm.Fpsplayer, "the mission controller's Fpsplayer").setActive(false);
        Text& message = require(TimeUptext, "TimeUptext");
        if (SceneObject* banner = message.object().parentObject()) banner->setActive(true);
        require(Ref<Typing>(message.getComponent<Typing>()), "the typewriter of TimeUptext")
            .Typer("Time's up,GameOver...!", 0.1f);
        startSequence("Delay", Delay(3));
        isTimeOver = true;
        timeUpFired_ = true;
    }
    Text& label = require(timecounterText, "timecounterText");
    // The label is rewritten only when the time shown changes or something else wrote to it.
    if (!shownValid_ || Minutes != shownMinutes_ || Seconds != shownSeconds_ || label.text != shownText_) {
        label.text = clockText(Minutes, Seconds);
        shownText_ = label.text;
        shownMinutes_ = Minutes;
        shownSeconds_ = Seconds;
        shownValid_ = true;
    }
    // Holds for the whole second in which 10 is shown, so these lines repeat over many frames;
    // warnedNoPulse_ limits the log to one line.
    if (Minutes <= 0 && Seconds == 10) {
        label.color = remainder == 7 ? Color{0, 1, 0, 1} : Color{1, 0, 0, 1};
        if (auto* pulse = label.getComponent<TweenAnimation>())
            pulse->setEnabled(true);
        else if (!warnedNoPulse_) {
            Log::line("TimeController: the clock label \"" + label.object().name + "\" has no pulsing tween");
            warnedNoPulse_ = true;
        }
    }
}

Sequence TimeController::Delay(float seconds) {
    co_await waitSeconds(seconds);
    require(GameManager::instance, "the mission controller").OnFailedAfter(5);
}

// Does nothing unless this clock's own expiry fired, so a won mission keeps its isTimeOver. The
// pending failure is stopped before the time is checked: with no time left the failure is still
// called off, but isTimeOver stays set and the expiry does not fire again.
void TimeController::ResumeAfterRevival() {
    if (!timeUpFired_) return;
    stopSequence("Delay");
    if (timeToCompleteLevel <= 0) return;
    timeUpFired_ = false;
    isTimeOver = false;
    if (Text* message = TimeUptext.get())
        if (SceneObject* banner = message->object().parentObject()) banner->setActive(false);
}

}  // namespace fo
