#pragma once
// The weapons a walking character carries: shown while it walks, put away while it climbs.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace fo {

class WeaponRack : public Component {
    FO_COMPONENT(WeaponRack, Component)
public:
    std::vector<Ref<SceneObject>> weapons;
    int selected = 0;
    bool hidden = false;

    void HideWeapons();
    void ShowWeapons();
};

}  // namespace fo
