#pragma once
// The player's line to the mission controller on the object tagged "GameManger", by operation
// and field name, so the player works (and is tested) in scenes with or without a controller.
#include <initializer_list>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/core/Value.h"

namespace fo {

class Component;
class SceneObject;

class MissionLink {
public:
    // The controller's object, or none in a scene without one.
    static SceneObject* controllerObject();
    // Calls the operation on the first component of the controller's object that has it; false
    // (and nothing happens) when there is no controller or no such operation.
    static bool call(std::string_view op, std::initializer_list<Value> args = {});
    // A field of the controller by name; empty when there is none.
    static Value field(std::string_view name);
    static bool setField(std::string_view name, const Value& v);
    // A reference field as the object it names (a component's own object for a component).
    static SceneObject* objectField(std::string_view name);
    static AudioClip clipField(std::string_view name);

private:
    static Component* owner(std::string_view member, bool isOp);
};

}  // namespace fo
