/*
 * Measures how long a source sounds, what silences it and how loud it is, by stepping the engine
 * at 1/60 second a frame and asking the source whether it still plays. The play log is read
 * afterwards to see which requests became plays. That log and the listener volume are static and
 * outlive the engine of a single test, so set-up puts both back before each one.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioLog.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/CoreFixture.h"
#include "platform/core/SceneObject.h"

namespace fo {
namespace {

class AudioTest : public test::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        AudioLog::clear();
        AudioListener::volume = 1;
    }
    AudioSource& source(const char* name = "Speaker") {
        AudioSource& s = engine.createObject(name).addComponent<AudioSource>();
        // With this off, enabling the source again later starts nothing by itself, so a test
        // counts just the plays it asks for.
        s.playOnAwake = false;
        return s;
    }
    // Frames until the source falls silent (at most n).
    int framesUntilSilent(AudioSource& s, int n = 1000) {
        // Steps before it asks, so the answer is at least 1. A source that still sounds after n
        // frames gives -1, which no expected count equals.
        for (int i = 1; i <= n; ++i) {
            frames(1);
            if (!s.isPlaying()) return i;
        }
        return -1;
    }
    const AudioClip click{"click", 0.5f};
};

TEST_F(AudioTest, OneShotSoundsForItsLengthOnRealTimeScaledByPitch) {
    struct Case {
        float pitch;
        float timeScale;
        int frames;  // at 60 frames a second
    };
    // Frames are length / pitch * 60: the 0.5 s click at pitch 2 lasts 0.25 s or 15 frames, at
    // pitch 0.5 a full second or 60. Time scales 0 and 0.2 leave the counts alone, as voices run
    // on real time.
    for (auto c : {Case{1, 1, 30}, Case{1, 0, 30}, Case{2, 1, 15}, Case{0.5f, 0.2f, 60}}) {
        AudioSource& s = source();
        s.pitch = c.pitch;
        engine.clock().timeScale = c.timeScale;
        s.playOneShot(click, 0.5f);
        EXPECT_TRUE(s.isPlaying());
        EXPECT_EQ(framesUntilSilent(s), c.frames) << "pitch " << c.pitch << ", time scale " << c.timeScale;
    }
    ASSERT_EQ(AudioLog::entries().size(), 4u);
    const AudioPlay& p = AudioLog::entries().front();
    EXPECT_EQ(p.clip, click);
    EXPECT_EQ(p.sourceName, "Speaker");
    EXPECT_TRUE(p.oneShot);
    EXPECT_FLOAT_EQ(p.volume, 0.5f);
    EXPECT_EQ(AudioLog::playsOf("click"), 4);
    EXPECT_EQ(AudioLog::lastClip, "click");
}

TEST_F(AudioTest, LoopPlaysUntilLoopingEndsAndOneShotsLayerOverIt) {
    AudioSource& s = source();
    s.clip = {"bark", 1};
    s.loop = true;
    s.play();
    // 150 frames are 2.5 s, so the one-second clip is halfway through its third round and the
    // playhead reads 0.5, not 2.5.
    frames(150);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.5f, 1e-3);
    s.playOneShot(click);
    EXPECT_EQ(s.activeVoices().size(), 2u);
    s.loop = false;  // the bark finishes its current round
    // The bark has 0.5 s left and the click is 0.5 s long, so both voices end at frame 30.
    EXPECT_EQ(framesUntilSilent(s), 30);
    EXPECT_TRUE(AudioLog::entries()[0].loop);
}

TEST_F(AudioTest, PauseHoldsStopClearsAndANewClipSilencesTheOld) {
    AudioSource& s = source();
    s.clip = {"walk", 1};
    s.play();
    s.playOneShot(click);
    frames(12);
    // Pausing holds both voices. The playhead stays at 12 frames or 0.2 s however long the pause,
    // which leaves 0.8 s or 48 frames of the walk; the click, with 0.3 s left, ends sooner.
    s.pause();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.activeVoices().empty());
    frames(120);
    s.unPause();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.2f, 1e-3);
    EXPECT_EQ(framesUntilSilent(s), 48);

    s.play();
    s.playOneShot(click);
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    s.play();
    s.clip = {"run", 1};  // switching the clip stops the one playing
    EXPECT_FALSE(s.isPlaying());
    s.play();
    // A jump to 0.75 leaves 0.25 s of the one-second clip, or 15 frames.
    s.setTime(0.75f);
    EXPECT_EQ(framesUntilSilent(s), 15);
}

TEST_F(AudioTest, EnablingPlaysOnAwakeAndDisablingStops) {
    SceneObject& o = engine.createObject("Typing");
    // Inactive while the clip is set: on a live object the source would be enabled as soon as it
    // is added, before it had anything to play.
    o.setActive(false);
    AudioSource& s = o.addComponent<AudioSource>();
    s.clip = {"keys", 2};
    s.loop = true;
    o.setActive(true);
    EXPECT_TRUE(s.isPlaying());
    s.setEnabled(false);
    EXPECT_FALSE(s.isPlaying());
    s.setEnabled(true);
    EXPECT_TRUE(s.isPlaying());
    o.setActive(false);
    EXPECT_FALSE(s.isPlaying());
    // One play from activating the object and one from enabling the source again.
    EXPECT_EQ(AudioLog::count, 2);
}

TEST_F(AudioTest, VolumesThroughTheListener) {
    AudioSource& s = source();
    s.volume = 0.8f;
    AudioListener::volume = 0.5f;
    EXPECT_FLOAT_EQ(s.effectiveVolume(), 0.4f);
    s.mute = true;
    EXPECT_FLOAT_EQ(s.effectiveVolume(), 0);
    s.mute = false;
    // A source volume of 3 counts as 1, as the last check shows, and a listener volume that is not
    // a number gives silence instead of spreading into the result.
    s.volume = 3;
    AudioListener::volume = std::nanf("");
    EXPECT_FLOAT_EQ(s.effectiveVolume(), 0);
    AudioListener::volume = 1;
    EXPECT_FLOAT_EQ(s.effectiveVolume(), 1);
}

TEST_F(AudioTest, UnplayableRequestsWriteOneLineAndPlayNothing) {
    AudioSource& s = source();
    s.play();  // no clip
    s.playOneShot(AudioClip{"silent", 0});
    s.playOneShot(AudioClip{"broken", std::nanf("")});
    s.setEnabled(false);
    s.playOneShot(click);  // disabled
    s.setEnabled(true);
    s.clip = {"walk", 1};
    s.play();
    s.setTime(-1);
    AudioSource::playClipAtPoint(AudioClip{}, Vec3{});
    s.pitch = std::nanf("");
    EXPECT_EQ(framesUntilSilent(s), 60);  // a broken pitch plays at 1, said once
    // One line each for the missing clip, the zero length, the broken length, the disabled source,
    // the negative time, the empty clip at a point and the broken pitch. Just the walk counts as a
    // play.
    EXPECT_EQ(Log::lines().size(), 7u);
    EXPECT_EQ(AudioLog::count, 1);
}

TEST_F(AudioTest, NameTableReadsPlayingAndPlayhead) {
    AudioSource& s = source();
    s.clip = {"walk", 1};
    const ClassInfo& info = s.classInfo();
    // The table takes an untyped pointer, so the cast to Object has to come first: from void* the
    // compiler can no longer adjust the address to a base.
    void* owner = static_cast<Object*>(&s);
    ASSERT_TRUE(info.op("play"));
    info.op("play")->call(owner, {});
    frames(30);
    EXPECT_EQ(std::get<bool>(info.field("isPlaying")->propGet(owner)), true);
    EXPECT_NEAR(std::get<float>(info.field("time")->propGet(owner)), 0.5f, 1e-3);
    ASSERT_TRUE(AudioLog::staticClass().field("lastClip"));
    EXPECT_TRUE(AudioListener::staticClass().field("volume")->isStatic);
}

}  // namespace
}  // namespace fo
