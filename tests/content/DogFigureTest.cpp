// The dog's pose for each of its animator's states, and the joints a trot sets on its figure.
#include <gtest/gtest.h>

#include "content/DogFigure.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace fo::content {
namespace {

TEST(DogFigure, TrotsInDiagonalPairsAndOpensItsJawsToBite) {
    // A quarter stride in: front left and back right swing forward together, the other pair back,
    // further at the gallop.
    const DogPose walk = dogPoseFor("Walk", 0, 0.25f), run = dogPoseFor("Run", 0, 0.25f);
    EXPECT_GT(walk.legs[0], 10);
    EXPECT_FLOAT_EQ(walk.legs[0], walk.legs[3]);
    EXPECT_FLOAT_EQ(walk.legs[1], -walk.legs[0]);
    EXPECT_FLOAT_EQ(walk.legs[2], walk.legs[1]);
    EXPECT_GT(run.legs[0], walk.legs[0]);
    // The bite tips the body in with the jaws open, and has snapped them shut at its end.
    const DogPose lunge = dogPoseFor("Bite", 0.15f, 0), done = dogPoseFor("Bite", 0.6f, 0);
    EXPECT_GT(lunge.pitch, 5);
    EXPECT_GT(lunge.jaw, 20);
    EXPECT_LT(done.jaw, 10);
    EXPECT_GT(dogPoseFor("Sniff", 0, 0).head, 30) << "nose down to the ground";
    // An unknown state stands, wagging.
    EXPECT_FLOAT_EQ(dogPoseFor("", 0, 0).legs[0], 0);
    EXPECT_NE(dogPoseFor("", 0.3f, 0).tailWag, 0);
}

TEST(DogFigure, ThePoseMovesItsJoints) {
    Engine engine;
    engine.runScene(engine.replaceWithEmptyScene());
    SceneObject& dog = engine.createObject("Dog");
    DogFigure& d = buildDogFigure(dog, {0.5f, 0.4f, 0.2f, 1}, {0.2f, 0.15f, 0.1f, 1});
    const Figure& f = *d.figure;
    ASSERT_EQ(f.joints().size(), static_cast<size_t>(DogFigure::kJoints));
    const Vec3 pawBefore = f.localPlaceOn(DogFigure::kLegFL, {{0, -0.4f, 0}, {}}).position;
    d.apply(dogPoseFor("Walk", 0, 0.25f));
    const Vec3 pawAfter = f.localPlaceOn(DogFigure::kLegFL, {{0, -0.4f, 0}, {}}).position;
    EXPECT_GT(pawAfter.z, pawBefore.z + 0.05f) << "the front left paw reaches forward";
    const Vec3 tipBefore = f.localPlaceOn(DogFigure::kJaw, {{0, 0, 0.15f}, {}}).position;
    d.apply(dogPoseFor("Bite", 0.15f, 0));
    EXPECT_LT(f.localPlaceOn(DogFigure::kJaw, {{0, 0, 0.15f}, {}}).position.y, tipBefore.y)
        << "the jaw drops open";
}

}  // namespace
}  // namespace fo::content
