/*
 * Turns its own transform about dir in each update; onStart replaces whatever target held before.
 */
#include "effects/Rotator.h"

#include "platform/core/Engine.h"

namespace fo {

// dir is not normalised here, so its length scales the turn as speed does.
FO_DEFINE(Rotator, FO_FIELD(target), FO_FIELD(dir), FO_FIELD(speed))

void Rotator::onStart() {
    target = &transform();
}

void Rotator::onUpdate() {
    if (Transform* t = target.get()) t->rotate(dir * (speed * Engine::get().clock().deltaTime));
}

}  // namespace fo
