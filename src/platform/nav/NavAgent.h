#pragma once
// A navigation agent: walks its object over the level's navigation mesh to a destination, around
// walls and props and round other agents, and stops at the stopping distance. It moves each frame,
// in its own update, by scaled time. Where the scenes hold no walkable floor it walks straight.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class dtCrowd;

namespace fo {

class NavWorld;

// Moves its object horizontally (its height stays) along a path to the destination at speed,
// turning it to face the way it walks, until the path's length to the destination is at most the
// stopping distance (counting the destination's height, as a straight line would). A destination
// off the mesh is taken to the nearest walkable point; one that cannot be reached is walked
// toward as far as the mesh goes.
class NavAgent : public Component {
    FO_COMPONENT(NavAgent, Component)
public:
    bool movesItsObject() const override { return true; }
    NavAgent() = default;
    // A copy walks on its own: it joins the crowd afresh.
    NavAgent(const NavAgent& o);

    float speed = 3.5f;          // units per second
    float angularSpeed = 120;    // degrees per second of turning toward the walking direction
    float stoppingDistance = 0;  // stops once this near the destination
    bool isStopped = false;      // holds still, keeping its destination
    bool updateRotation = true;  // turn the object to face the way it walks
    int agentTypeID = 0;         // the walker size: NavWorld::kSoldier or NavWorld::kDog

    // How far the path reaches: to the destination, only part of the way, or nowhere.
    enum PathStatus { kPathComplete = 0, kPathPartial = 1, kPathInvalid = 2 };

    // Sets where to go; false (with a log line) on a disabled agent, a point that is not a number or
    // one with no walkable place near it.
    bool setDestination(const Vec3& target);
    // The destination, or the agent's own position while it has none.
    Vec3 destination() const;
    // Distance left to the destination: along the path on the mesh, else in a straight line; 0
    // without a destination.
    float remainingDistance() const;
    // The velocity of the last frame's walk.
    Vec3 velocity() const { return velocity_; }
    bool hasPath() const { return hasPath_; }
    bool pathPending() const { return false; }  // destinations are taken at once
    int pathStatus() const;
    // The corners of the path still ahead, from the agent's position (the navigation view draws them).
    std::vector<Vec3> pathCorners() const;
    // Whether it walks the navigation mesh (as opposed to straight, where there is none).
    bool onMesh() const;
    // Puts the agent at a point at once and forgets its destination; on a mesh, at the walkable
    // place nearest the point.
    bool warp(const Vec3& position);
    void resetPath();
    void stop() { isStopped = true; }
    void resume() { isStopped = false; }

    void onUpdate() override;
    // A disabled agent forgets its destination and is no longer stopped.
    void onDisable() override;

    // The crowd's side: readies this agent for the frame's crowd step; true while it walks.
    bool prepareCrowdStep(float dt);

private:
    bool joined(const NavWorld& w) const;
    bool join(NavWorld& w);
    void leave();
    void walkStraight(float dt);
    void followCrowd(float dt);
    void request(dtCrowd& crowd);
    void standStill(dtCrowd& crowd);
    void turnToward(const Vec3& dir, float dt);
    // Along the path to the destination, or (toTarget false) only to where the path ends.
    float pathLeft(bool toTarget) const;
    float stopGoal() const;

    Vec3 destination_{};
    Vec3 velocity_{};
    bool hasPath_ = false;
    bool warnedSpeed_ = false;
    bool warnedOffMesh_ = false;
    // In a crowd: its slot there, the crowd's epoch it joined in, where it aims on the mesh.
    int slot_ = -1;
    int slotKind_ = 0;
    uint64_t slotEpoch_ = 0;
    Vec3 meshTarget_{};
    Vec3 sentTarget_{};  // the target the crowd was last asked to walk to
    uint32_t targetPoly_ = 0;
    bool needRequest_ = false;  // the target is new to the crowd
    bool requested_ = false;    // the crowd walks it to the target
    Vec3 written_{};            // where it last put its object
    Vec3 restAt_{};             // off the crowd: where its object stood last frame
    bool partialEnd_ = false;   // stopped at the end of a path that does not reach the destination
    Vec3 stoppedAt_{};
};

}  // namespace fo
