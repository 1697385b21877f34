#pragma once
// The tags the engine and its kits look objects up by, each spelled once: a misspelt tag does not
// compile. The game's own tags extend this list in state/Tags.h.
namespace fo::tags {

inline constexpr const char* kUntagged = "Untagged";
inline constexpr const char* kPlayer = "Player";
inline constexpr const char* kMainCamera = "MainCamera";
inline constexpr const char* kEnemy = "Enemy";
inline constexpr const char* kFlesh = "Flesh";    // an enemy's chest
inline constexpr const char* kHitBox = "HitBox";  // an enemy's head

}  // namespace fo::tags
