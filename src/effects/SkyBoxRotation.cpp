/*
 * Sets the sky's angle from total clock time instead of adding steps: at Speed 2, ten seconds give
 * 20. Without a skybox it does nothing.
 */
#include "effects/SkyBoxRotation.h"

#include "platform/core/Engine.h"
#include "platform/render/Render.h"

namespace fo {

FO_DEFINE(SkyBoxRotation, FO_FIELD(Speed))

void SkyBoxRotation::onUpdate() {
    if (RenderSettings::skybox)
        RenderSettings::skybox->setFloat("_Rotation", static_cast<float>(Engine::get().clock().time) * Speed);
}

}  // namespace fo
