// What the physics service's source files share: layer numbers and the ray box margin.
#pragma once

#include <cstdint>

namespace fo {
namespace {

constexpr float kRayBoxMargin = 1e-3f;  // metres

inline int usableLayer(int layer) {
    return layer >= 0 && layer < 32 ? layer : 0;
}
inline uint32_t layerBit(int layer) {
    return 1u << layer;
}

}  // namespace
}  // namespace fo
