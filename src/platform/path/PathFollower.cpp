/*
 * Drives an object from waypoint to waypoint by spending a distance budget each frame, which may
 * carry it past several waypoints in one update. follow() resets the lap and sets moving_ if
 * ready() accepts the path and speed; onUpdate then moves the object and calls arrive() to
 * advance, wrap or finish. target_ is the index being headed for, and reached_ counts the
 * waypoints passed this lap. stop() leaves both alone, which is what lets resume() carry on.
 */
#include "platform/path/PathFollower.h"

#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace fo {

bool PathFollower::ready() {
    std::string where = "PathFollower on \"" + name() + "\"";
    if (!path) {
        Log::line(where + " has no path to follow");
        return false;
    }
    if (path->count() == 0) {
        Log::line(where + ": path \"" + path->name() + "\" has no waypoints");
        return false;
    }
    if (!std::isfinite(speed) || speed < 0) {
        Log::line(where + ": speed " + std::to_string(speed) + " is not a speed");
        return false;
    }
    return true;
}

void PathFollower::follow() {
    // Reset before the check, so a refused follow() also halts a drive already under way and drops
    // its progress.
    moving_ = finished_ = false;
    target_ = reached_ = 0;
    if (!ready()) return;
    moving_ = true;
    // target_ stays 0, so the next update reaches this waypoint at distance zero and heads on from
    // it. If the first waypoint is gone, the object starts from where it stands.
    if (startAtFirst)
        if (Transform* first = path->waypoints.front().get()) transform().setPosition(first->position());
}

void PathFollower::stop() {
    moving_ = false;
}

void PathFollower::resume() {
    // A finished run is not resumed; follow() has to start it again.
    if (finished_ || moving_) return;
    if (ready()) moving_ = true;
}

float PathFollower::progress() const {
    if (finished_) return 1;
    int n = path ? path->count() : 0;
    // With 3 of 4 waypoints reached this gives 0.75. A looping path falls back to 0 as each lap
    // closes.
    return n > 0 ? static_cast<float>(reached_) / n : 0.f;
}

void PathFollower::onStart() {
    if (followOnStart) follow();
}

void PathFollower::arrive(int count) {
    ++reached_;
    if (++target_ < count) return;
    if (loop) {
        target_ = reached_ = 0;
    } else {
        // Steps back to the last valid index: after the fourth of 4 waypoints target_ is 4 and
        // becomes 3.
        target_ = count - 1;
        moving_ = false;
        finished_ = true;
    }
}

void PathFollower::onUpdate() {
    if (!moving_) return;
    if (!path || path->count() == 0) {
        Log::line("PathFollower on \"" + name() + "\" lost its path");
        moving_ = false;
        return;
    }
    const int count = path->count();
    target_ = std::min(target_, count - 1);  // the list may have shrunk
    // The speed is checked again because it can change after ready() passed it; an unusable one
    // gives no distance instead of a bad position.
    float remaining = std::isfinite(speed) ? std::max(0.f, speed) * Engine::get().clock().deltaTime : 0.f;
    // Bounded so that a path whose waypoints all coincide (or are gone) cannot spin forever.
    int goneInARow = 0;
    for (int guard = 0; moving_ && guard <= 2 * count; ++guard) {
        Transform* t = path->waypoints.at(target_).get();
        if (!t) {
            if (++goneInARow >= count) {
                Log::line("PathFollower on \"" + name() + "\": every waypoint of its path is gone");
                moving_ = false;
                return;
            }
            // A waypoint that is gone counts as reached and costs no distance.
            arrive(count);
            continue;
        }
        goneInARow = 0;
        Vec3 here = transform().position();
        Vec3 to = t->position() - here;
        float dist = to.magnitude();
        // Turning comes before the move, while there is still a direction to face; at almost zero
        // distance there is none.
        if (orientToPath && dist > 1e-4f) transform().setRotation(Quat::lookRotation(to));
        if (dist > remaining) {
            // Here dist is above remaining, which is not negative, so the division is never by
            // zero.
            if (remaining > 0) transform().setPosition(here + to * (remaining / dist));
            return;
        }
        transform().setPosition(t->position());
        // The rest carries over: with 0.5 to spend and a waypoint 0.2 away, 0.3 goes toward the
        // next one.
        remaining -= dist;
        arrive(count);
        if (remaining <= 0) return;
    }
}

namespace {
PathFollower* self(void* owner) {
    return static_cast<PathFollower*>(static_cast<Object*>(owner));
}
Value readMoving(void* o) {
    return self(o)->isMoving();
}
Value readFinished(void* o) {
    return self(o)->finished();
}
Value readCurrent(void* o) {
    return self(o)->currentWaypoint();
}
Value readProgress(void* o) {
    return self(o)->progress();
}
}  // namespace

FO_DEFINE(PathFollower, FO_FIELD(path), FO_FIELD(speed), FO_FIELD(loop), FO_FIELD(followOnStart),
          FO_FIELD(startAtFirst), FO_FIELD(orientToPath),
          property("isMoving", typeOf<bool>(), &readMoving, nullptr),
          property("finished", typeOf<bool>(), &readFinished, nullptr),
          property("currentWaypoint", typeOf<int>(), &readCurrent, nullptr),
          property("progress", typeOf<float>(), &readProgress, nullptr), FO_OP(follow), FO_OP(stop),
          FO_OP(resume))

}  // namespace fo
