/*
 * Finds the cameras to draw from, judges whether a ball can be in view, and keeps material
 * parameters, quality levels and view options. Both camera searches walk the engine's live objects
 * and find nothing when no engine exists. SceneView::mayShow builds its cone from the camera that
 * Camera::main returns. The quality level and the view options are static, so the whole program
 * shares them.
 */
#include "platform/render/Render.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Tags.h"

namespace fo {

FO_DEFINE(Camera, FO_FIELD(fieldOfView), FO_FIELD(nearClipPlane), FO_FIELD(farClipPlane),
          FO_FIELD(backgroundColor))
FO_DEFINE(Light, FO_FIELD(intensity), FO_FIELD(range), FO_FIELD(color))

Camera* Camera::main() {
    Camera* found = nullptr;
    if (!Engine::exists()) return nullptr;
    Engine::get().forEachLive([&](SceneObject& o) {
        // The walk goes on after a match, so this test keeps the first camera found. A tagged
        // object whose camera is missing or disabled is passed over for the next one.
        if (found || o.tag != tags::kMainCamera) return;
        if (auto c = o.getComponent<Camera>(); c && c->enabled()) found = c;
    });
    return found;
}

bool SceneView::mayShow(const Vec3& centre, float radius) {
    // The camera's place and a cone around its view, worked out once a frame. The cone is wide
    // enough for a screen as wide as 16:9 beside the vertical field of view.
    struct Cone {
        // No real frame number equals this, so the first call builds the cone even on frame 0.
        uint64_t frame = ~uint64_t{0};
        bool known = false;
        Vec3 eye, forward;
        float sinHalf = 0, cosHalf = 0, far = 0;
    };
    static Cone cone;
    if (!Engine::exists()) return true;
    const uint64_t frame = Engine::get().clock().frameCount;
    // Later calls in a frame reuse this cone, even if the camera has moved since the first call.
    if (cone.frame != frame) {
        cone.frame = frame;
        const Camera* cam = Camera::main();
        cone.known = cam != nullptr;
        if (cam) {
            const Transform& t = cam->transform();
            cone.eye = t.position();
            cone.forward = t.forward();
            const float tanV = std::tan(std::clamp(cam->fieldOfView, 1.f, 179.f) * 0.5f * kPi / 180);
            // Half the angle to the picture's corner, not to its edge. A vertical field of 60
            // degrees gives 0.577 * 2.04 = 1.18, so about 49.7 degrees.
            const float half = std::atan(tanV * std::sqrt(1 + (16.f / 9) * (16.f / 9)));
            cone.sinHalf = std::sin(half);
            cone.cosHalf = std::cos(half);
            cone.far = cam->farClipPlane;
        }
    }
    if (!cone.known) return true;
    const Vec3 to = centre - cone.eye;
    const float dist = to.magnitude();
    if (dist <= radius) return true;
    if (dist - radius > cone.far) return false;
    // Within radius of the cone: on its inner side of the slant, and ahead of the apex.
    const float along = to.dot(cone.forward);
    const float across = std::sqrt(std::max(0.f, dist * dist - along * along));
    // The first test is the signed distance outside the slant: at a half angle of 45 degrees, a
    // centre 10 along and 12 across lies 1.41 outside, so a radius of 2 passes and 1 does not. The
    // second drops balls whose nearest cone point is the apex, which the distance test above has
    // already found to be outside them.
    return across * cone.cosHalf - along * cone.sinHalf <= radius &&
           along * cone.cosHalf + across * cone.sinHalf >= 0;
}

std::vector<Camera*> Camera::insets() {
    std::vector<Camera*> out;
    if (!Engine::exists()) return out;
    Engine::get().forEachLive([&](SceneObject& o) {
        if (o.tag == tags::kMainCamera) return;
        auto c = o.getComponent<Camera>();
        if (!c || !c->enabled() || c->rect.width <= 0 || c->rect.height <= 0) return;
        if (c->rect.width < 1 || c->rect.height < 1) out.push_back(c);
    });
    return out;
}

void Material::setFloat(std::string_view p, float v) {
    floats_[std::string(p)] = v;
}

float Material::getFloat(std::string_view p) const {
    auto it = floats_.find(std::string(p));
    return it == floats_.end() ? 0.f : it->second;
}

bool Material::hasFloat(std::string_view p) const {
    return floats_.contains(std::string(p));
}

void Material::setColor(std::string_view p, Color v) {
    colors_[std::string(p)] = v;
}

Color Material::getColor(std::string_view p) const {
    auto it = colors_.find(std::string(p));
    return it == colors_.end() ? Color{1, 1, 1, 1} : it->second;
}

const std::vector<std::string>& QualitySettings::names() {
    static const std::vector<std::string> n{"Very Low",  "Low",   "Medium",   "High",
                                            "Very High", "Ultra", "Cinematic"};
    return n;
}

bool QualitySettings::setQualityLevel(int level) {
    if (level < 0 || level >= count()) {
        Log::line("quality level " + std::to_string(level) + " does not exist (0 to " +
                  std::to_string(count() - 1) + ")");
        return false;
    }
    level_ = level;
    return true;
}

float ViewSettings::verticalFor(float horizontalDegrees, float aspectRatio) {
    constexpr float kDeg = 3.14159265358979f / 180.f;
    // Written as a negation so that NaN also falls back to 16:9.
    if (!(aspectRatio > 0) || !std::isfinite(aspectRatio)) aspectRatio = 16.f / 9.f;
    // The tangents scale with the picture's sides, not the angles: 90 degrees across at 16:9 gives
    // 2 * atan(1 / 1.778), about 58.7 degrees.
    return 2 * std::atan(std::tan(horizontalDegrees * kDeg / 2) / aspectRatio) / kDeg;
}

void ViewSettings::shakeFrom(float strength, double now) {
    if (!std::isfinite(strength) || strength <= 0) return;
    // Blasts do not add up; the stronger one holds. If 0.5 is left of an old blast, a new one of
    // 0.3 keeps 0.5 and restarts its fading from now.
    blast_ = std::max(shakeLeft(now), std::min(strength, 1.f));
    blastAt_ = now;
}

float ViewSettings::shakeLeft(double now) {
    // The fall is linear at 1 per 0.8 s, so a blast of 0.5 is gone after 0.4 s.
    const double left = blast_ - (now - blastAt_) / 0.8;
    return left > 0 ? static_cast<float>(left) : 0.f;
}

float ViewSettings::verticalFov() {
    if (!(horizontalFov > 0) || horizontalFov >= 180) return 0;
    return verticalFor(horizontalFov, aspect);
}

void QualitySettings::setStartLevel(int level) {
    // A valid start level also becomes the current level; an invalid one leaves both as they were.
    if (!setQualityLevel(level)) return;
    start_ = level;
}

}  // namespace fo
