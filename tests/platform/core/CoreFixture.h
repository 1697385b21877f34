/*
 * Supplies the engine, frame stepping and hook recording that the core tests share. Objects from
 * make carry a tracer whose hooks append to one list, in the order the engine calls them; set-up
 * empties the list and the log before each test.
 */
#pragma once
// Test fixture: an engine with an empty running scene and a trace of hook calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace fo::test {

// Being inline, the function has one static list for the whole program, so test files that include
// this header share it.
inline std::vector<std::string>& trace() {
    static std::vector<std::string> t;
    return t;
}

// Records every hook it receives as "<object>.<hook>".
class Tracer : public Component {
    FO_COMPONENT(Tracer, Component)
public:
    std::string label;
    int updates = 0;
    int calls = 0;
    Ref<SceneObject> other;
    std::vector<Ref<SceneObject>> others;
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    void onUpdate() override {
        ++updates;
        note("update");
    }
    void onLateUpdate() override { note("late"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    void Ping() {
        ++calls;
        note("Ping");
    }
    // The fraction of f is cut off: 3 and 1.5 add 4.
    void Add(int n, float f) { calls += n + static_cast<int>(f); }
    void Boom() { throw FaultError("boom"); }

private:
    // Without a label the object's name is used, giving entries such as "A.start".
    void note(const char* what) { trace().push_back((label.empty() ? name() : label) + "." + what); }
};

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        trace().clear();
        Log::clear();
    }
    void frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) engine.step(dt);
    }
    SceneObject& make(const std::string& name, SceneObject* parent = nullptr) {
        SceneObject& o = engine.createObject(name, parent);
        o.addComponent<Tracer>();
        return o;
    }
    Engine engine;
};

}  // namespace fo::test
