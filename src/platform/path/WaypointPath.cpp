/*
 * Fills a path's waypoint list from its object's children and hands out waypoints by index,
 * raising a fault instead of returning a missing one.
 */
#include "platform/path/WaypointPath.h"

#include <string>

#include "platform/core/SceneObject.h"

namespace fo {

void WaypointPath::collectChildren() {
    waypoints.clear();
    for (Transform* c : transform().children()) waypoints.emplace_back(c);
}

Transform& WaypointPath::waypoint(int i) const {
    if (i < 0 || i >= count())
        throw FaultError("path \"" + name() + "\" has no waypoint " + std::to_string(i) + " (it has " +
                         std::to_string(count()) + ")");
    Transform* t = waypoints[i].get();
    // An entry can outlast its transform, so an index in range still needs this check.
    if (!t) throw FaultError("waypoint " + std::to_string(i) + " of path \"" + name() + "\" is gone");
    return *t;
}

FO_DEFINE(WaypointPath, FO_FIELD(waypoints), FO_OP(collectChildren), FO_OP(count), FO_OP(position))

}  // namespace fo
