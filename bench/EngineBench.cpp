// One frame of a scene of 1,000 objects with three components each: one updating, one with a
// late update, one with a pending deferred call and a running sequence.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"

namespace fo::bench {

struct Mover : Component {
    FO_COMPONENT(Mover, Component)
public:
    float x = 0;
    void onUpdate() override { x += 0.01f; }
};
struct Follower : Component {
    FO_COMPONENT(Follower, Component)
public:
    float y = 0;
    void onLateUpdate() override { y += 0.02f; }
};
struct Waiter : Component {
    FO_COMPONENT(Waiter, Component)
public:
    bool everyFrame = false;
    int ticks = 0;
    void Later() {}
    void onStart() override {
        invoke("Later", 1e9);
        startSequence("Loop", loop());
    }
    Sequence loop() {
        for (;;) {
            ++ticks;
            if (everyFrame)
                co_await nextFrame();
            else
                co_await waitSeconds(1e9);
        }
    }
};
FO_DEFINE(Mover, FO_FIELD(x))
FO_DEFINE(Follower, FO_FIELD(y))
FO_DEFINE(Waiter, FO_FIELD(everyFrame), FO_FIELD(ticks), FO_OP(Later))

static void frameOf1000Objects(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 1000; ++i) {
        SceneObject& o = engine.createObject("Object" + std::to_string(i));
        o.addComponent<Mover>();
        o.addComponent<Follower>();
        o.addComponent<Waiter>().everyFrame = state.range(0) != 0;
    }
    engine.step(1.0 / 60);
    for (auto _ : state) engine.step(1.0 / 60);
    state.counters["per_component"] =
        benchmark::Counter(3000.0 * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// Arg 0: sequences waiting on a long timer; arg 1: every sequence resumes every frame.
BENCHMARK(frameOf1000Objects)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace fo::bench
