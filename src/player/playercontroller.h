/*
 * Keeps a walking character's settings and working state together in one component, most of it in
 * public members that other components can reach. The engine enters through the three overrides,
 * while Damage and crouchcheck can be called from outside. Except for now, the private steps
 * return nothing, so whatever one works out for another has to travel through members such as
 * moveDirection, and their order within a frame is part of the behaviour.
 */
#pragma once
// A self-contained walking character read straight from the standard input names: walks relative
// to a camera's heading, crouches, jumps, runs, climbs ladders, takes fall damage, regenerates,
// shows its health and a pain overlay, and leaves a corpse when its hit points run out.
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fo {

// Named here only through references and Ref members, so a declaration is enough; code that calls
// into them must include their own headers.
class BodyTurner;
class CharacterController;
class WeaponRack;

class playercontroller : public Component {
    FO_COMPONENT(playercontroller, Component)
public:
    bool respondstoInput = true;
    Ref<SceneObject> mycamera;
    Ref<SceneObject> reference;
    float jumpHeight = 2;
    float jumpinterval = 1.5f;
    float nextjump = 1.2f;
    // Both start at 1000, so the character begins unhurt; a scene that changes one has to change
    // the other to keep that.
    float maxhitpoints = 1000, hitpoints = 1000;
    float regen = 100;
    Ref<Text> healthtext;
    std::vector<AudioClip> hurtsounds;
    Ref<Image> painflashtexture;
    Ref<SceneObject> recoilCamera;
    float gravity = 20;
    float speed = 0;
    float normalspeed = 4, runspeed = 8, crouchspeed = 1;
    float crouchHeight = 1, normalHeight = 2;
    bool crouching = false, running = false;
    float camerahighposition = 1.75f, cameralowposition = 0.9f;
    float cameranextposition = 0, cameranewpositionY = 0;
    Vec3 cameranewposition{};
    float dampTime = 2;
    // right begins as the zero vector, so a sideways step scaled by it moves nothing until it has
    // been worked out.
    Vec3 forward{0, 0, 1}, right{};
    Vec3 moveDirection{};
    Vec3 localvelocity{};
    Vec3 targetDirection{}, targetVelocity{};
    bool climbladder = false;
    Vec3 ladderposition{}, ladderforward{}, climbdirection{};
    float climbspeed = 2;
    bool canclimb = true, canrun = true, canrun2 = true;
    Vec3 addVector{};
    Ref<AudioSource> myAudioSource, myAudioSource2;
    AudioClip walkloop, runloop, crouchloop, climbloop, jumpclip, landclip;
    float falldamage = 0, falltreshold = 2;
    float airTime = 0;
    bool prevGrounded = false;
    float nextcheck = 0;
    Ref<SceneObject> Deadplayer;
    Ref<SceneObject> weaponroot, head;
    // ~0 sets every bit, so a bit test against it filters nothing out until a narrower value is
    // assigned.
    int mask = ~0;

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    void Damage(float damage);
    void crouchcheck();
    // The alpha the pain overlay is fading to.
    float painTarget() const { return fadeTo_; }

private:
    void climb(CharacterController& cc);
    void walk(CharacterController& cc, float h, float v);
    void walkOnGround(CharacterController& cc);
    void chooseLoop(const AudioClip& clip);
    void landed();
    void die();
    void moveCamera();
    void showHealth();
    void crossFade(float alpha, float seconds);
    void hurtSound();
    void setAnimators(const char* name, bool on);
    float now() const;

    Ref<Animator> weaponAnimator_, headAnimator_;
    Ref<CharacterController> controller_;
    Ref<BodyTurner> bodyTurner_;
    Ref<WeaponRack> weaponRack_;
    // painTarget reports fadeTo_, which is 0 until a fade sets another goal; the alpha shown can
    // still be on its way there.
    float fadeFrom_ = 0, fadeTo_ = 0, fadeStart_ = 0, fadeTime_ = 0;
    bool dead_ = false;
};

}  // namespace fo
