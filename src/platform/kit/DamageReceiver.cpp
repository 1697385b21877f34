/*
 * Takes hits off an object's hit points and, when they run out, carries out its death once: the
 * brain and agent are switched off, the animation is triggered, the kill listeners are called and
 * the body's removal is scheduled. The listeners form one list shared by all receivers, and the id
 * from addKillListener is what removes one again. killTagged kills by tag through the same
 * applyDamage path, or through a matching "ApplyDamage" operation where an object has no receiver.
 */
#include "platform/kit/DamageReceiver.h"

#include <utility>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameHooks.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Tags.h"
#include "platform/kit/NpcBrain.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Geometry.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/SaveStore.h"

namespace fo {

FO_DEFINE(DamageReceiver, FO_FIELD(hitPoints), FO_FIELD(maxHitPoints), FO_FIELD(dead),
          FO_FIELD(killedByPlayer), FO_FIELD(removeBody), FO_FIELD(bodyRemoveDelay), FO_FIELD(lastAttacker),
          FO_FIELD(lastAttackDirection), FO_OP(applyDamage), FO_OP(heal), FO_OP(removeBodyNow),
          FO_STATIC(killsReported))

namespace {
struct Listener {
    int id;
    DamageReceiver::KillListener call;
};
std::vector<Listener>& listeners() {
    static std::vector<Listener> l;
    return l;
}
int nextListenerId = 1;
}  // namespace

int DamageReceiver::addKillListener(KillListener listener) {
    const int id = nextListenerId++;
    listeners().push_back({id, std::move(listener)});
    return id;
}

void DamageReceiver::removeKillListener(int id) {
    std::erase_if(listeners(), [&](const Listener& l) { return l.id == id; });
}

void DamageReceiver::clearKillListeners() {
    listeners().clear();
}

void DamageReceiver::onStart() {
    // Hit points set above the maximum raise it, so a character given 150 of 100 starts with 150
    // as its maximum.
    if (maxHitPoints < hitPoints) maxHitPoints = hitPoints;
}

void DamageReceiver::applyDamage(float damage, Vec3 attackDir, Vec3 attackerPos, SceneObject* attacker,
                                 bool isPlayer, bool isExplosion, Rigidbody* hitBody, float bodyForce) {
    if (dead) return;
    // Checked before any state changes: a NaN taken off hitPoints would stay there, and the test
    // for death below would then never be true.
    if (!std::isfinite(damage) || !geom::finite(attackDir) || !geom::finite(attackerPos)) {
        Log::line("DamageReceiver on \"" + object().name +
                  "\": a hit with a value that is not a number is ignored");
        return;
    }
    (void)isExplosion;
    hitPoints -= damage;
    lastAttacker = attacker;
    lastAttackDirection = attackDir;
    if (hitBody && std::isfinite(bodyForce) && bodyForce != 0 && attackDir.sqrMagnitude() > 1e-12f)
        hitBody->addForce(attackDir.normalized() * bodyForce, ForceMode::Impulse);
    if (hitPoints <= 0) {
        killedByPlayer = isPlayer;
        die();
    }
}

void DamageReceiver::heal(float amount) {
    if (dead || !std::isfinite(amount)) return;
    // Healing stops at the maximum but does not pull down points already above it: with a maximum
    // of 100, 80 + 50 gives 100, while 120 + 10 stays 120.
    hitPoints = std::min(hitPoints + amount, std::max(maxHitPoints, hitPoints));
}

void DamageReceiver::die() {
    // Set before the listeners run, so a hit dealt from inside one returns at once instead of
    // starting a second death.
    dead = true;
    ++killsReported;
    // The character stops thinking and walking; its body stays until removed.
    if (auto brain = getComponent<NpcBrain>()) brain->setEnabled(false);
    if (auto agent = getComponent<NavAgent>()) agent->setEnabled(false);
    if (auto anim = object().getComponentInChildren<Animator>(); anim && anim->hasParameter("Die"))
        anim->setTrigger("Die");
    // A listener may add or remove listeners; those added now hear the next death.
    const std::vector<Listener> now = listeners();
    // Walking the copy keeps the loop valid when the list changes; a listener removed during the
    // round is still called this time.
    for (const Listener& l : now)
        if (l.call) Engine::get().guard(this, "kill report", [&] { l.call(*this); });
    // A listener may have destroyed this object already. The removal is invoked by its registered
    // name, and a negative delay counts as 0.
    if (removeBody && !destroyed()) invoke("removeBodyNow", std::max(bodyRemoveDelay, 0.f));
}

void DamageReceiver::removeBodyNow() {
    if (GameHooks::engagement) GameHooks::engagement(false);
    Engine::get().destroy(object());
}

namespace {
DamageReceiver* receiverOf(SceneObject& o) {
    // The object itself comes first, then its children, then its parents, so the tag may sit above
    // or below the receiver.
    if (auto r = o.getComponent<DamageReceiver>()) return r;
    if (auto r = o.getComponentInChildren<DamageReceiver>()) return r;
    return o.getComponentInParent<DamageReceiver>();
}

// A component with "ApplyDamage(float, object, bool)" and "hitPoints" (the player's vitals).
bool killThroughApplyDamage(SceneObject& o, bool& alreadyDead) {
    for (auto& c : o.components()) {
        const ClassInfo& info = c->classInfo();
        const OpInfo* op = info.op("ApplyDamage");
        const FieldInfo* hp = info.field("hitPoints");
        // The name alone is not enough: the operation must take three arguments and hitPoints must
        // be a readable float, as the cast below depends on it.
        if (!op || op->arity != 3 || !hp || !hp->addr || hp->type->kind != Kind::Float) continue;
        const float points = *static_cast<const float*>(hp->addr(static_cast<Object*>(c.get())));
        // Less than one point counts as dead, so 0.4 left is reported through alreadyDead and the
        // object joins neither count in killTagged.
        if (points < 1) {
            alreadyDead = true;
            return false;
        }
        const Value args[3] = {points, std::monostate{}, false};
        Engine::get().guard(c.get(), "ApplyDamage", [&] { op->call(static_cast<Object*>(c.get()), args); });
        return true;
    }
    return false;
}
}  // namespace

int killTagged(Engine& engine, const std::string& tag, int count) {
    int killed = 0, without = 0;
    SceneObject* player = engine.findWithTag(tags::kPlayer);
    for (SceneObject* o : engine.findObjectsWithTag(tag)) {
        // A negative count means no limit and 0 kills nothing; objects skipped as dead or going
        // away do not use up the count.
        if (count >= 0 && killed >= count) break;
        if (o->destroyed() || o->pendingDestroy()) continue;
        if (DamageReceiver* r = receiverOf(*o)) {
            if (r->dead) continue;
            const Vec3 from = player ? player->transform().position() : o->transform().position();
            // The damage equals the points left, so 50 - 50 reaches 0 and kills. The floor of
            // 0.001 covers a receiver at 0 that is not yet marked dead. The kill is credited to
            // the player, and no body is pushed.
            r->applyDamage(std::max(r->hitPoints, 1e-3f), (o->transform().position() - from).normalized(),
                           from, player, true, false, nullptr, 0);
            ++killed;
            continue;
        }
        bool alreadyDead = false;
        if (killThroughApplyDamage(*o, alreadyDead))
            ++killed;
        else if (!alreadyDead)
            ++without;
    }
    std::string line = "kill: " + std::to_string(killed) + " object(s) tagged \"" + tag + "\" killed";
    if (without > 0) line += " (" + std::to_string(without) + " without a damage receiver)";
    Log::line(line);
    return killed;
}

}  // namespace fo
