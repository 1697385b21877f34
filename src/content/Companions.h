#pragma once
// The companion dog as the scenes set it up: a four-legged figure of shapes with its animator,
// navigation agent, voice, body trigger and bite volume, carrying both dog components (off).
#include "platform/core/Scene.h"

namespace fo {
class AggrasiveDogPet;
class DogPet;
}  // namespace fo

namespace fo::content {

struct DogRig {
    SceneObject* dog = nullptr;   // tagged "Dog"
    SceneObject* bite = nullptr;  // the bite volume with its contact damage
    DogPet* tracker = nullptr;
    AggrasiveDogPet* attacker = nullptr;
};

// The dog's figure on `dog`, for a dog that only stands and shows (the lobby's).
void buildDogFigure(SceneObject& dog);

// A dog at `at` that returns to `tps` (and `fps` once told that view is current).
DogRig buildDog(Scene& s, Vec3 at, SceneObject& tps, SceneObject& fps);

}  // namespace fo::content
