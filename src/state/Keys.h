#pragma once
// Every key the game keeps in the save store, with its type and the default its readers pass.
// This list is the one place naming them; code reads and writes through these constants.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/SaveStore.h"

namespace fo::keys {

// A stored value outside its key's range (a hand-edited or damaged save) is read as the nearest
// value inside it, written back so the store is sound again, with one log line saying so.
int32_t checkedInt(std::string_view key, int32_t stored);
// The same for floats; a value that is not a number or infinite reads as def.
float checkedFloat(std::string_view key, float stored, float def);
// stored + delta, held inside the key's range and never past the integer limits.
int32_t heldSum(std::string_view key, int32_t stored, int32_t delta);

struct IntKey {
    std::string_view name;
    int32_t def;
    int32_t get() const { return checkedInt(name, SaveStore::current().getInt(name, def)); }
    int32_t get(int32_t otherDefault) const {
        return checkedInt(name, SaveStore::current().getInt(name, otherDefault));
    }
    void set(int32_t v) const { SaveStore::current().setInt(name, v); }
    // Raises (or lowers) the stored value; a balance at the integer maximum stays there.
    void add(int32_t delta, int32_t otherDefault) const { set(heldSum(name, get(otherDefault), delta)); }
    void add(int32_t delta) const { add(delta, def); }
    bool exists() const { return SaveStore::current().hasKey(name); }
};

struct FloatKey {
    std::string_view name;
    float def;
    float get() const { return checkedFloat(name, SaveStore::current().getFloat(name, def), def); }
    float get(float otherDefault) const {
        return checkedFloat(name, SaveStore::current().getFloat(name, otherDefault), otherDefault);
    }
    void set(float v) const { SaveStore::current().setFloat(name, v); }
    bool exists() const { return SaveStore::current().hasKey(name); }
};

// The text counterpart; unlike the number keys it offers no read with another default.
struct TextKey {
    std::string_view name;
    std::string_view def;
    // Returns a string of its own, so the caller may keep it after the store changes.
    std::string get() const { return SaveStore::current().getText(name, def); }
    void set(std::string_view v) const { SaveStore::current().setText(name, v); }
    bool exists() const { return SaveStore::current().hasKey(name); }
};

// Numbered keys: a prefix followed by a decimal number without leading zeros.
struct IntKeyFamily {
    // The number is appended directly, with no separator, so a plain key such as "Gun" and the
    // family built on the same prefix stay different keys.
    std::string_view prefix;
    // Both ends belong to the range: RewardCollectDay runs from 0 to 15, which makes 16 keys.
    int first, last;
    int32_t def;
    // GunN.name(10) gives "Gun10". The number is taken as it is, here and in get and set; contains
    // is the range check.
    std::string name(int n) const { return std::string(prefix) + std::to_string(n); }
    bool contains(int n) const { return n >= first && n <= last; }
    // One default serves the whole family, and the key text is built anew for each call.
    int32_t get(int n) const { return SaveStore::current().getInt(name(n), def); }
    void set(int n, int32_t v) const { SaveStore::current().setInt(name(n), v); }
};

// name, store key, default (integers)
#define FO_INT_KEYS(X)                                       \
    X(TotalEarning, "TotalEarning", 0)                       \
    X(Coins, "Coins", 0)                                     \
    X(TwoX, "2X", 0)                                         \
    X(FreeCoins, "freecoins", 0)                             \
    X(FreeCoins1, "freecoins1", 0)                           \
    X(LevelAd, "levelAd", 0)                                 \
    X(SkipAd, "skip", 0)                                     \
    X(RentAd, "rentAd", 0)                                   \
    X(OnButton, "onbutton", 0)                               \
    X(RentCarFromCarSelection, "rentcarFromCarSelection", 0) \
    X(FreeCash, "freeCash", 0)                               \
    X(FreeCashAdds, "FreeCashAdds", 0)                       \
    X(UnlockWeapon, "UnlockWeapon", 0)                       \
    X(GrenadeAmmo, "GrenadeAmmo", 0)                         \
    X(LeveliNDEX, "LeveliNDEX", 0)                           \
    X(LeveliNDEXtwo, "LeveliNDEXtwo", 24)                    \
    X(LeveliNDEXthree, "LeveliNDEXthree", 48)                \
    X(LeveliNDEXfour, "LeveliNDEXfour", 0)                   \
    X(AvailMissions, "AvailMissions", 0)                     \
    X(UnlockedMission, "UnlockedMission", 0)                 \
    X(StartFirsted, "StartFirsted", 0)                       \
    X(ObjectiveHandler, "ObjectiveHandler", 0)               \
    X(Unlock, "unlock", 0)                                   \
    X(UnlockLevel, "unlockLevel", 1)                         \
    X(SelectedLevel, "Selected_level", 0)                    \
    X(EnemiesSpawn, "enemiesSpawn", 0)                       \
    X(ModeIndex, "ModeIndex", 0)                             \
    X(Machinegun, "machinegun", 0)                           \
    X(Ak47, "ak47", 0)                                       \
    X(Sniper, "SNIPER", 0)                                   \
    X(Shotgun, "SHOTGUN", 0)                                 \
    X(Mp5, "MP5", 0)                                         \
    X(Smg, "SMG", 0)                                         \
    X(Scrifle, "SCRIFLE", 0)                                 \
    X(Hmg, "HMG", 0)                                         \
    X(Uzi, "UZI", 0)                                         \
    X(M16, "M16", 0)                                         \
    X(Ump45, "UMP45", 0)                                     \
    X(GunIndex, "GunIndex", 0)                               \
    X(Gun, "Gun", 0)                                         \
    X(FirstAidKit, "FirstAidKit", 0)                         \
    X(AutoShootingValue, "AutoShootingValue", 1)             \
    X(ViewValue, "Value", 0)                                 \
    X(GameType, "Game Type", 0)                              \
    X(DogBtnValue, "DogBtnValue", 0)                         \
    X(DogBtnValuetwo, "DogBtnValuetwo", 0)                   \
    X(Weapon, "weapon", 0)                                   \
    X(Rent, "rent", 0)                                       \
    X(Vehicle, "Vehicle", 0)                                 \
    X(MusicLower, "music", 0)                                \
    X(SoundLower, "sound", 0)                                \
    X(Quality, "Quality", 0)                                 \
    X(Difficulty, "Difficulty", 1)                           \
    X(MusicStatus, "MusicStatus", 0)                         \
    X(SoundStatus, "SoundStatus", 0)                         \
    X(Privacy, "privacy", 0)                                 \
    X(PrivacyPolicy, "privacypolicy", 0)                     \
    X(IsfirstTime, "IsfirstTime", 0)

// name, store key, default (floats); "slidervalue" reads 1.1 in missions and 1.2 in the look pad
#define FO_FLOAT_KEYS(X)                \
    X(Rewards, "Rewards", 0.f)          \
    X(SliderValue, "slidervalue", 1.1f) \
    X(SoundVolume, "Sound", 1.f)        \
    X(MusicVolume, "Music", 1.f)

// The desktop settings of the game's own (integers; the defaults and ranges are in
// state/PlayerOptions.cpp): look, display, accessibility, and the window's last size and place.
#define FO_OPTION_KEYS(X)                      \
    X(FieldOfView, "FieldOfView", 90)          \
    X(InvertMouseY, "InvertMouseY", 0)         \
    X(InvertPadY, "InvertPadY", 0)             \
    X(PadLookSpeed, "PadLookSpeed", 100)       \
    X(RawMouse, "RawMouse", 1)                 \
    X(AimMode, "AimMode", 2)                   \
    X(RunMode, "RunMode", 0)                   \
    X(ViewBob, "ViewBob", 100)                 \
    X(CameraShake, "CameraShake", 100)         \
    X(WindowMode, "WindowMode", 0)             \
    X(Resolution, "Resolution", 1)             \
    X(VSync, "VSync", 1)                       \
    X(FrameCap, "FrameCap", 4)                 \
    X(RenderScale, "RenderScale", 0)           \
    X(FpsOverlay, "FpsOverlay", 0)             \
    X(PauseOnFocusLoss, "PauseOnFocusLoss", 1) \
    X(MuteOnFocusLoss, "MuteOnFocusLoss", 1)   \
    X(Captions, "Captions", 0)                 \
    X(TextSize, "TextSize", 0)                 \
    X(MarkerColours, "MarkerColours", 0)       \
    X(Taunts, "Taunts", 1)                     \
    X(WindowX, "WindowX", -1)                  \
    X(WindowY, "WindowY", -1)                  \
    X(WindowWidth, "WindowWidth", 0)           \
    X(WindowHeight, "WindowHeight", 0)

// name, store key (texts; missing by default)
#define FO_TEXT_KEYS(X)                 \
    X(DayInitialized, "DayInitialized") \
    X(KeyBindings, "KeyBindings")       \
    X(PadBindings, "PadBindings")

// name, prefix, first, last, default (numbered integer flags)
#define FO_INT_KEY_FAMILIES(X)                  \
    X(AvailMissionsN, "AvailMissions", 1, 4, 0) \
    X(GunN, "Gun", 1, 10, 0)                    \
    X(PlayerN, "player", 1, 14, 0)              \
    X(VehicleN, "Vehicle", 1, 4, 0)             \
    X(RewardCollectDay, "RewardCollectDay", 0, 15, 0)

#define FO_DECLARE_INT(id, key, def) inline constexpr IntKey id{key, def};
#define FO_DECLARE_FLOAT(id, key, def) inline constexpr FloatKey id{key, def};
#define FO_DECLARE_TEXT(id, key) inline constexpr TextKey id{key, ""};
#define FO_DECLARE_FAMILY(id, prefix, first, last, def) \
    inline constexpr IntKeyFamily id{prefix, first, last, def};
FO_INT_KEYS(FO_DECLARE_INT)
FO_OPTION_KEYS(FO_DECLARE_INT)
FO_FLOAT_KEYS(FO_DECLARE_FLOAT)
FO_TEXT_KEYS(FO_DECLARE_TEXT)
FO_INT_KEY_FAMILIES(FO_DECLARE_FAMILY)
#undef FO_DECLARE_INT
#undef FO_DECLARE_FLOAT
#undef FO_DECLARE_TEXT
#undef FO_DECLARE_FAMILY

// The look pad of the touch controls reads the sensitivity with its own default.
inline constexpr float kSliderValueTouchDefault = 1.2f;

// One row of the key table, for tools and tests.
struct KeyRow {
    // Owns its text, because the names of numbered keys are put together at run time and no
    // literal exists for a view to point at.
    std::string name;
    SaveStore::Type type;
};
// Every key the game can write, numbered families expanded.
const std::vector<KeyRow>& table();
// The type a key is always written with; false when the game has no such key.
bool typeOf(std::string_view key, SaveStore::Type& out);

}  // namespace fo::keys
