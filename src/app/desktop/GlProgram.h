#pragma once
// Compiles and links an OpenGL program from its two shaders' sources.
#include <string>

namespace fo::desktop {

// Needs a current context; 0 and the compiler's or linker's words in `error` on failure.
unsigned linkProgram(const char* vertex, const char* fragment, std::string& error);

// The bound texture of `target`'s filters for smaller and larger reads and its wrap along both
// sides.
void textureFilters(unsigned target, int smaller, int larger, int wrap);

// A fragment shader that writes the colour its vertex shader hands on as `shade`.
extern const char* const kShadeFragment;

}  // namespace fo::desktop
