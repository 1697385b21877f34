/*
 * Sets off one blast, either when onUpdate sees the receiver dead or when Explode is called
 * directly. The blast walks the colliders in its radius and hurts each receiver or damage entry
 * once, however many colliders it has. Another explosive killed by it goes off from its own
 * onUpdate, not nested inside this loop.
 */
#include "platform/kit/ExplosiveObject.h"

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameHooks.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/EnemyLinks.h"
#include "platform/kit/ImpactEffects.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace fo {

FO_DEFINE(ExplosiveObject, FO_FIELD(receiver), FO_FIELD(blastRadius), FO_FIELD(blastDamage),
          FO_FIELD(playerDamageScale), FO_FIELD(removeAfterBlast), FO_FIELD(exploded), FO_FIELD(victims),
          FO_OP(Explode))

void ExplosiveObject::onStart() {
    if (!receiver) receiver = getComponent<DamageReceiver>();
}

void ExplosiveObject::onUpdate() {
    if (!exploded && receiver && receiver->dead) Explode();
}

void ExplosiveObject::Explode() {
    if (exploded) return;
    // Set before any damage goes out, so a call that comes back into Explode during the blast
    // returns at once.
    exploded = true;
    victims = 0;
    const Vec3 centre = transform().position();
    const float radius = std::max(blastRadius, 0.f);
    if (ImpactEffects* fx = enemylinks::playerEffects()) fx->explosionAt(centre);
    std::vector<Object*> seen;  // each receiver, player and vehicle once
    auto first = [&](Object* o) {
        if (std::find(seen.begin(), seen.end(), o) != seen.end()) return false;
        seen.push_back(o);
        return true;
    };
    for (Collider* c :
         Physics::get().overlapSphere(centre, radius, Physics::kAllLayers, QueryTriggers::Ignore)) {
        SceneObject& o = c->object();
        if (&o == &object()) continue;
        const float d = (c->closestPoint(centre) - centre).magnitude();
        // Distance runs to the collider's nearest point. With radius 6 and damage 100, 3 units
        // away gives 100 * (1 - 0.5 * 0.5) = 75, and the edge gives 50. A zero radius skips the
        // division and gives full damage.
        const float damage = blastDamage * (1.f - 0.5f * std::clamp(radius > 0 ? d / radius : 0.f, 0.f, 1.f));
        if (Component* jeep = GameHooks::vehicleOf ? GameHooks::vehicleOf(o) : nullptr; jeep && first(jeep))
            Engine::get().guard(jeep, "Progressed", [&] { jeep->call("Progressed"); });
        if (DamageReceiver* r = o.getComponentInParent<DamageReceiver>()) {
            if (r != receiver.get() && first(r) && !r->dead) {
                Vec3 dir = o.transform().position() - centre;
                // An object right at the centre has no direction to be pushed in, so it goes up.
                dir = dir.sqrMagnitude() > 1e-8f ? dir.normalized() : Vec3::up();
                r->applyDamage(damage, dir, centre, &object(), false, true, c->attachedRigidbody(), damage);
                ++victims;
            }
            // Anything with a receiver stops here, so it is not hit a second time through an
            // ApplyDamage found by name.
            continue;
        }
        if (Component* p = enemylinks::damageEntry(o); p && first(p)) {
            enemylinks::applyDamage(p->object(), damage * playerDamageScale, nullptr, false);
            ++victims;
        }
    }
    if (removeAfterBlast) Engine::get().destroy(object());
}

}  // namespace fo
