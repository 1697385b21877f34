/*
 * Plays a level from start to finish by stepping the engine itself, with no window, and writes the
 * story to a stream. It first clicks through the menus by button name, then hands the soldier to
 * the autopilot and watches the game's shared instances after each step for kills, lost health and
 * an end panel. Every wait is counted in simulated steps, so its length does not depend on how
 * fast the machine runs. A failed stage prints its reason and becomes exit code 1.
 */
#include "app/Demo.h"

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "app/Game.h"
#include "app/RunnerHooks.h"
#include "mission/GameControllerMap.h"
#include "mission/GameManager.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "player/FPSPlayer.h"
#include "state/SceneNames.h"

namespace fo::app {
namespace {

// Runs the demo's frames and says what they show.
class Demo {
public:
    // A step of zero or less falls back to 1/60 s, because the waiting loops advance by it and
    // would otherwise never end.
    Demo(const RunOptions& options, std::ostream& out)
        : game_(GameOptions{.savePath = ":memory:", .seed = options.seed}),
          dt_(options.dt > 0 ? options.dt : 1.0 / 60),
          human_(options.human),
          out_(out) {}

    bool run() {
        Engine& e = game_.engine();
        e.switchSceneNow(e.buildIndexOf(scenes::kStartup));
        step();
        say("The game starts at its consent screen; the demo accepts the privacy policy.");
        if (!press("AcceptButton") || !waitFor([&] { return e.activeScene().name() == scenes::kLobby; }, 5))
            return fail("the lobby did not open");
        say("In the lobby it picks Play, the desert map and its first level.");
        // The results of these presses are ignored: a missing button shows up below as a level
        // that does not load within 5 s.
        press("PlayButton");
        seconds(2.1);
        press("Map0");
        press("Level0");
        if (!waitFor([&] { return e.activeScene().name() == scenes::kDesertOutpost; }, 5))
            return fail("the level did not load");
        // About six frames at 1/60 s run before the enemy count is read. Without a controller the
        // target is 0, which only changes the wording.
        seconds(0.1);
        const GameControllerMap* count = GameControllerMap::instance.get();
        const int target = count ? count->total_enemies : 0;
        say("Level 1 of the Desert Outpost: " + std::to_string(target) +
            " enemies to kill. The autopilot takes over.");
        RunnerHooks::get().bot(e, true, human_);
        return narrate(target);
    }

private:
    bool narrate(int target) {
        int kills = 0;
        float health = hitPoints(), lastTold = health;
        const double start = game_.engine().clock().time;
        for (double waited = 0; waited < 180; waited += dt_) {
            step();
            const GameControllerMap* count = GameControllerMap::instance.get();
            // With no controller the old count stands, so no kill is told. Two kills in one step
            // give one line with the newer total.
            const int now = count ? count->kill_enemies : kills;
            health = hitPoints();
            if (now > kills) {
                kills = now;
                say("Enemy down: " + std::to_string(kills) + " of " + std::to_string(target) + ", health " +
                    std::to_string(static_cast<int>(std::round(health))) + ".");
                // The next hit is measured from the health last told, not from the previous frame:
                // after 100, 90 stays silent and 89 is told. Healing does not raise this mark.
                lastTold = health;
            } else if (health < lastTold - 10) {
                say("The soldier is hit: health " + std::to_string(static_cast<int>(std::round(health))) +
                    ".");
                lastTold = health;
            }
            if (const char* end = ending()) {
                const int secs = static_cast<int>(std::round(game_.engine().clock().time - start));
                say(std::string(end) + " after " + std::to_string(secs) + " s of play, with " +
                    std::to_string(kills) + " kills and " +
                    std::to_string(static_cast<int>(std::round(std::max(0.f, health)))) + " health left.");
                RunnerHooks::get().bot(game_.engine(), false, false);
                say("Done.");
                return true;
            }
        }
        return fail("the level did not end within three minutes");
    }

    const char* ending() const {
        const GameManager* gm = GameManager::instance.get();
        if (!gm) return nullptr;
        auto shown = [](const Ref<SceneObject>& p) { return p && p->isLive(); };
        if (shown(gm->Sucesspanel)) return "The level is won";
        if (shown(gm->Failedpanel)) return "The soldier fell and the level is lost";
        if (shown(gm->Timeuppanel)) return "Time ran out and the level is lost";
        return nullptr;
    }

    static float hitPoints() {
        const FPSPlayer* p = FPSPlayer::instance.get();
        return p ? p->hitPoints : 0;
    }
    // Steps once even when the button is missing. True means only that a button was found and
    // clicked, not that the click had an effect.
    bool press(const char* name) {
        SceneObject* o = game_.engine().find(name);
        Button* b = o ? o->getComponent<Button>() : nullptr;
        if (b) b->click();
        step();
        return b != nullptr;
    }
    void step() { game_.engine().step(dt_); }
    void seconds(double s) {
        for (double t = 0; t < s; t += dt_) step();
    }
    bool waitFor(const std::function<bool()>& done, double within) {
        for (double t = 0; t < within; t += dt_) {
            if (done()) return true;
            step();
        }
        // Checks once more, so a condition met by the very last step still counts.
        return done();
    }
    void say(const std::string& line) { out_ << line << '\n' << std::flush; }
    bool fail(const std::string& why) {
        say("The demo stops: " + why + ".");
        return false;
    }

    Game game_;
    double dt_;
    bool human_;
    std::ostream& out_;
};

}  // namespace

// A lost level also returns 0, since any end panel counts as a finished run.
int runDemo(const RunOptions& options, std::ostream& out, std::ostream&) {
    Demo demo(options, out);
    return demo.run() ? 0 : 1;
}

}  // namespace fo::app
