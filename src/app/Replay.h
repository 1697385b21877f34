#pragma once
// Plays a record again: the game set up as the record started, then its frames, each with the
// player's actions before its step; what happened told in plain sentences, and a digest of the
// final state that two exact plays of one game share.
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "app/Game.h"
#include "app/Record.h"
#include "platform/ui/UiLayout.h"

namespace fo::app {

// A game rebuilt from a record's start, fed its frames one at a time.
class ReplayGame {
public:
    explicit ReplayGame(const RecordStart& start);
    ~ReplayGame();
    Game& game() { return *game_; }
    Engine& engine() { return game_->engine(); }
    // Applies the frame's actions in order, then steps the game when the frame holds a step.
    void play(const RecordFrame& frame);
    // Called for each on-screen control pressed (by a click, the pointer or the focus), by name.
    std::function<void(const std::string& name)> onPressed;
    // Called with each action before it is applied.
    std::function<void(const RecordEvent&)> onEvent;

private:
    void apply(const RecordEvent& e);
    void pressed(const std::string& name) {
        if (onPressed) onPressed(name);
    }
    std::unique_ptr<Game> game_;
    float width_, height_;
    UiLayout layout_;
    UiPointer pointer_;
    bool windowAds_;
};

// A digest of the state a game has reached: its scenes and objects, the store, the clock and
// the random source (which it draws from, so take it last).
std::string stateDigest(Game& game);

// Tells, frame by frame, what a player would have seen happen: scenes, kills, health, ends.
class ReplayTeller {
public:
    explicit ReplayTeller(std::ostream& out) : out_(out) {}
    void look(Game& game);
    // The closing sentence: where the game stands.
    void finish(Game& game);

private:
    void say(const Engine& engine, const std::string& what);
    std::ostream& out_;
    std::string scene_, ending_, lastShow_;
    int kills_ = 0;
    float health_ = -1;
};

// `fieldops replay FILE`: 0 when the record played to its end, 1 when it broke off (played up to
// the break), 2 when it cannot be played at all.
int replayRecord(const std::string& path, std::ostream& out, std::ostream& err);
// `fieldops replay --to-script FILE OUT`: writes a scenario that plays the record's actions and
// checks the state it ended in.
int recordToScript(const std::string& path, const std::string& script, std::ostream& out, std::ostream& err);

}  // namespace fo::app
