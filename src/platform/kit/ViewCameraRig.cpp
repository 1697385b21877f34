#include "platform/kit/ViewCameraRig.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Render.h"

namespace fo {

FO_DEFINE(ViewCameraRig, FO_FIELD(thirdPerson), FO_FIELD(thirdPersonDistance), FO_FIELD(zoomedOffset),
          FO_FIELD(currentDistance), FO_FIELD(zoomDistance), FO_FIELD(distanceSpeed),
          FO_FIELD(thirdPersonHeight), FO_FIELD(weaponObj), FO_FIELD(playerObj), FO_FIELD(input),
          FO_OP(toggleView))

void ViewCameraRig::toggleView() {}
void ViewCameraRig::onStart() {}
void ViewCameraRig::onUpdate() {}
void ViewCameraRig::onLateUpdate() {}
ViewCameraRig* ViewCameraRig::ofMainCamera() {
    Camera* cam = Camera::main();
    return cam ? cam->getComponent<ViewCameraRig>() : nullptr;
}

}  // namespace fo
