// Once a fight in the busiest level is under way, a frame allocates nothing: the game keeps its
// lists, pools its effects and reuses its sequences and update order from frame to frame.
#include <gtest/gtest.h>

#include "AllocCount.h"
#include "BusyLevel.h"
#include "app/Game.h"
#include "platform/core/Engine.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/NpcBrain.h"
#include "platform/touch/TouchInput.h"

namespace fo {
namespace {

int shotsFired(Engine& engine) {
    int n = 0;
    for (const NpcBrain* b : engine.findObjectsOfType<NpcBrain>()) n += b->shotsFired;
    return n;
}

TEST(WarmFrame, AFightInTheBusiestLevelAllocatesNothing) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "under the address checker every sequence's frame is its own allocation";
#endif
    app::Game game(app::GameOptions{});
    Engine& engine = game.engine();
    Scene& scene = engine.replaceWithEmptyScene("BusyLevel");
    bench::buildBusyLevel(scene, bench::kBusiestLevelEnemies);
    engine.runScene(scene);
    // Nobody falls: the player's auto-fire hits them all along.
    for (DamageReceiver* r : engine.findObjectsOfType<DamageReceiver>())
        r->hitPoints = r->maxHitPoints = 1e9f;
    // The player stands and turns while the enemies close in and shoot: shots, flashes, tracers,
    // impacts, sounds, hits on the player and his pain flashes, from the first frames on.
    TouchInput& input = TouchInput::get();
    input.setAxis("Joystick Look X", 0.3f);
    // Twenty seconds in, the effect pools have met the most effects a fight has alive at once.
    for (int i = 0; i < 1200; ++i) engine.step(1.0 / 60);
    const int shotsBefore = shotsFired(engine);
    const uint64_t before = bench::allocations();
    for (int i = 0; i < 300; ++i) engine.step(1.0 / 60);
    const uint64_t allocated = bench::allocations() - before;
    input.releaseAll();
    EXPECT_EQ(allocated, 0u);
    EXPECT_GT(shotsFired(engine) - shotsBefore, 30) << "the fight went on";
}

}  // namespace
}  // namespace fo
