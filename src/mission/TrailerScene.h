#pragma once
// The trailer: an opening shot, then the soldier and his dog; an enemy opens fire, the dog runs
// him down, and the first gameplay scene loads.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace fo {

class TrailerScene : public Component {
    FO_COMPONENT(TrailerScene, Component)
public:
    Ref<SceneObject> MainCamera;
    Ref<SceneObject> Camera;
    Ref<SceneObject> Dog;  // carries the attacker dog
    Ref<SceneObject> soliderAlive;
    Ref<SceneObject> soliderDead;
    Ref<SceneObject> player;
    Ref<SceneObject> soliderDogObj;  // what the dog runs at
    Ref<SceneObject> AttackAudio;
    Ref<SceneObject> Loading;
    bool onetime = true;

    void onStart() override;
    void onTriggerEnter(Collider& other) override;

    void OffMainCamera();
    void SoundOnAttack();
    void DogTarget();
    void DogTargetplayer();
    void SoundOff();
    void LoadScene();
};

}  // namespace fo
