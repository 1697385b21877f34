#pragma once
// The view switch of a mission: the soldier's third-person body is shown exactly while the camera
// rig stands behind him, and the companion dog is told which embodiment it returns to
// (TpsPlayer or FpsPlayer) whenever the view changes, the mission's first frame included.
#include <vector>

#include "platform/core/Component.h"

namespace fo {

class DogCompanion;
class ViewCameraRig;

class DogViewSwitch : public Component {
    FO_COMPONENT(DogViewSwitch, Component)
public:
    Ref<ViewCameraRig> rig;               // the soldier's camera rig, which holds the view
    Ref<SceneObject> body;                // the third-person body, shown in third person
    std::vector<Ref<DogCompanion>> dogs;  // both dogs of the dog object; the enabled one is told

    void onUpdate() override;
};

}  // namespace fo
