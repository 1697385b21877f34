#pragma once
// Writes what the current OpenGL back buffer shows to a PNG file.
#include <string>

namespace fo::desktop {

bool writeScreenshot(const std::string& path, int width, int height, std::string& error);

}  // namespace fo::desktop
