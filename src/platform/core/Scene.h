#pragma once
// A loaded scene: owns its objects, keeps the root order and the tree-order update lists.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"

namespace fo {

// The components of one root's tree that run each frame hook, in tree order; kept while nothing
// in that tree changes.
struct OrderSegment {
    SceneObject* root = nullptr;
    uint64_t rootSeq = 0;  // the root's place in the scene's root order
    size_t index = 0;      // its place in the scene's list of segments
    bool dirty = true;
    std::vector<Component*> hooks[3];
    bool empty() const { return hooks[0].empty() && hooks[1].empty() && hooks[2].empty(); }
};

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
    // pre-order. What changed since the last call is worked in: only the trees of roots where
    // something came, went, switched or moved are walked again.
    const std::vector<Component*>& updateOrder(Component::FrameHook hook = Component::kUpdateHook);

private:
    friend class SceneObject;
    friend class Transform;
    friend class Engine;
    friend class Component;
    // Everything may have changed: the next update order is built afresh from the roots.
    void markDirty() { orderDirty_ = true; }
    // Something in o's tree changed what runs its hooks.
    void markDirty(SceneObject& o);
    void rebuildOrder();
    void refreshSegment(OrderSegment& seg);
    void insertSegment(SceneObject& root);
    void dropSegment(SceneObject& root);
    void unqueueRoot(SceneObject& root);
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
    bool orderDirty_ = true;            // build every segment afresh
    bool segmentsDirty_ = false;        // some segment is dirty, dropped, or a root waits for one
    std::vector<std::unique_ptr<OrderSegment>> segments_;  // in root order; null where one was dropped
    std::vector<SceneObject*> newRoots_;                   // roots without a segment marked since
    std::vector<std::unique_ptr<OrderSegment>> spare_;     // dropped segments, their lists kept
    std::unique_ptr<OrderSegment> takeSegment();
    uint64_t nextRootSeq_ = 0;
};

}  // namespace fo
