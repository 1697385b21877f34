/*
 * Leaves an ammunition pickup behind when the watched DamageReceiver is reported killed by the
 * player. onStart settles which receiver to watch and registers one kill listener; the listener
 * picks that receiver's report out of the rest and calls drop, and onDestroy takes the listener
 * off again.
 */
#include "content/AmmoDrop.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Shape.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/ItemPickup.h"
#include "platform/physics/Collider.h"
#include "state/Tags.h"

namespace fo::content {

FO_DEFINE(AmmoDrop, FO_FIELD(receiver), FO_FIELD(rounds), FO_FIELD(lifetime), FO_FIELD(dropped))

// It hears its character's death through the kill reports, so it costs nothing each frame.
void AmmoDrop::onStart() {
    if (!receiver) receiver = getComponent<DamageReceiver>();
    if (listener_ < 0)
        listener_ = DamageReceiver::addKillListener([self = Ref<AmmoDrop>(this)](DamageReceiver& r) {
            // Other receivers' deaths are reported here too, so the address is compared. The Ref
            // is resolved at each report because the component may be gone by then.
            if (AmmoDrop* d = self.get(); d && d->receiver.get() == &r && !d->dropped) {
                // Marked before the killer is checked, so a death not caused by the player uses up
                // the drop as well.
                d->dropped = true;
                if (r.killedByPlayer) d->drop();
            }
        });
}

void AmmoDrop::onDestroy() {
    if (listener_ >= 0) DamageReceiver::removeKillListener(listener_);
    listener_ = -1;
}

void AmmoDrop::drop() {
    Engine& e = Engine::get();
    SceneObject& mag = e.createObject("DroppedMagazine");
    mag.transform().setPosition(transform().position() + transform().right() * 0.6f + Vec3{0, 0.2f, 0});
    mag.tag = tags::kUsable;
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
