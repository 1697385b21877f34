#include "content/Enemies.h"

#include "platform/core/SceneObject.h"

namespace fo::content {

SceneObject& makeEnemy(Scene& s, const std::string& name, const EnemySpec& spec) {
    SceneObject& o = s.createObject(name, spec.parent);
    o.tag = "Enemy";
    o.transform().setPosition(spec.position);
    o.setActive(spec.active);
    return o;
}

}  // namespace fo::content
