/*
 * Referees one round against enemy squads. onUpdate counts the enemies still standing and checks
 * for an end in a fixed order: the player's fall, then the last enemy down, then the clock running
 * out, which also wins. end freezes the game and fills the result panel, and Again and Menu
 * restore normal speed before loading a scene.
 */
#include "mission/VsModeRound.h"

#include "mission/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/kit/DamageReceiver.h"
#include "state/Tags.h"

namespace fo {

FO_DEFINE(VsModeRound, FO_FIELD(timer), FO_FIELD(resultPanel), FO_FIELD(resultTitle), FO_FIELD(resultDetails),
          FO_FIELD(menuScene), FO_FIELD(over), FO_FIELD(won), FO_FIELD(enemies), FO_FIELD(enemiesDown),
          FO_OP(Again), FO_OP(Menu))

namespace {
// The soldier's fall is seen through before the panel comes.
constexpr float kAfterFall = 2;
}  // namespace

int VsModeRound::enemiesStanding() const {
    int standing = 0;
    for (SceneObject* o : Engine::get().findObjectsWithTag(tags::kEnemy))
        if (auto* r = o->getComponent<DamageReceiver>(); r && !r->dead && r->hitPoints > 0) ++standing;
    return standing;
}

void VsModeRound::onUpdate() {
    if (over) return;
    const int standing = enemiesStanding();
    // The first count fixes the total: with 12 at the start and 9 standing, 3 are down.
    if (!counted_) {
        // The squads are switched on before the first frame, so the first frame sees them all.
        counted_ = true;
        enemies = standing;
    }
    enemiesDown = enemies - standing;
    float hp = 0;
    // Hit points below 1 count as fallen, so 0.5 is a fall. The return below keeps a last kill or
    // an expired clock from winning during the two-second wait.
    if (peer::readNumber(peer::find("FPSPlayer"), "hitPoints", hp) && hp < 1) {
        const float now = static_cast<float>(Engine::get().clock().time);
        if (fallenAt_ < 0) fallenAt_ = now;
        if (now - fallenAt_ >= kAfterFall) end(false);
        return;
    }
    // A round that began with no enemies is not won at once; it runs until the clock ends it.
    if (enemies > 0 && standing == 0) return end(true);
    const TimerScript& clock = require(timer, "the round's clock");
    // Both conditions are needed, so a clock stopped with time left does not win the round.
    if (!clock.timerIsRunning && clock.timeRemaining <= 0) end(true);
}

void VsModeRound::end(bool playerWon) {
    over = true;
    won = playerWon;
    Engine::get().clock().timeScale = 0;
    if (TimerScript* clock = timer.get()) clock->timerIsRunning = false;
    require(resultTitle, "resultTitle").text = won ? "ROUND WON" : "ROUND LOST";
    std::string details = "Enemies down: " + std::to_string(enemiesDown) + " of " + std::to_string(enemies);
    if (won) details += enemiesDown == enemies ? "\nEvery squad is down" : "\nYou outlasted the squads";
    require(resultDetails, "resultDetails").text = details;
    require(resultPanel, "resultPanel").setActive(true);
    Log::line(std::string("versus round ") + (won ? "won" : "lost"));
}

void VsModeRound::Again() {
    Engine& e = Engine::get();
    e.clock().timeScale = 1;
    e.loadScene(e.activeScene().name());
}

void VsModeRound::Menu() {
    Engine::get().clock().timeScale = 1;
    Engine::get().loadScene(menuScene);
}

}  // namespace fo
