#pragma once
// An ordered list of waypoint transforms: spawn and start points, and the routes followers drive.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace fo {

class WaypointPath : public Component {
    FO_COMPONENT(WaypointPath, Component)
public:
    std::vector<Ref<Transform>> waypoints;

    // Replaces the list with the path object's direct children, in order.
    void collectChildren();
    int count() const { return static_cast<int>(waypoints.size()); }
    // Waypoint i: a fault when i is out of range or the waypoint is gone.
    Transform& waypoint(int i) const;
    Vec3 position(int i) const { return waypoint(i).position(); }
};

}  // namespace fo
