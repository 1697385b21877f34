#include "content/AmmoDrop.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Shape.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/ItemPickup.h"
#include "platform/physics/Collider.h"

namespace fo::content {

FO_DEFINE(AmmoDrop, FO_FIELD(rounds), FO_FIELD(lifetime), FO_FIELD(dropped))

void AmmoDrop::onUpdate() {
    if (dropped) return;
    const DamageReceiver* r = getComponent<DamageReceiver>();
    if (!r || !r->dead) return;
    dropped = true;
    if (!r->killedByPlayer) return;
    Engine& e = Engine::get();
    SceneObject& mag = e.createObject("DroppedMagazine");
    mag.transform().setPosition(transform().position() + transform().right() * 0.6f + Vec3{0, 0.2f, 0});
    mag.tag = "Usable";
    mag.addComponent<BoxCollider>(Vec3{0.6f, 0.4f, 0.6f}, Vec3{}, true);
    mag.addComponent<Shape>(Shape::Kind::Box, Vec3{0.3f, 0.12f, 0.18f}, Color{0.95f, 0.75f, 0.2f, 1});
    ItemPickup& pick = mag.addComponent<ItemPickup>();
    pick.pickupType = PickupType::Ammo;
    pick.weaponNumber = -1;
    pick.ammoToAdd = rounds;
    pick.pickupIcon = "ammo_icon";
    e.destroy(mag, lifetime);
}

}  // namespace fo::content
