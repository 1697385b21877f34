#include <algorithm>

#include "app/Autopilot.h"
#include "app/AutopilotParts.h"
#include "mission/Checkpoint.h"
#include "platform/core/Engine.h"
#include "platform/kit/ItemPickup.h"
#include "platform/kit/LookControl.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/kit/WeaponState.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "player/FPSPlayer.h"
#include "state/Keys.h"
#include "state/Tags.h"

// The autopilot's errands: the pickups it needs, the checkpoints a mission shows, the things a
// mission asks to be used, and using them through the use control.
namespace fo {

using namespace autopilot;

namespace {

constexpr double kUseRepeat = 0.3;    // seconds between taps of use on the same thing
constexpr float kReachMargin = 0.3f;  // it steps this much nearer than the use ray reaches

bool alive(const SceneObject* o) {
    return o && o->isLive() && !o->pendingDestroy();
}

// The component's "started" switch, false when it has none.
bool started(const Component& c) {
    const FieldInfo* f = c.classInfo().field("started");
    if (!f || !f->addr || !f->type->get) return false;
    bool on = false;
    return valueToBool(f->type->get(f->addr(static_cast<Object*>(const_cast<Component*>(&c)))), on) && on;
}

// A thing to use that is not a pickup: it answers "ActivateObject", and it has not started yet
// (no component of it has its "started" switch on).
bool wantsUse(const SceneObject& o) {
    bool answers = false;
    for (const auto& c : o.components()) {
        if (started(*c)) return false;
        answers = answers || c->classInfo().op("ActivateObject");
    }
    return answers;
}

template <class T>
const T* nearest(const std::vector<T>& list, const Vec3& eye, auto&& wanted) {
    const T* best = nullptr;
    float bestD = 0;
    for (const T& t : list) {
        const SceneObject* o = wanted(t);
        if (!o) continue;
        const float d = (o->transform().position() - eye).sqrMagnitude();
        if (!best || d < bestD) {
            best = &t;
            bestD = d;
        }
    }
    return best;
}

}  // namespace

void Autopilot::rescanErrands() {
    Engine& engine = Engine::get();
    checkpoints_.clear();
    for (Checkpoint* c : engine.findObjectsOfType<Checkpoint>()) checkpoints_.push_back(&c->object());
    devices_.clear();
    for (SceneObject* o : engine.findObjectsWithTag(tags::kUsable))
        if (!o->getComponent<ItemPickup>() && wantsUse(*o)) devices_.push_back(o);
}

Autopilot::Errand Autopilot::chooseErrand(FPSPlayer& player, const WeaponState* weapon, const Vec3& eye) {
    // Ammunition and things to use are used from within reach; a first-aid kit is walked into,
    // which puts it in stock.
    auto take = [](const SceneObject& o) {
        const ItemPickup* item = o.getComponent<ItemPickup>();
        const bool walkInto = item && item->pickupType != PickupType::Ammo;
        return Errand{&o, walkInto ? nullptr : o.getComponent<Collider>(), false};
    };
    const bool hurt = player.hitPoints < healBelow && player.hitPoints < player.maximumHitPoints;
    const bool gun = weapon && !weapon->isMelee() && !weapon->unarmed;
    const bool roomForAmmo = gun && weapon->ammo < weapon->maxAmmo;
    const bool low = roomForAmmo && weapon->ammo + weapon->bulletsLeft < ammoBelow;
    // A first-aid kit is wanted only when none is left in stock.
    const bool wantKit = hurt && keys::FirstAidKit.get() <= 0;
    if (const ItemPickup* p = nearestPickup(eye, wantKit, low ? weapon->maxAmmo : -1))
        return take(p->object());
    if (!enemies_.empty()) return {};
    // Nothing to fight: where the mission leads, then what it asks to be used, then ammunition
    // while there is room for a whole box of it.
    if (const SceneObject* zone = nearestCheckpoint(eye)) return Errand{zone, nullptr, true};
    if (const SceneObject* device = wantedDevice(eye)) return take(*device);
    if (const ItemPickup* p = nearestPickup(eye, false, roomForAmmo ? weapon->maxAmmo - weapon->ammo : -1))
        return take(p->object());
    return {};
}

const ItemPickup* Autopilot::nearestPickup(const Vec3& eye, bool kit, int ammoRoom) const {
    if (!kit && ammoRoom < 0) return nullptr;
    const Pickup* best = nearest(pickups_, eye, [&](const Pickup& p) -> const SceneObject* {
        const ItemPickup* item = p.item.get();
        if (!item || item->used || !alive(&item->object())) return nullptr;
        const bool wanted = (kit && item->pickupType == PickupType::Health) ||
                            (item->pickupType == PickupType::Ammo && item->ammoToAdd <= ammoRoom);
        return wanted ? &item->object() : nullptr;
    });
    return best ? best->item.get() : nullptr;
}

const SceneObject* Autopilot::nearestCheckpoint(const Vec3& eye) const {
    const Ref<SceneObject>* best = nearest(
        checkpoints_, eye, [](const Ref<SceneObject>& r) { return alive(r.get()) ? r.get() : nullptr; });
    return best ? best->get() : nullptr;
}

const SceneObject* Autopilot::wantedDevice(const Vec3& eye) const {
    const Ref<SceneObject>* best =
        nearest(devices_, eye, [](const Ref<SceneObject>& r) -> const SceneObject* {
            return alive(r.get()) && wantsUse(*r) ? r.get() : nullptr;
        });
    return best ? best->get() : nullptr;
}

bool Autopilot::useErrand(FPSPlayer& player, const Errand& e, const Vec3& eye, Controls& c) {
    const Vec3 near = e.body->closestPoint(eye);
    if ((near - eye).magnitude() > std::max(player.reachDistance - kReachMargin, 0.5f)) return false;
    // Look at its nearest point, drawn a little toward its middle, and stand still.
    turnToward(near + (e.body->bounds().center() - near) * 0.3f, eye, true, c);
    // The use ray of this frame goes along the view as it is now.
    const LookControl& look = *look_;
    const Vec3 dir = Quat::euler({look.pitch + look.aimPitch, look.yaw + look.aimYaw, 0}) * Vec3::forward();
    RaycastHit hit;
    const bool on = Physics::get().raycast(eye, dir, hit, player.reachDistance, player.rayMask) &&
                    within(hit.object(), *e.object);
    pointedFrames_ = on ? pointedFrames_ + 1 : 0;
    // The press takes what the ray met the frame before; the release, a frame later, uses it.
    const double now = realNow();
    if (pointedFrames_ >= 2 && now >= nextUse_) {
        nextUse_ = now + kUseRepeat;
        tap("Use");
        ++uses;
    }
    return true;
}

}  // namespace fo
