/*
 * Turns a pickup the soldier touches or uses into stock, a sound or a line of text. A health item
 * is handled here in full, while ammunition and weapons are handed on through a PickUpItem message
 * and the outcome is then read back from the pickup. The text goes up through showPickupLine, and
 * updatePickupLine has to be called regularly for it to disappear again.
 */
#include <string>

#include "platform/core/SceneObject.h"
#include "platform/kit/ItemPickup.h"
#include "platform/kit/PositionalSound.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/kit/WeaponState.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "player/FPSPlayer.h"
#include "player/FPSPlayerShared.h"
#include "player/MissionLink.h"
#include "state/Keys.h"

namespace fo {

using namespace fpsplayer;

namespace {
constexpr float kLineSeconds = 2;
}  // namespace

void FPSPlayer::takePickup(ItemPickup& pickup, SceneObject& from) {
    if (pickup.used) return;
    switch (pickup.pickupType) {
        case PickupType::Health: {
            // A first-aid pickup stocks a kit for the first-aid button rather than healing at once.
            MissionLink::call("PlayHealthSprite");
            keys::FirstAidKit.add(1);
            SceneObject* button = MissionLink::objectField("HealthBtn");
            if (auto* s = button ? button->getComponent<Selectable>() : nullptr) s->interactable = true;
            PositionalSound::playClipAt(
                pickup.pickupSound ? pickup.pickupSound : MissionLink::clipField("PickupHealth"),
                transform().position(), 0.9f, 1, 1, 1, 500);
            showPickupLine("+1 first aid");
            pickup.Consume();
            return;
        }
        case PickupType::Ammo: {
            // The message goes out first because the line is chosen from lastGiven as it stands
            // afterwards: 30 gives "+30 rounds", 0 gives the notice that ammunition is full.
            from.sendMessageUpwards("PickUpItem", Ref<Object>(&object()));
            if (pickup.lastGiven > 0) {
                MissionLink::call("PlayGunSprite");
                showPickupLine("+" + std::to_string(pickup.lastGiven) + " rounds");
            } else {
                showPickupLine("Ammunition full");
            }
            return;
        }
        case PickupType::Weapon: {
            MissionLink::call("PlayGunSprite");
            WeaponState* w =
                PlayerWeaponsComponent ? PlayerWeaponsComponent->weaponAt(pickup.weaponNumber) : nullptr;
            // Ownership is noted before the message, so if the message sets haveWeapon, a newly
            // gained gun is still announced by its name and not by rounds.
            const bool had = w && w->haveWeapon;
            from.sendMessageUpwards("PickUpItem", Ref<Object>(&object()));
            if (pickup.lastGiven > 0 && w)
                showPickupLine(had ? "+" + std::to_string(pickup.lastGiven) + " rounds"
                                   : "+ " + w->object().name);
            return;
        }
    }
}

void FPSPlayer::showPickupLine(const std::string& line) {
    Text* label = pickupLine.get();
    if (!label) return;
    label->text = line;
    label->object().setActive(true);
    // A new line restarts the two seconds: one shown at 10 s stays until the clock has passed 12.
    pickupLineUntil = now() + kLineSeconds;
}

void FPSPlayer::updatePickupLine() {
    Text* label = pickupLine.get();
    if (label && label->object().activeSelf() && now() > pickupLineUntil) label->object().setActive(false);
}

}  // namespace fo
