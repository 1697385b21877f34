/*
 * Checks the saved keys and the static run state that the rest of the game reads. The key tests
 * share a fixture that makes an in-memory store the current one; they write through a key and read
 * the raw store, or the other way round, so that both names and conversions are covered. The
 * run-state test needs no store, but it works on statics that outlive it, so it puts back what it
 * changes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "menus/LevelSelectionScript.h"
#include "platform/core/Log.h"
#include "state/Constant.h"
#include "state/Keys.h"
#include "state/LevelManegs.h"

namespace fo {
namespace {

// Every test gets a new, empty store. The current pointer is cleared in TearDown, before the
// member is destroyed, so it is not left pointing at a dead store.
class StateKeys : public ::testing::Test {
protected:
    void SetUp() override { SaveStore::setCurrent(&store); }
    void TearDown() override { SaveStore::setCurrent(nullptr); }
    SaveStore store{":memory:"};
};

TEST_F(StateKeys, EveryKeyIsNamedOnceWithOneType) {
    std::set<std::string> names;
    // Inserting a name a second time returns false, which is how a duplicate row shows up.
    for (const auto& row : keys::table()) EXPECT_TRUE(names.insert(row.name).second) << row.name;
    SaveStore::Type t;
    ASSERT_TRUE(keys::typeOf("Sound", t));
    EXPECT_EQ(t, SaveStore::Type::Float);
    // Names are case-sensitive: "Sound" and "sound" are two keys of different types.
    ASSERT_TRUE(keys::typeOf("sound", t));
    EXPECT_EQ(t, SaveStore::Type::Int);
    // The numbered family ends at 15, so 16 is unknown rather than matched by its prefix.
    ASSERT_TRUE(keys::typeOf("RewardCollectDay15", t));
    EXPECT_FALSE(keys::typeOf("RewardCollectDay16", t));
    EXPECT_TRUE(keys::typeOf("Game Type", t));
    EXPECT_FALSE(keys::typeOf("NoSuchKey", t));
}

TEST_F(StateKeys, FreshStoreReadsTheDocumentedDefaults) {
    // With nothing stored, a default passed to get() takes the place of the key's own.
    EXPECT_EQ(keys::TotalEarning.get(), 0);
    EXPECT_EQ(keys::TotalEarning.get(300), 300);
    EXPECT_EQ(keys::AutoShootingValue.get(), 1);
    EXPECT_FLOAT_EQ(keys::SliderValue.get(), 1.1f);
    EXPECT_FLOAT_EQ(keys::SliderValue.get(keys::kSliderValueTouchDefault), 1.2f);
    // These defaults are the first level indexes of the second and third maps, 1 * 24 and 2 * 24.
    EXPECT_EQ(keys::LeveliNDEXtwo.get(), 24);
    EXPECT_EQ(keys::LeveliNDEXthree.get(), 48);
    EXPECT_FALSE(keys::DayInitialized.exists());
    EXPECT_EQ(keys::RewardCollectDay.name(0), "RewardCollectDay0");
    keys::RewardCollectDay.set(3, 1);
    EXPECT_EQ(store.getInt("RewardCollectDay3"), 1);
}

TEST_F(StateKeys, InterfaceSoundsAreSilencedByTheSwitchOrASavedVolumeOfZero) {
    EXPECT_EQ(Constant::Sound, "Sound");
    EXPECT_FALSE(Constant::GetSoundStatus()) << "nothing saved";
    // Either condition is enough to silence: a volume of exactly 0 or a status of 1. A volume of
    // 0.01 still counts as audible.
    const struct {
        float volume;
        int soundStatus;
        bool silenced;
    } cases[] = {{1, 0, false}, {0.5f, 0, false}, {0.01f, 0, false}, {0, 0, true}, {1, 1, true}};
    for (const auto& c : cases) {
        keys::SoundVolume.set(c.volume);
        keys::SoundStatus.set(c.soundStatus);
        EXPECT_EQ(Constant::GetSoundStatus(), c.silenced) << c.volume << " " << c.soundStatus;
    }
    // The last case left the status at 1, which would silence the sounds whatever the volume reads
    // as.
    keys::SoundStatus.set(0);
    store.setInt("Sound", 0);  // an integer under the volume's key reads as the default volume
    EXPECT_FALSE(Constant::GetSoundStatus());
    EXPECT_EQ(keys::SoundLower.get(), 0);  // "sound" is another key
}

// A volume that is no number, or outside 0 to 1, is read as the default volume or its nearest end,
// stored back, and said once.
TEST_F(StateKeys, VolumesOutsideZeroToOneAreHeldInsideWithOneLine) {
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        // Infinities and NaN take the default of 1, so minus infinity reads 1 and not 0. Finite
        // values go to the nearest end: 7 to 1, -0.5 to 0.
        float stored, read;
    } cases[] = {{inf, 1.f}, {-inf, 1.f}, {std::nanf(""), 1.f}, {7.f, 1.f}, {-0.5f, 0.f}, {0.25f, 0.25f}};
    for (const auto& c : cases) {
        Log::clear();
        store.setFloat("Sound", c.stored);
        EXPECT_FLOAT_EQ(keys::SoundVolume.get(), c.read) << c.stored;
        // The first read has already stored the corrected value, so this one must add no second
        // log line.
        EXPECT_FLOAT_EQ(keys::SoundVolume.get(), c.read) << c.stored;
        EXPECT_FLOAT_EQ(store.getFloat("Sound"), c.read) << c.stored;
        // NaN never equals anything, so its row expects one line like the other corrected values;
        // only 0.25 expects none.
        EXPECT_EQ(Log::lines().size(), c.stored == c.read ? 0u : 1u) << c.stored;
    }
}

// These statics are shared by the whole process, so the first checks hold only while tests run
// earlier leave them at their initial values.
TEST(RunState, StartsAtItsInitialValuesAndIsReachableByName) {
    EXPECT_EQ(LevelManegs::Levelindex, 0);
    EXPECT_EQ(LevelManegs::TotalLevels, 24);
    EXPECT_FALSE(LevelSelectionScript::StoryMode);
    EXPECT_FALSE(LevelSelectionScript::SurvivalMode);
    EXPECT_EQ(Constant::NumOfComanion, 0);
    EXPECT_FALSE(Constant::Package_Name.empty());

    const ClassInfo* lm = ClassRegistry::find("LevelManegs");
    ASSERT_NE(lm, nullptr);
    const FieldInfo* f = lm->field("Levelindex");
    ASSERT_TRUE(f && f->isStatic);
    // A static field needs no object, hence the null passed to addr(); the write must land in the
    // C++ variable itself.
    ASSERT_TRUE(f->type->set(f->addr(nullptr), Value(8)));
    EXPECT_EQ(LevelManegs::Levelindex, 8);
    LevelManegs::Levelindex = 0;
    const ClassInfo* ls = ClassRegistry::find("LevelSelectionScript");
    ASSERT_NE(ls, nullptr);
    EXPECT_NE(ls->field("StoryMode"), nullptr);
    EXPECT_NE(ClassRegistry::find("Constant")->op("GetSoundStatus"), nullptr);
}

}  // namespace
}  // namespace fo
