// Cameras, materials and quality levels as the game's components use them.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Render.h"

namespace fo {
namespace {

// Between two tagged cameras the one created first wins, and an untagged camera is not used even
// when it is the only one. A camera drops out when its component is disabled or its object is
// deactivated, and the next candidate takes over at once.
TEST(Render, MainCameraIsTheFirstLiveEnabledOneTaggedMainCamera) {
    Engine engine;
    engine.replaceWithEmptyScene();
    SceneObject& untagged = engine.createObject("Side");
    untagged.addComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr);
    SceneObject& first = engine.createObject("Main");
    first.tag = "MainCamera";
    Camera& main = first.addComponent<Camera>();
    SceneObject& second = engine.createObject("Other");
    second.tag = "MainCamera";
    Camera& other = second.addComponent<Camera>();
    EXPECT_EQ(Camera::main(), &main);
    main.setEnabled(false);
    EXPECT_EQ(Camera::main(), &other);
    second.setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST(Render, MaterialParametersAndQualityLevels) {
    Material sky("Sky");
    // An unset parameter reads as 0, so only hasFloat tells it apart from a stored zero.
    EXPECT_FALSE(sky.hasFloat("_Rotation"));
    EXPECT_EQ(sky.getFloat("_Rotation"), 0.f);
    sky.setFloat("_Rotation", 42.5f);
    EXPECT_EQ(sky.getFloat("_Rotation"), 42.5f);

    // Level 6 is selected at the end, which needs at least seven levels.
    ASSERT_GE(QualitySettings::count(), 7);
    EXPECT_TRUE(QualitySettings::setQualityLevel(2));
    Log::clear();
    // Valid levels run from 0 to count() - 1. Both neighbours of that range are refused with
    // false, and level 2 stays in force.
    EXPECT_FALSE(QualitySettings::setQualityLevel(QualitySettings::count()));
    EXPECT_FALSE(QualitySettings::setQualityLevel(-1));
    EXPECT_EQ(QualitySettings::getQualityLevel(), 2);
    EXPECT_TRUE(Log::contains("quality level -1 does not exist"));
    QualitySettings::setQualityLevel(6);
}

}  // namespace
}  // namespace fo
