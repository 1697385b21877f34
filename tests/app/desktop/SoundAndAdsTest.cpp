// The generated sounds the mixer plays, and the ad overlay's countdown and controls.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/desktop/AdOverlay.h"
#include "app/desktop/ListenerScene.h"
#include "app/desktop/Mixer.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Render.h"

namespace fo::desktop {
namespace {

// Takes the largest absolute sample, so a swing below zero counts as much as one above. Left and
// right are measured together, and an empty buffer gives 0.
float peak(const std::vector<float>& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}

TEST(Mixer, ClipNamesChooseTheirSound) {
    struct Case {
        const char* clip;
        SoundKind kind;
    };
    // Many names share a word and must still be told apart: "AK47 reload" is a Reload but
    // "reloading 2" a Voice, "empty click" is Empty but "buttonClick" a Click, and "battle_theme"
    // differs from "lobby_theme". A change to the name matching can move one of these while fixing
    // its neighbour. The last case is a name that matches nothing and falls to Tone.
    for (const Case& c :
         {Case{"AK47_Shot", SoundKind::Shot}, Case{"GrenadeExplosion", SoundKind::Explosion},
          Case{"buttonClick", SoundKind::Click}, Case{"Goodjob", SoundKind::Voice},
          Case{"MenuMusic", SoundKind::Music}, Case{"levelSuccess", SoundKind::Jingle},
          Case{"dog bark", SoundKind::Bark}, Case{"dog bite", SoundKind::Bite},
          Case{"AK47 reload", SoundKind::Reload}, Case{"reloading 2", SoundKind::Voice},
          Case{"empty click", SoundKind::Empty}, Case{"footstep", SoundKind::Step},
          Case{"pain big", SoundKind::Hit}, Case{"hit marker", SoundKind::Click},
          Case{"Desert WindSound", SoundKind::Wind}, Case{"Desert DistantGunfire", SoundKind::Gunfire},
          Case{"battle_theme", SoundKind::Battle}, Case{"lobby_theme", SoundKind::Music},
          Case{"whatever", SoundKind::Tone}})
        EXPECT_EQ(soundKindOf(c.clip), c.kind) << c.clip;
}

TEST(Mixer, EveryGeneratedSoundIsHeardAndHeavyWeaponsSoundLower) {
    // The kinds are listed by hand, so one added to SoundKind is covered only once it is added
    // here too.
    for (SoundKind k : {SoundKind::Shot, SoundKind::Explosion, SoundKind::Click, SoundKind::Voice,
                        SoundKind::Music, SoundKind::Battle, SoundKind::Jingle, SoundKind::Bark,
                        SoundKind::Bite, SoundKind::Reload, SoundKind::Empty, SoundKind::Step, SoundKind::Hit,
                        SoundKind::Wind, SoundKind::Gunfire, SoundKind::Tone}) {
        float loudest = 0;
        // Samples three seconds at 4000 a second, about 12000 points, so a sound with quiet
        // stretches still shows its peak.
        for (double t = 0; t < 3; t += 1.0 / 4000) loudest = std::max(loudest, std::fabs(synthesize(k, t)));
        EXPECT_GT(loudest, 0.02f) << static_cast<int>(k);
        EXPECT_LT(loudest, 1.5f) << static_cast<int>(k);
    }
    // Pitch 1 is the middle: a light pistol lies above it, and the enemy's rifle must give exactly
    // 1.
    EXPECT_GT(shotPitchOf("M1911 shot"), 1.f);
    EXPECT_LT(shotPitchOf("Sniper shot"), shotPitchOf("AK47 shot"));
    EXPECT_EQ(shotPitchOf("enemy rifle fire"), 1.f);
}

// Sources of a small scene heard through the mixer: the peak of what it renders from them.
class MixedScene : public test::ListenerScene {
protected:
    // The volumes are static and outlive the fixture. Without this reset, the zeros a test sets
    // would silence whatever runs after it in the same process.
    void TearDown() override { AudioListener::effectsVolume = AudioListener::musicVolume = 1; }
    // The clip name also names the object. The returned reference lets a test move the source
    // between two measurements.
    AudioSource& source(const char* clip, Vec3 at, bool music) {
        AudioSource& a = engine.createObject(clip).addComponent<AudioSource>();
        a.transform().setPosition(at);
        a.clip = {clip, 8};
        a.loop = true;
        a.music = music;
        a.spatialBlend = music ? 0.f : 1.f;
        a.play();
        return a;
    }
    // Each call builds a new Mixer, so no voice or play position carries over from the last
    // measurement. Moves and volume changes must come before the call, since update() reads the
    // scene once. 4800 frames of two samples are 0.1 s at 48000 frames a second.
    float heard() {
        Mixer m;
        m.update(engine);
        std::vector<float> out(2 * 4800);
        m.render(out.data(), 4800);
        return peak(out);
    }
};

TEST_F(MixedScene, DistanceFadesASoundAndTheSettingsVolumesGovernEffectsAndMusic) {
    AudioSource& near = source("AK47 shot", {1, 0, 0}, false);
    const float close = heard();
    near.transform().setPosition({40, 0, 0});
    const float far = heard();
    EXPECT_GT(close, 0.2f);
    EXPECT_LT(far, close * 0.3f);
    EXPECT_GT(far, 0.f);

    // Back to its first place, so that the last check can compare with the level measured as
    // close.
    near.transform().setPosition({1, 0, 0});
    source("lobby_theme", {}, true);
    AudioListener::effectsVolume = 0;
    const float musicOnly = heard();
    EXPECT_GT(musicOnly, 0.05f);
    AudioListener::musicVolume = 0;
    // With both volumes at 0 the output must be exactly silent, not merely faint.
    EXPECT_EQ(heard(), 0.f);
    AudioListener::effectsVolume = 1;
    EXPECT_NEAR(heard(), close, 0.05f) << "the effects come back, the music stays silent";
}

TEST(Mixer, VoicesSoundAtTheirGainOnTheirSideAndOneOffsEnd) {
    Mixer m;
    // Room for 2400 frames, left and right samples alternating: 0.05 s at 48000 frames a second.
    std::vector<float> out(2 * 2400);
    m.render(out.data(), 2400);
    EXPECT_EQ(peak(out), 0.f);

    m.setVoices(
        {MixVoice{.key = 1, .kind = SoundKind::Music, .gain = 0.5f, .pan = 1, .length = 16, .loop = true}});
    m.render(out.data(), 2400);
    float left = 0, right = 0;
    for (int i = 0; i < 2400; ++i) {
        left = std::max(left, std::fabs(out[2 * i]));
        right = std::max(right, std::fabs(out[2 * i + 1]));
    }
    EXPECT_GT(right, 0.05f);
    EXPECT_EQ(left, 0.f);  // panned fully right

    // A sound at a point plays to its end even when the next frame no longer names it.
    m.setVoices({MixVoice{.key = 2, .kind = SoundKind::Shot, .gain = 1, .length = 0.05, .once = true}});
    // The empty list names no voice at all, yet the shot goes on because it was started with once
    // set.
    m.setVoices({});
    m.render(out.data(), 1200);
    EXPECT_GT(peak(out), 0.1f);
    // The shot lasts 2400 frames and 1200 are already played, so it ends halfway through this
    // call. Only the render after it is wholly silent, and that is the one checked.
    m.render(out.data(), 2400);  // the rest of its 0.05 s
    m.render(out.data(), 2400);
    EXPECT_EQ(peak(out), 0.f);

    m.setVoices({MixVoice{.key = 3, .kind = SoundKind::Explosion, .gain = 0, .length = 1}});
    m.render(out.data(), 2400);
    EXPECT_EQ(peak(out), 0.f);  // a muted source, or the listener at volume 0
}

// Muted (the window away from the focus), nothing is heard and nothing runs on: a shot cut short
// by the mute is heard out once the window is back.
TEST(Mixer, MutedIsSilentAndTheSoundsResumeWhereTheyWere) {
    Mixer m;
    std::vector<float> out(2 * 2400);
    m.setVoices({MixVoice{.key = 1, .kind = SoundKind::Shot, .gain = 1, .length = 0.05, .once = true}});
    m.render(out.data(), 1200);  // its first 0.025 s
    EXPECT_GT(peak(out), 0.1f);
    m.setMuted(true);
    // Four renders make 9600 frames, or 0.2 s, four times the length of the shot. If its position
    // moved on while muted, nothing would be left to hear afterwards.
    for (int i = 0; i < 4; ++i) {
        m.render(out.data(), 2400);
        EXPECT_EQ(peak(out), 0.f);
    }
    m.setMuted(false);
    // The muted renders left the buffer at zero, so any sound found now comes from this call. The
    // voice is not set again; the mixer itself must have kept its place.
    m.render(out.data(), 1200);
    EXPECT_GT(peak(out), 0.05f) << "the rest of the shot";
    m.render(out.data(), 2400);
    EXPECT_LT(peak(out), 1e-3f) << "and no more";
}

TEST(AdOverlay, CountsDownThenOffersCloseAndSkipEndsItAtOnce) {
    AdOverlay overlay;
    std::vector<AdEnding> endings;
    overlay.onFinished = [&](AdEnding e) { endings.push_back(e); };
    overlay.present("rewardedVideo", true);
    EXPECT_TRUE(overlay.presenting());
    // Stops one second short of the end, which is why remaining() is 1 below.
    overlay.advance(AdOverlay::kVideoSeconds - 1);
    overlay.close();  // not yet: the video still plays
    EXPECT_TRUE(overlay.presenting());
    EXPECT_DOUBLE_EQ(overlay.remaining(), 1);
    // Runs a second past the end, after which close() is accepted and reports Completed.
    overlay.advance(2);
    overlay.close();
    EXPECT_FALSE(overlay.presenting());

    overlay.present("video", false);
    overlay.advance(0.5);
    overlay.skip();
    // The first skip has already ended the ad, so this one must not report a second ending.
    overlay.skip();  // once only
    EXPECT_EQ(endings, (std::vector{AdEnding::Completed, AdEnding::Skipped}));
}

// Fills in only the type and the scancode; everything else stays zero, so the code under test has
// to go by scancode, not keycode.
SDL_Event keyDown(SDL_Scancode sc) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = sc;
    return e;
}

SDL_Event padDown(SDL_GameControllerButton b) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = static_cast<Uint8>(b);
    return e;
}

// Each press is tried one second into the video. Escape and pad B end it there as Skipped; Enter
// and pad A must leave it playing, and the same press closes it once it is over.
TEST(AdOverlay, PanelKeysSkipAPlayingVideoAndCloseAFinishedOne) {
    struct Case {
        const char* name;
        SDL_Event press;
        bool skipsWhilePlaying;
    };
    for (const Case& c : {Case{"Escape", keyDown(SDL_SCANCODE_ESCAPE), true},
                          Case{"pad B", padDown(SDL_CONTROLLER_BUTTON_B), true},
                          Case{"Enter", keyDown(SDL_SCANCODE_RETURN), false},
                          Case{"keypad Enter", keyDown(SDL_SCANCODE_KP_ENTER), false},
                          Case{"pad A", padDown(SDL_CONTROLLER_BUTTON_A), false}}) {
        SCOPED_TRACE(c.name);
        AdOverlay overlay;
        std::vector<AdEnding> endings;
        overlay.onFinished = [&](AdEnding e) { endings.push_back(e); };
        overlay.present("video", false);
        overlay.advance(1);
        overlay.key(c.press);
        EXPECT_EQ(overlay.presenting(), !c.skipsWhilePlaying);
        if (overlay.presenting()) {
            overlay.advance(AdOverlay::kVideoSeconds);
            overlay.key(c.press);
        }
        EXPECT_FALSE(overlay.presenting());
        // Comparing the whole list also shows that the ending is reported exactly once.
        EXPECT_EQ(endings, std::vector{c.skipsWhilePlaying ? AdEnding::Skipped : AdEnding::Completed});
    }
    AdOverlay overlay;  // any other key leaves the video alone
    overlay.present("video", false);
    // Plays the video to its end, where Enter would close it, so P is shown to do nothing even
    // then.
    overlay.advance(AdOverlay::kVideoSeconds);
    overlay.key(keyDown(SDL_SCANCODE_P));
    EXPECT_TRUE(overlay.presenting());
}

}  // namespace
}  // namespace fo::desktop
