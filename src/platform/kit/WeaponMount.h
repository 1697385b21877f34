#pragma once
// Holds the first-person weapon: its child (the weapon root) sways with the look and points along
// the aim; dead-zone modes for looking and zooming.
#include "platform/core/Component.h"
#include "platform/kit/ShooterInput.h"

namespace fo {

class AimControl;
class LookControl;

class WeaponMount : public Component {
    FO_COMPONENT(WeaponMount, Component)
public:
    Ref<SceneObject> childObj;     // the weapon root under this mount
    bool deadzoneZooming = false;  // dead-zone aiming only while aiming down the sights
    bool deadzoneLooking = false;  // dead-zone aiming always (toggled by the dead-zone input)
    bool swayLeadingMode = false;  // the weapon leads the view's turn instead of trailing it
    float swayAmount = 0.15f;      // degrees of sway per unit of look input
    float swaySmooth = 8;          // share of the sway returned per second
    Ref<LookControl> look;
    Ref<ShooterInput> input;

    // The forward direction of the child (the weapon's pointing), or this object's forward.
    Vec3 childForward() const;

    void onStart() override;
    void onUpdate() override;

private:
    Vec2 sway_{};
    EulerMemo mount_, child_;
    Ref<AimControl> aim_;  // the player's, found when it starts
};

}  // namespace fo
