#pragma once
// A navigation agent: walks its object in a straight line over the ground toward a destination
// and stops at the stopping distance. It moves each frame, in its own update, by scaled time.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace fo {

// Moves its object horizontally (its height stays) toward the destination at speed, turning it to
// face the way it walks, until the straight-line distance to the destination is at most the
// stopping distance. It does not steer around colliders.
class NavAgent : public Component {
    FO_COMPONENT(NavAgent, Component)
public:
    bool movesItsObject() const override { return true; }
    float speed = 3.5f;          // units per second
    float angularSpeed = 120;    // degrees per second of turning toward the walking direction
    float stoppingDistance = 0;  // stops once this near the destination
    bool isStopped = false;      // holds still, keeping its destination
    bool updateRotation = true;  // turn the object to face the way it walks

    // Sets where to go; false (with a log line) on a disabled agent or a point that is not a number.
    bool setDestination(const Vec3& target);
    // The destination, or the agent's own position while it has none.
    Vec3 destination() const;
    // Straight-line distance to the destination; 0 without one.
    float remainingDistance() const;
    // The velocity of the last frame's walk.
    Vec3 velocity() const { return velocity_; }
    bool hasPath() const { return hasPath_; }
    bool pathPending() const { return false; }  // destinations are taken at once
    // Puts the agent at a point at once and forgets its destination.
    bool warp(const Vec3& position);
    void resetPath();
    void stop() { isStopped = true; }
    void resume() { isStopped = false; }

    void onUpdate() override;
    // A disabled agent forgets its destination and is no longer stopped.
    void onDisable() override;

private:
    Vec3 destination_{};
    Vec3 velocity_{};
    bool hasPath_ = false;
    bool warnedSpeed_ = false;
};

}  // namespace fo
