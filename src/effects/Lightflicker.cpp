/*
 * Samples noise along game time in each update and maps it onto the light's intensity. The random
 * offset drawn at start picks the noise row, so lights sharing the same settings need not flicker
 * in step.
 */
#include "effects/Lightflicker.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"

namespace fo {

FO_DEFINE(Lightflicker, FO_FIELD(minFlickerIntensity), FO_FIELD(maxFlickerIntensity), FO_FIELD(mylight),
          FO_FIELD(randomintensity))

void Lightflicker::onStart() {
    randomintensity = Random::range(0.f, 6.f);
}

void Lightflicker::onUpdate() {
    mylight = object().getComponent<Light>();
    Light* light = mylight.get();
    if (!light) return;
    float n = perlinNoise(randomintensity, static_cast<float>(Engine::get().clock().time));
    // The clamp keeps the result between the two limits: with 0.5 and 2.5, noise of 0.25 gives 0.5
    // + 0.25 * 2 = 1.
    light->intensity =
        minFlickerIntensity + std::clamp(n, 0.f, 1.f) * (maxFlickerIntensity - minFlickerIntensity);
}

}  // namespace fo
