#pragma once
// Opens the desktop window from its module beside the program (fieldops-window.so).
#include <ostream>
#include <string>
#include <vector>

#include "app/desktop/Desktop.h"

namespace fo::app {

// Where the window's module is looked for, first place first.
std::vector<std::string> windowModuleCandidates();

// Runs the desktop game; when the module cannot be loaded, one line says why and the result is
// NoDisplay, as on a machine without a display.
desktop::DesktopStatus openDesktop(const desktop::DesktopOptions& options, std::ostream& out,
                                   std::ostream& err);

}  // namespace fo::app
