/*
 * Plays a scripted scene from delayed calls to its own methods. onStart hides the cast and
 * schedules the camera change, the gunfire and the dog's run, at 22, 26 and 28 seconds. The second
 * half hangs on the dog reaching this object's trigger, which schedules the soldier's fall, the
 * dog's silence and the scene load. The delayed calls find methods by name, so a renamed method
 * needs its string changed too.
 */
#include "mission/TrailerScene.h"

#include "companions/AggrasiveDogPet.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "state/SceneNames.h"
#include "state/Tags.h"

namespace fo {

FO_DEFINE(TrailerScene, FO_FIELD(MainCamera), FO_FIELD(Camera), FO_FIELD(Dog), FO_FIELD(soliderAlive),
          FO_FIELD(soliderDead), FO_FIELD(player), FO_FIELD(soliderDogObj), FO_FIELD(AttackAudio),
          FO_FIELD(Loading), FO_FIELD(onetime), FO_OP(OffMainCamera), FO_OP(SoundOnAttack), FO_OP(DogTarget),
          FO_OP(DogTargetplayer), FO_OP(SoundOff), FO_OP(LoadScene))

namespace {
void show(const Ref<SceneObject>& o, bool on, const char* what) {
    require(o, what).setActive(on);
}

// Throws when the dog object lacks the component, so callers can use the reference without a
// check.
AggrasiveDogPet& dogOf(const Ref<SceneObject>& dog) {
    AggrasiveDogPet* d = require(dog, "the trailer's dog").getComponent<AggrasiveDogPet>();
    if (!d) throw FaultError("the trailer's dog has no attacker dog on it");
    return *d;
}
}  // namespace

void TrailerScene::onStart() {
    show(Camera, false, "the trailer's second camera");
    show(Dog, false, "the trailer's dog");
    show(soliderAlive, false, "the enemy soldier");
    show(player, false, "the trailer's soldier");
    invoke("OffMainCamera", 22);
    invoke("SoundOnAttack", 26);
    invoke("DogTarget", 28);
}

void TrailerScene::OffMainCamera() {
    show(MainCamera, false, "the trailer's opening camera");
    show(Camera, true, "the trailer's second camera");
    show(Dog, true, "the trailer's dog");
    show(soliderAlive, true, "the enemy soldier");
    show(player, true, "the trailer's soldier");
}

void TrailerScene::SoundOnAttack() {
    show(AttackAudio, true, "the attack's sound");
}

// Ends the attack sound two seconds after it began and gives the dog its target before setting it
// running.
void TrailerScene::DogTarget() {
    show(AttackAudio, false, "the attack's sound");
    AggrasiveDogPet& dog = dogOf(Dog);
    dog.Target_ = soliderDogObj;
    dog.FollowTargetForTrailerScene();
}

void TrailerScene::onTriggerEnter(Collider& other) {
    // onetime lets only the first contact by a dog-tagged object through; a second one would
    // schedule the ending again. The delays count from that contact, not from the scene's start.
    if (other.object().tag != tags::kDog || !onetime) return;
    onetime = false;
    invoke("DogTargetplayer", 2.4);
    invoke("SoundOff", 4.5);
    invoke("LoadScene", 11);
}

// Turns the dog back to the player as the standing enemy is swapped for the fallen one.
void TrailerScene::DogTargetplayer() {
    AggrasiveDogPet& dog = dogOf(Dog);
    dog.Target_ = dog.tps_player;
    show(soliderAlive, false, "the enemy soldier");
    show(soliderDead, true, "the fallen soldier");
}

void TrailerScene::SoundOff() {
    if (auto* voice = require(Dog, "the trailer's dog").getComponent<AudioSource>()) voice->setEnabled(false);
}

void TrailerScene::LoadScene() {
    Engine::get().clock().timeScale = 1;
    show(Loading, true, "the loading overlay");
    Engine::get().loadSceneAsync(scenes::kGameScene);
}

}  // namespace fo
