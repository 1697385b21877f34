#include "platform/kit/ImpactEffects.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Shape.h"
#include "platform/kit/PositionalSound.h"

namespace fo {

FO_DEFINE(ImpactEffects, FO_FIELD(explosionTemplate), FO_FIELD(impactTemplate), FO_FIELD(effectLifetime),
          FO_FIELD(explosionSound), FO_FIELD(explosions), FO_FIELD(impacts), FO_OP(explosionAt),
          FO_OP(impactAt))

void ImpactEffects::explosionAt(Vec3 position) {
    Engine& e = Engine::get();
    ++explosions;
    SceneObject* fx;
    if (SceneObject* t = explosionTemplate.get()) {
        fx = &e.instantiate(*t, position, Quat::identity());
    } else {
        fx = &e.createObject("Explosion");
        fx->transform().setPosition(position);
        fx->addComponent<Shape>(Shape::Kind::Sphere, Vec3{3, 3, 3}, Color{1, 0.55f, 0.1f, 0.8f});
    }
    fx->setActive(true);
    e.destroy(*fx, effectLifetime);
    if (explosionSound) PositionalSound::playClipAt(explosionSound, position);
}

void ImpactEffects::impactAt(Vec3 point, Vec3 normal) {
    ++impacts;
    SceneObject* t = impactTemplate.get();
    if (!t) return;
    Engine& e = Engine::get();
    SceneObject& fx = e.instantiate(*t, point, Quat::lookRotation(normal));
    fx.setActive(true);
    e.destroy(fx, effectLifetime);
}

}  // namespace fo
