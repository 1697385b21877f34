/*
 * Scales rotations by the frame time, so the spin rate does not depend on the frame rate.
 */
#include "effects/RotateScript.h"

#include "platform/core/Engine.h"

namespace fo {

FO_DEFINE(RotateScript, FO_FIELD(rotations))

void RotateScript::onUpdate() {
    transform().rotate(rotations * Engine::get().clock().deltaTime);
}

}  // namespace fo
