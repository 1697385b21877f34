/*
 * Passes its own enabling and disabling on to two referenced objects, skipping an empty reference.
 */
#include "effects/OnEnableDisable.h"

namespace fo {

FO_DEFINE(OnEnableDisable, FO_FIELD(TempObj), FO_FIELD(TempObj2))

void OnEnableDisable::show(bool on) {
    for (const Ref<SceneObject>& r : {TempObj, TempObj2})
        if (SceneObject* o = r.get()) o->setActive(on);
}

}  // namespace fo
