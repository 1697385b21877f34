#pragma once
// Test fixture: an engine with physics installed, helpers that place colliders, and a recorder of
// trigger events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace fo::test {

// Records each trigger hook it receives as "<object>.<hook>(<other object>)".
class TriggerLog : public Component {
    FO_COMPONENT(TriggerLog, Component)
public:
    std::vector<std::string>* out = nullptr;
    void onTriggerEnter(Collider& c) override { note("enter", c); }
    void onTriggerStay(Collider& c) override { note("stay", c); }
    void onTriggerExit(Collider& c) override { note("exit", c); }

private:
    void note(const char* what, Collider& c) {
        if (out) out->push_back(name() + "." + what + "(" + c.name() + ")");
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::clear();
        physics.install(engine);
    }
    // A new empty running scene in place of the current one.
    void freshScene() { engine.runScene(engine.replaceWithEmptyScene()); }
    // One physics step per frame.
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.step(0.02);
    }
    SceneObject& object(const std::string& name, const Vec3& at, int layer = 0) {
        SceneObject& o = engine.createObject(name);
        o.transform().setPosition(at);
        o.layer = layer;
        return o;
    }
    BoxCollider& box(const std::string& name, const Vec3& at, const Vec3& size = {1, 1, 1}, int layer = 0) {
        return object(name, at, layer).addComponent<BoxCollider>(size);
    }
    SphereCollider& sphere(const std::string& name, const Vec3& at, float radius = 0.5f, int layer = 0) {
        return object(name, at, layer).addComponent<SphereCollider>(radius);
    }
    // A large ground slab whose top is at y = 0.
    BoxCollider& ground() { return box("Ground", {0, -0.5f, 0}, {200, 1, 200}); }
    TriggerLog& record(SceneObject& o) {
        auto& r = o.addComponent<TriggerLog>();
        r.out = &events;
        return r;
    }
    // The events since the last call, then forgets them.
    std::vector<std::string> take() { return std::exchange(events, {}); }

    std::vector<std::string> events;  // before the engine: its teardown still delivers exits
    Engine engine;
    Physics& physics = Physics::get();
};

}  // namespace fo::test
