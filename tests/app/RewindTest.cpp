// A death looked at again from the game's record: the failure panel's retry puts the soldier and
// every enemy where they stood 15 s before the death, and the death replay marks the killer's
// sight of the soldier and each of his shots as they were.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/Record.h"
#include "app/Replay.h"
#include "app/Rewind.h"
#include "app/Shell.h"
#include "mission/GameManager.h"
#include "mission/RewindOffer.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/NpcBrain.h"
#include "platform/touch/TouchInput.h"
#include "platform/ui/ScreenPress.h"
#include "player/FPSPlayer.h"

namespace fo::test {
namespace {

namespace fs = std::filesystem;
using app::DeathMarker;

// Where the soldier and every enemy stood after a step, and the game's time then.
struct Stand {
    double time = 0;
    Vec3 player;
    std::vector<Vec3> enemies;
};

Stand standOf(Engine& engine) {
    Stand s{.time = engine.clock().time};
    if (FPSPlayer* p = FPSPlayer::instance.get()) s.player = p->transform().position();
    for (NpcBrain* b : engine.findObjectsOfType<NpcBrain>()) s.enemies.push_back(b->transform().position());
    return s;
}

// A shot or the start of a sighting, as one enemy's own counters tell it.
struct BrainLog {
    Ref<NpcBrain> brain;
    int shots = 0, hits = 0;
    std::vector<DeathMarker> shotsAt;
    double sightAtDeath = -1;  // since when it saw its target when the soldier fell
    Vec3 atDeath;              // and where it stood then
};

void logShots(Engine& engine, std::vector<BrainLog>& logs) {
    for (NpcBrain* b : engine.findObjectsOfType<NpcBrain>()) {
        BrainLog* log = nullptr;
        for (BrainLog& l : logs)
            if (l.brain.get() == b) log = &l;
        if (!log) log = &logs.emplace_back(BrainLog{b, b->shotsFired, b->shotsHit, {}, -1, {}});
        for (; log->shots < b->shotsFired; ++log->shots)
            log->shotsAt.push_back(
                {b->shotsHit > log->hits ? DeathMarker::Kind::Hit : DeathMarker::Kind::Miss,
                 engine.clock().time});
        log->hits = b->shotsHit;
    }
}

// A hard level where the soldier stands in the open until he is shot down, recorded and replayed
// with the watch a kept record has, the stand after every frame and each enemy's shots.
class RewindTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        file_ = (fs::temp_directory_path() / ("fieldops-rewind-" + std::to_string(::getpid()) + ".forec"))
                    .string();
        const ShellResult r = shell(std::string(FIELDOPS_BINARY) + " run --record " + file_ + " " +
                                    FIELDOPS_SOURCE_DIR + "/scenarios/level_death_under_fire.fos");
        ASSERT_EQ(r.status, 0) << r.output;
    }
    static void TearDownTestSuite() { fs::remove(file_); }

    void SetUp() override {
        record_ = app::readRecord(file_);
        ASSERT_TRUE(record_.status == app::RecordRead::Status::Whole) << record_.problem;
        replay_ = std::make_unique<app::ReplayGame>(record_.start);
        stands_.resize(record_.frames.size() + 1);
        for (size_t i = 0; i < record_.frames.size(); ++i) {
            const float before = FPSPlayer::instance ? FPSPlayer::instance->hitPoints : 0;
            replay_->play(record_.frames[i]);
            if (!record_.frames[i].step) continue;
            Engine& engine = replay_->engine();
            watch_.look(engine, i + 1);
            logShots(engine, logs_);
            stands_[i + 1] = standOf(engine);
            if (FPSPlayer* p = FPSPlayer::instance.get()) {
                if (!missionStart_) missionStart_ = i + 1;
                if (before >= 1 && p->hitPoints < 1) {
                    fatalStep_ = i + 1;
                    for (BrainLog& l : logs_)
                        if (l.brain) {
                            l.sightAtDeath = l.brain->spottedTime;
                            l.atDeath = l.brain->transform().position();
                        }
                }
            }
        }
        ASSERT_TRUE(watch_.died());
        ASSERT_EQ(watch_.deathFrames(), fatalStep_);
    }
    void TearDown() override {
        RewindOffer::retryOffered = RewindOffer::whyOffered = false;
        RewindOffer::asked = RewindOffer::Ask::None;
    }

    // The enemy whose shot dealt the fatal hit, by its own count of hits.
    const BrainLog* fatalShooter() const {
        for (const BrainLog& l : logs_)
            if (!l.shotsAt.empty() && l.shotsAt.back().kind == DeathMarker::Kind::Hit &&
                l.shotsAt.back().at == watch_.deathTime())
                return &l;
        return nullptr;
    }

    static inline std::string file_;
    app::RecordRead record_;
    std::unique_ptr<app::ReplayGame> replay_;
    app::DeathWatch watch_;
    std::vector<Stand> stands_;
    std::vector<BrainLog> logs_;
    size_t missionStart_ = 0, fatalStep_ = 0;
};

TEST_F(RewindTest, RetryFromBeforePutsEveryoneWhereTheyStood15sBeforeTheDeath) {
    // Pressed on the failure panel, as the player presses it, once the game offers it.
    RewindOffer::retryOffered = true;
    Engine& engine = replay_->engine();
    engine.step(1.0 / 60);  // the panel shows what is offered from its next frame
    ASSERT_TRUE(GameManager::instance->Failedpanel->isLive());
    ASSERT_TRUE(pressOnScreen(engine, "RetryBefore").pressed);
    EXPECT_EQ(RewindOffer::asked, RewindOffer::Ask::Retry);

    const size_t at = watch_.framesBefore(RewindOffer::kRetrySeconds);
    const Stand& then = stands_.at(at);
    EXPECT_LE(then.time, watch_.deathTime() - 15 + 1e-9);
    EXPECT_GT(then.time, watch_.deathTime() - 15 - 1.0 / 30);
    replay_.reset();
    app::DeathWatch again;
    std::unique_ptr<app::ReplayGame> retried = app::rewindTo(record_, at, again, ":memory:");
    const Stand now = standOf(retried->engine());
    EXPECT_EQ(now.time, then.time);
    EXPECT_EQ(now.player, then.player);
    ASSERT_EQ(now.enemies.size(), then.enemies.size());
    ASSERT_FALSE(now.enemies.empty());
    for (size_t i = 0; i < now.enemies.size(); ++i)
        EXPECT_EQ(now.enemies[i], then.enemies[i]) << "enemy " << i;
    EXPECT_GE(FPSPlayer::instance->hitPoints, 1);
    EXPECT_FALSE(GameManager::instance->Failedpanel->isLive());

    // Further back than the mission goes, the retry starts it over from its first step.
    EXPECT_EQ(watch_.framesBefore(1e6), missionStart_);

    // Played on from there with nothing held, the retried game's record replays to where it got.
    const std::string again2 = file_ + ".retried";
    app::RecordWriter writer;
    std::string why;
    ASSERT_TRUE(writer.openFrom(again2, record_.start, record_.frames, at, why)) << why;
    for (const app::RecordEvent& e : app::lettingGo(record_, at)) {
        writer.event(e);
        if (e.kind == app::RecordEvent::Kind::Release) TouchInput::get().release(e.name);
        if (e.kind == app::RecordEvent::Kind::Axis) TouchInput::get().setAxis(e.name, e.value);
    }
    for (int i = 0; i < 120; ++i) {
        retried->engine().step(1.0 / 60);
        writer.step(1.0 / 60);
    }
    writer.close();
    const std::string played = app::stateDigest(retried->game());
    retried.reset();
    const app::RecordRead kept = app::readRecord(again2);
    fs::remove(again2);
    ASSERT_EQ(kept.frames.size(), at + 120);
    app::ReplayGame replayed(kept.start);
    for (const app::RecordFrame& f : kept.frames) replayed.play(f);
    EXPECT_EQ(app::stateDigest(replayed.game()), played);
}

TEST_F(RewindTest, TheDeathReplayMarksTheKillersSightAndShots) {
    const BrainLog* shooter = fatalShooter();
    ASSERT_NE(shooter, nullptr);
    ASSERT_EQ(watch_.brain(watch_.killer()), shooter->brain.get());
    const double sight = shooter->sightAtDeath;
    const double from = watch_.deathTime() - app::DeathReplay::kSeconds;
    std::vector<DeathMarker> expected;
    if (sight >= 0) expected.push_back({DeathMarker::Kind::Sight, sight});
    for (const DeathMarker& m : shooter->shotsAt)
        if (m.at >= from - 1e-9) expected.push_back(m);
    replay_.reset();

    app::DeathReplay death(record_, watch_);
    EXPECT_NEAR(death.time(), from, 1.0 / 30);
    // Played on, the killer of this replay fires the very shots it marks, and is the one who stood
    // where the recorded game's killer stood.
    std::vector<BrainLog> seen;
    while (death.next()) logShots(death.game().engine(), seen);
    EXPECT_DOUBLE_EQ(death.time(), watch_.deathTime());
    ASSERT_NE(death.killer(), nullptr);
    EXPECT_EQ(death.killer()->transform().position(), shooter->atDeath);
    EXPECT_LT(FPSPlayer::instance->hitPoints, 1);

    const std::vector<DeathMarker>& marks = death.markers();
    ASSERT_EQ(marks.size(), expected.size());
    for (size_t i = 0; i < marks.size(); ++i) {
        EXPECT_EQ(marks[i].kind, expected[i].kind) << i;
        EXPECT_DOUBLE_EQ(marks[i].at, expected[i].at) << i;
    }
    std::vector<DeathMarker> fired;
    for (const BrainLog& l : seen)
        if (l.brain.get() == death.killer()) fired = l.shotsAt;
    ASSERT_FALSE(fired.empty());
    EXPECT_EQ(fired.back().kind, DeathMarker::Kind::Hit);
    size_t shot = sight >= 0 ? 1 : 0;
    for (const DeathMarker& f : fired) {
        ASSERT_LT(shot, marks.size());
        EXPECT_EQ(f.kind, marks[shot].kind);
        EXPECT_DOUBLE_EQ(f.at, marks[shot].at);
        ++shot;
    }
    EXPECT_EQ(shot, marks.size());
}

}  // namespace
}  // namespace fo::test
