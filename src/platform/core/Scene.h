#pragma once
// A loaded scene: owns its objects, keeps the root order and the tree-order update list.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"

namespace fo {

class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    // Objects become live (creation hooks run) only once the scene is running.
    bool running() const { return running_; }

    // A new object, active, at the root or under parent.
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    const std::vector<SceneObject*>& roots() const { return roots_; }
    size_t objectCount() const { return objects_.size(); }

    SceneObject* find(std::string_view name) const;  // a live object by name (a path "a/b" from a root)
    template <class F>
    void visit(F&& f) const {
        for (auto* r : roots_) r->visit(f);
    }
    template <class F>
    void visitLive(F&& f) const {
        for (auto* r : roots_) r->visitLive(f);
    }
    // Live, enabled components that run a frame hook, in tree order: scene roots in creation order, each tree
    // pre-order.
    const std::vector<Component*>& updateOrder(Component::FrameHook hook = Component::kUpdateHook);

private:
    friend class SceneObject;
    friend class Transform;
    friend class Engine;
    friend class Component;
    void markDirty() { orderDirty_ = true; }
    void adopt(std::unique_ptr<SceneObject> o);
    std::unique_ptr<SceneObject> release(SceneObject* o);
    void addRoot(SceneObject* o);
    void removeRoot(SceneObject* o);
    // Moves an object and its descendants into another scene.
    void moveTree(SceneObject& o, Scene& to);

    std::string name_;
    int buildIndex_;
    bool running_ = false;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> roots_;
    std::vector<Component*> order_[3];  // update, late update, fixed update
    bool orderDirty_ = true;
};

}  // namespace fo
