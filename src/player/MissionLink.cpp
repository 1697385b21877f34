/*
 * Each access starts with owner(), which searches the tagged object's components afresh, so no
 * pointer is held from one call to the next. fieldOf() then turns the name into a type and an
 * address, which the field accessors read, write or follow. An absent controller or member comes
 * back as an empty value, false or null, not as an error.
 */
#include "player/MissionLink.h"

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "state/Tags.h"

namespace fo {

SceneObject* MissionLink::controllerObject() {
    if (!Engine::exists()) return nullptr;
    return Engine::get().findWithTag(tags::kGameManger);
}

// Operations and fields are looked up separately, so two names may lead to two components; where
// several have the same member, component order decides.
Component* MissionLink::owner(std::string_view member, bool isOp) {
    SceneObject* o = controllerObject();
    if (!o) return nullptr;
    for (auto& c : o->components()) {
        const ClassInfo& info = c->classInfo();
        if (isOp ? info.op(member) != nullptr : info.field(member) != nullptr) return c.get();
    }
    return nullptr;
}

bool MissionLink::call(std::string_view op, std::initializer_list<Value> args) {
    Component* c = owner(op, true);
    if (!c) return false;
    std::vector<Value> list(args);
    return c->call(op, list);
}

namespace {
// The pointer goes through Object* before it loses its type, as the property getters and setters
// are also given an Object*. A field without an address function leaves addr null.
const FieldInfo* fieldOf(Component* c, std::string_view name, void*& addr) {
    const FieldInfo* f = c->classInfo().field(name);
    void* self = static_cast<Object*>(c);
    addr = f && f->addr ? f->addr(self) : nullptr;
    return f;
}
}  // namespace

Value MissionLink::field(std::string_view name) {
    Component* c = owner(name, false);
    if (!c) return {};
    void* addr = nullptr;
    const FieldInfo* f = fieldOf(c, name, addr);
    // The getter comes before the address test, since a property may have no address.
    if (f->propGet) return f->propGet(static_cast<Object*>(c));
    if (!addr || !f->type || !f->type->get) return {};
    return f->type->get(addr);
}

bool MissionLink::setField(std::string_view name, const Value& v) {
    Component* c = owner(name, false);
    if (!c) return false;
    void* addr = nullptr;
    const FieldInfo* f = fieldOf(c, name, addr);
    // The result is the setter's own answer, so false can also mean that the value was not taken.
    if (f->propSet) return f->propSet(static_cast<Object*>(c), v);
    if (!addr || !f->type || !f->type->set) return false;
    return f->type->set(addr, v);
}

SceneObject* MissionLink::objectField(std::string_view name) {
    Component* c = owner(name, false);
    if (!c) return nullptr;
    void* addr = nullptr;
    const FieldInfo* f = fieldOf(c, name, addr);
    if (!addr || !f->type || f->type->kind != Kind::Ref) return nullptr;
    Object* target = f->type->refTarget(addr);
    if (auto* o = dynamic_cast<SceneObject*>(target)) return o;
    if (auto* comp = dynamic_cast<Component*>(target)) return &comp->object();
    return nullptr;
}

AudioClip MissionLink::clipField(std::string_view name) {
    Component* c = owner(name, false);
    if (!c) return {};
    void* addr = nullptr;
    const FieldInfo* f = fieldOf(c, name, addr);
    // addr is untyped, so this exact record match is what makes the cast below valid.
    if (!addr || !f->type || f->type->kind != Kind::Record || f->type->record() != &AudioClip::staticClass())
        return {};
    return *static_cast<AudioClip*>(addr);
}

}  // namespace fo
