/*
 * Turns a label parallel to the main camera's view in each late update and, if Tweening is set,
 * starts one rise shortly after start. The camera is looked up once, at creation; without it the
 * label keeps its rotation and a single log line is written.
 */
#include "effects/CameraFacingBillboard.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Tweener.h"

namespace fo {

FO_DEFINE(CameraFacingBillboard, FO_FIELD(m_Camera), FO_FIELD(Tweening), FO_OP(rise))

void CameraFacingBillboard::onCreate() {
    m_Camera = Camera::main();
}

void CameraFacingBillboard::onStart() {
    if (Tweening) invoke("rise", 0.3);
}

void CameraFacingBillboard::onLateUpdate() {
    Camera* cam = m_Camera.get();
    if (!cam) {
        if (!warned_) Log::line("CameraFacingBillboard on \"" + object().name + "\": no camera to face");
        warned_ = true;
        return;
    }
    const Transform& view = cam->transform();
    Transform& t = transform();
    // The point looked at lies along the camera's own forward, not at the camera, so labels off to
    // the side stay parallel to the view.
    t.lookAt(t.position() + view.forward(), view.up());
}

void CameraFacingBillboard::rise() {
    Tweener::moveBy(object(), {{"y", 2},
                               {"easeType", EaseType::easeOutExpo},
                               {"loopType", "none"},
                               {"time", 2},
                               {"ignoretimescale", true}});
}

}  // namespace fo
