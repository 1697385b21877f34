// Stand-in for builds without SDL2, OpenGL or Dear ImGui: there is never a window.
#include "app/desktop/Desktop.h"

namespace fo::desktop {

DesktopStatus runDesktop(const DesktopOptions&, std::ostream& out, std::ostream&) {
    out << "fieldops: this build has no desktop window; playing the headless demo" << std::endl;
    return DesktopStatus::NoDisplay;
}

}  // namespace fo::desktop
