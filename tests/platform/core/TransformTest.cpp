// World poses down an object tree: a child's world position follows every change up its parent
// chain, read once or many times in between.
#include "CoreFixture.h"
#include "platform/core/SceneObject.h"

namespace fo::test {
namespace {

using TransformTest = CoreTest;

// The world position worked out afresh from the local poses, as the transforms define it.
Vec3 worldOf(const Transform& t) {
    Vec3 p = t.localPosition();
    for (const Transform* up = t.parent(); up; up = up->parent())
        p = up->localRotation() * p.scaled(up->localScale()) + up->localPosition();
    return p;
}

TEST_F(TransformTest, WorldPositionFollowsEveryChangeUpTheChain) {
    SceneObject& root = make("Root");
    SceneObject& mid = make("Mid", &root);
    SceneObject& leaf = make("Leaf", &mid);
    SceneObject& other = make("Other");
    Transform& t = leaf.transform();
    t.setLocalPosition({1, 0, 0});
    mid.transform().setLocalPosition({0, 2, 0});
    const std::function<void()> changes[] = {
        [&] {
            root.transform().setLocalPosition({5, 0, 0});
        },
        [&] {
            root.transform().setLocalRotation(Quat::euler({0, 90, 0}));
        },
        [&] {
            mid.transform().setLocalScale({2, 2, 2});
        },
        [&] {
            mid.transform().setLocalRotation(Quat::euler({30, 0, 10}));
        },
        [&] {
            t.setLocalPosition({0, 0, 3});
        },
        [&] {
            other.transform().setLocalPosition({-4, 1, 0});
        },
        [&] { mid.transform().setParent(&other.transform(), false); },
        [&] {
            other.transform().setLocalPosition({0, 7, 0});
        },
        [&] { t.setParent(&root.transform(), true); },
        [&] {
            root.transform().setLocalPosition({1, 1, 1});
        },
        [&] {
            mid.transform().setLocalPosition({9, 9, 9});
        },  // no longer above the leaf
        [&] { t.setParent(nullptr, false); },
    };
    EXPECT_EQ(t.position(), worldOf(t));
    for (size_t i = 0; i < std::size(changes); ++i) {
        changes[i]();
        for (int read = 0; read < 2; ++read) {
            const Vec3 got = t.position(), want = worldOf(t);
            EXPECT_EQ(got, want) << "after change " << i;
        }
    }
}

}  // namespace
}  // namespace fo::test
