#pragma once
// What the autopilot's parts share: angle and scene-tree helpers and the tuning constants.
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace fo::autopilot {

constexpr double kScanInterval = 1;      // seconds between searches for enemies while fighting one
constexpr double kQuickScan = 0.25;      // and while there is none
constexpr double kProgressInterval = 1;  // seconds between checks that walking gets somewhere
constexpr float kMinProgress = 0.6f;     // metres a walking player covers in that time at least
constexpr double kDetourTime = 4;        // seconds at most spent walking round an obstacle
constexpr double kDetourClear = 0.4;     // seconds walked on once the way is open again
constexpr double kDetourMemory = 3;      // seconds a detour's side is kept for the next one
constexpr float kDetourAngle = 90;       // degrees off the straight line while going round
constexpr float kProbeAngle = 45;        // degrees to each side looked at to choose the way round
constexpr float kLookAhead = 2;          // metres of the way ahead that must be open
constexpr float kKneeHeight = 0.6f;      // height of the look ahead above the feet
constexpr float kInZone = 1;             // metres from a zone's middle at which it stops walking
constexpr float kBackOffRange = 5;       // steps back from a visible enemy nearer than this
constexpr double kMissionLook = 0.1;     // seconds between looks for a mission controller
constexpr double kPanelDelay = 0.5;      // real seconds a panel is up before its button is pressed
constexpr double kPanelStuck = 5;        // real seconds after which a button that cannot be pressed is logged
constexpr float kChestHeight = 1.1f;     // aim height above an enemy without a body collider
constexpr float kReviveBelow = 25;       // health at which the mission offers a revival
// Throwing grenades: how the kit's thrower lobs one (along the view, lifted, from a little ahead of
// and below the eye), how far off the enemy it may come down, and the nearest enemy worth one.
constexpr float kThrowSpeed = 16, kThrowLift = 5, kThrowStartAhead = 0.7f, kThrowStartDrop = 0.2f;
constexpr float kGravity = 9.81f;
constexpr float kThrowMiss = 3;
constexpr float kThrowNearest = 10;
constexpr double kGrenadeRepeat = 3;  // real seconds between two throws
// The time scale a result panel holds the game at once its parts are in place (0 before that).
constexpr float kHeldScale = 0.001f;

inline float signedAngle(float deg) {
    deg = std::fmod(deg, 360.f);
    if (deg > 180) deg -= 360;
    if (deg < -180) deg += 360;
    return deg;
}

inline bool within(const SceneObject* o, const SceneObject& root) {
    for (; o; o = o->parentObject())
        if (o == &root) return true;
    return false;
}

inline double realNow() {
    return Engine::get().clock().unscaledTime;
}

}  // namespace fo::autopilot
