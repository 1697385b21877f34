/*
 * Keeps saved numbers inside the ranges the game relies on and lists the keys with their types.
 * The getters of single number keys pass what they read through checkedInt or checkedFloat, which
 * repair the store when a value is out of range; add goes through heldSum before it writes.
 * Numbered families skip these checks. The table is built from the same macros that declare the
 * keys, so a key added there appears in it too.
 */
#include "state/Keys.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/Log.h"

namespace fo::keys {

namespace {

constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();

struct IntRange {
    std::string_view key;
    int32_t lo, hi;
};

// Keys whose readers count on a floor: counts, balances and progress are never negative. Above it
// every value is taken as stored (the screens deal with progress past their last level).
constexpr IntRange kIntRanges[] = {
    {TotalEarning.name, 0, kIntMax}, {Coins.name, 0, kIntMax},       {FirstAidKit.name, 0, kIntMax},
    {GrenadeAmmo.name, 0, kIntMax},  {LeveliNDEX.name, 0, kIntMax},  {AvailMissions.name, 0, kIntMax},
    {Unlock.name, 0, kIntMax},       {UnlockLevel.name, 1, kIntMax}, {SelectedLevel.name, 0, kIntMax},
    {GunIndex.name, 0, kIntMax},
};

struct FloatRange {
    std::string_view key;
    float lo, hi;
};

constexpr FloatRange kFloatRanges[] = {
    {SoundVolume.name, 0.f, 1.f},
    {MusicVolume.name, 0.f, 1.f},
    {Rewards.name, 0.f, std::numeric_limits<float>::max()},
};

// The whole name must match, so "AvailMissions" has a range while "AvailMissions1" has none; null
// means any value is accepted.
const IntRange* intRange(std::string_view key) {
    for (const IntRange& r : kIntRanges)
        if (r.key == key) return &r;
    return nullptr;
}

void reportReset(std::string_view key, const std::string& stored, const std::string& used) {
    Log::line("the saved \"" + std::string(key) + "\" held " + stored + ", outside what the game uses; " +
              used + " is used instead");
}

}  // namespace

int32_t checkedInt(std::string_view key, int32_t stored) {
    const IntRange* r = intRange(key);
    if (!r || (stored >= r->lo && stored <= r->hi)) return stored;
    // A stored "unlockLevel" of 0 becomes 1, and the write below means the report is not repeated
    // on the next read.
    const int32_t held = std::clamp(stored, r->lo, r->hi);
    reportReset(key, std::to_string(stored), std::to_string(held));
    SaveStore::current().setInt(key, held);
    return held;
}

float checkedFloat(std::string_view key, float stored, float def) {
    float held = stored;
    // This comes before the clamp, because clamping NaN would leave it NaN. For "Sound", infinity
    // gives the default of 1, and so does 1.7 through the clamp.
    if (!std::isfinite(stored)) held = def;
    for (const FloatRange& r : kFloatRanges)
        if (r.key == key) held = std::clamp(held, r.lo, r.hi);
    if (held == stored) return stored;
    reportReset(key, std::to_string(stored), std::to_string(held));
    SaveStore::current().setFloat(key, held);
    return held;
}

int32_t heldSum(std::string_view key, int32_t stored, int32_t delta) {
    const IntRange* r = intRange(key);
    const int64_t lo = r ? r->lo : std::numeric_limits<int32_t>::min();
    const int64_t hi = r ? r->hi : kIntMax;
    // The sum is made in 64 bits so it cannot overflow: 2147483647 + 1 is held at 2147483647, and
    // 30 coins less 50 at 0.
    return static_cast<int32_t>(std::clamp(int64_t{stored} + delta, lo, hi));
}

const std::vector<KeyRow>& table() {
    // Built once, on the first call; a family adds a row for each number, both ends included.
    static const std::vector<KeyRow> rows = [] {
        std::vector<KeyRow> r;
#define FO_ROW_INT(id, key, def) r.push_back({key, SaveStore::Type::Int});
#define FO_ROW_FLOAT(id, key, def) r.push_back({key, SaveStore::Type::Float});
#define FO_ROW_TEXT(id, key) r.push_back({key, SaveStore::Type::Text});
#define FO_ROW_FAMILY(id, prefix, first, last, def) \
    for (int n = first; n <= last; ++n) r.push_back({id.name(n), SaveStore::Type::Int});
        FO_INT_KEYS(FO_ROW_INT)
        FO_OPTION_KEYS(FO_ROW_INT)
        FO_FLOAT_KEYS(FO_ROW_FLOAT)
        FO_TEXT_KEYS(FO_ROW_TEXT)
        FO_INT_KEY_FAMILIES(FO_ROW_FAMILY)
#undef FO_ROW_INT
#undef FO_ROW_FLOAT
#undef FO_ROW_TEXT
#undef FO_ROW_FAMILY
        return r;
    }();
    return rows;
}

bool typeOf(std::string_view key, SaveStore::Type& out) {
    // Names are compared with case: "Sound" is a float and "sound" an integer. out is untouched
    // when nothing matches.
    for (const auto& row : table())
        if (row.name == key) {
            out = row.type;
            return true;
        }
    return false;
}

}  // namespace fo::keys
