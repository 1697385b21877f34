#pragma once
// A soldier's figure drawn on the character itself (helmet, head, torso, arms, legs, boots, a
// rifle), posed from its animator state and what its brain and damage receiver say: idle, walk and
// run cycles, aim, fire with a muzzle flash, a hit reaction and the fall at death. The muzzle and
// the hit zones it carries are placed from the pose, so shots leave and land where it is drawn.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/render/Figure.h"

namespace fo {
class Animator;
class CharacterMotor;
class DamageReceiver;
class NpcBrain;
class NavAgent;
class ParticleSystem;
}  // namespace fo

namespace fo::content {

enum class FigureState { Idle, Walk, Run, Aim, Fire, Hit, Dead, Charge };

// Angles in degrees (pitches positive forward), heights in metres.
struct Pose {
    float fall = 0;  // the whole figure tipped backwards about its feet
    float bob = 0;   // the body raised by the stride
    float lean = 0;  // the upper body bent forward
    float head = 0;
    float legL = 0, legR = 0;  // legs swung forward at the hip
    float armL = 0, armR = 0;  // arms raised forward at the shoulder (90: straight ahead)
    float gunKick = 0;         // the rifle pushed back by a shot, metres
};

// The pose `t` seconds into a state.
Pose poseFor(FigureState state, float t);
// The state a figure shows: death over everything, then a fresh hit, a shot, the aim, the charge of
// a bomber's run-up, then the animator's walk or run by speed.
FigureState figureStateOf(const std::string& animatorState, float speed, bool aiming, bool firedNow,
                          bool hitNow, bool dead);

struct FigureLook {
    Color uniform, skin, helmet;
    float gunLength = 0.8f;  // 0: unarmed
};

// The player's side: his own body seen from behind, his squad mates and the lobby's soldier.
inline constexpr FigureLook kPlayerLook{
    {0.3f, 0.38f, 0.24f, 1}, {0.8f, 0.62f, 0.5f, 1}, {0.25f, 0.3f, 0.2f, 1}};

class SoldierFigure : public Component {
    FO_COMPONENT(SoldierFigure, Component)
public:
    // The figure's joints, in the order they are made; pieces hang on them.
    enum Joint { kBody, kHips, kLegL, kLegR, kTorso, kHead, kArmL, kArmR, kGun, kJoints };

    Ref<Figure> figure;
    Ref<ParticleSystem> muzzle;  // on an object of its own, placed at the muzzle before each flash
    Ref<Animator> animator;
    Ref<NpcBrain> brain;
    Ref<DamageReceiver> receiver;
    Ref<NavAgent> agent;
    Ref<CharacterMotor> motor;  // the soldier's own body walks by his motor (no agent)
    // Objects that go with the torso and the head (hit zones): placed from the figure's pose
    // whenever the body's bend or fall moves them, drawn or not.
    Ref<SceneObject> torsoZone, headZone;
    FigureState state = FigureState::Idle;
    float stateTime = 0;
    Vec3 muzzleAt;  // the muzzle's point on the gun joint

    void onUpdate() override;
    void apply(const Pose& p);
    // Sets the joints to the pose of the state it is in now.
    void poseNow();
    // Carries `torso` and `head` (either may be null) with those joints from where they are now,
    // which is where the figure's upright rest pose holds them.
    void carry(SceneObject* torso, SceneObject* head);

private:
    static constexpr float kReach = 1.3f;  // a ball of this radius about its middle holds it
    void applyBody(const Pose& p);         // the joints the zones hang on
    void placeZones();
    EulerMemo turns_[7];           // body, torso, head, legs, arms
    Ref<Animator> speedAnimator_;  // the animator whose "Speed" parameter is speedParam_
    int speedParam_ = -1;
    int shotsSeen_ = 0;
    float hitPointsSeen_ = -1;
    float hitFor_ = 0, fireFor_ = 0;
    Figure::Place torsoOn_, headOn_;  // the zones on their joints
    Vec3 zonesPose_;                  // the fall, lean and head turn the zones were placed at
};

// The figure under `character`, driven by the components found on it.
SoldierFigure& buildSoldierFigure(Scene& s, SceneObject& character, const FigureLook& look);

}  // namespace fo::content
