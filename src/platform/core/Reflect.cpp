/*
 * Looks up fields, operations and ancestry by walking a class table and then its bases, and keeps
 * the map from class names to tables. The map holds getter functions, so registering a class does
 * not build its table; find and all do that when they call the getter.
 */
#include "platform/core/Reflect.h"

#include <map>

#include "platform/core/Component.h"

namespace fo {

// The most derived class is searched first, so a field there hides a base field of the same name.
// The pointer leads into the table's own vector and stays good while that is unchanged.
const FieldInfo* ClassInfo::field(std::string_view n) const {
    for (const ClassInfo* c = this; c; c = c->base)
        for (const auto& f : c->fields)
            if (f.name == n) return &f;
    return nullptr;
}

const OpInfo* ClassInfo::op(std::string_view n) const {
    for (const ClassInfo* c = this; c; c = c->base)
        for (const auto& o : c->ops)
            if (o.name == n) return &o;
    return nullptr;
}

// Compares table addresses, which works because staticClass hands out one static table per class.
bool ClassInfo::isA(const ClassInfo& other) const {
    for (const ClassInfo* c = this; c; c = c->base)
        if (c == &other) return true;
    return false;
}

bool ClassInfo::isA(std::string_view className) const {
    for (const ClassInfo* c = this; c; c = c->base)
        if (c->name == className) return true;
    return false;
}

namespace {
// Class names (the literals the definitions give) to their tables, which are built only when
// first asked for.
std::map<std::string_view, const ClassInfo& (*)(), std::less<>>& registry() {
    // A local static, since registrations run during static initialisation in other source files,
    // whose order is not fixed.
    static std::map<std::string_view, const ClassInfo& (*)(), std::less<>> r;
    return r;
}
}  // namespace

bool ClassRegistry::add(std::string_view name, const ClassInfo& (*get)()) {
    // emplace keeps the first getter if a name is registered twice.
    registry().emplace(name, get);
    return true;
}

const ClassInfo* ClassRegistry::find(std::string_view name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : &it->second();
}

std::vector<const ClassInfo*> ClassRegistry::all() {
    std::vector<const ClassInfo*> out;
    // Calling each getter builds the tables that have not been used yet.
    for (auto& [_, get] : registry()) out.push_back(&get());
    return out;
}

FieldInfo property(std::string name, const TypeInfo* type, Value (*get)(void*),
                   bool (*set)(void*, const Value&)) {
    return FieldInfo{.name = std::move(name), .type = type, .propGet = get, .propSet = set};
}

ClassInfo makeClassInfo(std::string name, const ClassInfo* base, std::vector<Member> members) {
    ClassInfo info{.name = std::move(name), .base = base, .fields = {}, .ops = {}};
    for (auto& m : members) {
        // The unused half of a Member is dropped.
        if (m.isField)
            info.fields.push_back(std::move(m.field));
        else
            info.ops.push_back(std::move(m.op));
    }
    return info;
}

}  // namespace fo
