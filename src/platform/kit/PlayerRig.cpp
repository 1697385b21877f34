#include "platform/kit/PlayerRig.h"

#include "platform/kit/WeaponState.h"

namespace fo {

WeaponState& PlayerRig::addWeapon(const std::string& name, int, bool) {
    return weapons->scene().createObject(name, weapons).addComponent<WeaponState>();
}

PlayerRig buildPlayerRig(Scene& scene, const Vec3&, const std::string& rootName) {
    PlayerRig r;
    r.root = &scene.createObject(rootName);
    return r;
}

}  // namespace fo
