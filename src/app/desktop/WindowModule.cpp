// The desktop window as a module the game loads only when it opens a window, so that headless
// runs never load SDL, OpenGL and the many libraries they bring.
#include "app/desktop/Desktop.h"

extern "C" int fieldops_run_desktop(const fo::desktop::DesktopOptions* options, std::ostream* out,
                                    std::ostream* err) {
    return static_cast<int>(fo::desktop::runDesktop(*options, *out, *err));
}
