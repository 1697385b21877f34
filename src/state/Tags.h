#pragma once
// Every tag the game puts on its objects, each spelled once: a misspelt tag does not compile.
#include "platform/core/Tags.h"

namespace fo::tags {

// The mission controller's object. "GameManger" is the spelling stored in the scenes: keep it.
inline constexpr const char* kGameManger = "GameManger";
inline constexpr const char* kUsable = "Usable";
inline constexpr const char* kSound = "Sound";
inline constexpr const char* kCrate = "Crate";
inline constexpr const char* kDog = "Dog";
inline constexpr const char* kDeath = "Death";
inline constexpr const char* kFriendly = "Friendly";
inline constexpr const char* kTarget = "Target";

}  // namespace fo::tags
