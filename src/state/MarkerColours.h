#pragma once
// The colours that tell the world's markers apart (enemy, friend, pickups, objective): the game's
// own set, or one that stays apart for red-green and blue-yellow colour blindness, as the player
// chooses in the accessibility settings.
#include <vector>

#include "platform/core/Math.h"

namespace fo::options {

enum class Marker { Enemy, Friend, Health, Ammo, Objective };

// The colour of a marker in the chosen set.
Color markerColour(Marker m);
// Every marker's colour in one set (false: the game's own, true: the colour-blind safe one).
std::vector<Color> markerSet(bool safe);

}  // namespace fo::options
