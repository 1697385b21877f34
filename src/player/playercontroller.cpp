/*
 * Moves the player once a frame and keeps health, camera height, animators and sounds in step with
 * that movement. onUpdate first takes a heading from the camera, then lets either climb or walk
 * fill moveDirection, and only then moves the controller, so whatever changes the motion must run
 * before that call. The grounded state is compared before and after the move to find take-offs and
 * landings. Damage only lowers hitpoints; death follows from the check in onUpdate. The overlay
 * and the health text are redrawn from hitpoints at the end of each update.
 */
#include "player/playercontroller.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/render/Render.h"
#include "platform/touch/TouchInput.h"
#include "platform/walker/BodyTurner.h"
#include "platform/walker/WeaponRack.h"

namespace fo {

FO_DEFINE(playercontroller, FO_FIELD(respondstoInput), FO_FIELD(mycamera), FO_FIELD(reference),
          FO_FIELD(jumpHeight), FO_FIELD(jumpinterval), FO_FIELD(nextjump), FO_FIELD(maxhitpoints),
          FO_FIELD(hitpoints), FO_FIELD(regen), FO_FIELD(healthtext), FO_FIELD(hurtsounds),
          FO_FIELD(painflashtexture), FO_FIELD(recoilCamera), FO_FIELD(gravity), FO_FIELD(speed),
          FO_FIELD(normalspeed), FO_FIELD(runspeed), FO_FIELD(crouchspeed), FO_FIELD(crouchHeight),
          FO_FIELD(normalHeight), FO_FIELD(crouching), FO_FIELD(running), FO_FIELD(camerahighposition),
          FO_FIELD(cameralowposition), FO_FIELD(cameranextposition), FO_FIELD(cameranewpositionY),
          FO_FIELD(cameranewposition), FO_FIELD(dampTime), FO_FIELD(forward), FO_FIELD(right),
          FO_FIELD(moveDirection), FO_FIELD(localvelocity), FO_FIELD(targetDirection),
          FO_FIELD(targetVelocity), FO_FIELD(climbladder), FO_FIELD(ladderposition), FO_FIELD(ladderforward),
          FO_FIELD(climbdirection), FO_FIELD(climbspeed), FO_FIELD(canclimb), FO_FIELD(canrun),
          FO_FIELD(canrun2), FO_FIELD(addVector), FO_FIELD(myAudioSource), FO_FIELD(myAudioSource2),
          FO_FIELD(walkloop), FO_FIELD(runloop), FO_FIELD(crouchloop), FO_FIELD(climbloop),
          FO_FIELD(jumpclip), FO_FIELD(landclip), FO_FIELD(falldamage), FO_FIELD(falltreshold),
          FO_FIELD(airTime), FO_FIELD(prevGrounded), FO_FIELD(nextcheck), FO_FIELD(Deadplayer),
          FO_FIELD(weaponroot), FO_FIELD(head), FO_FIELD(mask), FO_OP(Damage), FO_OP(crouchcheck))

namespace {
// A vector shorter than 0.00001 gives zero instead of a division by almost nothing, so no input
// means no direction.
Vec3 unit(const Vec3& v) {
    float m = v.magnitude();
    return m < 1e-5f ? Vec3{} : v / m;
}
float absVelocityRatio(const Vec3& v, float speed) {
    return speed > 0 ? v.magnitude() / speed : 0.f;
}
}  // namespace

float playercontroller::now() const {
    return static_cast<float>(Engine::get().clock().time);
}

// The heading gets an object of its own so that it can take the camera's yaw without turning the
// player's body. The animators and the neighbouring components are looked up once here; code that
// uses them tests for a missing one, except for the controller, which onUpdate requires.
void playercontroller::onCreate() {
    SceneObject& ref = Engine::get().createObject(name() + " heading");
    reference = &ref;
    if (weaponroot) weaponAnimator_ = weaponroot->getComponent<Animator>();
    if (head) headAnimator_ = head->getComponent<Animator>();
    controller_ = getComponent<CharacterController>();
    bodyTurner_ = getComponent<BodyTurner>();
    weaponRack_ = getComponent<WeaponRack>();
}

void playercontroller::onStart() {
    // A fade of zero seconds takes effect at once, so the overlay starts fully transparent.
    crossFade(0, 0);
    speed = normalspeed;
    cameranextposition = camerahighposition;
}

void playercontroller::onUpdate() {
    CharacterController& cc = require(controller_, "the character controller");
    const float dt = Engine::get().clock().deltaTime;

    SceneObject& ref = require(reference, "reference");
    // Only the yaw is copied: with the pitch included, looking up or down would tilt forward and
    // shorten the step along the ground.
    ref.transform().setEulerAngles({0, require(mycamera, "mycamera").transform().eulerAngles().y, 0});
    forward = ref.transform().rotation() * Vec3::forward();
    // This is forward turned a quarter circle about the vertical axis: (0, 0, 1) gives (1, 0, 0).
    right = {forward.z, 0, -forward.x};
    TouchInput& in = TouchInput::get();
    const float h = in.getAxisRaw("Horizontal"), v = in.getAxisRaw("Vertical");
    // Velocity in the body's own axes, so z is the speed straight ahead, which the run test in
    // walk reads.
    localvelocity = transform().rotation().inverse() * cc.velocity();

    // On a ladder in the air, or at its foot pressing up: a climb starts from the ground too.
    if (climbladder && canclimb && (!cc.isGrounded() || v > 0)) {
        // climb has to come first, because it sets the addVector used in the next line to pull the
        // player toward the ladder.
        climb(cc);
        moveDirection = (unit(climbdirection * v) + addVector) * climbspeed;
    } else {
        walk(cc, h, v);
    }

    if (hitpoints <= 0) die();
    moveCamera();
    setAnimators("grounded", cc.isGrounded());
    for (Ref<Animator>* a : {&weaponAnimator_, &headAnimator_})
        if (*a) (*a)->setFloat("speed", localvelocity.magnitude(), dampTime, 0.1f);

    cc.move(moveDirection * dt);
    const bool grounded = cc.isGrounded();
    if (prevGrounded && !grounded && myAudioSource2) myAudioSource2->playOneShot(jumpclip);
    // landed must run before the next walk on the ground, which sets airTime back to 0 and would
    // lose the length of the fall.
    if (!prevGrounded && grounded) landed();
    prevGrounded = grounded;

    // The step may carry the hit points a little past the maximum; the next frame stops adding.
    if (hitpoints < maxhitpoints) hitpoints += regen * dt;
    showHealth();
}

void playercontroller::climb(CharacterController&) {
    if (weaponRack_) weaponRack_->HideWeapons();
    // Time on the ladder is not falling time; clearing it here means a drop is measured from where
    // the climb ended.
    airTime = 0;
    crouching = false;
    AudioSource& loop = require(myAudioSource, "myAudioSource");
    if (absVelocityRatio(localvelocity, speed) >= 0.1f) {
        chooseLoop(climbloop);
    } else {
        loop.stop();
    }
    Vec3 toLadder = ladderposition - transform().position();
    // Within 0.05 of the ladder position the pull is zero, which keeps the player from jittering
    // back and forth across it.
    addVector = toLadder.magnitude() > 0.05f ? unit(toLadder) : Vec3{};
    if (bodyTurner_) bodyTurner_->setClimbing(true, ladderforward);
}

// Safe to call every frame: a clip that is already playing is left running, and only a different
// clip stops the source and starts it again.
void playercontroller::chooseLoop(const AudioClip& clip) {
    AudioSource& loop = require(myAudioSource, "myAudioSource");
    if (!(loop.clip == clip)) {
        loop.clip = clip;
        loop.stop();
    }
    loop.loop = true;
    if (!loop.isPlaying()) loop.play();
}

void playercontroller::walk(CharacterController& cc, float h, float v) {
    if (weaponRack_) weaponRack_->ShowWeapons();
    if (bodyTurner_) bodyTurner_->setClimbing(false);
    // Normalizing keeps diagonals from being faster: h = 1 and v = 1 give about 0.71 along each
    // axis, not a length of 1.41.
    targetDirection = unit(right * h + forward * v);
    targetVelocity = targetDirection;

    if (cc.isGrounded()) {
        // Runs before the speed is chosen below, so a crouch toggled in this frame already counts
        // there, while the sound choice inside it still sees the speed of the previous frame.
        walkOnGround(cc);
    } else {
        const float dt = Engine::get().clock().deltaTime;
        airTime += dt;
        moveDirection.y -= gravity * dt;
        // Pushed forward on every airborne frame, so the jump interval is in effect counted from
        // the landing.
        nextjump = now() + jumpinterval;
        require(myAudioSource, "myAudioSource").pause();
    }

    // Running needs real forward motion as well as the button, so strafing, backing up or pushing
    // against a wall does not count. canrun and canrun2 are off while crouching and keep their
    // last ground value in the air.
    const bool run = TouchInput::get().getButton("Fire2") && canrun && canrun2 && localvelocity.z > 0.5f;
    running = run;
    speed = run ? runspeed : crouching ? crouchspeed : normalspeed;
    if (respondstoInput) {
        // Only x and z are written; y belongs to the jump and to gravity and must survive from
        // frame to frame.
        moveDirection.x = targetVelocity.x * speed;
        moveDirection.z = targetVelocity.z * speed;
    } else {
        moveDirection.x = moveDirection.z = 0;
    }
}

void playercontroller::walkOnGround(CharacterController& cc) {
    airTime = 0;
    TouchInput& in = TouchInput::get();
    if (in.getButtonDown("Crouch")) crouchcheck();
    canrun = canrun2 = canclimb = !crouching;
    const float height = crouching ? crouchHeight : normalHeight;
    cc.height = height;
    // The centre sits at half the height, so the capsule's lower end stays in place when it
    // shrinks: a height of 2 has its centre at 1, a height of 1 at 0.5.
    cc.center = Vec3{0, height / 2, 0};
    cameranextposition = crouching ? cameralowposition : camerahighposition;

    if (in.getButton("Jump") && now() > nextjump) {
        nextjump = now() + jumpinterval;
        moveDirection.y = jumpHeight;
        require(myAudioSource, "myAudioSource").playOneShot(jumpclip);
        setAnimators("jump", true);
        // A jump from a crouch also stands the player up, provided crouchcheck finds room
        // overhead.
        if (crouching) crouchcheck();
    } else {
        setAnimators("jump", false);
    }

    AudioSource& loop = require(myAudioSource, "myAudioSource");
    if (absVelocityRatio(localvelocity, speed) < 0.1f) {
        loop.pause();
        return;
    }
    // A run or crouch loop is entered from the loops named here. From another clip, such as the
    // climbing one, the walk loop is chosen first and the right one follows on the next moving
    // frame.
    const bool fromWalkOrCrouch = loop.clip == walkloop || loop.clip == crouchloop;
    const bool fromWalkOrRun = loop.clip == walkloop || loop.clip == runloop;
    if (speed == runspeed)
        chooseLoop(fromWalkOrCrouch ? runloop : loop.clip == runloop ? runloop : walkloop);
    else if (speed == crouchspeed)
        chooseLoop(fromWalkOrRun ? crouchloop : loop.clip == crouchloop ? crouchloop : walkloop);
    else
        chooseLoop(walkloop);
}

// A landing after more than the threshold in the air hurts in proportion to the time fallen.
void playercontroller::landed() {
    // With falldamage at 10, a fall of 1.5 past the threshold costs 1.5 * 10 * 2 = 30 hit points.
    if (airTime > falltreshold) Damage(airTime * falldamage * 2);
    AudioSource& loop = require(myAudioSource, "myAudioSource");
    if (!loop.isPlaying() && now() > nextcheck && myAudioSource2) myAudioSource2->playOneShot(landclip);
    // Set on every landing, heard or not, so quick small hops do not repeat the sound within 0.8
    // seconds.
    nextcheck = now() + 0.8f;
}

void playercontroller::die() {
    // The flag keeps a further update from leaving a second corpse.
    if (dead_) return;
    dead_ = true;
    SceneObject& corpse = Engine::get().instantiate(require(Deadplayer, "Deadplayer"), transform().position(),
                                                    transform().rotation());
    corpse.setActive(true);
    Engine::get().destroy(object());
}

void playercontroller::moveCamera() {
    Camera* main = Camera::main();
    if (!main) return;
    Transform& cam = main->transform();
    const Vec3 local = cam.localPosition();
    const float dt = Engine::get().clock().deltaTime;
    // Closes a share of the remaining gap each frame: 4 * dt is about 0.07 at 60 frames a second.
    // The clamp stops a long frame, say dt = 0.5, from overshooting the target.
    cameranewpositionY = local.y + (cameranextposition - local.y) * std::clamp(4 * dt, 0.f, 1.f);
    cameranewposition = {local.x, cameranewpositionY, local.z};
    cam.setLocalPosition(cameranewposition);
}

// The scale is 1000 hit points: 1000 shows "100" with a clear overlay, 400 shows "40" and fades
// toward an alpha of 0.6.
void playercontroller::showHealth() {
    require(healthtext, "healthtext").text = std::to_string(static_cast<int>(std::nearbyint(hitpoints / 10)));
    crossFade(1 - hitpoints / 1000, 0.5f);
}

// Fades the overlay's alpha from where it is to alpha over the given time. A new target starts a
// new fade from the current alpha that takes this frame's step at once, so a target that changes
// every frame (health regained) still draws the overlay toward it.
void playercontroller::crossFade(float alpha, float seconds) {
    Image& overlay = require(painflashtexture, "painflashtexture");
    const Clock& clock = Engine::get().clock();
    const float t = static_cast<float>(clock.unscaledTime);
    if (alpha != fadeTo_ || seconds <= 0) {
        fadeFrom_ = overlay.color.a;
        fadeTo_ = alpha;
        // Starting one frame back gives the first step some progress: at 60 frames a second and
        // 0.5 seconds, k is already about 0.03.
        fadeStart_ = t - static_cast<float>(clock.unscaledDeltaTime);
        fadeTime_ = seconds;
    }
    const float k = fadeTime_ <= 0 ? 1.f : std::clamp((t - fadeStart_) / fadeTime_, 0.f, 1.f);
    overlay.color.a = std::clamp(fadeFrom_ + (fadeTo_ - fadeFrom_) * k, 0.f, 1.f);
}

// hitpoints may go below zero here; nothing dies until onUpdate looks at it.
void playercontroller::Damage(float damage) {
    if (recoilCamera) recoilCamera->sendMessage("dorecoil", damage / 3);
    AudioSource& loop = require(myAudioSource, "myAudioSource");
    if (!loop.isPlaying() && hitpoints >= 0) hurtSound();
    hitpoints -= damage;
}

// A hurt sound other than the last one played; a list of fewer than two has none to choose.
void playercontroller::hurtSound() {
    if (hurtsounds.size() < 2) return;
    // Slot 0 holds the last sound played, so the draw starts at 1, and the swap below puts the new
    // one into slot 0.
    const int a = Random::range(1, static_cast<int>(hurtsounds.size()));
    AudioSource& shots = require(myAudioSource2, "myAudioSource2");
    shots.pitch = 0.9f + Random::value() * 0.1f;
    shots.playOneShot(hurtsounds[static_cast<size_t>(a)]);
    std::swap(hurtsounds[0], hurtsounds[static_cast<size_t>(a)]);
}

// Toggles in both directions, and only with nothing in the mask within 2.2 above the player's
// position, so a crouched player cannot stand up into a low ceiling.
void playercontroller::crouchcheck() {
    if (!Physics::get().raycast(transform().position(), Vec3::up(), 2.2f, mask)) crouching = !crouching;
}

void playercontroller::setAnimators(const char* name, bool on) {
    for (Ref<Animator>* a : {&weaponAnimator_, &headAnimator_})
        if (*a) (*a)->setBool(name, on);
}

}  // namespace fo
