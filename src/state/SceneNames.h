#pragma once
// The names of the scenes of the build, each spelled once: a misspelt scene does not compile.
namespace fo::scenes {

inline constexpr const char* kStartup = "Startup";
inline constexpr const char* kLobby = "LobbyScene";
// The gameplay scenes of maps 0, 1 and 2.
inline constexpr const char* kDesertOutpost = "DesertOutpost";
inline constexpr const char* kHarbourDistrict = "HarbourDistrict";
inline constexpr const char* kMountainBase = "MountainBase";
inline constexpr const char* kGameScene = "GameScene";  // where the trailer leads: the first map
// The numbered level list and the course menu: their stored names differ only by case.
inline constexpr const char* kLevelList = "LevelSelection";
inline constexpr const char* kCourseMenu = "Levelselection";
// The alternate title screen and the mode menu: their stored names differ only by a space.
inline constexpr const char* kAltTitle = "Main Menu";
inline constexpr const char* kModeMenu = "MainMenu";
inline constexpr const char* kModeSelection = "ModeSelection";
inline constexpr const char* kVehicles = "VahichleSelection";  // the stored spelling
inline constexpr const char* kLevelMode = "LevelModeScene";
inline constexpr const char* kWeaponSelection = "WeaponSelection";
inline constexpr const char* kVsMode = "VsModeScene";
inline constexpr const char* kTrailer = "TrailerScene";
inline constexpr const char* kEngineTest = "EngineTest";
inline constexpr const char* kPlayerRange = "PlayerRange";

}  // namespace fo::scenes
