/*
 * Pays the bonus and stages the success panel each time it is enabled. onEnable draws Earning,
 * adds it to TotalEarning, builds a fresh coin sound source and fills the labels before it starts
 * Animatebutton, which uses both the amount and the source. onUpdate then watches the TwoX key to
 * show the doubled coins. The waits and tweens run on real time, since Animatebutton ends by
 * slowing the game clock almost to a stop.
 */
#include "mission/Complete.h"

#include "menus/LevelSelectionScript.h"
#include "mission/GameManager.h"
#include "mission/LevelFailed.h"
#include "mission/TimeController.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/tween/Tweener.h"
#include "state/Keys.h"

namespace fo {

FO_DEFINE(Complete, FO_FIELD(Skull), FO_FIELD(completesound), FO_FIELD(coinsounds), FO_FIELD(Restart),
          FO_FIELD(Next), FO_FIELD(Home), FO_FIELD(Coinscountingobject), FO_FIELD(sourcecoins),
          FO_FIELD(Earning), FO_FIELD(killsText), FO_FIELD(timeText), FO_FIELD(coinsText),
          FO_FIELD(doubledText), FO_FIELD(rows))

void moveIntoPlace(Ref<SceneObject>& element, bool spring) {
    // The target is local, so an element's parent must stand where the element is to end up.
    Tweener::moveTo(require(element, "a panel element"),
                    {{"position", Vec3{0, 0, 0}},
                     {"time", 0.5f},
                     {"islocal", true},
                     {"ignoretimescale", true},
                     {"easetype", spring ? "spring" : "easeInOutCubic"}});
}

void Complete::onEnable() {
    Earning = Random::range(100, 250);
    keys::TotalEarning.add(Earning);
    keys::Rewards.set(keys::Rewards.get() + 0.02f);

    Engine& engine = Engine::get();
    // Removing the previous counter keeps repeated activations from piling up sound objects.
    if (SceneObject* old = Coinscountingobject.get()) engine.destroy(*old);
    SceneObject& counter = engine.createObject("Coinscountingobject");
    AudioSource& sound = counter.addComponent<AudioSource>();
    sound.loop = false;
    sound.playOnAwake = false;
    sound.clip = coinsounds;
    Coinscountingobject = &counter;
    sourcecoins = &sound;

    showWinnings();
    startSequence("Animatebutton", Animatebutton());
}

void Complete::showWinnings() {
    doublePending_ = false;
    // A story mission's counter leaves out the kill that won it; the panel counts every kill.
    const bool story = LevelSelectionScript::StoryMode && !LevelSelectionScript::SurvivalMode;
    if (Text* t = killsText.get()) t->text = std::to_string(peer::kills() + (story ? 1 : 0));
    if (Text* t = timeText.get())
        if (const TimeController* clock = TimeController::Instance.get())
            t->text = timeSpentText(clock->minutes(), clock->seconds());
    if (Text* t = coinsText.get()) t->text = "+" + std::to_string(kMissionCoins + Earning);
    if (Text* t = doubledText.get()) t->text.clear();
}

// The 2X Coins video is watched while the panel is up: its marker is set when the button is pressed
// and cleared when the video pays, and the panel says what it added.
void Complete::onUpdate() {
    // doublePending_ records that the key was seen at 1, so its later change counts as the
    // payment, and a key that was never 1 leaves the labels alone. With Earning at 150 the coin
    // label goes from +250 to +450. Just the text changes here; no coins are added.
    if (keys::TwoX.get() == 1) {
        doublePending_ = true;
    } else if (doublePending_) {
        doublePending_ = false;
        if (Text* t = doubledText.get()) t->text = "2X Coins: +" + std::to_string(kDoubledCoins);
        if (Text* t = coinsText.get())
            t->text = "+" + std::to_string(kMissionCoins + Earning + kDoubledCoins);
    }
}

Sequence Complete::Animatebutton() {
    // The panel comes alive before its parts do: they move once they are live.
    if (!require(Skull, "Skull").isLive()) co_await nextFrame();
    moveIntoPlace(Skull);
    co_await waitRealSeconds(0.3);
    for (Ref<SceneObject>& row : rows) moveIntoPlace(row);
    Ref<AudioSource> coins = sourcecoins;
    // The tween's value is ignored: its updates over half a second serve to retrigger the coin
    // sound. The Ref is captured by value and checked on each call, because another activation may
    // destroy the source meanwhile.
    Tweener::valueTo(object(), {{"from", 0.f},
                                {"to", static_cast<float>(Earning)},
                                {"time", 0.5f},
                                {"easetype", "easeInOutCubic"},
                                {"ignoretimescale", true},
                                {"onupdate", [coins](float) {
                                     if (AudioSource* s = coins.get()) s->play();
                                 }}});
    co_await waitRealSeconds(0.5);
    moveIntoPlace(Restart, true);
    moveIntoPlace(Next, true);
    moveIntoPlace(Home, true);
    // Set last, about 0.8 real seconds in; the buttons still finish their slide because their
    // tweens ignore the time scale.
    Engine::get().clock().timeScale = 0.001f;
}

}  // namespace fo
