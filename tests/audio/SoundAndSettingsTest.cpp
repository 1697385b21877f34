// Interface sounds, praise voices, the sound switch and the settings screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "audio/GameSettingsManager.h"
#include "audio/SOundControllerL1.h"
#include "audio/SoundManager.h"
#include "audio/SoundManger.h"
#include "effects/MainMenuAnimation.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioLog.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Render.h"
#include "platform/store/SaveStore.h"
#include "state/Keys.h"

namespace fo {
namespace {

// All frame counts below convert through this step: 30 frames are half a second, 60 are one second
// and 180 are three.
constexpr double kFrame = 1.0 / 60;

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The store has to be current before the scene is built, so that anything saved or read
        // from then on goes to this in-memory store.
        SaveStore::setCurrent(&store);
        AudioLog::clear();
        Log::clear();
        engine.setBuildList({{"Menu", [this](Scene& s) { build(s); }}, {"Other", [](Scene&) {}}});
        ASSERT_TRUE(engine.switchSceneNow(0));
        sounds = engine.find("SoundObject")->getComponent<SoundManager>();
        engine.step(kFrame);  // the sound object starts
    }
    void TearDown() override {
        SaveStore::setCurrent(nullptr);
        // Both volumes are static and outlive the engine, so a test that ends with one at 0 or 0.5
        // would change what the next test hears.
        AudioListener::effectsVolume = AudioListener::musicVolume = 1;
    }

    void build(Scene& s) {
        SceneObject& o = s.createObject("SoundObject");
        o.tag = "Sound";
        AudioSource& source = o.addComponent<AudioSource>();
        // Nothing may play by itself, because the tests compare exact numbers of logged plays.
        source.playOnAwake = false;
        SoundManager& m = o.addComponent<SoundManager>();
        m.SoundAudioSource = &source;
        m.buttonClickSound = {"click", 0.2f};
        m.levelSuccessSound = {"success", 2};
        m.levelFailSound = {"fail", 2};
        m.RobotConvert = {"robot", 1};
        m.Goodjob = {"goodjob", 1};
        m.great = {"great", 1};
        m.excellent = {"excellent", 1};
        s.createObject("Praise").addComponent<SOundControllerL1>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kFrame);
    }
    AudioSource& source() { return *sounds->SoundAudioSource; }

    // Declared before the engine, so it is destroyed after it.
    SaveStore store{":memory:"};
    Engine engine;
    SoundManager* sounds = nullptr;
};

// Id 3 is missing from the table because it stops the source instead of playing a clip. Id 4 plays
// at 0.5 and id 5 right after it at 1, so the volume has to be set again for each play and not
// carried over.
TEST_F(SoundTest, EachIdPlaysItsClipOneFrameLaterEvenWhilePaused) {
    engine.clock().timeScale = 0;
    const struct {
        int id;
        const char* clip;
        float volume;
    } cases[] = {{0, "click", 1},   {1, "success", 1}, {2, "fail", 1},     {4, "robot", 0.5f},
                 {5, "goodjob", 1}, {6, "great", 1},   {7, "excellent", 1}};
    for (const auto& c : cases) {
        int before = AudioLog::count;
        sounds->PlaySound(c.id);
        EXPECT_EQ(AudioLog::count, before) << c.id << ": not in the same frame";
        frames(1);
        ASSERT_EQ(AudioLog::count, before + 1) << c.id;
        EXPECT_EQ(AudioLog::lastClip, c.clip);
        EXPECT_FLOAT_EQ(source().volume, c.volume);
        EXPECT_FALSE(source().loop);
    }
    EXPECT_TRUE(source().isPlaying());
    // The stop is checked without a frame in between: unlike a play, it takes effect within the
    // call.
    sounds->PlaySound(3);
    EXPECT_FALSE(source().isPlaying());
    int before = AudioLog::count;
    // These ids lie just past the last clip, below zero and far out. Two frames pass before the
    // count is compared, since a play would only show up one frame after its request.
    for (int id : {8, -1, 100}) sounds->PlaySound(id);
    frames(2);
    EXPECT_EQ(AudioLog::count, before);
}

// Both requests are still waiting when the frame comes and run in call order. The success clip is
// therefore logged as played once, and the click then replaces it on the shared source.
TEST_F(SoundTest, TwoPressesInOneFrameShareTheSourceAndTheLastWins) {
    sounds->PlaySound(1);
    sounds->PlaySound(0);
    frames(1);
    EXPECT_EQ(AudioLog::playsOf("success"), 1);
    EXPECT_EQ(source().clip.name, "click");
    EXPECT_TRUE(source().isPlaying());
}

// The click as a player hears it: muted by the switch and at volume 0, at half volume at 0.5.
TEST_F(SoundTest, TheClickFollowsTheSoundSwitchAndTheSavedVolume) {
    // Returns the effective volume if a new play was logged and 0 if none was. A click that is
    // never started and one played at volume 0 thus give the same result, which is what a player
    // would notice.
    auto click = [&] {
        int before = AudioLog::count;
        sounds->PlaySound(0);
        frames(1);
        return AudioLog::count > before ? source().effectiveVolume() : 0.f;
    };
    sounds->StopSound();
    // The saved flag is inverted: 1 means switched off and 0 means on, so a store without the key,
    // if read as 0, means sound on.
    EXPECT_EQ(store.getInt("SoundStatus"), 1);
    EXPECT_FALSE(store.dirty()) << "the switch is saved at once";
    EXPECT_EQ(click(), 0) << "switched off";
    sounds->PlaySound(3);
    sounds->StartSound();
    EXPECT_EQ(store.getInt("SoundStatus"), 0);
    EXPECT_FLOAT_EQ(click(), 1);

    const struct {
        float volume;
        float heard;
    } cases[] = {{0, 0}, {0.5f, 0.5f}, {1, 1}};
    for (const auto& c : cases) {
        keys::SoundVolume.set(c.volume);  // as the settings' slider saves it
        // Saving alone does not change what is heard; this static call carries the saved value to
        // the listener and needs no settings screen in the scene. With 0.5 saved and the click's
        // own volume at 1, the result is 0.5.
        GameSettingsManager::ApplySavedVolumes();
        EXPECT_FLOAT_EQ(click(), c.heard) << "volume " << c.volume;
    }

    // The music switch works both ways and leaves the effects alone.
    sounds->StopMusic();
    EXPECT_EQ(store.getInt("MusicStatus"), 1);
    EXPECT_EQ(AudioListener::musicVolume, 0);
    // The last case above left the effects volume at 1, so anything else here would mean that the
    // music switch had touched it.
    EXPECT_FLOAT_EQ(click(), 1);
    sounds->StartMusic();
    EXPECT_EQ(store.getInt("MusicStatus"), 0);
    EXPECT_EQ(AudioListener::musicVolume, 1);
}

TEST_F(SoundTest, PraiseComesASecondAfterEachCallAndTheSoundObjectOutlivesItsScene) {
    auto& praise = *engine.find("Praise")->getComponent<SOundControllerL1>();
    // The scene builder never fills this reference in, so the controller has found the sound
    // object itself by the end of the first step.
    EXPECT_EQ(praise.SoundManager_.get(), &sounds->object());
    engine.clock().timeScale = 0;  // real time: praise sounds during a pause
    praise.GreatSound();
    frames(30);
    // Made half a second after the first call, this one must not restart or cancel the first
    // delay. After 31 more frames the first call is 61 frames old and has sounded, while the
    // second is only 31 frames old; 30 frames later the second has sounded too.
    praise.GreatSound();
    frames(31);
    EXPECT_EQ(AudioLog::playsOf("great"), 1);
    frames(30);
    EXPECT_EQ(AudioLog::playsOf("great"), 2);
    praise.goodJobSound();
    praise.ExcellentSound();
    frames(62);
    EXPECT_EQ(AudioLog::playsOf("goodjob"), 1);
    EXPECT_EQ(AudioLog::lastClip, "excellent");

    // The reference is tested before it is used, because the plain pointer could not tell whether
    // the scene change had destroyed the component.
    Ref<SoundManager> kept(sounds);
    engine.loadScene("Other");
    frames(2);
    ASSERT_TRUE(kept);
    // The second scene's builder creates nothing, so an object found by this tag must have been
    // carried over.
    EXPECT_EQ(engine.findWithTag("Sound"), &kept->object());
}

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SaveStore::setCurrent(&store);
        Log::clear();
        engine.setBuildList({{"Settings", [this](Scene& s) { build(s); }}});
        // A known starting level that differs from the values expected later, so a level that was
        // never applied cannot pass.
        QualitySettings::setQualityLevel(1);
    }
    void TearDown() override {
        SaveStore::setCurrent(nullptr);
        AudioListener::effectsVolume = AudioListener::musicVolume = 1;
    }
    // Loads the scene again on each call, which builds a new screen; references from an earlier
    // call must not be used afterwards. The check is an EXPECT because the fatal ASSERT form only
    // works in functions returning void.
    GameSettingsManager& open() {
        EXPECT_TRUE(engine.switchSceneNow(0));
        return *engine.find("Settings")->getComponent<GameSettingsManager>();
    }
    void build(Scene& s) {
        SceneObject& screen = s.createObject("Settings");
        screen.setActive(false);  // configured first, then shown
        auto& m = screen.addComponent<GameSettingsManager>();
        for (int i = 0; i < 3; ++i)
            m.GlowImages.push_back(
                &s.createObject("Glow" + std::to_string(i), &screen).addComponent<Image>());
        Slider& sound = s.createObject("SoundSlider", &screen).addComponent<Slider>();
        Slider& music = s.createObject("MusicSlider", &screen).addComponent<Slider>();
        // Sets the starting positions without firing the change callback, so they act as the
        // scene's defaults and not as a player's input.
        sound.setValueWithoutNotify(0.8f);
        music.setValueWithoutNotify(0.6f);
        m.soundSlider = &sound;
        m.musicSlider = &music;
        m.sound = &s.createObject("Effects").addComponent<AudioSource>();
        m.music = &s.createObject("Music").addComponent<AudioSource>();
        // This and the next value are what CancelSettings writes to the store; they differ from
        // the slider positions and from the tested quality so the source of a number can be told.
        m.quality_Value = 4;
        m.sound_Value = 0.5f;
        screen.setActive(true);
    }
    bool lit(GameSettingsManager& m, size_t i) { return m.GlowImages[i]->object().activeSelf(); }

    SaveStore store{":memory:"};
    Engine engine;
};

TEST_F(SettingsTest, VolumesFollowTheirOwnSlidersAndAreSavedApart) {
    GameSettingsManager& m = open();
    EXPECT_EQ(GameSettingsManager::instance.get(), &m);
    EXPECT_EQ(QualitySettings::getQualityLevel(), 6) << "nothing saved yet";
    m.soundSlider->setValue(0.3f);  // only the sound slider moves
    engine.step(kFrame);
    EXPECT_FLOAT_EQ(store.getFloat("Sound"), 0.3f);
    // The untouched slider's starting 0.6 is saved under its own key, so a mix-up of the two
    // sliders would show as 0.3 here.
    EXPECT_FLOAT_EQ(store.getFloat("Music"), 0.6f);
    EXPECT_FLOAT_EQ(AudioListener::effectsVolume, 0.3f);
    EXPECT_FLOAT_EQ(AudioListener::musicVolume, 0.6f);
    // This flag decides which listener volume scales the source: the same kind of component
    // follows 0.6 with it and 0.3 without it.
    m.music->music = true;
    EXPECT_FLOAT_EQ(m.sound->effectiveVolume(), 0.3f) << "every effect source follows the sound slider";
    EXPECT_FLOAT_EQ(m.music->effectiveVolume(), 0.6f) << "music sources follow the music slider";
    for (int i = 0; i < 10; ++i) engine.step(kFrame);
    const auto& lines = Log::lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Index :0.3"), 1) << "once per change, not per frame";
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Index :0.6"), 1);
    EXPECT_FALSE(store.hasKey("sound")) << "the lower-case key is another one";
}

TEST_F(SettingsTest, QualityButtonsLightOneHighlightAndSettingsSurviveAReload) {
    GameSettingsManager& m = open();
    m.SetQuality(2);
    EXPECT_EQ(QualitySettings::getQualityLevel(), 2);
    EXPECT_EQ(store.getInt("Quality"), 2);
    EXPECT_FALSE(lit(m, 0));
    EXPECT_FALSE(lit(m, 1));
    EXPECT_TRUE(lit(m, 2));

    // Calling by name lets the fault end as a log line while the test goes on. Three highlights
    // allow indices 0 to 2, and the index must be checked before the level or the store is
    // written, or the 2 expected below would be lost.
    m.call("SetQuality",
           std::vector<Value>{Value(3)});  // outside the highlights: one fault line, nothing changes
    EXPECT_TRUE(Log::contains("index 3 is outside GlowImages"));
    EXPECT_EQ(QualitySettings::getQualityLevel(), 2);
    EXPECT_EQ(store.getInt("Quality"), 2);

    m.musicSlider->setValue(0.25f);
    engine.step(kFrame);
    GameSettingsManager& again = open();  // the screen's scene loads anew
    EXPECT_EQ(QualitySettings::getQualityLevel(), 2);
    EXPECT_TRUE(lit(again, 2));
    EXPECT_FLOAT_EQ(again.soundSlider->value(), 0.8f);
    // The rebuilt slider starts at 0.6, so 0.25 can only have come from the store.
    EXPECT_FLOAT_EQ(again.musicSlider->value(), 0.25f);

    again.CancelSettings();
    EXPECT_EQ(store.getInt("Quality"), 4);
    EXPECT_FLOAT_EQ(store.getFloat("Sound"), 0.5f);
    EXPECT_EQ(QualitySettings::getQualityLevel(), 2) << "cancel only rewrites the saved values";
}

TEST(MainMenuAnimationTest, PlaysTheClipForwardThenBackwardInRealTime) {
    Log::clear();
    Engine engine;
    engine.replaceWithEmptyScene();
    engine.clock().timeScale = 0;
    SceneObject& robot = engine.createObject("Robot");
    Animation& anim = robot.addComponent<Animation>();
    // With automatic play off, only the component under test can start the clip.
    anim.playAutomatically = false;
    anim.addClip("RobotIntocar", 2);
    robot.addComponent<MainMenuAnimation>();
    engine.step(kFrame);
    EXPECT_TRUE(anim.isPlayingClip("RobotIntocar"));
    EXPECT_EQ(anim.state("RobotIntocar")->speed, 1.f);
    // The clip lasts 2 seconds but the direction turns after about 3: 181 frames are 3.02 seconds,
    // and 180 more bring it forward again. The clip must still be playing at the turn, so it has
    // been started anew, backwards. Scaled time stands still throughout.
    for (int i = 0; i < 181; ++i) engine.step(kFrame);
    EXPECT_EQ(anim.state("RobotIntocar")->speed, -1.f);
    EXPECT_TRUE(anim.isPlayingClip("RobotIntocar"));
    for (int i = 0; i < 180; ++i) engine.step(kFrame);
    EXPECT_EQ(anim.state("RobotIntocar")->speed, 1.f);
}

}  // namespace
}  // namespace fo

namespace fo {
namespace {

// A player walking through a sound zone, out and back in, and a crate pushed through it.
TEST(SoundZone, PlaysFromTheStartWhileThePlayerIsInside) {
    Engine engine;
    Physics::get().install(engine);
    engine.replaceWithEmptyScene();
    SceneObject& zone = engine.createObject("Zone");
    zone.addComponent<BoxCollider>().isTrigger = true;
    AudioSource& source = zone.addComponent<AudioSource>();
    source.playOnAwake = false;
    source.loop = true;
    source.clip = {"birds", 5};
    zone.addComponent<SoundManger>();

    SceneObject& player = engine.createObject("Player");
    player.tag = "Player";
    player.transform().setPosition({0, 0, 5});
    CharacterController& walker = player.addComponent<CharacterController>(1.8f, 0.3f);
    SceneObject& crate = engine.createObject("Crate");
    crate.transform().setPosition({-5, 0, 0});
    crate.addComponent<BoxCollider>();
    // Without gravity the crate keeps its height and flies straight through the zone.
    crate.addComponent<Rigidbody>().useGravity = false;

    auto step = [&](int n) {
        for (int i = 0; i < n; ++i) engine.step(1.0 / 50);
    };
    step(2);
    // At 10 units a second the 50 steps of 1/50 second carry it from x = -5 to about x = 5, across
    // the zone at the origin.
    crate.getComponent<Rigidbody>()->velocity = {10, 0, 0};  // passes through: not the player
    step(50);
    EXPECT_FALSE(source.isPlaying());

    walker.move({0, 0, -5});
    // Two physics steps give the trigger time to report the player's entry; the same wait follows
    // the later moves.
    step(2);
    EXPECT_TRUE(source.isPlaying());
    step(50);
    EXPECT_GT(source.time(), 0.5f);
    walker.move({0, 0, 5});
    step(2);
    EXPECT_FALSE(source.isPlaying());
    walker.move({0, 0, -5});
    step(2);
    EXPECT_TRUE(source.isPlaying());
    // Two steps after re-entry are 0.04 seconds of play. A source that had merely been paused
    // would resume at over a second, so the limit of 0.1 tells a restart from a resume.
    EXPECT_LT(source.time(), 0.1f) << "back in: from the beginning";
}

}  // namespace
}  // namespace fo
