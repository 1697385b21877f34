#pragma once
// Shows the player the way to the checkpoint in force: a marker on the heads-up display over the
// zone, held at the screen's edge when the zone is off to the side or behind, with its distance.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace fo {

class CheckpointPointer : public Component {
    FO_COMPONENT(CheckpointPointer, Component)
public:
    Ref<RectTransform> marker;  // moved over the zone; hidden while no checkpoint is in force
    Ref<Text> distanceText;
    float edgeMargin = 70;  // how far from the screen's edge a held marker stays

    void onLateUpdate() override;
};

}  // namespace fo
