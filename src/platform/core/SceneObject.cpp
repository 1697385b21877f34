/*
 * Keeps an object's live state and its components, and delivers messages to them. live_ stores
 * whether the object and all above it are active: refreshLive works it out from the parent's,
 * marks the scene's update order, calls the engine's hooks and passes the result down. Changes of
 * life, parent or components tick treeGeneration, so that remembered look-ups are done again.
 */
#include "platform/core/SceneObject.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace fo {

SceneObject::SceneObject(Scene* scene, std::string n) : name(std::move(n)), scene_(scene), transform_(this) {
    ++treeGeneration;
}

// Refs to the transform and the components must read empty before the first of them is freed; the
// base destructor marks only the object itself, and only after its members are gone.
SceneObject::~SceneObject() {
    scene_->unqueueRoot(*this);
    scene_->dropSegment(*this);
    markDestroyed();
    transform_.markDestroyed();
    for (auto& c : components_) c->markDestroyed();
}

SceneObject* SceneObject::parentObject() const {
    return transform_.parent() ? &transform_.parent()->object() : nullptr;
}

void SceneObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    refreshLive();
}

void SceneObject::parentChanged() {
    ++treeGeneration;
    Tag::touch();  // tagged objects under it may stand elsewhere in the tree order now
    refreshLive();
}

void SceneObject::refreshLive() {
    SceneObject* parent = parentObject();
    bool now = activeSelf_ && (!parent || parent->live_);
    // No change here means none below, so the walk stops: a child switched off by its own flag
    // keeps its whole subtree out of it.
    if (now == live_) return;
    live_ = now;
    ++treeGeneration;
    if (!tag.untagged()) Tag::touch();
    scene_->markDirty(*this);
    bool hooks = scene_->running() && Engine::exists();
    if (hooks && now) Engine::get().objectBecameLive(*this);
    if (hooks && !now) Engine::get().objectStoppedLive(*this);
    // A hook above may have changed this object again; children follow what it is now.
    for (size_t i = 0; i < transform_.childCount(); ++i) transform_.child(i)->object().refreshLive();
}

void SceneObject::attach(std::unique_ptr<Component> c) {
    c->object_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    ++treeGeneration;
    scene_->markDirty(*this);
    // The engine is handed the whole object, even when it was live already and only the component
    // is new.
    if (live_ && scene_->running() && Engine::exists()) Engine::get().objectBecameLive(*this);
    (void)raw;
}

Component* SceneObject::getComponentByClass(std::string_view className) const {
    for (auto& c : components_)
        if (c->classInfo().isA(className)) return c.get();
    return nullptr;
}

SceneObject* SceneObject::findChild(std::string_view path) const {
    Transform* t = transform_.find(path);
    return t ? &t->object() : nullptr;
}

void SceneObject::deliver(std::string_view opName, const Value& arg) {
    // Indexed, with the size read anew each time, because an operation may attach a component and
    // so move the vector's storage; the newcomer is then reached too.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        const OpInfo* op = c->classInfo().op(opName);
        if (!op) continue;
        std::span<const Value> args;
        if (op->arity > 0) args = std::span<const Value>(&arg, 1);
        Engine::get().guard(c, opName, [&] { op->call(static_cast<Object*>(c), args); });
    }
}

void SceneObject::sendMessage(std::string_view op, const Value& arg) {
    deliver(op, arg);
}

// Unlike broadcastMessage, this does not ask whether an object is live.
void SceneObject::sendMessageUpwards(std::string_view op, const Value& arg) {
    for (SceneObject* o = this; o; o = o->parentObject()) o->deliver(op, arg);
}

void SceneObject::broadcastMessage(std::string_view op, const Value& arg) {
    visitMutable([&](SceneObject& o) {
        if (o.live_) o.deliver(op, arg);
    });
}

}  // namespace fo
