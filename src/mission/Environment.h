#pragma once
// One map's set-up for the level spawner, and a remembered spawn point.
#include <string>
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/path/WaypointPath.h"

namespace fo {

// A map: the object switched on for it, where the player starts and where enemies appear.
struct Environment {
    FO_RECORD(Environment)
public:
    std::string Name;
    Ref<SceneObject> Map;
    Ref<WaypointPath> Player_Path;
    float spawn_Distance = 0;  // a spawn point must be farther than this from the player
    Ref<WaypointPath> Enemy_path;
    std::vector<Ref<SceneObject>> Enemies;  // templates
};

// One of the two most recent spawn points.
struct SpawnData {
    FO_RECORD(SpawnData)
public:
    bool Have = false;  // this slot holds the latest spawn point
    Ref<Transform> Datapoint;
};

}  // namespace fo
