#include "platform/kit/WeaponMount.h"

#include "platform/core/SceneObject.h"
#include "platform/kit/LookControl.h"

namespace fo {

FO_DEFINE(WeaponMount, FO_FIELD(childObj), FO_FIELD(deadzoneZooming), FO_FIELD(deadzoneLooking),
          FO_FIELD(swayLeadingMode), FO_FIELD(swayAmount), FO_FIELD(swaySmooth), FO_FIELD(look),
          FO_FIELD(input))

Vec3 WeaponMount::childForward() const {
    return childObj ? childObj->transform().forward() : transform().forward();
}
void WeaponMount::onStart() {}
void WeaponMount::onUpdate() {}

}  // namespace fo
