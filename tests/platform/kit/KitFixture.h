#pragma once
// Test fixture: an engine with physics, a ground slab, and the kit's player rig standing on it with
// an input component the test drives.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/kit/AimControl.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/PlayerRig.h"
#include "platform/kit/ShooterInput.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/kit/WeaponState.h"
#include "platform/physics/Physics.h"
#include "platform/store/SaveStore.h"

namespace fo::test {

// Counts the player's hit confirmations and heals, as the game's player component would take them.
class PlayerProbe : public Component {
    FO_COMPONENT(PlayerProbe, Component)
public:
    float hitPoints = 100;
    int hitTimes = 0;
    void UpdateHitTime() { ++hitTimes; }
    void HealPlayer(float amount, bool) { hitPoints += amount; }
    void ApplyDamage(float damage, SceneObject*, bool) { hitPoints -= damage; }
};

class KitTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::clear();
        SaveStore::current().deleteAll();
        physics.install(engine);
        engine.runScene(engine.replaceWithEmptyScene());
        SceneObject& g = engine.createObject("Ground");
        g.transform().setPosition({0, -0.5f, 0});
        g.addComponent<BoxCollider>(Vec3{400, 1, 400});
    }
    void TearDown() override {
        for (int id : listeners) DamageReceiver::removeKillListener(id);
    }
    // The rig at the origin with its input and probe; weapons are added before the first frame.
    PlayerRig& makePlayer(const Vec3& at = {}) {
        rig = buildPlayerRig(engine.activeScene(), at);
        input = &rig.player->addComponent<ShooterInput>();
        probe = &rig.player->addComponent<PlayerProbe>();
        return rig;
    }
    void frames(int n, double dt = 0.02) {
        for (int i = 0; i < n; ++i) engine.step(dt);
    }
    // A solid block centred at c, with a damage receiver when hp > 0.
    SceneObject& block(const std::string& name, const Vec3& c, const Vec3& size, float hp = 0) {
        SceneObject& o = engine.createObject(name);
        o.transform().setPosition(c);
        o.addComponent<BoxCollider>(size);
        if (hp > 0) {
            auto& r = o.addComponent<DamageReceiver>();
            r.hitPoints = r.maxHitPoints = hp;
        }
        return o;
    }
    int listen(DamageReceiver::KillListener l) {
        listeners.push_back(DamageReceiver::addKillListener(std::move(l)));
        return listeners.back();
    }
    Vec3 playerAt() const { return rig.player->transform().position(); }

    Engine engine;
    Physics& physics = Physics::get();
    PlayerRig rig;
    ShooterInput* input = nullptr;
    PlayerProbe* probe = nullptr;
    std::vector<int> listeners;
};

}  // namespace fo::test
