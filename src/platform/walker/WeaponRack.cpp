#include "platform/walker/WeaponRack.h"

namespace fo {

FO_DEFINE(WeaponRack, FO_FIELD(weapons), FO_FIELD(selected), FO_FIELD(hidden), FO_OP(HideWeapons),
          FO_OP(ShowWeapons))

void WeaponRack::HideWeapons() {
    if (hidden) return;
    hidden = true;
    for (Ref<SceneObject>& w : weapons)
        if (w) w->setActive(false);
}

// Only the selected weapon comes back into the hands.
void WeaponRack::ShowWeapons() {
    if (!hidden) return;
    hidden = false;
    for (size_t i = 0; i < weapons.size(); ++i)
        if (weapons[i]) weapons[i]->setActive(static_cast<int>(i) == selected);
}

}  // namespace fo
