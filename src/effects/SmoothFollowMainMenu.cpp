/*
 * Moves the camera behind a current target and cycles through the list on a timer. onUpdate only
 * advances the timer and targetIndex; onLateUpdate does the moving, easing heading and height
 * while the distance is applied at once. An empty list or slot leaves the camera where it is.
 */
#include "effects/SmoothFollowMainMenu.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"

namespace fo {

FO_DEFINE(SmoothFollowMainMenu, FO_FIELD(target), FO_FIELD(distance), FO_FIELD(height),
          FO_FIELD(heightDamping), FO_FIELD(rotationDamping), FO_FIELD(targetIndex),
          FO_FIELD(targetSwitchTime), FO_FIELD(switchTime), FO_FIELD(extraTarget), FO_OP(switchTarget))

namespace {

// Moves an angle in degrees toward another along the shorter arc by a fraction of the way.
float lerpAngle(float from, float to, float t) {
    // From 350 to 10 the difference is -340, which becomes 20, so the turn crosses 360 instead of
    // going back. The result is not wrapped: half way gives 360.
    float delta = std::fmod(to - from, 360.f);
    if (delta > 180) delta -= 360;
    if (delta < -180) delta += 360;
    return from + delta * t;
}

}  // namespace

void SmoothFollowMainMenu::onUpdate() {
    switchTime += Engine::get().clock().deltaTime;
    if (switchTime < targetSwitchTime) return;
    switchTime = 0;
    int n = static_cast<int>(target.size());
    // Three targets run 0, 1, 2, 0; an empty list gives 0, which onLateUpdate then rejects.
    targetIndex = n > 0 && targetIndex + 1 < n ? targetIndex + 1 : 0;
}

void SmoothFollowMainMenu::onLateUpdate() {
    if (targetIndex < 0 || targetIndex >= static_cast<int>(target.size())) return;
    Transform* t = target[static_cast<size_t>(targetIndex)].get();
    if (!t) return;
    float dt = Engine::get().clock().deltaTime;
    Transform& self = transform();
    float heading =
        lerpAngle(self.eulerAngles().y, t->eulerAngles().y, std::clamp(rotationDamping * dt, 0.f, 1.f));
    float currentHeight = self.position().y;
    float wantedHeight = t->position().y + height;
    // Clamping the fraction to 1 keeps a long frame from overshooting the wanted height.
    float newHeight =
        currentHeight + (wantedHeight - currentHeight) * std::clamp(heightDamping * dt, 0.f, 1.f);
    Vec3 p = t->position() - Quat::euler({0, heading, 0}) * Vec3::forward() * distance;
    // The eased height replaces the target's own, which the line above carried over.
    p.y = newHeight;
    self.setPosition(p);
    self.lookAt(t->position());
}

// Puts extraTarget in slot 0 without touching targetIndex, so it comes into view when slot 0 is
// current.
void SmoothFollowMainMenu::switchTarget() {
    if (target.empty())
        target.push_back(extraTarget);
    else
        target[0] = extraTarget;
}

}  // namespace fo
