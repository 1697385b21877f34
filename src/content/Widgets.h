#pragma once
// Small builders the scenes share for laying out widgets by their rect transforms.
#include <string>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace fo::content {

// A widget of a size, placed at an anchored position under its parent.
SceneObject& widget(Scene& s, std::string name, SceneObject* parent, Vec3 position, Vec2 size);
// A widget covering its parent.
SceneObject& stretched(Scene& s, std::string name, SceneObject* parent);

}  // namespace fo::content
