/*
 * Turns kills and hits into short-lived display and sound cues. A kill listener registered in
 * onStart records the time of a kill by the player, and onUpdate derives the mark's visibility and
 * fade from that time. The damage arc is worked out afresh each frame from the hit data kept on
 * the player, and the vignette and heartbeat follow the player's hit points. onDestroy takes the
 * listener out again.
 */
#include "player/CombatFeedback.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/render/Render.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "player/FPSPlayer.h"

namespace fo {

FO_DEFINE(CombatFeedback, FO_FIELD(player), FO_FIELD(killMark), FO_FIELD(damageArc), FO_FIELD(vignette),
          FO_FIELD(sounds), FO_FIELD(heartbeat), FO_FIELD(killSound), FO_FIELD(arcRadiusX),
          FO_FIELD(arcRadiusY), FO_FIELD(kills), FO_FIELD(killMarkShown), FO_FIELD(arcShown),
          FO_FIELD(lowHealth), FO_FIELD(arcAngle))

float CombatFeedback::bearing(const Vec3& eye, const Vec3& forward, const Vec3& point) {
    // Height is ignored, so only the ground-plane direction counts. With forward (0,0,1) and a
    // point 1 to the right, atan2(1, 0) gives 90; a point to the left gives -90. A view straight
    // up or down, or a point directly overhead, has no usable direction and returns 0.
    const float fx = forward.x, fz = forward.z, tx = point.x - eye.x, tz = point.z - eye.z;
    if (fx * fx + fz * fz < 1e-10f || tx * tx + tz * tz < 1e-10f) return 0;
    return std::atan2(fz * tx - fx * tz, fx * tx + fz * tz) * kRad2Deg;
}

void CombatFeedback::onStart() {
    if (!player) player = FPSPlayer::instance.get();
    // The listener holds a Ref and tests it on each call instead of relying on this component
    // still existing. The returned id is kept for onDestroy.
    listener_ = DamageReceiver::addKillListener([self = Ref<CombatFeedback>(this)](DamageReceiver& r) {
        CombatFeedback* f = self.get();
        if (!f || !r.killedByPlayer) return;
        ++f->kills;
        f->killTime_ = Engine::get().clock().time;
        if (AudioSource* a = f->sounds.get()) a->playOneShot(f->killSound);
    });
}

void CombatFeedback::onDestroy() {
    if (listener_ >= 0) DamageReceiver::removeKillListener(listener_);
    listener_ = -1;
}

void CombatFeedback::onUpdate() {
    const double now = Engine::get().clock().time;
    // killTime_ starts at -10, so no mark shows at time 0. Halfway through its 0.6 seconds the
    // alpha below is 1 - 0.7 * 0.5 = 0.65.
    killMarkShown = now - killTime_ < kKillMarkTime;
    if (Image* m = killMark.get()) {
        m->setEnabled(killMarkShown);
        // Bold at once, fading over its time.
        m->color.a = killMarkShown ? 1 - 0.7f * static_cast<float>((now - killTime_) / kKillMarkTime) : 0;
    }

    const FPSPlayer* p = player.get();
    const double since = p ? now - p->lastAttackedAt : 1e9;
    // Keeping since within 0 to kArcTime also keeps the square root below from getting a negative
    // argument.
    arcShown = p && p->lastHitHadAttacker && since >= 0 && since < kArcTime;
    if (Image* arc = damageArc.get()) {
        arc->setEnabled(arcShown);
        if (arcShown) {
            const Camera* cam = p->mainCamTransform ? nullptr : Camera::main();
            const Transform& view = p->mainCamTransform ? *p->mainCamTransform
                                    : cam               ? cam->transform()
                                                        : p->transform();
            arcAngle = bearing(view.position(), view.forward(), p->lastAttackerPos);
            const float a = arcAngle * kDeg2Rad;
            // Sine goes to x and cosine to y because the angle is measured from straight ahead: 0
            // puts the arc at the top (0, 270), 90 at the right (500, 0).
            if (auto* rt = arc->object().getComponent<RectTransform>())
                rt->setAnchoredPosition({std::sin(a) * arcRadiusX, std::cos(a) * arcRadiusY, 0});
            arc->color.a = 0.9f * std::sqrt(1 - static_cast<float>(since / kArcTime));
        }
    }

    // With a maximum of 200 this holds from 1 up to just under 50 points; below 1 the warning
    // stops.
    lowHealth =
        p && p->hitPoints >= 1 && p->maximumHitPoints > 0 && p->hitPoints < kLowHealth * p->maximumHitPoints;
    if (SceneObject* v = vignette.get(); v && v->activeSelf() != lowHealth) v->setActive(lowHealth);
    if (AudioSource* h = heartbeat.get()) {
        if (lowHealth && !h->isPlaying())
            h->play();
        else if (!lowHealth && h->isPlaying())
            h->stop();
    }
}

}  // namespace fo
