#include "companions/DogViewSwitch.h"

#include "companions/DogCompanion.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/ViewCameraRig.h"

namespace fo {

FO_DEFINE(DogViewSwitch, FO_FIELD(rig), FO_FIELD(body), FO_FIELD(dogs))

void DogViewSwitch::onUpdate() {
    const bool third = require(rig, "the camera rig").thirdPerson;
    if (SceneObject* b = body.get(); b && b->activeSelf() != third) b->setActive(third);
    // A dog chosen for the level starts after this component, so each frame checks it: the dog's
    // player target follows the view, and it is told only when they differ.
    for (const Ref<DogCompanion>& d : dogs) {
        DogCompanion* dog = d.get();
        if (!dog || !dog->isActiveAndEnabled() || !dog->started()) continue;
        const Ref<SceneObject>& wanted = third ? dog->tps_player : dog->fps_player;
        if (dog->PlayerTarget.get() == wanted.get()) continue;
        if (third)
            dog->TpsPlayer();
        else
            dog->FpsPlayer();
    }
}

}  // namespace fo
