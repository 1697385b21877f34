#pragma once
// A small field for the companion dogs: a player body (its heading is the player's facing) with the
// two embodiments the dog returns to, the level dressing on the object tagged "GameManger", and a
// dog with its animator, agent, voice and bite volume.
#include <gtest/gtest.h>

#include <string>

#include "RunState.h"
#include "companions/AggrasiveDogPet.h"
#include "companions/DogPet.h"
#include "companions/LeveLManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/SaveStore.h"
#include "state/LevelManegs.h"

namespace fo::dog_test {

class DogFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Log::clear();
        SaveStore::current().deleteAll();
        physics.install(engine);
        engine.runScene(engine.replaceWithEmptyScene());
        body = &engine.createObject("PlayerBody");
        body->transform().setRotation(Quat::euler({0, 90, 0}));
        tps = &engine.createObject("TPSObject", body);
        fps = &engine.createObject("FPSObject", body);
        fps->transform().setLocalPosition({0, 0, -8});
        gm = &engine.createObject("GameManager");
        gm->tag = "GameManger";
        dressing = &gm->addComponent<LeveLManager>();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(0.02);
    }

    // A dog at `at` carrying one dog component of type Dog, enabled.
    template <class Dog>
    Dog& makeDog(Vec3 at) {
        dogObj = &engine.createObject("Dog");
        dogObj->tag = "Dog";
        dogObj->transform().setPosition(at);
        anim = &dogObj->addComponent<Animator>();
        for (const char* f : {"speed", "Idles", "yaw"}) anim->addParameter(f, AnimatorParameterType::Float);
        for (const char* b : {"Snif", "canPunch"}) anim->addParameter(b, AnimatorParameterType::Bool);
        anim->addParameter("Attack", AnimatorParameterType::Trigger);
        anim->addState("Idle", 1, true);
        agent = &dogObj->addComponent<NavAgent>();
        voice = &dogObj->addComponent<AudioSource>();
        voice->playOnAwake = false;
        SceneObject& bite = engine.createObject("BiteVolume", dogObj);
        bite.transform().setLocalPosition({0, 1, 1.5f});
        biteVolume = &bite.addComponent<CapsuleCollider>(0.5f, 3.f, Vec3{}, true);
        biteVolume->direction = 2;
        biteVolume->setEnabled(false);
        bite.addComponent<Rigidbody>().isKinematic = true;  // so it bites an enemy standing still
        Dog& d = dogObj->addComponent<Dog>();
        d.tps_player = tps;
        d.fps_player = fps;
        d.enemycol = biteVolume;
        d.barksound = {"dog bark", 0.7f};
        d.attacksound = {"dog bite", 0.4f};
        d.punchRate = 1;
        return d;
    }

    // An enemy body at `at`, listed for the level, with `hp` hit points and its flesh two levels down.
    SceneObject& enemy(const std::string& name, Vec3 at, float hp = 100) {
        SceneObject& e = engine.createObject(name);
        e.tag = "Enemy";
        e.transform().setPosition(at);
        DamageReceiver& r = e.addComponent<DamageReceiver>();
        r.hitPoints = r.maxHitPoints = hp;
        r.removeBody = false;
        SceneObject& spine = engine.createObject("Spine", &e);
        SceneObject& chest = engine.createObject("Chest", &spine);
        chest.tag = "Flesh";
        chest.transform().setLocalPosition({0, 1.1f, 0});
        chest.addComponent<BoxCollider>(Vec3{0.6f, 0.7f, 0.35f});
        dressing->Level01.emplace_back(&e);
        return e;
    }

    int key(const char* k) const { return SaveStore::current().getInt(k, -1); }
    float distanceTo(const SceneObject& o) const {
        return Vec3::distance(dogObj->transform().position(), o.transform().position());
    }

    test::FreshRun run;
    Engine engine;
    Physics& physics = Physics::get();
    SceneObject *body = nullptr, *tps = nullptr, *fps = nullptr, *gm = nullptr, *dogObj = nullptr;
    LeveLManager* dressing = nullptr;
    Animator* anim = nullptr;
    NavAgent* agent = nullptr;
    AudioSource* voice = nullptr;
    CapsuleCollider* biteVolume = nullptr;
};

}  // namespace fo::dog_test
