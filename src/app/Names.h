#pragma once
// `fieldops names [SCENE]`: what a scenario script can name, listed for people writing scripts.
#include <iosfwd>
#include <string>

namespace fo::app {

// Without a scene: the scenes of the build and the classes whose process-wide fields a script
// reads. With one: that scene's objects with their components, then each class's fields and
// operations. Returns the exit status (2 for a scene that is not in the build).
int printNames(const std::string& scene, std::ostream& out, std::ostream& err);

}  // namespace fo::app
