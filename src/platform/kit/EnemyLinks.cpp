/*
 * Reaches components through the names of their classes, operations and fields, so the calling
 * code needs no header for them. damageEntry is the shared lookup: applyDamage and isDown both go
 * through it, so a hit and the check for its outcome address the same component while the
 * hierarchy stays unchanged. Operations run inside the engine's guard, and a missing object,
 * operation or field comes back as null or false.
 */
#include "platform/kit/EnemyLinks.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Tags.h"
#include "platform/kit/ImpactEffects.h"
#include "platform/kit/ViewCameraRig.h"
#include "platform/render/Render.h"

namespace fo::enemylinks {

SceneObject* player() {
    return Engine::get().findWithTag(tags::kPlayer);
}

Component* damageEntry(SceneObject& o) {
    // The climb starts at o itself, so a hit on a child reaches the nearest ancestor that takes
    // damage. The arity test passes over an ApplyDamage that does not take the three arguments
    // built in applyDamage.
    for (SceneObject* s = &o; s; s = s->parentObject())
        for (auto& c : s->components())
            if (const OpInfo* op = c->classInfo().op("ApplyDamage"); op && op->arity == 3) return c.get();
    return nullptr;
}

bool applyDamage(SceneObject& o, float damage, SceneObject* attacker, bool melee) {
    Component* c = damageEntry(o);
    if (!c) return false;
    const Value args[3] = {damage, attacker ? Value(Ref<Object>(attacker)) : Value(std::monostate{}), melee};
    Engine::get().guard(c, "ApplyDamage", [&] { c->call("ApplyDamage", args); });
    return true;
}

bool isDown(SceneObject& o) {
    Component* c = damageEntry(o);
    const FieldInfo* f = c ? c->classInfo().field("hitPoints") : nullptr;
    // The address is read as a raw float below, so a field of another kind has to be turned away
    // here.
    if (!f || !f->addr || !f->type || f->type->kind != Kind::Float) return false;
    return *static_cast<const float*>(f->addr(static_cast<Object*>(c))) <= 0;
}

Component* inParents(SceneObject& o, std::string_view className) {
    for (SceneObject* s = &o; s; s = s->parentObject())
        if (Component* c = s->getComponentByClass(className)) return c;
    return nullptr;
}

bool callFirst(std::string_view className, std::string_view op, std::span<const Value> args) {
    const auto found = Engine::get().findComponentsByClass(className);
    if (found.empty()) return false;
    Component* c = found.front();
    Engine::get().guard(c, op, [&] { c->call(op, args); });
    return true;
}

Object* refField(Component& c, std::string_view field) {
    const FieldInfo* f = c.classInfo().field(field);
    if (!f || !f->addr || !f->type || f->type->kind != Kind::Ref || !f->type->refTarget) return nullptr;
    return f->type->refTarget(f->addr(static_cast<Object*>(&c)));
}

bool setField(Component& c, std::string_view field, const Value& v) {
    const FieldInfo* f = c.classInfo().field(field);
    if (!f) return false;
    // A property's setter goes before the raw address, so whatever it does besides storing the
    // value is not bypassed.
    if (f->propSet) return f->propSet(static_cast<Object*>(&c), v);
    if (!f->addr || !f->type || !f->type->set) return false;
    return f->type->set(f->addr(static_cast<Object*>(&c)), v);
}

ImpactEffects* playerEffects() {
    // Tried in order: the weapon in hand, the rig's player, the tagged player. A rig without
    // effects falls through to the tag.
    if (Camera* cam = Camera::main())
        if (auto* rig = cam->getComponent<ViewCameraRig>()) {
            if (rig->weaponObj)
                if (auto* fx = rig->weaponObj->getComponent<ImpactEffects>()) return fx;
            if (rig->playerObj)
                if (auto* fx = rig->playerObj->getComponentInChildren<ImpactEffects>()) return fx;
        }
    if (SceneObject* p = player()) return p->getComponentInChildren<ImpactEffects>();
    return nullptr;
}

}  // namespace fo::enemylinks
