#include "platform/kit/AiTargetMarker.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace fo {

FO_DEFINE(AiTargetMarker, FO_FIELD(targetObj))

SceneObject* AiTargetMarker::markedTarget() {
    AiTargetMarker* m = Engine::get().findObjectOfType<AiTargetMarker>();
    if (!m) return nullptr;
    if (m->targetObj) return m->targetObj.get();
    return Engine::get().findWithTag("Player");
}

}  // namespace fo
