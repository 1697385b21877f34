#include "platform/render/Render.h"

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
        if (found || o.tag != tags::kMainCamera) return;
        if (auto c = o.getComponent<Camera>(); c && c->enabled()) found = c;
    });
    return found;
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

void QualitySettings::setStartLevel(int level) {
    if (!setQualityLevel(level)) return;
    start_ = level;
}

}  // namespace fo
