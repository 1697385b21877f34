#pragma once
// The seeded random source and 2-D Perlin noise. Integer draws exclude the upper bound, float
// draws include both bounds.
#include <cstdint>

#include "platform/core/Math.h"

namespace fo {

class Random {
public:
    static void seed(uint32_t s);
    static int range(int minInclusive, int maxExclusive);  // min when max <= min
    static float range(float minInclusive, float maxInclusive);
    static float value();  // 0 … 1, both included
    static Vec3 insideUnitSphere();
    static Vec2 insideUnitCircle();
    static uint32_t next();
};

// Perlin noise of the plane, about 0 … 1.
float perlinNoise(float x, float y);

}  // namespace fo
