/*
 * Walks an agent in a straight horizontal line toward a stored destination, one step per update.
 * setDestination only records the point; onUpdate does the moving and turning and works out the
 * velocity afresh each frame. hasPath_ decides whether destination_ means anything, so the readers
 * fall back to the agent's own position or to zero without it. Arrival does not clear hasPath_:
 * the agent merely stops stepping, and walks again if it is moved out of range. Wherever the
 * position is set, a physics mark is taken before and syncObject called after.
 */
#include "platform/nav/NavAgent.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"

namespace fo {

namespace {
// The pointer goes back to Object first and then down to NavAgent, because a void* may only be
// cast to the type it was made from.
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
// Setter of the read-only properties: it refuses whatever is written.
bool writeNothing(void*, const Value&) {
    return false;
}

bool finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Stops 1 mm inside the stopping distance so a caller's "distance <= stopping distance" holds.
constexpr float kArrivalSlack = 1e-3f;
}  // namespace

FO_DEFINE(NavAgent, FO_FIELD(speed), FO_FIELD(angularSpeed), FO_FIELD(stoppingDistance), FO_FIELD(isStopped),
          FO_FIELD(updateRotation), FO_OP(setDestination), FO_OP(warp), FO_OP(resetPath), FO_OP(stop),
          FO_OP(resume), ::fo::property("destination", typeOf<Vec3>(), &readDestination, &writeDestination),
          ::fo::property("remainingDistance", typeOf<float>(), &readRemaining, &writeNothing),
          ::fo::property("velocity", typeOf<Vec3>(), &readVelocity, &writeNothing),
          ::fo::property("hasPath", typeOf<bool>(), &readHasPath, &writeNothing),
          ::fo::property("pathPending", typeOf<bool>(), &readPending, &writeNothing))

bool NavAgent::setDestination(const Vec3& target) {
    if (!finite(target)) {
        Log::line("NavAgent on \"" + name() + "\": destination ignored, it is not a number");
        return false;
    }
    if (!isActiveAndEnabled()) {
        Log::line("NavAgent on \"" + name() + "\": destination ignored, the agent is not active");
        return false;
    }
    destination_ = target;
    hasPath_ = true;
    return true;
}

Vec3 NavAgent::destination() const {
    return hasPath_ ? destination_ : transform().position();
}

float NavAgent::remainingDistance() const {
    return hasPath_ ? Vec3::distance(transform().position(), destination_) : 0.f;
}

bool NavAgent::warp(const Vec3& position) {
    if (!finite(position)) {
        Log::line("NavAgent on \"" + name() + "\": warp ignored, the position is not a number");
        return false;
    }
    const Physics::Mark before = Physics::get().mark();
    transform().setPosition(position);
    // Without this the next update would walk the agent back toward its old destination.
    resetPath();
    Physics::get().syncObject(object(), before);
    return true;
}

void NavAgent::resetPath() {
    hasPath_ = false;
    velocity_ = {};
}

void NavAgent::onDisable() {
    resetPath();
    isStopped = false;
}

void NavAgent::onUpdate() {
    // Cleared first, so each early return below leaves a velocity of zero for a frame without a
    // step.
    velocity_ = {};
    if (!hasPath_ || isStopped) return;
    // Written as a negated comparison so that NaN fails it too. warnedSpeed_ limits the log to one
    // line until the speed is usable again.
    if (!(speed >= 0) || !std::isfinite(speed)) {
        if (!warnedSpeed_)
            Log::line("NavAgent on \"" + name() + "\": speed " + std::to_string(speed) + " is not usable");
        warnedSpeed_ = true;
        return;
    }
    warnedSpeed_ = false;
    float dt = Engine::get().clock().deltaTime;
    if (dt <= 0) return;
    Vec3 pos = transform().position();
    Vec3 flat = destination_ - pos;
    float dy = flat.y;
    flat.y = 0;
    float across = flat.magnitude();
    // Horizontal distance at which the straight-line distance reaches the stopping distance.
    float stop = std::max(0.f, stoppingDistance - kArrivalSlack);
    // Pythagoras with the height difference: a stopping distance of 5 and a dy of 3 give a goal of
    // about 4 across. When dy alone exceeds the stopping distance the goal is 0, and the agent
    // walks until it is level with the point horizontally.
    float goal = std::sqrt(std::max(0.f, stop * stop - dy * dy));
    if (across <= goal || across < 1e-6f) return;
    Vec3 dir = flat / across;
    // The last step is cut short so the agent cannot overshoot: 3.5 units per second over 0.1 s
    // allows 0.35, but with 0.2 left it moves 0.2.
    float stepLen = std::min(speed * dt, across - goal);
    const Physics::Mark before = Physics::get().mark();
    transform().setPosition(pos + dir * stepLen);
    velocity_ = dir * (stepLen / dt);
    if (updateRotation && stepLen > 0) {
        float want = std::atan2(dir.x, dir.z) * kRad2Deg;
        Vec3 e = transform().eulerAngles();
        // Picks the shorter way round: from -170 to 170 degrees the difference of 340 becomes -20.
        // At 120 degrees per second and 0.1 s, the clamp below then allows -12 of it.
        float turn = std::remainder(want - e.y, 360.f);
        float most = std::max(0.f, angularSpeed) * dt;
        e.y += std::clamp(turn, -most, most);
        transform().setEulerAngles(e);
    }
    Physics::get().syncObject(object(), before);
}

}  // namespace fo
