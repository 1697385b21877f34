/*
 * Finds the checkpoint closest to the player in each late update, projects it through the main
 * camera by hand and places the marker there, clamped inside the margin. A missing player, camera
 * or checkpoint hides the marker; without a marker nothing is done.
 */
#include "mission/CheckpointPointer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "mission/Checkpoint.h"
#include "mission/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/render/Render.h"

namespace fo {

FO_DEFINE(CheckpointPointer, FO_FIELD(marker), FO_FIELD(distanceText), FO_FIELD(edgeMargin))

namespace {
constexpr float kHalfWidth = 640, kHalfHeight = 360;  // the canvas's reference half size
constexpr float kDegToRad = 3.14159265f / 180;
}  // namespace

void CheckpointPointer::onLateUpdate() {
    RectTransform* m = marker.get();
    if (!m) return;
    const GameManager* gm = GameManager::instance.get();
    const SceneObject* player = gm ? gm->Fpsplayer.get() : nullptr;
    const Camera* cam = Camera::main();
    const Checkpoint* nearest = nullptr;
    float best = 0;
    if (player && player->isLive() && cam)
        for (const Checkpoint* c : Engine::get().findObjectsOfType<Checkpoint>()) {
            const float d = (c->transform().position() - player->transform().position()).magnitude();
            if (!nearest || d < best) nearest = c, best = d;
        }
    SceneObject& shown = m->object();
    if (!nearest) {
        if (shown.activeSelf()) shown.setActive(false);
        return;
    }
    if (!shown.activeSelf()) shown.setActive(true);

    // Where the zone shows in the camera's view, on the canvas; behind the camera it is mirrored
    // and pushed to the edge, so the marker says which way to turn.
    const Transform& t = cam->transform();
    Vec3 local = t.rotation().inverse() * (nearest->transform().position() - t.position());
    const float tanHalf = std::tan(cam->fieldOfView * 0.5f * kDegToRad);
    const bool behind = local.z <= 0.1f;
    // The floor of 0.1 keeps the divisions below away from zero when the zone is level with the
    // camera.
    const float depth = std::max(std::fabs(local.z), 0.1f);
    // fieldOfView is taken as the full vertical angle in degrees, and the width follows from the
    // canvas's 16:9 shape. At 60 degrees tanHalf is about 0.577, so a zone 10 ahead and 5 to the
    // right lands at 5 / (10 * 0.577 * 1.778) * 640, about 312.
    float x = local.x / (depth * tanHalf * kHalfWidth / kHalfHeight) * kHalfWidth;
    float y = local.y / (depth * tanHalf) * kHalfHeight;
    if (behind) {
        x = x >= 0 ? kHalfWidth : -kHalfWidth;
        y = -kHalfHeight;
    }
    // The default margin of 70 gives limits of 570 and 290. edgeMargin must not exceed 360, since
    // std::clamp needs its lower bound at or below its upper one.
    const float maxX = kHalfWidth - edgeMargin, maxY = kHalfHeight - edgeMargin;
    m->setAnchoredPosition({std::clamp(x, -maxX, maxX), std::clamp(y, -maxY, maxY), 0});
    if (Text* label = distanceText.get())
        label->text = "CHECKPOINT  " + std::to_string(static_cast<int>(std::lround(best))) + " m";
}

}  // namespace fo
