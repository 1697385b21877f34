/*
 * Keeps a component's enabled flag and passes its deferred calls and sequences on to the running
 * engine, with the component itself as their owner. Changes to the flag or to the idle hooks mark
 * the owning object dirty in its scene. Operations can also be called by name through the class
 * table, inside the engine's guard.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace fo {

namespace {
Value readEnabled(void* owner) {
    // The pointer was made from an Object*, so it must go back through Object before the cast down
    // to Component.
    return static_cast<Component*>(static_cast<Object*>(owner))->enabled();
}
bool writeEnabled(void* owner, const Value& v) {
    bool on;
    if (!valueToBool(v, on)) return false;
    static_cast<Component*>(static_cast<Object*>(owner))->setEnabled(on);
    return true;
}
}  // namespace

const ClassInfo& Component::staticClass() {
    static const ClassInfo info = makeClassInfo(
        "Component", nullptr, {property("enabled", typeOf<bool>(), &readEnabled, &writeEnabled)});
    return info;
}
[[maybe_unused]] static const bool fo_registered_Component =
    ClassRegistry::add("Component", &Component::staticClass);

// A copy starts a life of its own: not attached, not created, not started.
Component::Component(const Component& o) : Object(o), idleHooks_(o.idleHooks_), enabled_(o.enabled_) {}

// Reached from the empty base frame hooks. The bit is never cleared here and copies inherit it, so
// an override that calls the base version would switch its own hook off.
void Component::leaveHook(FrameHook h) {
    idleHooks_ |= h;
    if (object_) object_->scene_->markDirty(*object_);
}

Transform& Component::transform() const {
    return object_->transform();
}
const std::string& Component::name() const {
    return object_->name;
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    // Set before the scene and the engine are told, so both find the new value.
    enabled_ = on;
    if (object_) object_->scene_->markDirty(*object_);
    if (object_ && Engine::exists()) Engine::get().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->isLive();
}

void Component::invoke(std::string_view op, double delay) {
    Engine::get().invoke(*this, op, delay);
}
void Component::cancelInvoke(std::string_view op) {
    Engine::get().cancelInvoke(*this, op);
}
void Component::cancelInvoke() {
    Engine::get().cancelInvoke(*this, {});
}
bool Component::isInvoking(std::string_view op) const {
    return Engine::get().isInvoking(*this, op);
}

void Component::startSequence(std::string_view name, Sequence seq) {
    Engine::get().startSequence(*this, name, std::move(seq));
}
void Component::stopSequence(std::string_view name) {
    // An empty name stands for all sequences in the engine call, as stopAllSequences uses it, so
    // here it is ignored.
    if (!name.empty()) Engine::get().stopSequences(*this, name);
}
void Component::stopAllSequences() {
    Engine::get().stopSequences(*this, {});
}
bool Component::isRunningSequence(std::string_view name) const {
    return Engine::get().isRunningSequence(*this, name);
}

bool Component::call(std::string_view opName, std::span<const Value> args) {
    const OpInfo* op = classInfo().op(opName);
    if (!op) {
        Log::line(classInfo().name + " on \"" + name() + "\" has no operation \"" + std::string(opName) +
                  "\"");
        return false;
    }
    bool ok = true;
    Engine::get().guard(this, opName, [&] {
        // False while the operation runs and true only once it returns, so an exception that the
        // guard catches makes call report failure.
        ok = false;
        op->call(static_cast<Object*>(this), args);
        ok = true;
    });
    return ok;
}

}  // namespace fo
