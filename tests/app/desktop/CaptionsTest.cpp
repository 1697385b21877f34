// Captions of the sounds that carry play: what a shot beside the player, an explosion, the dog,
// a fuse and steps behind say, and what is left unsaid (far off, the player's own); each said once
// when it starts, for a few seconds.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/desktop/Captions.h"
#include "app/desktop/ListenerScene.h"
#include "app/desktop/Mixer.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Render.h"

namespace fo::test {
namespace {

using desktop::MixVoice;
using desktop::SoundKind;

// What the captions say of one source heard by the listener.
class HeardScene : public ListenerScene {
protected:
    std::vector<std::string> captionsOf(const char* clip, Vec3 at, float blend = 1) {
        AudioSource& a = engine.createObject(clip).addComponent<AudioSource>();
        a.transform().setPosition(at);
        a.clip = {clip, 2};
        a.spatialBlend = blend;
        a.play();
        int seen = 0;
        std::vector<std::string> out;
        for (const MixVoice& v : desktop::collectVoices(engine, seen))
            if (std::optional<std::string> c = desktop::captionOf(v)) out.push_back(*c);
        a.stop();
        a.object().setActive(false);
        return out;
    }
};

TEST_F(HeardScene, ShotsBesideThePlayerAreCaptionedWithTheirSideAndFarOrOwnOnesAreNot) {
    struct Case {
        const char* clip;
        Vec3 at;
        float blend;
        std::vector<std::string> says;
    };
    for (const Case& c : {
             Case{"enemy rifle fire", {3, 0, 0.5f}, 1, {"[Gunfire, right]"}},  // beside the player
             Case{"enemy rifle fire", {-6, 0, 1}, 1, {"[Gunfire, left]"}},
             Case{"enemy rifle fire", {0, 0, 20}, 1, {"[Gunfire, ahead]"}},
             Case{"enemy rifle fire", {300, 0, 0}, 1, {}},  // far off
             Case{"AK47 shot", {0, 0, 0.2f}, 0, {}},        // the player's own weapon, heard flat
             Case{"AK47 shot", {0.3f, 0, 0.5f}, 1, {}},     // or at his hands
             Case{"explosion", {0, 0, -30}, 1, {"[Explosion, behind]"}},
             Case{"dog bark", {-4, 0, 0}, 1, {"[Dog barks, left]"}},
             Case{"bomber fuse", {0, 0, 5}, 1, {"[Fuse hissing, ahead]"}},
             Case{"footstep", {0.5f, 0, -3}, 1, {"[Footsteps behind]"}},
             Case{"footstep", {0, 0, 3}, 1, {}},  // steps ahead are seen
             Case{"lobby_theme", {2, 0, 0}, 1, {}},
         }) {
        EXPECT_EQ(captionsOf(c.clip, c.at, c.blend), c.says) << c.clip << " at " << c.at.x << ", " << c.at.z;
    }
}

TEST(Captions, EachSoundIsSaidOnceWhenItStartsForThreeSecondsAndTheStatementWhileItShows) {
    desktop::Captions captions;
    MixVoice shot{.key = 7, .kind = SoundKind::Shot, .pan = 0.9f, .positional = true, .distance = 4};
    captions.heard({shot}, 10);
    captions.heard({shot}, 10.5);  // the same voice still playing: no second line
    EXPECT_EQ(captions.shown(11), std::vector<std::string>{"[Gunfire, right]"});
    MixVoice again = shot;
    again.key = 8;
    captions.heard({again}, 12);  // a new shot of the same words keeps one line up longer
    EXPECT_EQ(captions.shown(14.5), std::vector<std::string>{"[Gunfire, right]"});
    captions.statement("\"Kill the guards\"");
    EXPECT_EQ(captions.shown(15.5), std::vector<std::string>{"\"Kill the guards\""});
    captions.statement("");
    EXPECT_TRUE(captions.shown(15.5).empty());
}

}  // namespace
}  // namespace fo::test
