#include "platform/walker/LadderVolume.h"

#include "platform/core/GameHooks.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace fo {

FO_DEFINE(LadderVolume, FO_FIELD(standOff))

namespace {
// The climber's ladder fields, reached by name so any walking character can use a ladder.
bool setField(Component& c, std::string_view name, const Value& v) {
    const FieldInfo* f = c.classInfo().field(name);
    if (!f || !f->addr || !f->type->set) return false;
    return f->type->set(f->addr(static_cast<Object*>(&c)), v);
}

Component* climber(Collider& other) {
    return GameHooks::walkerOf ? GameHooks::walkerOf(other.object()) : nullptr;
}
}  // namespace

void LadderVolume::onTriggerEnter(Collider& other) {
    hold(other, true);
}

void LadderVolume::onTriggerStay(Collider& other) {
    hold(other, true);
}

void LadderVolume::onTriggerExit(Collider& other) {
    hold(other, false);
}

// The climber faces into the ladder (its forward is the ladder's back) and hangs in front of it at
// its own height, moving along the ladder's up axis.
void LadderVolume::hold(Collider& other, bool on) {
    Component* c = climber(other);
    if (!c) return;
    setField(*c, "climbladder", on);
    if (!on) return;
    const Quat r = transform().rotation();
    const Vec3 face = r * Vec3::forward();
    Vec3 at = transform().position() + face * standOff;
    at.y = other.transform().position().y;
    setField(*c, "ladderposition", at);
    setField(*c, "ladderforward", -face);
    setField(*c, "climbdirection", r * Vec3::up());
}

}  // namespace fo
