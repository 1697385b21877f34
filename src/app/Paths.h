#pragma once
// Resolves scenario paths (TARGET.field[2].text) over the live scene through the name tables.
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/Script.h"
#include "platform/core/Engine.h"

namespace fo::app {

// What a path leads to: an object, a component, a list, a record, a class of process-wide fields,
// or a single value that may be writable.
struct Node {
    enum class Kind { Object, Component, List, Record, Statics, Value };
    Kind kind = Kind::Value;
    SceneObject* object = nullptr;
    Component* component = nullptr;
    const TypeInfo* type = nullptr;             // List and Record
    void* addr = nullptr;                       // List and Record storage
    const ClassInfo* info = nullptr;            // Record and Statics
    std::function<fo::Value()> get;             // Value
    std::function<bool(const fo::Value&)> set;  // Value; empty when read-only
    std::string text;                           // the path up to here, for messages
};

// Why a path does not lead anywhere. Missing: not there now but it may be later (no live component
// yet, an empty reference, an index past the end); otherwise the path itself is wrong.
class PathError : public std::runtime_error {
public:
    PathError(const std::string& why, bool missing) : std::runtime_error(why), missing_(missing) {}
    bool missing() const { return missing_; }

private:
    bool missing_;
};

// Follows a path from its target; throws PathError.
Node resolve(Engine& engine, const Path& path);
// The target alone: a live component, an object by name, or a class of process-wide fields.
Node resolveTarget(Engine& engine, const Path& path);

// The value a node holds (references for objects and components); throws PathError for lists,
// records and classes.
fo::Value readNode(const Node& node);
// Writes a value; throws PathError when the node cannot be written or the value does not fit.
void writeNode(const Node& node, const fo::Value& value);

// Human form for print: scalars as text, lists and records as JSON.
std::string describeNode(const Node& node);
// JSON of a node: objects with their components and children, components with their fields.
std::string nodeJson(const Node& node);
// JSON of the whole scene tree, the active scene and the persistent one.
std::string sceneTreeJson(Engine& engine);

// The object of that name in the active then the persistent scene, live ones before inactive ones.
SceneObject* findObjectNamed(Engine& engine, std::string_view name);
// The pointer the name tables take for a component.
void* ownerOf(Component* c);

}  // namespace fo::app
