// Between two steps of the game a thing is drawn part way from where it stood before the last step
// to where it stands now; a jump, a thing new since, or a blend of 1 is drawn where it stands.
#include <gtest/gtest.h>

#include "app/desktop/DrawnPoses.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Shape.h"

namespace fo::test {
namespace {

using desktop::DrawnPoses;

TEST(DrawnPoses, AThingIsDrawnPartWayBetweenItsLastTwoSteps) {
    Engine engine;
    SceneObject& box = engine.createObject("Box");
    const Shape& shape = box.addComponent<Shape>();
    engine.step(1.0 / 60);
    DrawnPoses poses;
    box.transform().setPosition({0, 0, 0});
    poses.capture(engine);
    engine.step(1.0 / 60);
    const uint64_t frame = engine.clock().frameCount;
    struct Case {
        float blend;
        Vec3 now;
        Vec3 drawn;
    };
    for (const Case& c : {
             Case{0.25f, {2, 0, 0}, {0.5f, 0, 0}},  // a quarter of the way on
             Case{0.f, {2, 0, 0}, {0, 0, 0}},       // just after the step: where it stood before it
             Case{1.f, {2, 0, 0}, {2, 0, 0}},       // a whole step on: where it stands
             Case{0.5f, {30, 0, 0}, {30, 0, 0}},    // a jump is not drawn on its way
         }) {
        poses.setBlend(c.blend);
        EXPECT_EQ(poses.shown(&shape, frame, {c.now, {}}).position, c.drawn) << c.blend;
    }
    // Another step taken without a capture before it: nothing to draw from, drawn where it stands.
    poses.setBlend(0.5f);
    EXPECT_EQ(poses.shown(&shape, frame + 1, {{2, 0, 0}, {}}).position, (Vec3{2, 0, 0}));
    int other = 0;
    EXPECT_EQ(poses.shown(&other, frame, {{2, 0, 0}, {}}).position, (Vec3{2, 0, 0}));
}

}  // namespace
}  // namespace fo::test
