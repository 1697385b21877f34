#pragma once
// The per-frame input flags and axes the kit's motor, weapons, inventory, look and camera parts
// read. The game's input component derives from it and fills these fields; the kit never queries
// the touch controls itself.
#include "platform/core/Component.h"

namespace fo {

class ShooterInput : public Component {
    FO_COMPONENT(ShooterInput, Component)
public:
    // Movement: what the motor reads (-2..2 from buttons plus stick; the motor clamps to -1..1).
    float moveX = 0, moveY = 0;
    // Look: degrees-worth of turn this frame, scaled by the look control's sensitivity.
    float lookX = 0, lookY = 0;
    float mouseWheel = 0;

    bool fireHold = false, firePress = false, fireModePress = false, reloadPress = false;
    bool jumpHold = false, jumpPress = false, crouchHold = false, proneHold = false, sprintHold = false;
    bool leanLeftHold = false, leanRightHold = false;
    bool zoomHold = false, zoomPress = false;
    bool meleePress = false, grenadeHold = false, holsterPress = false, dropPress = false;
    bool selectNextPress = false, selectPrevPress = false;
    bool selectWeap1Press = false, selectWeap2Press = false, selectWeap3Press = false,
         selectWeap4Press = false, selectWeap5Press = false, selectWeap6Press = false,
         selectWeap7Press = false, selectWeap8Press = false, selectWeap9Press = false,
         selectWeap0Press = false;
    bool toggleCameraHold = false, toggleCameraDown = false;
    bool deadzonePress = false;

    // The weapon key pressed this frame: 1..9 for selectWeap1Press..9, 0 for selectWeap0Press, -1 none.
    int weaponKeyPressed() const;

    // Flags of nobody: what a kit part without an input component reads.
    static const ShooterInput& idle();
};

// The input a kit part should read: the one on its object or a parent, else on the object tagged
// "Player", else none (the part then reads ShooterInput::idle()).
ShooterInput* findShooterInput(const Component& from);

// What a kit part reads this frame: its input when it has one; else it looks again (the player may
// have become live since the part started, as after a story intro), else the idle flags.
const ShooterInput& inputOf(Ref<ShooterInput>& input, const Component& from);

}  // namespace fo
