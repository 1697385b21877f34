#pragma once
// What the two companion dogs share: their parts, the walk after a target, the arrival, the bite
// cadence, the idle variation and the choice of the nearest enemy of the level.
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Collider.h"

namespace fo {

class DogCompanion : public Component {
    FO_COMPONENT(DogCompanion, Component)
public:
    // Faster than the soldier's sprint, so a dog left behind catches up.
    static constexpr float kCatchUpSpeed = 9;
    Ref<Animator> animator;
    Ref<NavAgent> navAgent;
    Ref<AudioSource> audio;
    float distance = 0;  // straight-line distance to Target_, this frame
    Ref<SceneObject> Target_;
    Ref<SceneObject> EnemyTarget;
    Ref<SceneObject> tps_player;
    Ref<SceneObject> fps_player;
    Ref<SceneObject> FollowEnemy;  // the on-screen send control
    bool dead = false;             // halts the dog where it stands
    Ref<SceneObject> PlayerTarget;
    float navstopdistance = 2;
    bool canPunch = false;
    bool punch = false;
    float punchRate = 1;
    float rate = 0;
    float max_followdistance = 25;
    Ref<CapsuleCollider> enemycol;  // the bite volume, normally off
    AudioClip barksound;
    AudioClip attacksound;
    bool isEnemyMood = false;
    bool changed = false;
    bool snifmood = false;

    void onStart() override;

    // Signed heading change from `from` to `to`, degrees, in (-180, 180].
    static float wrapDegrees(float to, float from);

    virtual void MoveToPlayer();
    void EnemyDescision();
    virtual void TpsPlayer();
    virtual void FpsPlayer();
    void changeAnimation();
    void re_oncollider();
    virtual void re_offcollider();

protected:
    // The dog's heading about the vertical axis, degrees.
    float heading() const;
    void setHeading(float degrees);
    // Copies the heading of the player's body (the parent of PlayerTarget).
    void faceLikePlayer();
    // Whether the target is one of the player's embodiments (not an enemy).
    bool targetIsPlayer() const;
    // Distance to the target and the halt switch: false when the dog is halted this frame.
    bool measureAndHalt();
    void joinPlacedPlayer(const Vec3& at);
    // Walks after the target while it is within max_followdistance, and after its player at any
    // distance (running to catch up beyond it); `walkNear` picks the gait once the target is within
    // three stopping distances.
    void followStep(bool walkNear);
    // Speed both on the agent and in the animation.
    void setGait(float animSpeed, float agentSpeed);
    void setFollowInteractable(bool on);
    // Stands still and, every 3 s while it stays, picks a new idle blend.
    void scheduleIdle();
    void biteCadence(float volume);
    // Bark or bite with the voice: the clip, looped or not.
    void voice(const AudioClip& clip, bool loop);
    virtual bool logsDecisions() const { return true; }

private:
    Vec3 lastPlayerAt_;  // where its player stood last frame
    bool playerSeen_ = false;
};

// Of the present, live entries, the one nearest `from`; earlier entries win ties; null when none.
SceneObject* nearestOf(const std::vector<Ref<SceneObject>>& list, const Vec3& from, bool log);

}  // namespace fo
