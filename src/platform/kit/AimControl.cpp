/*
 * Copies the "zoomed" flag of another component on the object into aiming each frame, then eases
 * the camera toward the field of view that flag and the current weapon call for. onStart fills in
 * the camera and inventory left empty and takes the camera's starting field of view as defaultFov,
 * the base for zoom.
 */
#include "platform/kit/AimControl.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/ViewCameraRig.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/kit/WeaponState.h"
#include "platform/render/Render.h"

namespace fo {

FO_DEFINE(AimControl, FO_FIELD(zoomMode), FO_FIELD(reloading), FO_FIELD(aiming), FO_FIELD(defaultFov),
          FO_FIELD(fovSpeed), FO_FIELD(camera), FO_FIELD(inventory))

void AimControl::findZoomedField() {
    zoomedSource_.reset();
    zoomedField_ = nullptr;
    searchedComponents_ = object().components().size();
    for (auto& c : object().components()) {
        if (c.get() == this) continue;
        const FieldInfo* f = c->classInfo().field("zoomed");
        if (f && f->addr && f->type && f->type->kind == Kind::Bool) {
            zoomedSource_ = c.get();
            zoomedField_ = f;
            return;
        }
    }
}

void AimControl::onStart() {
    if (!camera) camera = Camera::main();
    if (!inventory)
        if (auto rig = camera ? camera->getComponent<ViewCameraRig>() : ViewCameraRig::ofMainCamera())
            if (rig->weaponObj) inventory = rig->weaponObj->getComponent<WeaponInventory>();
    if (camera) defaultFov = camera->fieldOfView;
    findZoomedField();
}

void AimControl::onUpdate() {
    // With no source, the search runs again only when the component count has changed, so an
    // object without such a field costs one comparison a frame.
    if (!zoomedSource_ && object().components().size() != searchedComponents_) findZoomedField();
    if (Component* src = zoomedSource_.get())
        aiming = *static_cast<const bool*>(zoomedField_->addr(static_cast<Object*>(src)));
    const WeaponState* w = inventory ? inventory->current() : nullptr;
    reloading = w && w->reloading;
    if (ViewSettings::zoomMode >= 0) zoomMode = ViewSettings::zoomMode;
    if (Camera* cam = camera.get()) {
        const float dt = Engine::get().clock().deltaTime;
        // The player's field of view, when chosen, replaces the camera's own; a weapon's zoom
        // narrows it by the same share it narrows the camera's own.
        const float chosen = ViewSettings::verticalFov();
        const float normal = chosen > 0 ? chosen : defaultFov;
        // With a chosen view of 90, a defaultFov of 60 and a weapon zoom of 30, the target is 30 *
        // 90 / 60 = 45.
        const float target =
            aiming && w && w->canZoom ? w->zoomFov * normal / std::max(defaultFov, 1.f) : normal;
        // The exponential makes the easing independent of frame rate: at speed 10, a step of 0.1 s
        // closes about 63% of the gap, as do two of 0.05 s.
        if (dt > 0) cam->fieldOfView = lerp(cam->fieldOfView, target, 1 - std::exp(-fovSpeed * dt));
    }
}

}  // namespace fo
