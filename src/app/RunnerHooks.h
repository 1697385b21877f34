#pragma once
// What the scenario commands `kill` and `bot` do: the shooter kit and the autopilot install their
// own; until then a kill removes the objects and the autopilot only says it is missing.
#include <functional>
#include <string>

#include "platform/core/Engine.h"

namespace fo::app {

struct RunnerHooks {
    // Lethal damage to up to count live objects tagged tag (count < 0: every one); returns how many.
    std::function<int(Engine&, const std::string& tag, int count)> kill;
    // Switches the autopilot on or off; human: it plays as a person would (see Autopilot::human).
    std::function<void(Engine&, bool on, bool human)> bot;

    static RunnerHooks& get();
};

}  // namespace fo::app
