// One frame's tween step with 500 running tweens on 500 objects: moves, rotations, scales,
// punches, fades of images and value tweens with an update callback, all looping.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Image.h"

namespace fo::bench {

// The value tweens keep a reference to sink, so it must live as long as they are advanced.
static void startTweens(Engine& engine, int n, float& sink) {
    const char* eases[] = {"easeInOutBack", "easeOutExpo", "spring", "easeInOutSine", "easeOutBounce"};
    for (int i = 0; i < n; ++i) {
        SceneObject& o = engine.createObject("Tweened" + std::to_string(i));
        o.addComponent<Image>("bar");
        // Durations run from 1.0 to 1.6 seconds. Object 8 gets 1.1 seconds, easeInOutSine and a
        // scale tween; as 7, 5 and 6 share no factor, a combination comes back only after 210
        // objects.
        TweenArgs common{{"time", 1.f + i % 7 * 0.1f}, {"easetype", eases[i % 5]}, {"looptype", "pingPong"}};
        // Of 500 objects, the first two kinds get 84 each and the other four 83.
        switch (i % 6) {
            case 0:
                Tweener::moveTo(o, TweenArgs(common).set("position", Vec3{5, 1, 2}).set("islocal", true));
                break;
            case 1:
                Tweener::rotateTo(o, TweenArgs(common).set("y", 90.f));
                break;
            case 2:
                Tweener::scaleTo(o, TweenArgs(common).set("scale", Vec3{2, 2, 2}));
                break;
            case 3:
                Tweener::punchScale(o, TweenArgs(common).set("x", 1.2f).set("y", 1.2f));
                break;
            case 4:
                Tweener::fadeTo(o, TweenArgs(common).set("alpha", 0.f));
                break;
            default:
                Tweener::valueTo(
                    o, TweenArgs(common).set("from", 0.f).set("to", 1.f).set("onupdate", [&sink](float v) {
                        sink += v;
                    }));
        }
    }
}

static void advance500Tweens(benchmark::State& state) {
    Engine engine;
    Tweener::install(engine);
    float sink = 0;
    startTweens(engine, 500, sink);
    engine.step(1.0 / 60);  // every tween has begun
    for (auto _ : state) {
        // The loop runs the tweener without engine.step, so it moves the frame count on by hand.
        engine.clock().frameCount++;
        Tweener::get().advance(engine);
    }
    benchmark::DoNotOptimize(sink);
    // Reads 500 while every tween is still running; a lower figure means the timed work was
    // smaller.
    state.counters["tweens"] = static_cast<double>(Tweener::get().count());
}
BENCHMARK(advance500Tweens)->Unit(benchmark::kMicrosecond);

}  // namespace fo::bench
