#pragma once
// A story mission as the scene sets it up: its objectives in order, each with the objects that
// appear while it is active.
#include <string>
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/core/SceneObject.h"

namespace fo {

enum class ObjectiveTypes : int { kill = 0, rescue = 1, secure = 2 };

// One object of an objective (an enemy group, a marker, a pick-up; in survival, an enemy template).
struct AssociateObject {
    FO_RECORD(AssociateObject)
public:
    bool DeActivateAfterCompletion = false;
    Ref<SceneObject> AssociatedObject;  // may be empty
};

// One stage of a mission.
struct Objective {
    FO_RECORD(Objective)
public:
    ObjectiveTypes ObjectiveType = ObjectiveTypes::kill;
    std::vector<AssociateObject> AssociatedObjects;
    std::string Order;  // the order in force from this objective on; empty: the last one stays
};

// A mission: its objectives in order.
struct Mission {
    FO_RECORD(Mission)
public:
    std::vector<Objective> Objectives;
};

}  // namespace fo
