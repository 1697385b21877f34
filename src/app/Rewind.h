#pragma once
// A death looked at again, built on exact replay: the watch notes, step by step, where in the
// record the soldier's mission began, when he fell and who shot him; a retry re-plays the record
// up to a moment before the death and hands that game on to the player; the death replay plays
// the last seconds before it again, from the killer's eyes, with his sight of the soldier and his
// shots marked.
#include <memory>
#include <string>
#include <vector>

#include "app/Record.h"
#include "app/Replay.h"
#include "platform/core/Ref.h"

namespace fo {
class Engine;
class NpcBrain;
class FPSPlayer;
}  // namespace fo

namespace fo::app {

// What the killer did, as the death replay marks it: when he began to see the soldier, and each shot.
struct DeathMarker {
    enum class Kind { Sight, Hit, Miss };
    Kind kind;
    double at;  // the game's time
};

class DeathWatch {
public:
    // After each step of the game: `frames` is how many frames of its record that step completes.
    void look(Engine& engine, size_t frames);

    bool died() const { return deathFrames_ > 0; }
    // Frames of the record to play for the game to stand `seconds` of game time before the death,
    // never before the mission's first step.
    size_t framesBefore(double seconds) const;
    size_t deathFrames() const { return deathFrames_; }
    double deathTime() const { return deathTime_; }
    // The enemy who dealt the fatal hit, by the order in which the mission's enemies appeared
    // (-1: none, the soldier fell to something else); and that enemy in this game.
    int killer() const { return killer_; }
    NpcBrain* brain(int order) const;
    // The killer's sight of the soldier (since he last began to see him) and his shots from `from` on.
    std::vector<DeathMarker> markers(double from) const;

private:
    struct Seen {
        Ref<NpcBrain> brain;
        int shots = 0, hits = 0;
        double sightFrom = -1;  // when he last began to see his target
        std::vector<DeathMarker> shotsAt;
    };
    struct Step {
        size_t frames;
        double time;
    };
    void startMission(FPSPlayer& player);
    void follow(NpcBrain& b, Seen& seen, double now);
    int nearestTo(const Vec3& point) const;
    Ref<FPSPlayer> player_;
    std::vector<Step> steps_;  // every step since the mission began
    std::vector<Seen> brains_;
    float health_ = 0;
    size_t deathFrames_ = 0;
    double deathTime_ = 0;
    int killer_ = -1;
    std::vector<DeathMarker> killerMarks_;  // as they stood at the death
};

// The record re-played into a fresh game up to `frames`, watched by `watch` as it goes; on
// `savePath` (the player's own save for a retry, ":memory:" for a look back).
std::unique_ptr<ReplayGame> rewindTo(const RecordRead& record, size_t frames, DeathWatch& watch,
                                     const std::string& savePath);

// What the player held at the end of the first `frames` frames of a record (buttons down, axes
// off their rest), as the actions that let it all go: a rewound game is handed back with nothing held.
std::vector<RecordEvent> lettingGo(const RecordRead& record, size_t frames);

// The last seconds before a death played again from the record, a frame at a time.
class DeathReplay {
public:
    static constexpr double kSeconds = 6;
    // Re-plays the record up to kSeconds before the death the watch saw.
    DeathReplay(RecordRead record, const DeathWatch& live);
    Game& game() { return replay_->game(); }
    // Plays the next frame of the record; false once the death has been played.
    bool next();
    bool done() const { return next_ >= end_; }
    double time();  // the game's time now, and the death's
    double deathTime() const { return deathTime_; }
    // The killer in this game (null: none to look from, or not come yet).
    NpcBrain* killer() const { return watch_.brain(killer_); }
    // What the killer did over the replayed seconds: his sight of the soldier and his shots.
    const std::vector<DeathMarker>& markers() const { return markers_; }

private:
    RecordRead record_;
    DeathWatch watch_;
    std::unique_ptr<ReplayGame> replay_;
    size_t next_, end_;
    int killer_;
    double deathTime_;
    std::vector<DeathMarker> markers_;
};

}  // namespace fo::app
