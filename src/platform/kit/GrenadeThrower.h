#pragma once
// Hand grenades: the throw input (a press of grenadeHold) lobs one of the grenades carried along
// the view, on an arc; it lands, and when its fuse burns down it goes off as an explosive, hurting
// what is in its radius. The count shows on a label; the grenade hand and icon go away when none
// are left.
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/kit/ShooterInput.h"

namespace fo {

class Text;

class GrenadeThrower : public Component {
    FO_COMPONENT(GrenadeThrower, Component)
public:
    int count = 3;          // grenades carried
    float throwSpeed = 16;  // along the view, units per second
    float throwLift = 5;    // upward, units per second, on top of the view's own pitch
    float fuse = 2.5f;      // seconds from the throw to the blast
    float blastRadius = 7;
    float blastDamage = 300;  // at the centre (half at the edge)
    float cooldown = 1;       // seconds between two throws
    int thrown = 0;           // grenades thrown in this scene
    Ref<SceneObject> hand;    // the grenade in the player's hand (optional)
    Ref<SceneObject> icon;    // the grenade icon on the display (optional)
    Ref<Text> countLabel;     // shows count (optional)
    AudioClip throwSound;
    Ref<ShooterInput> input;

    // Throws one grenade now if one is left and the last throw is long enough ago.
    bool throwGrenade();

    void onStart() override;
    void onUpdate() override;

private:
    void showCount();
    bool wasHeld_ = false;
    double nextThrow_ = 0;
};

// A thrown grenade: flies under gravity until it meets something solid, rests there, and goes off
// through the explosive on its object when the fuse is out.
class ThrownGrenade : public Component {
    FO_COMPONENT(ThrownGrenade, Component)
public:
    Vec3 velocity{};
    float fuseLeft = 2.5f;
    bool landed = false;
    int ignoreLayer = -1;  // the thrower's layer: the grenade leaves the hand without hitting it

    void onUpdate() override;
};

}  // namespace fo
