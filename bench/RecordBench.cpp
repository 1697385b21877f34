// What recording costs a frame: the writer's work for a frame in which the player turns with the
// mouse and moves, as the window records it (compare with a level's frame in MissionBench).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "app/Record.h"

namespace fo::bench {

static void recordedFrame(benchmark::State& state) {
    app::RecordWriter record;
    const std::string file = "/tmp/fieldops-bench-record-" + std::to_string(::getpid()) + ".forec";
    std::string why;
    if (!record.open(file, app::RecordStart{.version = app::buildVersion()}, why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        record.tickWallClock();
        record.axis("Mouse X", 0.1f * static_cast<float>(frame % 7));
        record.axis("Mouse Y", -0.1f * static_cast<float>(frame % 5));
        if (frame % 30 == 0) record.press("Fire");
        if (frame % 30 == 15) record.release("Fire");
        record.step(1.0 / 60);
    }
    record.close();
    std::remove(file.c_str());
}
BENCHMARK(recordedFrame)->Unit(benchmark::kNanosecond);

}  // namespace fo::bench
