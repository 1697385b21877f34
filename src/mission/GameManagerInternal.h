// What the mission controller's source files share: the clock's time scale.
#pragma once

#include "platform/core/Engine.h"

namespace fo {
namespace {

inline float& timeScale() {
    return Engine::get().clock().timeScale;
}

}  // namespace
}  // namespace fo
