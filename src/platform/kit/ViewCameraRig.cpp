/*
 * Places the camera in two stages: the parent pivot is moved to the player's eye, then the camera
 * is set back and up from that pivot. The update settles which view is in use, and the late update
 * eases the distances toward it and writes the transforms. The kept view in the store overrides
 * the local flag whenever the game names a key for it.
 */
#include "platform/kit/ViewCameraRig.h"

#include "platform/core/Engine.h"
#include "platform/core/GameHooks.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Tags.h"
#include "platform/kit/AimControl.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/render/Render.h"
#include "platform/store/SaveStore.h"

namespace fo {

FO_DEFINE(ViewCameraRig, FO_FIELD(thirdPerson), FO_FIELD(thirdPersonDistance), FO_FIELD(zoomedOffset),
          FO_FIELD(currentDistance), FO_FIELD(zoomDistance), FO_FIELD(distanceSpeed),
          FO_FIELD(thirdPersonHeight), FO_FIELD(weaponObj), FO_FIELD(playerObj), FO_FIELD(input),
          FO_OP(toggleView))

namespace {
// The view kept in the store, or the one in use when the game keeps none.
bool keptThirdPerson(bool now) {
    // Without a key the component's own flag is the only record of the view. With one, a value not
    // yet stored reads as 0, first person.
    if (GameHooks::viewStoreKey.empty()) return now;
    return SaveStore::current().getInt(GameHooks::viewStoreKey, 0) == 1;
}

// The exponential makes the result independent of frame rate: two steps of dt land where one step
// of 2 dt does. At rate 6 and dt 1/60 a step closes about 9.5 % of the gap.
float ease(float current, float target, float rate, float dt) {
    return lerp(current, target, 1 - std::exp(-rate * dt));
}
}  // namespace

void ViewCameraRig::toggleView() {
    // Flips the kept value, not the field, which may be out of date if the store changed since the
    // last frame.
    thirdPerson = !keptThirdPerson(thirdPerson);
    if (!GameHooks::viewStoreKey.empty())
        SaveStore::current().setInt(GameHooks::viewStoreKey, thirdPerson ? 1 : 0);
}

void ViewCameraRig::findPlayerParts() {
    partsOf_ = playerObj;
    motor_ = playerObj ? playerObj->getComponent<CharacterMotor>() : nullptr;
    aim_ = playerObj ? playerObj->getComponent<AimControl>() : nullptr;
}

void ViewCameraRig::onStart() {
    if (!playerObj) playerObj = Engine::get().findWithTag(tags::kPlayer);
    if (!weaponObj)
        if (auto inv = object().getComponentInChildren<WeaponInventory>(true)) weaponObj = &inv->object();
    if (!input) input = playerObj ? playerObj->getComponent<ShooterInput>() : findShooterInput(*this);
    thirdPerson = keptThirdPerson(thirdPerson);
    findPlayerParts();
}

void ViewCameraRig::onUpdate() {
    const ShooterInput& in = inputOf(input, *this);
    if (in.toggleCameraDown) toggleView();
    thirdPerson = keptThirdPerson(thirdPerson);
}

void ViewCameraRig::onLateUpdate() {
    SceneObject* player = playerObj.get();
    Transform* pivot = transform().parent();
    if (!player || !pivot) return;
    const float dt = Engine::get().clock().deltaTime;
    // The cached motor and aim belong to one player object, so they are looked up again when
    // playerObj is pointed at another.
    if (partsOf_.get() != player) findPlayerParts();
    const CharacterMotor* motor = motor_.get();
    const AimControl* aim = aim_.get();

    // The pivot rides on the player's eye, shifted sideways by the lean.
    const Transform& body = player->transform();
    const float eye = motor ? motor->eyeHeight() : 1.6f;
    const float lean = motor ? motor->leanAmount * motor->leanDistance : 0.f;
    pivot->setPosition(body.position() + Vec3::up() * eye + body.right() * lean);

    if (dt > 0) {
        currentDistance = ease(currentDistance, thirdPerson ? thirdPersonDistance : 0.f, distanceSpeed, dt);
        const bool aiming = thirdPerson && aim && aim->aiming;
        zoomDistance = ease(zoomDistance, aiming ? zoomedOffset : 0.f, distanceSpeed, dt);
    }
    // Easing only approaches its target, so small remainders are snapped to zero to put the
    // first-person camera exactly on the eye.
    if (!thirdPerson && currentDistance < 1e-3f) currentDistance = 0;
    if (std::fabs(zoomDistance) < 1e-3f && !(thirdPerson && aim && aim->aiming)) zoomDistance = 0;
    // With the defaults, aiming brings the camera from 3 to 3 - 1.2 = 1.8 behind the eye. The
    // clamp keeps it from passing in front.
    const float back = std::max(currentDistance + zoomDistance, 0.f);
    // The height grows with the distance, so 1.5 of 3 gives half of it, 0.15. thirdPersonDistance
    // must be above zero because it divides here.
    const float up =
        thirdPerson ? thirdPersonHeight * std::min(currentDistance / thirdPersonDistance, 1.f) : 0.f;
    transform().setLocalPosition({0, up, -back});
    transform().setLocalRotation(Quat::identity());
}

ViewCameraRig* ViewCameraRig::ofMainCamera() {
    Camera* cam = Camera::main();
    return cam ? cam->getComponent<ViewCameraRig>() : nullptr;
}

}  // namespace fo
