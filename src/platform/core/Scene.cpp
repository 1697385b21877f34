/*
 * Keeps a flat list of owned objects beside a list of roots, while the tree itself lives in the
 * parent and child links of the transforms. Changes to ownership or roots set a dirty flag, and
 * updateOrder rebuilds its per-hook lists when next asked. Objects pass between scenes through
 * release and adopt, which move ownership and leave roots and tree links alone.
 */
#include "platform/core/Scene.h"

#include <algorithm>

namespace fo {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    // Children first is not needed: objects only point at each other through transforms.
    objects_.clear();
}

SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
    auto o = std::make_unique<SceneObject>(this, std::move(name));
    SceneObject& ref = *o;
    objects_.push_back(std::move(o));
    if (parent) {
        Scene& target = parent->scene();
        if (&target != this) moveTree(ref, target);
        ref.transform_.parent_ = &parent->transform_;
        parent->transform_.children_.push_back(&ref.transform_);
        // No component is attached yet, so copying the flag is enough and there is no hook to run.
        ref.live_ = parent->live_;
        target.markDirty();
    } else {
        roots_.push_back(&ref);
    }
    markDirty();
    return ref;
}

// For "a/b/c", each live root named "a" is tried with "b/c" until one yields a live object. A
// plain name takes the first pre-order match that is not waiting to be destroyed.
SceneObject* Scene::find(std::string_view name) const {
    size_t slash = name.find('/');
    std::string_view head = name.substr(0, slash);
    SceneObject* found = nullptr;
    auto match = [&](const SceneObject& o) {
        if (!found && o.isLive() && !o.pendingDestroy() && o.name == head)
            found = const_cast<SceneObject*>(&o);
    };
    if (slash != std::string_view::npos) {
        for (auto* r : roots_)
            if (r->isLive() && r->name == head)
                if (auto t = r->transform().find(name.substr(slash + 1)); t && t->object().isLive())
                    return &t->object();
        return nullptr;
    }
    visit(match);
    return found;
}

// The result refers to a member list, which a later call refills if the scene became dirty
// meanwhile.
const std::vector<Component*>& Scene::updateOrder(Component::FrameHook hook) {
    static constexpr Component::FrameHook kHooks[3] = {Component::kUpdateHook, Component::kLateUpdateHook,
                                                       Component::kFixedUpdateHook};
    if (orderDirty_) {
        for (auto& list : order_) list.clear();
        visitLive([&](const SceneObject& o) {
            for (auto& c : o.components())
                if (c->enabled())
                    for (int i = 0; i < 3; ++i)
                        if (c->runsHook(kHooks[i])) order_[i].push_back(c.get());
        });
        orderDirty_ = false;
    }
    // These indexes must match the order of kHooks.
    return order_[hook == Component::kUpdateHook ? 0 : hook == Component::kLateUpdateHook ? 1 : 2];
}

void Scene::adopt(std::unique_ptr<SceneObject> o) {
    o->scene_ = this;
    objects_.push_back(std::move(o));
    markDirty();
}

std::unique_ptr<SceneObject> Scene::release(SceneObject* o) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& p) { return p.get() == o; });
    if (it == objects_.end()) return nullptr;
    // The last entry fills the gap: [A, B, C] without A becomes [C, B]. Walks start from roots_,
    // so they do not depend on this order.
    std::unique_ptr<SceneObject> out = std::move(*it);
    *it = std::move(objects_.back());
    objects_.pop_back();
    markDirty();
    return out;
}

void Scene::addRoot(SceneObject* o) {
    roots_.push_back(o);
    markDirty();
}

void Scene::removeRoot(SceneObject* o) {
    // The remaining roots keep their order, which the update order follows.
    roots_.erase(std::remove(roots_.begin(), roots_.end(), o), roots_.end());
    markDirty();
}

// Changes owners only; callers update parent links and root lists themselves.
void Scene::moveTree(SceneObject& o, Scene& to) {
    if (&to == this) return;
    std::vector<SceneObject*> tree;
    o.visitMutable([&](SceneObject& x) { tree.push_back(&x); });
    for (auto* x : tree)
        if (auto owned = release(x)) to.adopt(std::move(owned));
}

}  // namespace fo
