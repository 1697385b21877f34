/*
 * Yaws its object by speed * 30 degrees per second, so speed 2 gives 60.
 */
#include "effects/GunRotator.h"

#include "platform/core/Engine.h"

namespace fo {

FO_DEFINE(GunRotator, FO_FIELD(speed))

void GunRotator::onUpdate() {
    transform().rotate({0, speed * 30 * Engine::get().clock().deltaTime, 0});
}

}  // namespace fo
