/*
 * Plays a recorded game again without a player and tells its course in lines of text. A record's
 * start sets up a fresh game, then each frame's events go through the engine, input, store and ad
 * calls, and a step of the recorded length follows unless the frame was held. After a step the
 * teller compares the game with what it last saw and writes down the changes. At the end the whole
 * state is folded into one digest, so that two runs can be compared by a single line. Much of the
 * state touched here is process-wide (level, modes, clock, ads, random source), so two replays
 * must not run side by side.
 */
#include "app/Replay.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ostream>

#include "app/Paths.h"
#include "app/Runner.h"
#include "app/RunnerHooks.h"
#include "content/FrontEnd.h"
#include "content/SoldierFigure.h"
#include "menus/LevelSelectionScript.h"
#include "mission/GameControllerMap.h"
#include "mission/GameManager.h"
#include "mission/ObjectivesHandler.h"
#include "platform/ads/AdService.h"
#include "platform/ads/AdSettings.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Render.h"
#include "platform/touch/TouchInput.h"
#include "platform/ui/ScreenPress.h"
#include "player/FPSPlayer.h"
#include "state/Keys.h"
#include "state/LevelManegs.h"

namespace fo::app {
namespace {

using Kind = RecordEvent::Kind;

// The kinds whose handling needs the layout. PointerCancel is left out because it drops the hold
// without looking at any position.
bool isPointer(Kind k) {
    return k == Kind::PointerDown || k == Kind::PointerMove || k == Kind::PointerUp || k == Kind::Wheel;
}

// Xor before multiply, as FNV-1a does it. The result of one call goes in as h of the next, so the
// order of the calls is part of the hash.
uint64_t fnv64(uint64_t h, const void* data, size_t n) {
    const auto* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}
// The closing zero byte is hashed too, so neighbouring strings cannot run together: "ab" then "c"
// differs from "a" then "bc".
uint64_t fnv64(uint64_t h, const std::string& s) {
    return fnv64(h, s.data(), s.size() + 1);
}

// Minutes and seconds with one decimal, the seconds padded to four characters: 65.5 gives whole
// 65, one minute and 5.5 left, so "1:05.5".
std::string clockText(double seconds) {
    char b[32];
    const int whole = static_cast<int>(seconds);
    std::snprintf(b, sizeof b, "%d:%04.1f", whole / 60, seconds - (whole / 60) * 60);
    return b;
}

}  // namespace

// Order matters: the static settings are in place before Game is constructed, and the store and
// clock hold the recorded values before the first scene is asked for. A scene that reads its
// level, keys or the time at its start then finds what the recorded game found. The statics
// outlive this object.
ReplayGame::ReplayGame(const RecordStart& s) : width_(s.width), height_(s.height), windowAds_(s.windowAds) {
    QualitySettings::setStartLevel(s.quality);
    LevelManegs::Levelindex = s.level;
    LevelSelectionScript::StoryMode = s.story;
    LevelSelectionScript::SurvivalMode = s.survival;
    content::developerScenes = s.developer;
    game_ = std::make_unique<Game>(GameOptions{.savePath = ":memory:", .seed = s.seed});
    restoreStore(game_->store(), s.store);
    WallClock::pin(s.wallClock);
    // Videos the player watched end when the record says he was done with them.
    if (windowAds_) AdService::get().setPresenter([](const std::string&, bool) {});
    // An empty name asks for nothing here and leaves the game at the scene it starts with.
    if (!s.scene.empty()) engine().loadScene(std::string_view(s.scene));
}

// Presenter and pinned clock are process-wide, so they are given back here; otherwise whatever
// runs next would still read the record's time.
ReplayGame::~ReplayGame() {
    AdService::get().setPresenter(nullptr);
    WallClock::unpin();
}

// Events come before the step, so the step already sees their effect. A held frame applies its
// events and leaves the engine's step out.
void ReplayGame::play(const RecordFrame& f) {
    // The window lays out what a pointer can reach once a frame, before it reads the frame's events.
    for (const RecordEvent& e : f.events)
        if (isPointer(e.kind)) {
            // Built at most once a frame, and not at all without pointer events. A Size event in
            // the same frame changes the width and height, but that frame's pointer events still
            // use this layout.
            layout_.build(engine(), width_, height_);
            break;
        }
    for (const RecordEvent& e : f.events) {
        // Called before the event takes effect, so the listener sees the game as it stood until
        // then.
        if (onEvent) onEvent(e);
        apply(e);
    }
    if (f.step) engine().step(f.dt);
}

// Presses that took hold are passed to pressed() with the control's name. There is no default
// case, so a compiler that checks enum switches can point out a kind added without handling.
void ReplayGame::apply(const RecordEvent& e) {
    TouchInput& input = TouchInput::get();
    SaveStore& store = game_->store();
    switch (e.kind) {
        case Kind::Press:
            return input.press(e.name);
        case Kind::Release:
            return input.release(e.name);
        case Kind::Axis:
            return input.setAxis(e.name, e.value);
        case Kind::Click: {
            PressOutcome o = pressOnScreen(engine(), e.name, width_, height_);
            if (o.pressed) pressed(o.name.empty() ? e.name : o.name);
            return;
        }
        case Kind::FocusPress: {
            const std::vector<PressableButton> buttons = pressableButtons(engine(), width_, height_);
            // The number counts within the list as it is built now, so it fits only if the replay
            // shows the same buttons. With three buttons, n 3 is passed over.
            if (e.n < 0 || e.n >= static_cast<int64_t>(buttons.size())) return;
            Button& b = *buttons[static_cast<size_t>(e.n)].button;
            // Copied before the press, so that telling the name does not depend on the button
            // still being there afterwards.
            const std::string name = b.object().name;
            if (pressButton(engine(), b, width_, height_).pressed) pressed(name);
            return;
        }
        case Kind::PointerDown:
            pointer_.down(layout_, e.x, e.y);
            return;
        case Kind::PointerMove:
            return pointer_.move(layout_, e.x, e.y);
        case Kind::PointerUp: {
            // The held button, its name and its rectangle are fetched before up() ends the hold. A
            // press is reported only if the pointer is let go inside that rectangle; dragging off
            // the button and releasing reports nothing.
            const Button* held = pointer_.pressedButton();
            const std::string name = held ? held->object().name : "";
            const ScreenRect* r = held ? layout_.rectOf(held->object()) : nullptr;
            pointer_.up(layout_, e.x, e.y);
            if (r && r->contains(e.x, e.y)) pressed(name);
            return;
        }
        case Kind::Wheel:
            pointer_.wheel(layout_, e.x, e.y, e.value);
            return;
        case Kind::PointerCancel:
            return pointer_.cancel();
        case Kind::Size:
            width_ = e.x;
            height_ = e.y;
            return;
        case Kind::AdEnd:
            return AdService::get().finishShow(e.n != 0);
        case Kind::Wall:
            return WallClock::pin(static_cast<std::time_t>(e.n));
        case Kind::Bot:
            // n 0 gives false, false; n 1 gives true, false; n 2 gives true, true.
            return RunnerHooks::get().bot(engine(), e.n != 0, e.n == 2);
        case Kind::Kill:
            RunnerHooks::get().kill(engine(), e.name, static_cast<int>(e.n));
            return;
        case Kind::ClickAny: {
            // Takes a number from the shared random source even if nothing gets pressed. The
            // replay hits the same control only while its draws have kept step with the recorded
            // game's.
            PressOutcome o = pressAny(engine(), Random::next(), width_, height_);
            if (o.pressed) pressed(o.name);
            return;
        }
        case Kind::AdSetting: {
            AdSettings& a = AdSettings::get();
            // Setting 2 puts one value into both frame counts. Otherwise the value is an outcome's
            // number, for rewarded videos with n 1 and for interstitials with the rest.
            if (e.n == 2)
                a.loadFrames = a.showFrames = static_cast<int>(e.value);
            else
                (e.n == 1 ? a.rewarded : a.interstitial) = static_cast<AdOutcome>(static_cast<int>(e.value));
            if (e.n == 0) a.interstitialForced = true;
            return;
        }
        case Kind::StoreInt:
            return store.setInt(e.name, static_cast<int32_t>(e.n));
        case Kind::StoreFloat:
            return store.setFloat(e.name, e.value);
        case Kind::StoreText:
            return store.setText(e.name, e.text);
        case Kind::StoreDelete:
            return store.deleteKey(e.name);
        case Kind::StoreDeleteAll:
            return store.deleteAll();
        case Kind::WallShift:
            // The hours travel as text because the event's value is a float and would lose digits
            // of the double.
            return WallClock::shiftHours(std::strtod(e.text.c_str(), nullptr));
        case Kind::Seed:
            return Random::seed(static_cast<uint32_t>(e.n));
        case Kind::Load:
            engine().switchSceneNow(static_cast<int>(e.n));
            return;
        case Kind::Exec:
            runCommandLine(*game_, e.text);
            return;
    }
}

// Not a mere look: it poses the figures and draws a random number, so it belongs after the last
// frame. Called in the middle of a replay, it would shift all later draws.
std::string stateDigest(Game& game) {
    Engine& engine = game.engine();
    // A figure is posed only in frames that are drawn: pose every one to its state, so that a game
    // played in the window and its headless replay hash the same tree.
    for (content::SoldierFigure* f : engine.findObjectsOfType<content::SoldierFigure>()) f->poseNow();
    uint64_t h = 1469598103934665603ull;
    h = fnv64(h, sceneTreeJson(engine));
    // Hashed field by field, since a StoreEntry's raw bytes would include padding and string
    // pointers that differ between runs.
    for (const StoreEntry& e : storeCopy(game.store())) {
        h = fnv64(h, e.key);
        h = fnv64(h, &e.type, sizeof e.type);
        h = fnv64(h, &e.i, sizeof e.i);
        h = fnv64(h, &e.f, sizeof e.f);
        h = fnv64(h, e.text);
    }
    const Clock& c = engine.clock();
    h = fnv64(h, &c.time, sizeof c.time);
    h = fnv64(h, &c.frameCount, sizeof c.frameCount);
    // The next draw stands for the random source's state: games that look alike but have used up
    // different amounts of it will almost surely part here.
    const uint32_t draw = Random::next();
    h = fnv64(h, &draw, sizeof draw);
    // Sixteen digits, leading zeros kept, and the closing zero.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return hex;
}

void ReplayTeller::say(const Engine& engine, const std::string& what) {
    out_ << clockText(engine.clock().unscaledTime) << "  " << what << '\n';
}

// Meant to run after each step. Each part keeps the last value it told and speaks when that
// changes.
void ReplayTeller::look(Game& game) {
    Engine& engine = game.engine();
    const std::string scene = engine.activeScene().name();
    if (scene != scene_) {
        scene_ = scene;
        ending_.clear();
        kills_ = 0;
        // Below zero means no health seen yet in this scene, so the first reading is stored
        // without a line.
        health_ = -1;
        say(engine, "The scene " + scene + " opens.");
    }
    // One line per look, however many fell: from 2 to 5 tells just 5. The objectives' count below
    // shares kills_, so a kill counted in both places is told once.
    if (const GameControllerMap* map = GameControllerMap::instance.get(); map && map->kill_enemies > kills_) {
        kills_ = map->kill_enemies;
        say(engine,
            "Enemy down: " + std::to_string(kills_) + " of " + std::to_string(map->total_enemies) + ".");
    }
    // Survival and the story missions count their kills in the objectives.
    if (const ObjectivesHandler* o = ObjectivesHandler::instance.get(); o && o->TotalEnemies3 > kills_) {
        kills_ = o->TotalEnemies3;
        say(engine, "Enemy down: " + std::to_string(kills_) + ".");
    }
    if (const FPSPlayer* p = FPSPlayer::instance.get()) {
        const float hp = p->hitPoints;
        // Small losses are not stored, so they add up: from 100, a look at 95 is silent and one at
        // 90 is told, being below 90.5. The last test tells a death from low health, such as 5 to
        // 0, which the threshold would miss.
        if (health_ < 0 || hp > health_ + 0.5f || hp < health_ - 9.5f || (hp <= 0 && health_ > 0)) {
            if (health_ >= 0)
                say(engine, std::string(hp < health_ ? "The soldier is hit" : "The soldier heals") +
                                ": health " +
                                std::to_string(static_cast<int>(std::lround(std::max(0.f, hp)))) + ".");
            health_ = hp;
        }
    }
    if (AdService::lastShow != lastShow_) {
        lastShow_ = AdService::lastShow;
        if (!lastShow_.empty()) say(engine, "Video: " + lastShow_ + ".");
    }
    // Later checks win, so an offered revival replaces the plain loss when both panels show. With
    // no panel up the text is empty and is remembered silently, which lets the same ending be told
    // again later.
    std::string ending;
    if (const GameManager* gm = GameManager::instance.get()) {
        auto shown = [](const Ref<SceneObject>& o) { return o && o->isLive(); };
        if (shown(gm->Sucesspanel)) ending = "The level is won.";
        if (shown(gm->Failedpanel)) ending = "The soldier fell: the level is lost.";
        if (shown(gm->Timeuppanel)) ending = "Time ran out: the level is lost.";
        if (shown(gm->Revive_Panel)) ending = "The soldier fell: revival offered.";
    }
    if (ending != ending_) {
        ending_ = ending;
        if (!ending.empty()) say(engine, ending);
    }
}

// Kills count from the opening of the current scene, and health is left out when there is no
// player.
void ReplayTeller::finish(Game& game) {
    Engine& engine = game.engine();
    const FPSPlayer* p = FPSPlayer::instance.get();
    std::string where = "The record ends after " + std::to_string(engine.clock().frameCount) + " frames in " +
                        engine.activeScene().name();
    if (p) where += ", health " + std::to_string(static_cast<int>(std::lround(std::max(0.f, p->hitPoints))));
    where += ", kills " + std::to_string(kills_) + ", cash " + std::to_string(keys::TotalEarning.get()) +
             ", coins " + std::to_string(keys::Coins.get()) + ".";
    say(engine, where);
}

// Gives 0 for a whole record, 1 for a cut or damaged one whose readable frames were played, and 2
// when nothing could be played.
int replayRecord(const std::string& path, std::ostream& out, std::ostream& err) {
    const RecordRead rec = readRecord(path);
    if (!rec.usable()) {
        err << "fieldops: " << rec.problem << std::endl;
        return 2;
    }
    ReplayGame replay(rec.start);
    ReplayTeller teller(out);
    for (const RecordFrame& f : rec.frames) {
        replay.play(f);
        // What a held frame's events change is told after the next step.
        if (f.step) teller.look(replay.game());
    }
    teller.finish(replay.game());
    if (rec.status != RecordRead::Status::Whole) out << rec.problem << '\n';
    out << "digest: " << stateDigest(replay.game()) << std::endl;
    return rec.status == RecordRead::Status::Whole ? 0 : 1;
}

}  // namespace fo::app
