#pragma once
// The view camera: follows the player's eye in first person or stands behind it in third person,
// following the view switch the game keeps in the store (1 = third person), and flips it on the
// view input.
#include "platform/core/Component.h"
#include "platform/kit/ShooterInput.h"

namespace fo {

class AimControl;
class CharacterMotor;

class ViewCameraRig : public Component {
    FO_COMPONENT(ViewCameraRig, Component)
public:
    bool thirdPerson = false;        // the view now, taken from the kept view each frame
    float thirdPersonDistance = 3;   // camera distance behind the eye in third person
    float zoomedOffset = -1.2f;      // change of that distance while aiming
    float currentDistance = 0;       // eased toward thirdPersonDistance (0 in first person)
    float zoomDistance = 0;          // eased toward zoomedOffset while aiming in third person, else 0
    float distanceSpeed = 6;         // share of the gap closed per second
    float thirdPersonHeight = 0.3f;  // the third-person camera sits this much above the eye
    Ref<SceneObject> weaponObj;      // the first-person weapon object (inventory and impact effects)
    Ref<SceneObject> playerObj;      // the player the camera follows
    Ref<ShooterInput> input;

    // Flips the stored view switch.
    void toggleView();

    void onStart() override;
    void onUpdate() override;
    void onLateUpdate() override;

    // The rig of the main camera, if any.
    static ViewCameraRig* ofMainCamera();

private:
    void findPlayerParts();
    Ref<SceneObject> partsOf_;  // the player the two below belong to
    Ref<CharacterMotor> motor_;
    Ref<AimControl> aim_;
};

}  // namespace fo
