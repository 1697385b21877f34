/*
 * Restarts the object's tweens named "rotate" and "shake" on every enable.
 */
#include "mission/Fr_Mz_Manager.h"

#include "platform/tween/Tweener.h"

namespace fo {

FO_DEFINE(Fr_Mz_Manager)

void Fr_Mz_Manager::onEnable() {
    Tweener::restart(object(), "rotate");
    Tweener::restart(object(), "shake");
}

}  // namespace fo
