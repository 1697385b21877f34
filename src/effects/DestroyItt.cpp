/*
 * Asks the engine at start to destroy its object, with time as the delay.
 */
#include "effects/DestroyItt.h"

#include "platform/core/Engine.h"

namespace fo {

FO_DEFINE(DestroyItt, FO_FIELD(time))

void DestroyItt::onStart() {
    Engine::get().destroy(object(), time);
}

}  // namespace fo
