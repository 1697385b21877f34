// The view's bob and shake follow the player's choices: none at 0, some at full, a blast's shake
// dying away.
#include <gtest/gtest.h>

#include "app/desktop/ViewMotion.h"

namespace fo::test {
namespace {

float size(const desktop::ViewMotion& m) {
    return m.offset.magnitude() + m.turn.magnitude();
}

TEST(ViewMotion, BobAndShakeAreAsMuchAsChosen) {
    // Walking mid-stride: a bob at full, none when switched off or standing still.
    EXPECT_GT(size(desktop::viewMotion(0.5f, 5, 0, 1, 1, 1)), 0.01f);
    EXPECT_EQ(size(desktop::viewMotion(0.5f, 5, 0, 1, 0, 1)), 0.f);
    EXPECT_EQ(size(desktop::viewMotion(0.5f, 0, 0, 1, 1, 1)), 0.f);
    // A fresh blast shakes at full and less at half the amount; none when switched off.
    const float full = size(desktop::viewMotion(0, 0, 1, 0.37, 1, 1));
    EXPECT_GT(full, 0.5f);
    EXPECT_LT(size(desktop::viewMotion(0, 0, 1, 0.37, 1, 0.5f)), full);
    EXPECT_EQ(size(desktop::viewMotion(0, 0, 1, 0.37, 1, 0)), 0.f);
    EXPECT_EQ(size(desktop::viewMotion(0, 0, 0, 0.37, 1, 1)), 0.f);
}

}  // namespace
}  // namespace fo::test
