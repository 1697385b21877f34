/*
 * Assembles the companion dog from its parts and returns pointers to the ones a scene needs.
 * buildDog makes the object, then adds the animator, the navigation agent, the figure that reads
 * both, the voice and the bite volume, and last the two dog components. Those two share the one
 * agent, voice and bite collider, and configure gives them the same settings.
 */
#include "content/Companions.h"

#include <string>

#include "companions/AggrasiveDogPet.h"
#include "companions/DogPet.h"
#include "content/DogFigure.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Shape.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Figure.h"
#include "player/damageGiver.h"
#include "state/Tags.h"

namespace fo::content {
namespace {

constexpr Color kCoat{0.55f, 0.38f, 0.2f, 1};
constexpr Color kDark{0.25f, 0.17f, 0.1f, 1};

// Standing, walking and running by "speed", the idle blend, sniffing and the bite.
Animator& gait(SceneObject& dog) {
    Animator& a = dog.addComponent<Animator>();
    a.addParameter("speed", AnimatorParameterType::Float);
    a.addParameter("Idles", AnimatorParameterType::Float);
    a.addParameter("Snif", AnimatorParameterType::Bool);
    a.addParameter("Attack", AnimatorParameterType::Trigger);
    a.addParameter("canPunch", AnimatorParameterType::Bool);
    a.addParameter("yaw", AnimatorParameterType::Float);
    // dogPoseFor picks a pose by comparing these names as text, so a state renamed here has to be
    // renamed there. Idle has no branch of its own there and takes the final one.
    a.addState("Idle", 2, true);
    a.addState("Walk", 0.8f, true);
    a.addState("Run", 0.45f, true);
    a.addState("Sniff", 1.5f, true);
    // The lunge in dogPoseFor is timed to the same 0.6 seconds; change both together.
    a.addState("Bite", 0.6f);
    auto when = [&](const char* from, const char* to, AnimatorCondition c) {
        a.addTransition(from, to, 0.15f).conditions.push_back(std::move(c));
    };
    when("", "Sniff", {.parameter = "Snif", .mode = AnimatorConditionMode::If});
    when("Sniff", "Idle", {.parameter = "Snif", .mode = AnimatorConditionMode::IfNot});
    when("Idle", "Walk", {.parameter = "speed", .mode = AnimatorConditionMode::Greater, .threshold = 0.1f});
    // Idle has no direct way to Run: at speed 1 the dog passes from Idle to Walk and then to Run.
    // The comparisons are strict, so at exactly 0.75 it keeps the gait it has.
    when("Walk", "Run", {.parameter = "speed", .mode = AnimatorConditionMode::Greater, .threshold = 0.75f});
    when("Run", "Walk", {.parameter = "speed", .mode = AnimatorConditionMode::Less, .threshold = 0.75f});
    when("Walk", "Idle", {.parameter = "speed", .mode = AnimatorConditionMode::Less, .threshold = 0.1f});
    when("Run", "Idle", {.parameter = "speed", .mode = AnimatorConditionMode::Less, .threshold = 0.1f});
    a.addTriggerTransition("", "Bite", "Attack", 0.05f);
    AnimatorTransition& back = a.addTransition("Bite", "Idle", 0.1f);
    // The transition has no condition, so it is the exit time that ends the bite, once its state
    // has played.
    back.hasExitTime = true;
    return a;
}

// A lunge's reach in front of the muzzle: the dog bites from where it stops, three units out.
SceneObject& biteVolume(Scene& s, SceneObject& dog) {
    SceneObject& bite = s.createObject("BiteVolume", &dog);
    bite.layer = Physics::kIgnoreRaycastLayer;
    bite.transform().setLocalPosition({0, 0.9f, 1.8f});
    // With direction 2 the capsule lies along z. It is 3.6 long and centred 1.8 ahead, so it
    // reaches from the dog's origin to 3.6 in front, and an enemy three units away is inside it.
    auto& volume = bite.addComponent<CapsuleCollider>(0.5f, 3.6f, Vec3{}, true);
    volume.direction = 2;
    volume.setEnabled(false);
    bite.addComponent<Rigidbody>().isKinematic = true;  // a bite lands on an enemy standing still
    bite.addComponent<damageGiver>().DamageToGive = 40;
    return bite;
}

// A template because it relies only on both dog types having fields of these names; a field
// renamed in one of them stops this from compiling.
template <class Dog>
Dog& configure(Dog& d, SceneObject& tps, SceneObject& fps, CapsuleCollider& bite) {
    d.tps_player = &tps;
    d.fps_player = &fps;
    d.punchRate = 1;
    d.enemycol = &bite;
    d.barksound = {"dog bark", 0.7f};
    d.attacksound = {"dog bite", 0.4f};
    d.setEnabled(false);
    return d;
}

}  // namespace

void buildDogFigure(SceneObject& dog) {
    buildDogFigure(dog, kCoat, kDark);
}

DogRig buildDog(Scene& s, Vec3 at, SceneObject& tps, SceneObject& fps) {
    DogRig r;
    SceneObject& dog = s.createObject("Dog");
    dog.tag = tags::kDog;
    dog.layer = Physics::kIgnoreRaycastLayer;  // shots and sight lines pass by it
    dog.transform().setPosition(at);
    r.dog = &dog;
    dog.addComponent<BoxCollider>(Vec3{0.4f, 0.7f, 1.1f}, Vec3{0, 0.45f, 0}, true);
    gait(dog);
    NavAgent& agent = dog.addComponent<NavAgent>();
    agent.speed = 5;
    agent.angularSpeed = 540;
    agent.agentTypeID = NavWorld::kDog;
    // Has to follow the animator and the agent: the figure looks both up while it is being built,
    // and added later they would leave it without gait or pace.
    buildDogFigure(dog, kCoat, kDark);  // posed from the gait and the agent's pace
    AudioSource& voice = dog.addComponent<AudioSource>();
    voice.playOnAwake = false;
    voice.spatialBlend = 1;
    r.bite = &biteVolume(s, dog);
    CapsuleCollider& bite = *r.bite->getComponent<CapsuleCollider>();
    r.tracker = &configure(dog.addComponent<DogPet>(), tps, fps, bite);
    r.attacker = &configure(dog.addComponent<AggrasiveDogPet>(), tps, fps, bite);
    return r;
}

}  // namespace fo::content
