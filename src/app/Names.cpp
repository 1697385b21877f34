/*
 * Prints the names that commands can use, read from the class registry and from a freshly made
 * game. Without a scene it lists the build's scenes and the classes with static fields; with one
 * it loads the scene, walks its object tree, and gathers on the way the classes whose members it
 * prints afterwards.
 */
#include "app/Names.h"

#include <map>
#include <ostream>
#include <set>
#include <vector>

#include "app/Game.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace fo::app {
namespace {

// A class and its bases, the bases first.
std::vector<const ClassInfo*> chainOf(const ClassInfo& info) {
    std::vector<const ClassInfo*> chain;
    for (const ClassInfo* c = &info; c; c = c->base) chain.insert(chain.begin(), c);
    return chain;
}

// A field without type information, or of a kind not listed, is shown as a plain value.
const char* kindName(const TypeInfo* type) {
    if (!type) return "value";
    switch (type->kind) {
        case Kind::Bool:
            return "bool";
        case Kind::Int:
            return "int";
        case Kind::Float:
            return "float";
        case Kind::Text:
            return "text";
        case Kind::Vec3:
            return "vector";
        case Kind::Color:
            return "color";
        case Kind::Ref:
            return "reference";
        case Kind::List:
            return "list";
        case Kind::Record:
            return "record";
    }
    return "value";
}

// The flag picks one sort exactly: static fields or instance fields, never both. Inherited fields
// come before the class's own.
std::string fieldList(const ClassInfo& info, bool statics) {
    std::string out;
    for (const ClassInfo* c : chainOf(info))
        for (const FieldInfo& f : c->fields)
            if (f.isStatic == statics)
                out += (out.empty() ? "" : ", ") + f.name + " (" + kindName(f.type) + ")";
    return out;
}

// Unlike in fieldList, the flag only narrows: false lists static and instance operations together,
// true the static ones alone.
std::string opList(const ClassInfo& info, bool statics) {
    std::string out;
    for (const ClassInfo* c : chainOf(info))
        for (const OpInfo& op : c->ops)
            if (!statics || op.isStatic)
                out += (out.empty() ? "" : ", ") + op.name + "(" + std::to_string(op.arity) + ")";
    return out;
}

void printClass(std::ostream& out, const ClassInfo& info, bool statics) {
    out << "  " << info.name << "\n";
    if (std::string f = fieldList(info, statics); !f.empty()) out << "    fields: " << f << "\n";
    if (std::string o = opList(info, statics); !o.empty()) out << "    operations: " << o << "\n";
}

// Inherited static fields count, but static operations alone do not bring a class into the
// process-wide list.
bool hasStatics(const ClassInfo& info) {
    for (const ClassInfo* c : chainOf(info))
        for (const FieldInfo& f : c->fields)
            if (f.isStatic) return true;
    return false;
}

void printBuild(Engine& engine, std::ostream& out) {
    out << "scenes of the build (load NAME or load #INDEX):\n";
    for (size_t i = 0; i < engine.buildList().size(); ++i)
        out << "  #" << i << " \"" << engine.buildList()[i].name << "\"\n";
    out << "\nprocess-wide fields (TARGET.field without a live component):\n";
    for (const ClassInfo* info : ClassRegistry::all())
        if (hasStatics(*info)) printClass(out, *info, true);
    out << "\nfieldops names SCENE lists the objects, components, fields and operations of a scene.\n";
}

// Prints the object, then its children one level deeper: depth 0 is indented by 2 spaces, depth 2
// by 6. Inactive objects are listed too, and each component's class goes into seen for the caller.
void printObject(std::ostream& out, const SceneObject& o, int depth, std::set<const ClassInfo*>& seen) {
    out << std::string(2 + 2 * static_cast<size_t>(depth), ' ') << o.name;
    std::string classes;
    for (const auto& c : o.components()) {
        classes += (classes.empty() ? "" : ", ") + c->classInfo().name;
        seen.insert(&c->classInfo());
    }
    if (!classes.empty()) out << ": " << classes;
    if (!o.activeSelf()) out << " (inactive)";
    out << "\n";
    for (Transform* child : o.transform().children()) printObject(out, child->object(), depth + 1, seen);
}

void printScene(Engine& engine, std::ostream& out) {
    std::set<const ClassInfo*> seen;
    // Objects can also live in the persistent scene, so both are walked; one without root objects
    // gets no heading.
    for (Scene* s : {&engine.activeScene(), &engine.persistentScene()}) {
        if (s->roots().empty()) continue;
        out << "objects of \"" << s->name() << "\" (@Object, or Class@Object):\n";
        for (const SceneObject* root : s->roots()) printObject(out, *root, 0, seen);
        out << "\n";
    }
    // The set is ordered by address, which can differ between runs; the map puts the classes in
    // order of name.
    std::map<std::string, const ClassInfo*> byName;
    for (const ClassInfo* info : seen) byName[info->name] = info;
    out << "components (Class.field, call Class.Operation with its number of arguments):\n";
    for (const auto& [name, info] : byName) printClass(out, *info, false);
}

}  // namespace

int printNames(const std::string& scene, std::ostream& out, std::ostream& err) {
    // Default options keep the store in memory, so listing names does not touch a player's save.
    Game game(GameOptions{});
    Engine& engine = game.engine();
    if (scene.empty()) {
        printBuild(engine, out);
        return 0;
    }
    const int index = engine.buildIndexOf(scene);
    // No frame is stepped after the switch, so the tree is printed as loading leaves it. An
    // unknown name gives a negative index and exit code 2.
    if (index < 0 || !engine.switchSceneNow(index)) {
        err << "fieldops: no scene named \"" << scene << "\" in the build (fieldops names lists them)"
            << std::endl;
        return 2;
    }
    out << "scene \"" << scene << "\" (#" << index << ")\n\n";
    printScene(engine, out);
    return 0;
}

}  // namespace fo::app
