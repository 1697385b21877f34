// The generated sounds the mixer plays, and the ad overlay's countdown and controls.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/desktop/AdOverlay.h"
#include "app/desktop/Mixer.h"

namespace fo::desktop {
namespace {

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
    for (const Case& c : {Case{"AK47_Shot", SoundKind::Shot}, Case{"GrenadeExplosion", SoundKind::Explosion},
                          Case{"buttonClick", SoundKind::Click}, Case{"Goodjob", SoundKind::Voice},
                          Case{"MenuMusic", SoundKind::Music}, Case{"levelSuccess", SoundKind::Jingle},
                          Case{"dog bark", SoundKind::Bark}, Case{"dog bite", SoundKind::Bite},
                          Case{"whatever", SoundKind::Tone}})
        EXPECT_EQ(soundKindOf(c.clip), c.kind) << c.clip;
}

TEST(Mixer, VoicesSoundAtTheirGainOnTheirSideAndOneOffsEnd) {
    Mixer m;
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
    m.setVoices({});
    m.render(out.data(), 1200);
    EXPECT_GT(peak(out), 0.1f);
    m.render(out.data(), 2400);  // the rest of its 0.05 s
    m.render(out.data(), 2400);
    EXPECT_EQ(peak(out), 0.f);

    m.setVoices({MixVoice{.key = 3, .kind = SoundKind::Explosion, .gain = 0, .length = 1}});
    m.render(out.data(), 2400);
    EXPECT_EQ(peak(out), 0.f);  // a muted source, or the listener at volume 0
}

TEST(AdOverlay, CountsDownThenOffersCloseAndSkipEndsItAtOnce) {
    AdOverlay overlay;
    std::vector<AdEnding> endings;
    overlay.onFinished = [&](AdEnding e) { endings.push_back(e); };
    overlay.present("rewardedVideo", true);
    EXPECT_TRUE(overlay.presenting());
    overlay.advance(AdOverlay::kVideoSeconds - 1);
    overlay.close();  // not yet: the video still plays
    EXPECT_TRUE(overlay.presenting());
    EXPECT_DOUBLE_EQ(overlay.remaining(), 1);
    overlay.advance(2);
    overlay.close();
    EXPECT_FALSE(overlay.presenting());

    overlay.present("video", false);
    overlay.advance(0.5);
    overlay.skip();
    overlay.skip();  // once only
    EXPECT_EQ(endings, (std::vector{AdEnding::Completed, AdEnding::Skipped}));
}

}  // namespace
}  // namespace fo::desktop
