#pragma once
// The tracker dog: walks at the player's heel and, when sent, sniffs a moment and then leads the
// way to the nearest enemy of the level, staying with it until it is gone.
#include "companions/DogCompanion.h"

namespace fo {

class DogPet : public DogCompanion {
    FO_COMPONENT(DogPet, DogCompanion)
public:
    void onUpdate() override;

    // The follow-enemy control.
    void FollowTarget();
    void TpsPlayer() override;
    void FpsPlayer() override;
    void ChangeAnimation();  // end of the sniffing
};

}  // namespace fo
