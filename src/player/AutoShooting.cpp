#include "player/AutoShooting.h"

#include "platform/core/SceneObject.h"
#include "state/Keys.h"

namespace fo {

FO_DEFINE(AutoShooting, FO_FIELD(GreenButton), FO_FIELD(RedButton), FO_OP(AutoShootingOn),
          FO_OP(AutoShootingOff))

void AutoShooting::onEnable() {
    refresh();
}

void AutoShooting::AutoShootingOn() {
    keys::AutoShootingValue.set(1);
    refresh();
}

void AutoShooting::AutoShootingOff() {
    keys::AutoShootingValue.set(0);
    refresh();
}

void AutoShooting::refresh() {
    // Writing the value back makes the key exist from the first time the switch is shown.
    int value = keys::AutoShootingValue.get();
    keys::AutoShootingValue.set(value);
    bool on = value == 1;
    require(GreenButton, "GreenButton").setActive(on);
    require(RedButton, "RedButton").setActive(!on);
}

}  // namespace fo
