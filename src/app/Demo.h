#pragma once
// The headless demo: a short scripted visit to the engine's test scene, narrated on the console.
#include <iosfwd>

#include "app/Runner.h"

namespace fo::app {

int runDemo(const RunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace fo::app
