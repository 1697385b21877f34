// The player's whole cost in a frame: input, player step, motor, weapon and the auto-fire ray,
// measured as a frame of the firing range with the player walking and firing, against the same
// range with the player switched off.
#include <benchmark/benchmark.h>

#include "app/Game.h"
#include "platform/core/SceneObject.h"
#include "platform/touch/TouchInput.h"

namespace fo::bench {

namespace {
// One measured frame, kept out of line so a profiler can take the measured frames apart from the
// warm-up.
[[gnu::noinline]] void measuredRangeFrame(Engine& engine) {
    engine.step(1.0 / 60);
}
}  // namespace

static void rangeFrame(benchmark::State& state) {
    app::Game game(app::GameOptions{});
    Engine& engine = game.engine();
    engine.switchSceneNow(engine.buildIndexOf("PlayerRange"));
    for (int i = 0; i < 10; ++i) engine.step(1.0 / 60);
    SceneObject* player = engine.findWithTag("Player");
    const bool withPlayer = state.range(0) != 0;
    if (!withPlayer && player) player->setActive(false);
    TouchInput& input = TouchInput::get();
    input.setAxis("Joystick Move Y", 0.5f);
    input.setAxis("Joystick Move X", 0.2f);
    input.press("Fire");
    int frame = 0;
    for (auto _ : state) {
        // Walk back and forth so the range stays in front of the player.
        if (++frame % 120 == 0) input.setAxis("Joystick Move Y", frame % 240 ? -0.5f : 0.5f);
        measuredRangeFrame(engine);
    }
    input.releaseAll();
    state.SetLabel(withPlayer ? "player walking and firing" : "player switched off");
}
BENCHMARK(rangeFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace fo::bench
