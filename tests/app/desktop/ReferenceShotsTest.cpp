// The desktop game's pictures against committed reference screenshots: the lobby, its menu over
// the camp, its map and level panel and its weapon shop, a mission's weapon screen, a mission with
// an enemy in view, an explosion and the sniper's scope, each taken on a virtual display with
// software drawing and compared within a tolerance.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include "RunState.h"
#include "app/desktop/Desktop.h"
#include "app/desktop/DisplayRun.h"
#include "menus/LevelSelectionScript.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/ImpactEffects.h"
#include "platform/kit/LookControl.h"
#include "platform/kit/NpcBrain.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/render/Render.h"
#include "platform/store/SaveStore.h"
#include "platform/ui/Button.h"
#include "player/FPSPlayer.h"
#include "state/LevelManegs.h"

namespace fo::test {
namespace {

namespace fs = std::filesystem;

// Each picture is taken by a second run of this same test program. The parameterised test starts
// it under a virtual display, with a request in the environment naming the arrangement and the
// output path, and filtered to the window test. That child plays the named scene for a fixed
// number of frames while a per-frame step stages the view, then writes a PNG. The parent loads
// that PNG and the committed reference and compares them pixel by pixel. Without the variable the
// window test skips itself, so an ordinary run takes no shot there.
constexpr const char* kShotVariable = "FIELDOPS_REFERENCE_SHOT";  // NAME=PATH, for the window run
constexpr int kWidth = 960, kHeight = 540;

// One picture: where it starts and what the driver arranges before the shot.
struct Arrangement {
    // Both the key in the request and the stem of the shot's and the reference's file names.
    const char* name;
    const char* scene;
    int level;  // normal level index, -1: none
    // Length of the run. The frame numbers a step waits for lie below it, which leaves the staged
    // view some frames to settle.
    int frames;
    // May be empty, as for the lobby, so the driver checks it before calling.
    std::function<void(Engine&, int frame)> step;
};

void pushKey(Uint32 type, SDL_Scancode key) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = key;
    e.key.keysym.sym = SDL_GetKeyFromScancode(key);
    SDL_PushEvent(&e);
}

void clickNamed(Engine& e, const char* name) {
    if (auto* o = e.find(name))
        if (auto* b = o->getComponent<Button>()) b->click();
}

// Puts the player `distance` metres in front of the first live enemy, looking at it.
void faceAnEnemy(Engine& engine, float distance) {
    SceneObject* enemy = nullptr;
    // Taking the smallest name makes the choice independent of the order the engine returns. The
    // comparison is by text, so "Enemy10" comes before "Enemy2".
    for (SceneObject* e : engine.findObjectsWithTag("Enemy"))
        if (e->isLive() && (!enemy || e->name < enemy->name)) enemy = e;
    SceneObject* player = engine.findWithTag("Player");
    LookControl* look = engine.findObjectOfType<LookControl>();
    // Gives up silently; an unstaged view then shows up as a difference from the reference.
    if (!enemy || !player || !look) return;
    const Vec3 at = enemy->transform().position();
    Vec3 away = enemy->transform().forward();
    away.y = 0;
    // An enemy facing straight up or down leaves almost no horizontal direction to normalise, so
    // the world's forward stands in.
    away = away.sqrMagnitude() > 1e-6f ? away.normalized() : Vec3::forward();
    player->transform().setPosition(at + away * distance + Vec3{0, 1, 0});
    const Vec3 to = at - (at + away * distance);
    // Yaw counts from z towards x, hence the argument order. With the enemy at (10, 0, 20) facing
    // +z and a distance of 5, the player stands at (10, 1, 25), `to` is (0, 0, -5) and the yaw is
    // 180 degrees.
    look->setView(std::atan2(to.x, to.z) * kRad2Deg, 4);
}

const Arrangement kArrangements[] = {
    {"lobby", "LobbyScene", -1, 150, nullptr},
    {"levels", "LobbyScene", -1, 320,
     [](Engine& e, int frame) {
         if (frame == 100) clickNamed(e, "ClaimBtn");
         if (frame == 160) clickNamed(e, "PlayButton");
         if (frame == 260) clickNamed(e, "Map0");
     }},
    // The lobby's menu over its camp: the soldier and his dog by the sandbags.
    {"menu", "LobbyScene", -1, 200,
     [](Engine& e, int frame) {
         if (frame == 100) clickNamed(e, "ClaimBtn");
         if (frame == 130) clickNamed(e, "CloseCalendar");
     }},
    // The lobby's weapon shop, its first weapon on the stand.
    {"shop", "LobbyScene", -1, 260,
     [](Engine& e, int frame) {
         if (frame == 100) clickNamed(e, "ClaimBtn");
         if (frame == 130) clickNamed(e, "CloseCalendar");
         if (frame == 160) clickNamed(e, "ShopButton");
     }},
    // The mission's weapon screen, turned on to the AK-47 on its stand.
    {"weapons", "DesertOutpost", 0, 160,
     [](Engine& e, int frame) {
         if (frame == 100) clickNamed(e, "WeaponsBtn");
         if (frame == 105 || frame == 110) clickNamed(e, "Next");
     }},
    {"mission", "DesertOutpost", 0, 150,
     [](Engine& e, int frame) {
         if (frame == 100) faceAnEnemy(e, 5);
     }},
    // The same view at the lowest graphics quality: a coarser picture, nearer fog, no shadows.
    {"mission-low", "DesertOutpost", 0, 150,
     [](Engine& e, int frame) {
         // As the settings screen leaves it: the choice saved and in effect.
         if (frame == 60) {
             SaveStore::current().setInt("Quality", 0);
             QualitySettings::setQualityLevel(0);
         }
         if (frame == 100) faceAnEnemy(e, 5);
     }},
    {"explosion", "DesertOutpost", 0, 118,
     [](Engine& e, int frame) {
         if (frame == 100) faceAnEnemy(e, 12);
         if (frame == 110)
             if (ImpactEffects* fx = e.findObjectOfType<ImpactEffects>()) {
                 const Transform& eye = e.findObjectOfType<LookControl>()->transform();
                 // Flattening the view direction keeps the blast 9 units away along the ground
                 // whatever the pitch, short of the enemy placed at 12. Eight frames then remain
                 // before the run ends at 118.
                 Vec3 ahead = eye.forward();
                 ahead.y = 0;
                 fx->explosionAt(eye.position() + ahead.normalized() * 9 + Vec3{0, -0.8f, 0});
             }
     }},
    // A hit on the enemy ahead (the hit marker) while another, off to the right, hits the player
    // (the damage arc toward it); the compass strip marks both.
    {"combat", "DesertOutpost", 0, 124,
     [](Engine& e, int frame) {
         if (frame == 100) {
             faceAnEnemy(e, 9);
             // The auto-fire hits the enemy ahead without bringing it down.
             for (DamageReceiver* r : e.findObjectsOfType<DamageReceiver>())
                 if (r->object().compareTag("Enemy")) r->hitPoints = r->maxHitPoints = 1e6f;
         }
         if (frame == 120) {
             FPSPlayer* p = FPSPlayer::instance.get();
             const LookControl* look = e.findObjectOfType<LookControl>();
             SceneObject* shooter = nullptr;
             for (SceneObject* o : e.findObjectsWithTag("Enemy"))
                 if (o->isLive() && (!shooter || o->name > shooter->name)) shooter = o;
             if (!p || !look || !shooter) return;
             const Transform& eye = look->transform();
             shooter->transform().setPosition(eye.position() + eye.right() * 14 + eye.forward() * 6 -
                                              Vec3{0, 1.6f, 0});
             p->UpdateHitTime();
             p->ApplyDamage(4, shooter, false);
             if (auto* brain = shooter->getComponent<NpcBrain>()) brain->lastShotTime = e.clock().time;
         }
     }},
    {"scope", "DesertOutpost", 0, 160,
     [](Engine& e, int frame) {
         if (frame == 60)
             if (WeaponInventory* inv = e.findObjectOfType<WeaponInventory>()) inv->selectWeapon(5);
         if (frame == 100) faceAnEnemy(e, 30);
         // Only the press is queued, never a release, and 30 frames remain for the view to change.
         if (frame == 130) pushKey(SDL_KEYDOWN, SDL_SCANCODE_RCTRL);  // the zoom key
     }},
};

const Arrangement* arrangement(const std::string& name) {
    for (const Arrangement& a : kArrangements)
        if (name == a.name) return &a;
    return nullptr;
}

// Started by the test below under the virtual display: plays one arrangement and writes its shot.
TEST(ReferenceShotWindow, TakesTheShotItIsAskedFor) {
    const char* asked = std::getenv(kShotVariable);
    if (!asked) GTEST_SKIP() << "runs in the window that ReferenceShots starts";
    const std::string request = asked;
    const size_t eq = request.find('=');
    ASSERT_NE(eq, std::string::npos) << request;
    const Arrangement* a = arrangement(request.substr(0, eq));
    ASSERT_TRUE(a) << request;
    SaveStore::current().setInt("SNIPER", 1);
    if (a->level >= 0) {
        test::arrangeRun(a->level);
    }
    desktop::DesktopOptions o;
    o.savePath = ":memory:";
    o.scene = a->scene;
    o.width = kWidth;
    o.height = kHeight;
    o.screenshot = request.substr(eq + 1);
    o.frames = a->frames;
    // A later or earlier moment of the same arrangement, for a strip of frames.
    if (const char* frames = std::getenv("FIELDOPS_REFERENCE_FRAMES"))
        o.frames = std::max(1, std::atoi(frames));
    // Every pixel the world's own, as on a graphics card.
    o.renderScale = 1;
    o.driver = [&](desktop::FrameDriver& d) {
        // The pictures show the highest quality, which software drawing would not start at.
        if (d.frame == 1) {
            SaveStore::current().setInt("Quality", QualitySettings::count() - 1);
            QualitySettings::setQualityLevel(QualitySettings::count() - 1);
            // A blast's shake moves the view by the wall clock: still pictures hold it still.
            SaveStore::current().setInt("CameraShake", 0);
            ViewSettings::shake = 0;
        }
        if (a->step) a->step(*d.engine, d.frame);
    };
    std::ostringstream out, err;
    EXPECT_EQ(desktop::runDesktop(o, out, err), desktop::DesktopStatus::Done) << err.str();
    EXPECT_NE(out.str().find("wrote "), std::string::npos) << out.str() << err.str();
}

// Owns the decoded pixels, so copying is disabled to keep them from being freed twice. A failed
// load leaves `pixels` null, which callers must check before comparing.
struct Picture {
    int width = 0, height = 0;
    unsigned char* pixels = nullptr;
    explicit Picture(const fs::path& file) {
        int channels = 0;
        // The final 3 forces three bytes per pixel whatever the file holds; compare() indexes on
        // that basis.
        pixels = stbi_load(file.c_str(), &width, &height, &channels, 3);
    }
    ~Picture() { stbi_image_free(pixels); }
    Picture(const Picture&) = delete;
};

// How far two pictures of one size lie apart: the mean difference of a channel (0 to 255) and the
// share of pixels that differ by more than a small step in any channel.
struct Difference {
    double mean = 0, changed = 0;
};
// Needs two loaded, non-empty pictures of equal size, since it walks both with the first one's
// dimensions.
Difference compare(const Picture& a, const Picture& b) {
    Difference d;
    const size_t n = static_cast<size_t>(a.width) * a.height;
    size_t changed = 0;
    double sum = 0;
    for (size_t i = 0; i < n; ++i) {
        int most = 0;
        for (int c = 0; c < 3; ++c) {
            const int diff = std::abs(a.pixels[i * 3 + c] - b.pixels[i * 3 + c]);
            sum += diff;
            most = std::max(most, diff);
        }
        // A pixel counts once, by its worst channel: differences of 10, 25 and 3 mark it changed
        // and add 38 to the sum, while 24, 24 and 24 do not mark it.
        changed += most > 24 ? 1 : 0;
    }
    d.mean = sum / (3.0 * static_cast<double>(n));
    d.changed = static_cast<double>(changed) / static_cast<double>(n);
    return d;
}

class ReferenceShots : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (!onPath("xvfb-run") || !onPath("Xvfb"))
            GTEST_SKIP() << "xvfb-run or Xvfb is not installed (tools/install-deps.sh installs them); the "
                            "pictures are not compared";
        dir = fs::temp_directory_path() / ("fieldops-shots-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        // TearDown runs even when SetUp skipped, and then the directory was never named.
        if (!dir.empty()) fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_P(ReferenceShots, MatchTheCommittedPictureWithinTolerance) {
    const std::string name = GetParam();
    const fs::path shot = dir / (name + ".png");
    const fs::path reference = fs::path(FIELDOPS_SOURCE_DIR) / "tests" / "reference" / (name + ".png");
    // The process number is written out because /proc/self would name whichever process launches
    // the child. The filter keeps the child from starting these tests again.
    Result r = underDisplay(std::string(kShotVariable) + "=" + name + "=" + shot.string() + " /proc/" +
                            std::to_string(::getpid()) + "/exe --gtest_filter=ReferenceShotWindow.*");
    if (r.output.find("cannot open display") != std::string::npos ||
        r.output.find("Xvfb failed to start") != std::string::npos)
        GTEST_SKIP() << "no X server could start: " << r.output;
    ASSERT_EQ(r.status, 0) << r.output;
    // A child whose test was skipped also exits with 0, so the file itself is checked.
    ASSERT_TRUE(fs::exists(shot)) << r.output;
    // Any value of the variable triggers this. It ends as skipped because nothing was compared.
    if (std::getenv("FIELDOPS_UPDATE_REFERENCES")) {
        fs::create_directories(reference.parent_path());
        fs::copy_file(shot, reference, fs::copy_options::overwrite_existing);
        GTEST_SKIP() << "reference " << reference << " taken again";
    }
    Picture now(shot), want(reference);
    ASSERT_NE(want.pixels, nullptr) << reference << " is missing (FIELDOPS_UPDATE_REFERENCES=1 takes it)";
    ASSERT_NE(now.pixels, nullptr) << stbi_failure_reason();
    ASSERT_EQ(now.width, want.width);
    ASSERT_EQ(now.height, want.height);
    const Difference d = compare(now, want);
    // The two limits catch different changes. A shift of 4 in every channel fails the mean yet
    // marks no pixel, while a wrong patch can leave the mean low but exceed 2%, which is 10,368 of
    // the 518,400 pixels at 960×540.
    EXPECT_LT(d.mean, 3.0) << name << ": mean difference " << d.mean;
    EXPECT_LT(d.changed, 0.02) << name << ": " << d.changed * 100 << "% of the pixels changed";
}

INSTANTIATE_TEST_SUITE_P(Pictures, ReferenceShots,
                         ::testing::Values("lobby", "menu", "levels", "shop", "weapons", "mission",
                                           "mission-low", "explosion", "combat", "scope"));

}  // namespace
}  // namespace fo::test
