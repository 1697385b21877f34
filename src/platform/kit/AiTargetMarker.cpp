#include "platform/kit/AiTargetMarker.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Tags.h"

namespace fo {

FO_DEFINE(AiTargetMarker, FO_FIELD(targetObj))

// Every enemy asks each frame: the markers that are on keep themselves in a list.
SceneObject* AiTargetMarker::markedTarget() {
    std::erase_if(on_, [](const Ref<AiTargetMarker>& m) { return !m; });
    if (on_.empty()) return nullptr;
    AiTargetMarker& m = *on_.front();
    if (m.targetObj) return m.targetObj.get();
    return Engine::get().findWithTag(tags::kPlayer);
}

void AiTargetMarker::onEnable() {
    on_.push_back(Ref<AiTargetMarker>(this));
}

void AiTargetMarker::onDisable() {
    std::erase_if(on_, [this](const Ref<AiTargetMarker>& m) { return !m || m.get() == this; });
}

}  // namespace fo
