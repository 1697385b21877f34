/*
 * Watches a running game for the soldier's death and plays its record again up to or through that
 * moment. DeathWatch::look runs after each step, keeping frame counts, times and enemy shots, and
 * fixes the death and the killer when health drops below 1. rewindTo rebuilds a game from the
 * record under a fresh watch, and DeathReplay starts from there and plays on to the death. The
 * killer is passed between games as a position in the list of enemies, so both watches must meet
 * the enemies in the same order, which relies on the replay being exact.
 */
#include "app/Rewind.h"

#include <algorithm>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/kit/NpcBrain.h"
#include "player/FPSPlayer.h"

namespace fo::app {

void DeathWatch::startMission(FPSPlayer& player) {
    player_ = &player;
    steps_.clear();
    brains_.clear();
    // Starting from the present health means a soldier first seen below 1 is not counted as a
    // death; only a later fall is.
    health_ = player.hitPoints;
    deathFrames_ = 0;
    deathTime_ = 0;
    killer_ = -1;
    killerMarks_.clear();
}

// A brain's shots and its sight of its target, as they change from step to step.
void DeathWatch::follow(NpcBrain& b, Seen& seen, double now) {
    // Only totals are known, so new hits go to the earliest of the new shots: shots rising from 4
    // to 6 with hits from 2 to 3 give a hit, then a miss, both at this step's time.
    for (; seen.shots < b.shotsFired; ++seen.shots) {
        const bool hit = b.shotsHit > seen.hits;
        if (hit) ++seen.hits;
        seen.shotsAt.push_back({hit ? DeathMarker::Kind::Hit : DeathMarker::Kind::Miss, now});
    }
    // Takes over the total even when no new shot accounts for it, so a hit counted late does not
    // colour the next shot.
    seen.hits = b.shotsHit;
    seen.sightFrom = b.spottedTime;
}

void DeathWatch::look(Engine& engine, size_t frames) {
    FPSPlayer* player = FPSPlayer::instance.get();
    if (!player) return;
    // A scene loaded anew (a restart, the next level) is another mission.
    if (player_.get() != player) startMission(*player);
    const double now = engine.clock().time;
    steps_.push_back({frames, now});
    for (NpcBrain* b : engine.findObjectsOfType<NpcBrain>()) {
        auto it =
            std::find_if(brains_.begin(), brains_.end(), [b](const Seen& s) { return s.brain.get() == b; });
        if (it == brains_.end()) {
            // A brain first seen now starts from its present counts, so its earlier shots get no
            // marks. Entries are appended and stay until the next mission, which keeps an index
            // valid as the enemy's number.
            brains_.push_back({.brain = b, .shots = b->shotsFired, .hits = b->shotsHit});
            it = brains_.end() - 1;
        }
        follow(*b, *it, now);
    }
    const float health = player->hitPoints;
    // Only the crossing counts: from 5 to 0.4 is a death, from 0.4 to 0 is not another.
    if (health < 1 && health_ >= 1) {
        deathFrames_ = frames;
        deathTime_ = now;
        // An attack a second old or more is not blamed for the death. The attacker is known by
        // position alone, so the nearest brain is taken.
        killer_ = player->lastHitHadAttacker && now - player->lastAttackedAt < 1
                      ? nearestTo(player->lastAttackerPos)
                      : -1;
        killerMarks_.clear();
        if (killer_ >= 0) {
            const Seen& k = brains_[static_cast<size_t>(killer_)];
            if (k.sightFrom >= 0) killerMarks_.push_back({DeathMarker::Kind::Sight, k.sightFrom});
            // Copied, so shots fired after the death do not join the marks.
            killerMarks_.insert(killerMarks_.end(), k.shotsAt.begin(), k.shotsAt.end());
        }
    }
    // Brought back to life: that death is undone.
    if (health >= 1 && health_ < 1) {
        deathFrames_ = 0;
        killer_ = -1;
        killerMarks_.clear();
    }
    health_ = health;
}

int DeathWatch::nearestTo(const Vec3& point) const {
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (size_t i = 0; i < brains_.size(); ++i) {
        const NpcBrain* b = brains_[i].brain.get();
        // A brain that is gone is skipped but keeps its place in the numbering. On equal distances
        // the earlier one wins.
        if (!b) continue;
        const float d = (b->transform().position() - point).sqrMagnitude();
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

size_t DeathWatch::framesBefore(double seconds) const {
    if (steps_.empty()) return 0;
    const double at = deathTime_ - seconds;
    size_t frames = steps_.front().frames;
    for (const Step& s : steps_) {
        // Steps at 1, 2 and 3 s with a death at 3 s and 1.5 s asked for give the frames of the
        // step at 1 s. The small margin absorbs rounding of the times.
        if (s.time > at + 1e-9) break;
        frames = s.frames;
    }
    return frames;
}

NpcBrain* DeathWatch::brain(int order) const {
    if (order < 0 || order >= static_cast<int>(brains_.size())) return nullptr;
    return brains_[static_cast<size_t>(order)].brain.get();
}

std::vector<DeathMarker> DeathWatch::markers(double from) const {
    std::vector<DeathMarker> out;
    for (const DeathMarker& m : killerMarks_)
        if (m.kind == DeathMarker::Kind::Sight || m.at >= from - 1e-9) out.push_back(m);
    return out;
}

std::unique_ptr<ReplayGame> rewindTo(const RecordRead& record, size_t frames, DeathWatch& watch,
                                     const std::string& savePath) {
    auto replay = std::make_unique<ReplayGame>(record.start, savePath);
    watch = DeathWatch{};
    const size_t n = std::min(frames, record.frames.size());
    for (size_t i = 0; i < n; ++i) {
        replay->play(record.frames[i]);
        // look wants the number of frames completed, hence i + 1.
        if (record.frames[i].step) watch.look(replay->engine(), i + 1);
    }
    return replay;
}

std::vector<RecordEvent> lettingGo(const RecordRead& record, size_t frames) {
    using Kind = RecordEvent::Kind;
    std::vector<std::string> held;
    std::vector<std::pair<std::string, float>> axes;
    for (size_t i = 0; i < std::min(frames, record.frames.size()); ++i)
        for (const RecordEvent& e : record.frames[i].events) {
            if (e.kind == Kind::Press && std::find(held.begin(), held.end(), e.name) == held.end())
                held.push_back(e.name);
            if (e.kind == Kind::Release) std::erase(held, e.name);
            if (e.kind == Kind::Axis) {
                auto it =
                    std::find_if(axes.begin(), axes.end(), [&](const auto& a) { return a.first == e.name; });
                // The iterator is taken from insert, since growing the vector may move its
                // elements.
                if (it == axes.end()) it = axes.insert(axes.end(), {e.name, 0.f});
                it->second = e.value;
            }
        }
    std::vector<RecordEvent> out;
    for (const std::string& name : held) out.push_back({.kind = Kind::Release, .name = name});
    // Axes that ended at zero are already at rest and need no action.
    for (const auto& [name, value] : axes)
        if (value != 0) out.push_back({.kind = Kind::Axis, .name = name, .value = 0});
    return out;
}

// record_ is declared before end_, so the end is measured on the record already moved in. It is
// clamped to the frames there are.
DeathReplay::DeathReplay(RecordRead record, const DeathWatch& live)
    : record_(std::move(record)),
      next_(live.framesBefore(kSeconds)),
      end_(std::min(live.deathFrames(), record_.frames.size())),
      killer_(live.killer()),
      deathTime_(live.deathTime()),
      markers_(live.markers(live.deathTime() - kSeconds)) {
    replay_ = rewindTo(record_, next_, watch_, ":memory:");
}

bool DeathReplay::next() {
    if (done()) return false;
    const RecordFrame& f = record_.frames[next_];
    replay_->play(f);
    // Advanced before the look, which expects this frame to be counted.
    ++next_;
    if (f.step) watch_.look(replay_->engine(), next_);
    return true;
}

double DeathReplay::time() {
    return replay_->engine().clock().time;
}

}  // namespace fo::app
