#include "content/BuildList.h"

#include "content/EngineTestScene.h"
#include "platform/core/Shape.h"

namespace fo::content {
namespace {

// Until the consent screen exists the start-up scene is a title card.
void buildStartup(Scene& s) {
    SceneObject& title = s.createObject("Title");
    title.addComponent<Shape>(Shape::Kind::Plane, Vec3{4, 1, 1}, Color{0.2f, 0.3f, 0.2f, 1});
}

}  // namespace

std::vector<BuildEntry> buildList() {
    return {
        {"Startup", buildStartup},
        {"EngineTest", buildEngineTestScene},
    };
}

}  // namespace fo::content
