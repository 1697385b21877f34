#pragma once
// Drives its object along a waypoint path at a steady speed (scaled time), once or round and round.
#include "platform/core/Component.h"
#include "platform/path/WaypointPath.h"

namespace fo {

class PathFollower : public Component {
    FO_COMPONENT(PathFollower, Component)
public:
    Ref<WaypointPath> path;
    float speed = 5;    // units per second
    bool loop = false;  // after the last waypoint, on to the first again
    bool followOnStart = true;
    bool startAtFirst = false;  // placed on the first waypoint when it starts, instead of driving there
    bool orientToPath = true;   // faces the waypoint it is heading for

    // Starts from the first waypoint. A missing or empty path or a bad speed writes one log line.
    void follow();
    // Halts where it is; resume() carries on toward the same waypoint.
    void stop();
    void resume();

    bool isMoving() const { return moving_; }
    bool finished() const { return finished_; }
    int currentWaypoint() const { return target_; }  // the one it is heading for
    // Share of this lap's waypoints reached, 0 to 1.
    float progress() const;

    void onStart() override;
    void onUpdate() override;

private:
    bool ready();
    void arrive(int count);
    bool moving_ = false;
    bool finished_ = false;
    int target_ = 0;
    int reached_ = 0;
};

}  // namespace fo
