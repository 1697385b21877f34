#pragma once
// A soldier's figure built from shapes (helmet, head, torso, arms, legs, boots, a rifle) under a
// character, posed each frame from its animator state and what its brain and damage receiver say:
// idle, walk and run cycles, aim, fire with a muzzle flash, a hit reaction and the fall at death.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Scene.h"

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
    Ref<SceneObject> body, hips, torso, head, legL, legR, armL, armR, gun;
    Ref<ParticleSystem> muzzle;
    Ref<Animator> animator;
    Ref<NpcBrain> brain;
    Ref<DamageReceiver> receiver;
    Ref<NavAgent> agent;
    Ref<CharacterMotor> motor;  // the soldier's own body walks by his motor (no agent)
    FigureState state = FigureState::Idle;
    float stateTime = 0;

    void onUpdate() override;
    void apply(const Pose& p);
    // Sets the parts to the pose of the state it is in now.
    void poseNow();

private:
    static constexpr float kReach = 1.3f;  // a ball of this radius about its middle holds it
    EulerMemo turns_[7];                   // body, torso, head, legs, arms
    Ref<Animator> speedAnimator_;          // the animator whose "Speed" parameter is speedParam_
    int speedParam_ = -1;
    int shotsSeen_ = 0;
    float hitPointsSeen_ = -1;
    float hitFor_ = 0, fireFor_ = 0;
};

// The figure under `character`, driven by the components found on it.
SoldierFigure& buildSoldierFigure(Scene& s, SceneObject& character, const FigureLook& look);

}  // namespace fo::content
