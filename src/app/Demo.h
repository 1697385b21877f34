#pragma once
// The headless demo: the autopilot plays level 1 of the first map from the consent screen on, and
// the demo tells in plain sentences what happens: each kill, the hits the soldier takes, the end.
#include <iosfwd>

#include "app/Runner.h"

namespace fo::app {

// Plays in a store of its own, so the player's save stays as it was; 0 when the level was played
// to an end.
int runDemo(const RunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace fo::app
