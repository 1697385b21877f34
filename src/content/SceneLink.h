#pragma once
// A control that takes the player to another screen by its scene name.
#include <string>

#include "platform/core/Component.h"

namespace fo::content {

class SceneLink : public Component {
    FO_COMPONENT(SceneLink, Component)
public:
    void Load(std::string scene);
};

}  // namespace fo::content

namespace fo {
class Button;
class Scene;
class SceneObject;
}  // namespace fo

namespace fo::content {

// A button on parent that loads scene when pressed.
Button& linkButton(Scene& s, std::string name, SceneObject& parent, std::string caption, Vec3 position,
                   std::string scene, Vec2 size = {220, 64});

}  // namespace fo::content

namespace fo::content {

// A small canvas with one "Leave" control in the lower left corner that loads scene: the way out of a
// scene that has no menu of its own.
void leaveControl(Scene& s, std::string scene, std::string caption = "Leave");

}  // namespace fo::content
