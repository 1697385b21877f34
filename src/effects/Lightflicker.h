#pragma once
// Makes the light on its object flicker between two intensities along a noise curve.
#include "platform/core/Component.h"
#include "platform/render/Render.h"

namespace fo {

class Lightflicker : public Component {
    FO_COMPONENT(Lightflicker, Component)
public:
    float minFlickerIntensity = 0.5f;
    float maxFlickerIntensity = 2.5f;
    Ref<Light> mylight;
    float randomintensity = 0;

    void onStart() override;
    void onUpdate() override;
};

}  // namespace fo
