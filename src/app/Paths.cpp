/*
 * Turns a parsed path into a Node by finding its target and then applying one step after another,
 * each step looking a name or index up in the node before it. Nodes hold raw pointers, or getters
 * and setters that capture them, so they must be used while the objects and list storage behind
 * them still stand. Reading, writing and the JSON dumps all work on such nodes, and the dumps
 * build theirs with the same fieldNode and slotNode as the paths do. Failures are thrown as
 * PathError, made by missing when waiting may help and by wrong when it cannot.
 */
#include "app/Paths.h"

#include "app/Json.h"
#include "platform/core/SceneObject.h"

namespace fo::app {
namespace {

using fo::Value;

PathError missing(const std::string& why) {
    return PathError(why, true);
}
PathError wrong(const std::string& why) {
    return PathError(why, false);
}

Node objectNode(SceneObject* o, std::string text) {
    return Node{.kind = Node::Kind::Object, .object = o, .text = std::move(text)};
}

Node componentNode(Component* c, std::string text) {
    return Node{
        .kind = Node::Kind::Component, .object = &c->object(), .component = c, .text = std::move(text)};
}

// An empty set makes the node read-only: writeNode tests for it before calling.
Node valueNode(std::function<Value()> get, std::function<bool(const Value&)> set, std::string text) {
    return Node{
        .kind = Node::Kind::Value, .get = std::move(get), .set = std::move(set), .text = std::move(text)};
}

// Makes the node a reference leads to. A Transform that reaches the last cast stands for its
// object, so the path goes on with that object's properties and components. An empty reference
// counts as missing, because it may be filled later.
Node nodeForTarget(Object* o, const std::string& text) {
    if (!o) throw missing(text + " is none");
    if (auto so = dynamic_cast<SceneObject*>(o)) return objectNode(so, text);
    if (auto c = dynamic_cast<Component*>(o)) return componentNode(c, text);
    if (auto t = dynamic_cast<Transform*>(o)) return objectNode(&t->object(), text);
    throw wrong(text + " refers to neither an object nor a component");
}

// A reference field takes an object for one of its components and a component for its object.
bool assignRef(const TypeInfo* t, void* addr, const Value& v) {
    // The value is tried as it is first; the conversions below are only for a reference the field
    // refused.
    if (t->set(addr, v)) return true;
    auto r = std::get_if<Ref<Object>>(&v);
    Object* o = r ? r->get() : nullptr;
    if (!o || !t->refAssign) return false;
    if (auto so = dynamic_cast<SceneObject*>(o)) {
        // The first component in the object's order that the field accepts wins, and the transform
        // is the last resort.
        for (auto& c : so->components())
            if (t->refAssign(addr, c.get())) return true;
        return t->refAssign(addr, &so->transform());
    }
    if (auto c = dynamic_cast<Component*>(o))
        return t->refAssign(addr, &c->object()) || t->refAssign(addr, &c->transform());
    return false;
}

// Lists and records keep their type and address so that later steps can go inside them. Everything
// else becomes a getter and a setter on the address, which read and write the storage at the
// moment they are called.
Node slotNode(const TypeInfo* t, void* addr, std::string text) {
    switch (t->kind) {
        case Kind::List:
            return Node{.kind = Node::Kind::List, .type = t, .addr = addr, .text = std::move(text)};
        case Kind::Record:
            return Node{.kind = Node::Kind::Record,
                        .type = t,
                        .addr = addr,
                        .info = t->record(),
                        .text = std::move(text)};
        case Kind::Ref:
            return valueNode([t, addr] { return t->get(addr); },
                             [t, addr](const Value& v) { return assignRef(t, addr, v); }, std::move(text));
        default:
            return valueNode([t, addr] { return t->get(addr); },
                             [t, addr](const Value& v) { return t->set(addr, v); }, std::move(text));
    }
}

// Makes the node of a table field. Accessor functions win over storage, and a field with only a
// setter reads as an empty Value. The owner is null for process-wide fields.
Node fieldNode(const FieldInfo& f, void* owner, std::string text) {
    if (f.propGet || f.propSet) {
        auto get = f.propGet;
        auto set = f.propSet;
        // Stays empty when the field has no propSet, so that writeNode refuses the write instead
        // of calling an empty function.
        std::function<bool(const Value&)> setter;
        if (set) setter = [set, owner](const Value& v) { return set(owner, v); };
        return valueNode([get, owner] { return get ? get(owner) : Value{}; }, setter, std::move(text));
    }
    void* addr = f.addr ? f.addr(owner) : nullptr;
    if (!addr || !f.type) throw wrong(text + " has no storage");
    return slotNode(f.type, addr, std::move(text));
}

// The properties an object has without any component; nullopt lets onObject look further. Each
// setter converts the value first and changes the object only if that worked, so a value that does
// not fit leaves it as it was and writeNode reports the false.
std::optional<Node> objectProperty(SceneObject* o, std::string_view name, const std::string& text) {
    if (name == "active")
        return valueNode([o] { return Value(o->activeSelf()); },
                         [o](const Value& v) {
                             bool on;
                             return valueToBool(v, on) && (o->setActive(on), true);
                         },
                         text);
    // Without a setter, as `active` is the property to write.
    if (name == "live") return valueNode([o] { return Value(o->isLive()); }, nullptr, text);
    if (name == "name" || name == "tag")
        return valueNode([o, tag = name == "tag"] { return Value(tag ? o->tag.str() : o->name); },
                         [o, tag = name == "tag"](const Value& v) {
                             // The name is converted straight into the object's string, while the
                             // tag goes through a copy because it is not a plain std::string.
                             if (!tag) return valueToText(v, o->name);
                             std::string t = o->tag;
                             return valueToText(v, t) && (o->tag = t, true);
                         },
                         text);
    if (name == "layer")
        return valueNode([o] { return Value(o->layer); },
                         [o](const Value& v) {
                             int layer;
                             return valueToInt(v, layer) && (o->layer = layer, true);
                         },
                         text);
    if (name == "position")
        return valueNode([o] { return Value(o->transform().position()); },
                         [o](const Value& v) {
                             Vec3 p;
                             return valueToVec3(v, p) && (o->transform().setPosition(p), true);
                         },
                         text);
    if (name == "localPosition")
        return valueNode([o] { return Value(o->transform().localPosition()); },
                         [o](const Value& v) {
                             Vec3 p;
                             return valueToVec3(v, p) && (o->transform().setLocalPosition(p), true);
                         },
                         text);
    if (name == "eulerAngles")
        return valueNode([o] { return Value(o->transform().eulerAngles()); },
                         [o](const Value& v) {
                             Vec3 e;
                             return valueToVec3(v, e) && (o->transform().setEulerAngles(e), true);
                         },
                         text);
    return std::nullopt;
}

Node enabledNode(Component* c, std::string text) {
    return valueNode([c] { return Value(c->enabled()); },
                     [c](const Value& v) {
                         bool on;
                         return valueToBool(v, on) && (c->setEnabled(on), true);
                     },
                     std::move(text));
}

// An object's own properties, then the first of its components whose table has the field, then
// one of its components by class name.
// Layout and drawing helpers that every widget object carries: a field of the widget itself
// (`enabled` of a Text, say) is looked for first.
bool isHelper(const Component& c) {
    // The exact class name counts, so a class derived from one of these under its own name is no
    // helper.
    const std::string& n = c.classInfo().name;
    return n == "RectTransform" || n == "Shape";
}

std::optional<Node> onObject(SceneObject* o, std::string_view name, const std::string& text) {
    // The object's own properties come before any table, so `name` or `position` means the object
    // even where a component has a field called that.
    if (auto p = objectProperty(o, name, text)) return p;
    // Two rounds over the components, helpers only in the second. With a RectTransform listed
    // before a Text, a field both have is taken from the Text.
    for (bool helpers : {false, true})
        for (auto& c : o->components())
            if (isHelper(*c) == helpers)
                if (auto f = c->classInfo().field(name)) return fieldNode(*f, ownerOf(c.get()), text);
    // Reached only when no table has the name, so a field hides a component class of the same
    // name.
    for (auto& c : o->components())
        if (c->classInfo().isA(name)) return componentNode(c.get(), text);
    // With no field called `enabled` anywhere, the switch of the first component is meant.
    if (name == "enabled" && !o->components().empty())
        return enabledNode(o->components().front().get(), text);
    return std::nullopt;
}

Node stepObject(const Node& n, std::string_view name, const std::string& text) {
    if (auto r = onObject(n.object, name, text)) return *r;
    throw wrong(n.text + " (the object " + n.object->name + ") has no field " + std::string(name));
}

// The component's own fields come first, then its switch, then anything the object offers. The
// last lets a path go from one component to the object's properties or to a neighbouring component
// without naming the object again.
Node stepComponent(const Node& n, std::string_view name, const std::string& text) {
    const ClassInfo& info = n.component->classInfo();
    if (auto f = info.field(name)) return fieldNode(*f, ownerOf(n.component), text);
    if (name == "enabled") return enabledNode(n.component, text);
    if (auto r = onObject(n.object, name, text)) return *r;
    throw wrong(n.text + " (" + info.name + " on " + n.object->name + ") has no field " + std::string(name));
}

// Only process-wide fields can be reached without an instance. An ordinary field of the class is
// reported as missing, since a live component may turn up later; an unknown name is wrong for
// good.
Node stepStatics(const Node& n, std::string_view name, const std::string& text) {
    const FieldInfo* f = n.info->field(name);
    if (f && f->isStatic) return fieldNode(*f, nullptr, text);
    if (f) throw missing("no live " + n.info->name + " for " + text);
    throw wrong(n.info->name + " has no field " + std::string(name));
}

Node stepList(const Node& n, const PathStep& s, const std::string& text) {
    size_t size = n.type->size(n.addr);
    // An index past the end is missing rather than wrong, because the list may grow: with 2 items,
    // index 2 fails now and works after one more is added.
    if (s.isIndex) {
        if (s.index >= size)
            throw missing("index " + std::to_string(s.index) + " is outside " + n.text + " (" +
                          std::to_string(size) + (size == 1 ? " item)" : " items)"));
        return slotNode(n.type->element, n.type->at(n.addr, s.index), text);
    }
    // The size is captured when the path is resolved, so a node that is kept goes on giving that
    // number; resolve the path again for a new count.
    if (s.name == "count") return valueNode([size] { return Value(static_cast<int>(size)); }, nullptr, text);
    throw wrong(n.text + " is a list: use [index] or .count, not ." + s.name);
}

Node stepRecord(const Node& n, std::string_view name, const std::string& text) {
    if (auto f = n.info->field(name)) return fieldNode(*f, n.addr, text);
    throw wrong(n.text + " (" + n.info->name + ") has no field " + std::string(name));
}

// x, y, z of a vector and r, g, b, a of a colour, written back through the whole value.
std::optional<Node> part(const Node& n, std::string_view name, const std::string& text) {
    static const std::string_view vecParts = "xyz", colorParts = "rgba";
    // The value is read once here to learn whether it is a vector or a colour; the getter and
    // setter made below read it afresh.
    Value v = n.get();
    bool isVec = std::holds_alternative<Vec3>(v), isColor = std::holds_alternative<Color>(v);
    // Only one-letter names can match: `y` finds 1 in "xyz" and `a` finds 3 in "rgba", while `xy`
    // gives npos.
    size_t i = name.size() == 1 ? (isVec ? vecParts : colorParts).find(name[0]) : std::string_view::npos;
    if ((!isVec && !isColor) || i == std::string_view::npos) return std::nullopt;
    // Returns a reference into the Value passed in, so the same function serves reading and
    // writing; that Value must outlive the reference.
    auto at = [i](Value& whole) -> float& {
        if (auto p = std::get_if<Vec3>(&whole)) return i == 0 ? p->x : i == 1 ? p->y : p->z;
        auto& c = std::get<Color>(whole);
        return i == 0 ? c.r : i == 1 ? c.g : i == 2 ? c.b : c.a;
    };
    auto get = [g = n.get, at] {
        Value whole = g();
        return Value(at(whole));
    };
    std::function<bool(const Value&)> set;
    // A part can be written only if the whole can. The whole is read at the time of the write, one
    // part is changed and all of it is set again: setting y to 5 on (1, 2, 3) passes (1, 5, 3) to
    // the setter.
    if (n.set)
        set = [g = n.get, s = n.set, at](const Value& v) {
            Value whole = g();
            return valueToFloat(v, at(whole)) && s(whole);
        };
    return valueNode(get, set, text);
}

Node stepValue(const Node& n, const PathStep& s, const std::string& text) {
    if (s.isIndex) throw wrong(n.text + " is not a list");
    Value v = n.get();
    if (auto r = std::get_if<Ref<Object>>(&v)) return nodeForTarget(r->get(), n.text);
    if (auto p = part(n, s.name, text)) return *p;
    throw wrong(n.text + " is the value " + valueToString(v) + " and has no field " + s.name);
}

// Takes one step from a node. The text grows along with it, `.name` or `[2]` being added each
// time, so that a message can show how far the path got.
Node step(const Node& n, const PathStep& s) {
    std::string text = n.text + (s.isIndex ? "[" + std::to_string(s.index) + "]" : "." + s.name);
    switch (n.kind) {
        case Node::Kind::List:
            return stepList(n, s, text);
        case Node::Kind::Value: {
            Value v = n.get();
            // A reference is followed without a step of its own: the same step is applied to its
            // target. The target is an object or a component, so this goes only one level deep.
            if (auto r = std::get_if<Ref<Object>>(&v)) return step(nodeForTarget(r->get(), n.text), s);
            return stepValue(n, s, text);
        }
        default:
            break;
    }
    // Lists have returned above, so an index on any kind left here is a mistake in the path.
    if (s.isIndex) throw wrong(n.text + " is not a list");
    switch (n.kind) {
        case Node::Kind::Object:
            return stepObject(n, s.name, text);
        case Node::Kind::Component:
            return stepComponent(n, s.name, text);
        case Node::Kind::Statics:
            return stepStatics(n, s.name, text);
        default:
            return stepRecord(n, s.name, text);
    }
}

// Fields of the base classes count too; resolveTarget asks this before it offers the class itself
// as a target.
bool hasStatics(const ClassInfo& info) {
    for (const ClassInfo* c = &info; c; c = c->base)
        for (const auto& f : c->fields)
            if (f.isStatic) return true;
    return false;
}

// Fields of a class and its bases, the bases' first.
std::vector<const FieldInfo*> allFields(const ClassInfo& info, bool statics) {
    std::vector<const ClassInfo*> chain;
    // The walk goes from the class up to its root, and inserting at the front turns it round so
    // that the root's fields come out first.
    for (const ClassInfo* c = &info; c; c = c->base) chain.insert(chain.begin(), c);
    std::vector<const FieldInfo*> out;
    for (auto* c : chain)
        for (const auto& f : c->fields)
            if (f.isStatic == statics) out.push_back(&f);
    return out;
}

// Objects, components, fields and items each add to the depth. A field of an object at depth 31 is
// at depth 33, past the limit, and writeJson puts null for it.
constexpr int kMaxDepth = 32;

void writeJson(JsonWriter& w, const Node& n, int depth);

void writeFields(JsonWriter& w, const ClassInfo& info, void* owner, bool statics, int depth) {
    w.beginObject();
    for (const FieldInfo* f : allFields(info, statics)) {
        w.key(f->name);
        try {
            // The key is already written, so a field whose node cannot be made, for want of
            // storage say, still needs a value; null keeps the key and value paired and the dump
            // goes on.
            writeJson(w, fieldNode(*f, owner, f->name), depth + 1);
        } catch (const std::exception&) {
            w.raw("null");
        }
    }
    w.endObject();
}

void writeComponent(JsonWriter& w, Component& c, int depth) {
    const ClassInfo& info = c.classInfo();
    w.beginObject();
    w.key("class");
    w.raw(jsonEscape(info.name));
    // A class with a field of its own called `enabled` shows it among its fields, so the
    // component's switch is left out here.
    if (!info.field("enabled")) {
        w.key("enabled");
        w.raw(c.enabled() ? "true" : "false");
    }
    w.key("fields");
    writeFields(w, info, ownerOf(&c), false, depth);
    w.endObject();
}

// Writes an object, its components and then its children, calling itself for each child, so one
// root gives its whole subtree.
void writeObject(JsonWriter& w, SceneObject& o, int depth) {
    w.beginObject();
    w.key("name");
    w.raw(jsonEscape(o.name));
    w.key("tag");
    w.raw(jsonEscape(o.tag));
    w.key("layer");
    w.raw(std::to_string(o.layer));
    w.key("active");
    w.raw(o.activeSelf() ? "true" : "false");
    w.key("position");
    w.raw(valueToJson(o.transform().position()));
    w.key("components");
    w.beginArray();
    for (auto& c : o.components()) writeComponent(w, *c, depth + 1);
    w.endArray();
    w.key("children");
    w.beginArray();
    for (auto* t : o.transform().children()) writeObject(w, t->object(), depth + 1);
    w.endArray();
    w.endObject();
}

void writeList(JsonWriter& w, const Node& n, int depth) {
    w.beginArray();
    size_t size = n.type->size(n.addr);
    // The items share the list's text, since in a dump it serves no purpose but error messages.
    for (size_t i = 0; i < size; ++i)
        writeJson(w, slotNode(n.type->element, n.type->at(n.addr, i), n.text), depth + 1);
    w.endArray();
}

// Writes any node as one JSON value. A reference field is a Value node here, so it is handed to
// valueToJson and its target is not walked; two components that refer to each other do not send
// the dump round in circles.
void writeJson(JsonWriter& w, const Node& n, int depth) {
    if (depth > kMaxDepth) return w.raw("null");
    switch (n.kind) {
        case Node::Kind::Object:
            return writeObject(w, *n.object, depth);
        case Node::Kind::Component:
            return writeComponent(w, *n.component, depth);
        case Node::Kind::List:
            return writeList(w, n, depth);
        case Node::Kind::Record:
            return writeFields(w, *n.info, n.addr, false, depth);
        case Node::Kind::Statics:
            return writeFields(w, *n.info, nullptr, true, depth);
        case Node::Kind::Value:
            return w.raw(valueToJson(n.get()));
    }
}

void writeScene(JsonWriter& w, Scene& s) {
    w.beginObject();
    w.key("name");
    w.raw(jsonEscape(s.name()));
    w.key("buildIndex");
    w.raw(std::to_string(s.buildIndex()));
    w.key("objects");
    w.beginArray();
    // Only the roots are listed here; everything below them comes through writeObject.
    for (auto* r : s.roots()) writeObject(w, *r, 0);
    w.endArray();
    w.endObject();
}

}  // namespace

// The cast goes through Object* on purpose. A void pointer keeps no type, so it must hold the
// address of the Object part, which can differ from that of the Component.
void* ownerOf(Component* c) {
    return static_cast<void*>(static_cast<Object*>(c));
}

// Both scenes are searched to the end before choosing, so a live object in the persistent scene
// wins over an inactive one in the active scene. Among equals the first one visited is taken; null
// means there is none.
SceneObject* findObjectNamed(Engine& engine, std::string_view name) {
    SceneObject* live = nullptr;
    SceneObject* inactive = nullptr;
    for (Scene* s : {&engine.activeScene(), &engine.persistentScene()})
        s->visit([&](const SceneObject& o) {
            // An object about to be destroyed is passed over, so a path does not settle on it
            // while a lasting one has the same name.
            if (o.pendingDestroy() || o.name != name) return;
            auto* found = const_cast<SceneObject*>(&o);
            if (o.isLive() && !live) live = found;
            if (!o.isLive() && !inactive) inactive = found;
        });
    return live ? live : inactive;
}

// Three forms of target are told apart here: an object by name, a class on a named object, and a
// class alone. For a class the first matching component the engine lists is taken.
Node resolveTarget(Engine& engine, const Path& path) {
    if (path.className.empty()) {
        SceneObject* o = findObjectNamed(engine, path.objectName);
        if (!o) throw missing("no object named " + path.objectName);
        return objectNode(o, "@" + path.objectName);
    }
    const ClassInfo* info = ClassRegistry::find(path.className);
    // A class the registry does not know is wrong at once; a known one with no component is only
    // missing, below.
    if (!info) throw wrong("unknown target " + path.className);
    std::string text = path.byObject ? path.className + "@" + path.objectName : path.className;
    for (Component* c : engine.findComponentsByClass(path.className))
        if (!path.byObject || c->object().name == path.objectName) return componentNode(c, text);
    // The class itself stands in only when it was named alone, has no live component and has
    // process-wide fields.
    if (!path.byObject && hasStatics(*info))
        return Node{.kind = Node::Kind::Statics, .info = info, .text = text};
    if (path.byObject) throw missing("no live " + path.className + " on an object named " + path.objectName);
    throw missing("no live " + path.className);
}

// Each step looks at the live scene as it is now, so the same path can lead elsewhere on the next
// call.
Node resolve(Engine& engine, const Path& path) {
    Node n = resolveTarget(engine, path);
    for (const auto& s : path.steps) n = step(n, s);
    return n;
}

Value readNode(const Node& n) {
    switch (n.kind) {
        case Node::Kind::Object:
            return Ref<Object>(n.object);
        case Node::Kind::Component:
            return Ref<Object>(n.component);
        case Node::Kind::Value:
            return n.get();
        case Node::Kind::List:
            throw wrong(n.text + " is a list: use .count or [index]");
        case Node::Kind::Record:
            throw wrong(n.text + " is a record: name one of its fields");
        case Node::Kind::Statics:
            throw wrong(n.text + " is a class: name one of its fields");
    }
    return {};
}

// Both failures are wrong, not missing: a read-only node and a refused value do not mend by
// waiting.
void writeNode(const Node& n, const Value& v) {
    if (n.kind != Node::Kind::Value || !n.set) throw wrong(n.text + " cannot be set");
    if (!n.set(v)) throw wrong("cannot set " + n.text + " to " + valueToString(v));
}

std::string describeNode(const Node& n) {
    // These kinds have a value that readNode can give; for the others it would throw, so they are
    // written as JSON on one line.
    if (n.kind == Node::Kind::Object || n.kind == Node::Kind::Component || n.kind == Node::Kind::Value)
        return valueToString(readNode(n));
    JsonWriter w(false);
    writeJson(w, n, 0);
    return w.text();
}

std::string nodeJson(const Node& n) {
    JsonWriter w;
    writeJson(w, n, 0);
    return w.text();
}

// The active scene comes first and the persistent one second, in the order findObjectNamed
// searches them.
std::string sceneTreeJson(Engine& engine) {
    JsonWriter w;
    w.beginObject();
    w.key("scenes");
    w.beginArray();
    writeScene(w, engine.activeScene());
    writeScene(w, engine.persistentScene());
    w.endArray();
    w.endObject();
    return w.text();
}

}  // namespace fo::app
