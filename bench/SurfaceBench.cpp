// Making every material picture and the clouds at start-up, as the window does once (kept well
// under 300 ms).
#include <benchmark/benchmark.h>

#include "app/desktop/SurfaceTextures.h"

namespace fo::bench {

static void BM_SurfaceTextures(benchmark::State& state) {
    for (auto _ : state) {
        uint64_t all = 0;
        for (int i = 0; i < desktop::kSurfaces; ++i)
            all ^= desktop::digest(desktop::surfaceTexture(static_cast<desktop::Surface>(i)));
        all ^= desktop::digest(desktop::cloudTexture());
        benchmark::DoNotOptimize(all);
    }
}
BENCHMARK(BM_SurfaceTextures)->Unit(benchmark::kMillisecond);

}  // namespace fo::bench
