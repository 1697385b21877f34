#include "platform/nav/NavAgent.h"

#include <recastnavigation/DetourCrowd.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/Physics.h"

namespace fo {

namespace {
NavAgent& agentOf(void* o) {
    return *static_cast<NavAgent*>(static_cast<Object*>(o));
}
Value readDestination(void* o) {
    return agentOf(o).destination();
}
bool writeDestination(void* o, const Value& v) {
    Vec3 p;
    return valueToVec3(v, p) && agentOf(o).setDestination(p);
}
Value readRemaining(void* o) {
    return agentOf(o).remainingDistance();
}
Value readVelocity(void* o) {
    return agentOf(o).velocity();
}
Value readHasPath(void* o) {
    return agentOf(o).hasPath();
}
Value readPending(void* o) {
    return agentOf(o).pathPending();
}
Value readStatus(void* o) {
    return agentOf(o).pathStatus();
}
Value readOnMesh(void* o) {
    return agentOf(o).onMesh();
}
bool writeNothing(void*, const Value&) {
    return false;
}

bool finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

Vec3 vec(const float* p) {
    return {p[0], p[1], p[2]};
}

float across(const Vec3& a, const Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Stops 1 mm inside the stopping distance so a caller's "distance <= stopping distance" holds.
constexpr float kArrivalSlack = 1e-3f;
// A new destination this near the last one keeps the path the crowd is walking.
constexpr float kSameTarget = 0.2f;
// A destination farther than this from the mesh is reported as off it.
constexpr float kOffMesh = 1.f;
// Within this of its stopping point it walks straight in.
constexpr float kLastStretch = 1.5f;
// Arrived at a destination it is to walk right up to.
constexpr float kCloseEnough = 0.03f;
// This near the end of a partial path it has gone as far as it can.
constexpr float kPartialEnd = 0.1f;
// How far above or below its feet a walker finds the floor it walks on.
constexpr float kFloorReach = 1.f;
// An object moved by someone else by more than this rejoins the crowd where it now stands.
constexpr float kMovedByOthers = 0.01f;
}  // namespace

FO_DEFINE(NavAgent, FO_FIELD(speed), FO_FIELD(angularSpeed), FO_FIELD(stoppingDistance), FO_FIELD(isStopped),
          FO_FIELD(updateRotation), FO_FIELD(agentTypeID), FO_OP(setDestination), FO_OP(warp),
          FO_OP(resetPath), FO_OP(stop), FO_OP(resume),
          ::fo::property("destination", typeOf<Vec3>(), &readDestination, &writeDestination),
          ::fo::property("remainingDistance", typeOf<float>(), &readRemaining, &writeNothing),
          ::fo::property("velocity", typeOf<Vec3>(), &readVelocity, &writeNothing),
          ::fo::property("hasPath", typeOf<bool>(), &readHasPath, &writeNothing),
          ::fo::property("pathPending", typeOf<bool>(), &readPending, &writeNothing),
          ::fo::property("pathStatus", typeOf<int>(), &readStatus, &writeNothing),
          ::fo::property("onMesh", typeOf<bool>(), &readOnMesh, &writeNothing))

NavAgent::NavAgent(const NavAgent& o)
    : Component(o),
      speed(o.speed),
      angularSpeed(o.angularSpeed),
      stoppingDistance(o.stoppingDistance),
      isStopped(o.isStopped),
      updateRotation(o.updateRotation),
      agentTypeID(o.agentTypeID),
      restAt_(o.restAt_) {}

bool NavAgent::joined(const NavWorld& w) const {
    return slot_ >= 0 && slotEpoch_ == w.epoch();
}

bool NavAgent::join(NavWorld& w) {
    slot_ = -1;
    const int kind = agentTypeID == NavWorld::kDog ? NavWorld::kDog : NavWorld::kSoldier;
    dtCrowd* crowd = w.crowd(kind);
    const NavMesh* mesh = w.mesh(kind);
    if (!crowd || !mesh) return false;
    Vec3 at;
    const Vec3 here = transform().position();
    // Only a floor at its feet carries it: not the roof of the shed it stands in.
    if (!mesh->nearest(here, at) || std::fabs(at.y - here.y) > kFloorReach) return false;
    dtCrowdAgentParams p{};
    const NavAgentSize& size = NavWorld::sizeOf(kind);
    p.radius = size.radius;
    p.height = size.height;
    p.maxSpeed = std::max(0.f, speed);
    p.maxAcceleration = 1000;  // speeds change at once, as the game sets them
    p.collisionQueryRange = size.radius * 8;
    p.pathOptimizationRange = size.radius * 30;
    p.separationWeight = 2;
    // Obstacle avoidance is switched on each frame while it walks among others.
    p.updateFlags =
        DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
    const int slot = crowd->addAgent(&at.x, &p);
    if (slot < 0) return false;
    slot_ = slot;
    slotKind_ = kind;
    slotEpoch_ = w.epoch();
    w.registerSlot(kind, slot, *this);
    // Standing inside scenery it steps out onto the mesh; its height stays.
    if (across(at, here) > kMovedByOthers) {
        const Physics::Mark before = Physics::get().mark();
        transform().setPosition({at.x, here.y, at.z});
        Physics::get().syncObject(object(), before);
    }
    written_ = transform().position();
    requested_ = false;
    needRequest_ = hasPath_;
    if (hasPath_) mesh->nearest(destination_, meshTarget_, &targetPoly_);
    return true;
}

void NavAgent::leave() {
    if (slot_ < 0) return;
    NavWorld& w = NavWorld::get();
    if (joined(w)) w.releaseSlot(slotKind_, slot_);
    slot_ = -1;
    requested_ = false;
}

bool NavAgent::onMesh() const {
    return joined(NavWorld::get());
}

bool NavAgent::setDestination(const Vec3& target) {
    if (!finite(target)) {
        Log::line("NavAgent on \"" + name() + "\": destination ignored, it is not a number");
        return false;
    }
    if (!isActiveAndEnabled()) {
        Log::line("NavAgent on \"" + name() + "\": destination ignored, the agent is not active");
        return false;
    }
    NavWorld& w = NavWorld::get();
    if (!joined(w) && across(transform().position(), restAt_) <= kMovedByOthers) join(w);
    // Off the mesh (none near it), it walks straight at the destination.
    if (const NavMesh* mesh = joined(w) ? w.mesh(slotKind_) : nullptr) {
        Vec3 at;
        uint32_t poly = 0;
        if (!mesh->nearest(target, at, &poly)) {
            if (!warnedOffMesh_)
                Log::line("NavAgent on \"" + name() + "\": destination ignored, nowhere walkable near it");
            warnedOffMesh_ = true;
            return false;
        }
        if (across(at, target) > kOffMesh && !warnedOffMesh_) {
            Log::line("NavAgent on \"" + name() +
                      "\": destination is off the navigation mesh, going to the " + "nearest walkable point");
            warnedOffMesh_ = true;
        }
        if (!hasPath_ || Vec3::distance(at, sentTarget_) > kSameTarget) {
            needRequest_ = true;
            partialEnd_ = false;
        }
        meshTarget_ = at;
        targetPoly_ = poly;
    }
    destination_ = target;
    hasPath_ = true;
    return true;
}

Vec3 NavAgent::destination() const {
    return hasPath_ ? destination_ : transform().position();
}

// Horizontal distance at which the straight-line distance reaches the stopping distance.
float NavAgent::stopGoal() const {
    const float stop = std::max(0.f, stoppingDistance - kArrivalSlack);
    const float dy = destination_.y - transform().position().y;
    return std::sqrt(std::max(0.f, stop * stop - dy * dy));
}

// The length of the path still ahead, from the crowd's corners.
float NavAgent::pathLeft(bool toTarget) const {
    NavWorld& w = NavWorld::get();
    dtCrowd* crowd = joined(w) ? w.crowd(slotKind_) : nullptr;
    const dtCrowdAgent* ag = crowd ? crowd->getAgent(slot_) : nullptr;
    if (!ag || !requested_ || ag->targetState != DT_CROWDAGENT_TARGET_VALID || ag->ncorners == 0)
        return across(transform().position(), meshTarget_);
    Vec3 prev = vec(ag->npos);
    float sum = 0;
    for (int i = 0; i < ag->ncorners; ++i) {
        const Vec3 c = vec(&ag->cornerVerts[i * 3]);
        sum += across(prev, c);
        prev = c;
    }
    // Beyond the corners steered by: the rest of the corridor, and what a partial path leaves.
    if (!(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) {
        const Vec3 end = vec(ag->corridor.getTarget());
        sum += across(prev, end);
        prev = end;
    }
    return toTarget ? sum + across(prev, meshTarget_) : sum;
}

float NavAgent::remainingDistance() const {
    if (!hasPath_) return 0.f;
    if (!joined(NavWorld::get())) return Vec3::distance(transform().position(), destination_);
    const float dy = destination_.y - transform().position().y;
    return std::hypot(pathLeft(true), dy);
}

int NavAgent::pathStatus() const {
    NavWorld& w = NavWorld::get();
    if (!hasPath_) return kPathInvalid;
    if (!joined(w)) return kPathComplete;
    dtCrowd* crowd = w.crowd(slotKind_);
    const dtCrowdAgent* ag = crowd ? crowd->getAgent(slot_) : nullptr;
    if (!ag || ag->targetState == DT_CROWDAGENT_TARGET_FAILED) return kPathInvalid;
    return ag->partial ? kPathPartial : kPathComplete;
}

std::vector<Vec3> NavAgent::pathCorners() const {
    std::vector<Vec3> out;
    if (!hasPath_) return out;
    NavWorld& w = NavWorld::get();
    dtCrowd* crowd = joined(w) ? w.crowd(slotKind_) : nullptr;
    const dtCrowdAgent* ag = crowd ? crowd->getAgent(slot_) : nullptr;
    out.push_back(transform().position());
    if (!ag || !requested_) {
        out.push_back(destination_);
        return out;
    }
    // The whole corridor ahead, not only the few corners the crowd steers by.
    const NavMesh* mesh = w.mesh(slotKind_);
    NavPath p = mesh ? mesh->findPath(vec(ag->npos), vec(ag->corridor.getTarget())) : NavPath{};
    for (size_t i = 1; i < p.corners.size(); ++i) out.push_back(p.corners[i]);
    return out;
}

bool NavAgent::warp(const Vec3& position) {
    if (!finite(position)) {
        Log::line("NavAgent on \"" + name() + "\": warp ignored, the position is not a number");
        return false;
    }
    // On a mesh it lands on the walkable place nearest the point: never inside a wall or a prop.
    Vec3 to = position;
    const int kind = agentTypeID == NavWorld::kDog ? NavWorld::kDog : NavWorld::kSoldier;
    Vec3 at;
    if (const NavMesh* mesh = NavWorld::get().mesh(kind);
        mesh && mesh->nearest(position, at) && std::fabs(at.y - position.y) <= kFloorReach)
        to = {at.x, position.y, at.z};
    const Physics::Mark before = Physics::get().mark();
    transform().setPosition(to);
    resetPath();
    Physics::get().syncObject(object(), before);
    return true;
}

void NavAgent::resetPath() {
    hasPath_ = false;
    velocity_ = {};
    needRequest_ = false;
    NavWorld& w = NavWorld::get();
    if (requested_ && joined(w))
        if (dtCrowd* crowd = w.crowd(slotKind_)) crowd->resetMoveTarget(slot_);
    requested_ = false;
}

void NavAgent::onDisable() {
    resetPath();
    leave();
    isStopped = false;
}

bool NavAgent::prepareCrowdStep(float dt) {
    NavWorld& w = NavWorld::get();
    dtCrowd* crowd = w.crowd(slotKind_);
    if (!crowd || !joined(w) || !isActiveAndEnabled()) return false;
    const Vec3 here = transform().position();
    if (across(here, written_) > kMovedByOthers) {
        // Moved by someone else: it leaves the crowd, and joins again where it comes to rest (an
        // agent carried along, a crew riding its car, stays off the mesh while it is carried).
        w.releaseSlot(slotKind_, slot_);
        slot_ = -1;
        requested_ = false;
        restAt_ = here;
        return false;
    }
    const bool usable = speed >= 0 && std::isfinite(speed);
    if (!hasPath_ || isStopped || !usable || dt <= 0) {
        if (requested_) crowd->resetMoveTarget(slot_);
        requested_ = false;
        needRequest_ = hasPath_;
        standStill(*crowd);
        return false;
    }
    if (needRequest_) request(*crowd);
    const float goal = stopGoal();
    const float left = pathLeft(true);
    const dtCrowdAgent* ag = crowd->getAgent(slot_);
    if (requested_ && left <= std::max(goal, kCloseEnough)) {
        crowd->resetMoveTarget(slot_);
        requested_ = false;
    } else if (requested_ && ag->partial && ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
               pathLeft(false) < kPartialEnd) {
        // As near as the mesh goes: it waits there until the destination moves or it is pushed away.
        crowd->resetMoveTarget(slot_);
        requested_ = false;
        partialEnd_ = true;
        stoppedAt_ = here;
    } else if (!requested_ && left > goal + 0.5f && (!partialEnd_ || across(here, stoppedAt_) > 0.5f)) {
        // Pushed away from where it stopped, or its destination moved on: it walks back.
        request(*crowd);
    }
    // Never past the stopping point within one step.
    dtCrowdAgentParams p = crowd->getAgent(slot_)->params;
    p.maxSpeed = requested_ ? std::min(speed, std::max(0.f, left - goal) / dt) : 0.f;
    // It steers round others only while it walks with someone near (the path keeps it off the
    // walls); the last stretch goes straight in, as steering away from walls would only creep up
    // to a destination beside one.
    const bool avoid = requested_ && left - goal >= kLastStretch && ag->nneis > 0;
    if (avoid)
        p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    else
        p.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OBSTACLE_AVOIDANCE);
    crowd->updateAgentParameters(slot_, &p);
    return requested_;
}

// Standing, it plans no steering of its own: the crowd's avoidance samples every agent that asks
// for it, walking or not.
void NavAgent::standStill(dtCrowd& crowd) {
    const dtCrowdAgentParams& now = crowd.getAgent(slot_)->params;
    if (!(now.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE)) return;
    dtCrowdAgentParams p = now;
    p.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OBSTACLE_AVOIDANCE);
    crowd.updateAgentParameters(slot_, &p);
}

void NavAgent::request(dtCrowd& crowd) {
    partialEnd_ = false;
    requested_ = crowd.requestMoveTarget(slot_, targetPoly_, &meshTarget_.x);
    sentTarget_ = meshTarget_;
    needRequest_ = false;
}

void NavAgent::turnToward(const Vec3& dir, float dt) {
    if (!updateRotation) return;
    float want = std::atan2(dir.x, dir.z) * kRad2Deg;
    Vec3 e = transform().eulerAngles();
    float turn = std::remainder(want - e.y, 360.f);
    float most = std::max(0.f, angularSpeed) * dt;
    e.y += std::clamp(turn, -most, most);
    transform().setEulerAngles(e);
}

void NavAgent::followCrowd(float dt) {
    NavWorld& w = NavWorld::get();
    dtCrowd* crowd = w.crowd(slotKind_);
    const dtCrowdAgent* ag = crowd ? crowd->getAgent(slot_) : nullptr;
    if (!ag || dt <= 0) return;
    const Vec3 here = transform().position();
    const Vec3 to{ag->npos[0], here.y, ag->npos[2]};
    if (across(to, here) < 1e-6f) return;
    const Physics::Mark before = Physics::get().mark();
    transform().setPosition(to);
    const Vec3 step = to - here;
    velocity_ = step / dt;
    // Facing the way it walks, not the way others push it.
    const Vec3 v{ag->vel[0], 0, ag->vel[2]};
    if (requested_ && v.magnitude() > 1e-3f) turnToward(v, dt);
    written_ = transform().position();
    Physics::get().syncObject(object(), before);
}

void NavAgent::walkStraight(float dt) {
    if (!hasPath_ || isStopped) return;
    if (!(speed >= 0) || !std::isfinite(speed)) {
        if (!warnedSpeed_)
            Log::line("NavAgent on \"" + name() + "\": speed " + std::to_string(speed) + " is not usable");
        warnedSpeed_ = true;
        return;
    }
    warnedSpeed_ = false;
    if (dt <= 0) return;
    Vec3 pos = transform().position();
    Vec3 flat = destination_ - pos;
    flat.y = 0;
    float dist = flat.magnitude();
    float goal = stopGoal();
    if (dist <= goal || dist < 1e-6f) return;
    Vec3 dir = flat / dist;
    float stepLen = std::min(speed * dt, dist - goal);
    const Physics::Mark before = Physics::get().mark();
    transform().setPosition(pos + dir * stepLen);
    velocity_ = dir * (stepLen / dt);
    if (stepLen > 0) turnToward(dir, dt);
    Physics::get().syncObject(object(), before);
}

void NavAgent::onUpdate() {
    velocity_ = {};
    NavWorld& w = NavWorld::get();
    if (!joined(w)) {
        const Vec3 here = transform().position();
        if (across(here, restAt_) <= kMovedByOthers) join(w);
        restAt_ = here;
    }
    w.stepOnce();
    const float dt = Engine::get().clock().deltaTime;
    if (joined(w)) {
        if (!(speed >= 0) || !std::isfinite(speed)) {
            if (!warnedSpeed_)
                Log::line("NavAgent on \"" + name() + "\": speed " + std::to_string(speed) +
                          " is not usable");
            warnedSpeed_ = true;
            return;
        }
        warnedSpeed_ = false;
        followCrowd(dt);
    } else {
        walkStraight(dt);
    }
}

}  // namespace fo
