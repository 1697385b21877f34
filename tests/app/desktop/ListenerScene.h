#pragma once
// An empty scene with a listener at the origin on the main camera, looking along +z (right is
// +x), for the tests of what the mixer and the captions hear.
#include <gtest/gtest.h>

#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Render.h"

namespace fo::test {

class ListenerScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine.runScene(engine.replaceWithEmptyScene());
        SceneObject& ears = engine.createObject("Ears");
        ears.tag = "MainCamera";
        ears.addComponent<Camera>();
        ears.addComponent<AudioListener>();
    }
    Engine engine;
};

}  // namespace fo::test
