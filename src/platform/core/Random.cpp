/*
 * Feeds all random draws from one process-wide generator with a fixed starting seed, so a run
 * repeats unless seed is called with something else. The other draws are built on next(), so
 * adding or removing one shifts the results of those after it. The noise function does not touch
 * the generator.
 */
#include "platform/core/Random.h"

#include <random>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_PERLIN_IMPLEMENTATION
#include <stb_perlin.h>
#pragma GCC diagnostic pop

namespace fo {

namespace {
std::mt19937& engine() {
    static std::mt19937 e(20261222u);
    return e;
}
}  // namespace

void Random::seed(uint32_t s) {
    engine().seed(s);
}
uint32_t Random::next() {
    return engine()();
}

int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Widened to 64 bits because hi - lo can exceed an int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
    // Rejection keeps every value equally likely.
    uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t r;
    // For a span of 10, 2^32 leaves a remainder of 6, so draws from 4294967290 up are thrown away.
    do r = next();
    while (r >= limit);
    return static_cast<int>(lo + static_cast<int64_t>(r % span));
}

float Random::value() {
    // As floats the divisor and the highest draws both round to 2^32, so 1 can come up.
    return static_cast<float>(next()) / 4294967295.f;
}

float Random::range(float lo, float hi) {
    return lo + (hi - lo) * value();
}

Vec3 Random::insideUnitSphere() {
    for (;;) {
        // Braces fix the order of the draws as x, y, z, which keeps seeded runs repeatable. About
        // half the points of the cube are rejected.
        Vec3 v{range(-1.f, 1.f), range(-1.f, 1.f), range(-1.f, 1.f)};
        if (v.sqrMagnitude() <= 1.f) return v;
    }
}

Vec2 Random::insideUnitCircle() {
    for (;;) {
        Vec2 v{range(-1.f, 1.f), range(-1.f, 1.f)};
        if (v.x * v.x + v.y * v.y <= 1.f) return v;
    }
}

float perlinNoise(float x, float y) {
    return clamp01(0.5f + 0.5f * stb_perlin_noise3(x, y, 0.f, 0, 0, 0));
}

}  // namespace fo
