/*
 * Owns a scene's objects and turns its trees of live, enabled components into three flat lists,
 * one per frame hook. A root whose tree runs a hook has a segment holding its share of those
 * lists. Changes go through markDirty, which climbs to the root and marks its segment, queues a
 * root that has none, or falls back on orderDirty_; the trees are walked later, when updateOrder
 * is called. A root and its segment point at each other, so whatever adds, removes or moves
 * objects must keep both sides in step.
 */
#include "platform/core/Scene.h"

#include <algorithm>

namespace fo {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

// The objects must go here in the body, while the order's lists still exist: each SceneObject
// destructor calls unqueueRoot and dropSegment, and members die in reverse order of declaration,
// which would take spare_, newRoots_ and segments_ before objects_.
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
        // Set directly and not through refreshLive, so no hooks run here; under a parent that is
        // not live the object starts not live, though its own flag is on.
        ref.live_ = parent->live_;
        target.markDirty(ref);
    } else {
        addRoot(&ref);
    }
    return ref;
}

SceneObject* Scene::find(std::string_view name) const {
    size_t slash = name.find('/');
    std::string_view head = name.substr(0, slash);
    SceneObject* found = nullptr;
    auto match = [&](const SceneObject& o) {
        if (!found && o.isLive() && !o.pendingDestroy() && o.name == head)
            found = const_cast<SceneObject*>(&o);
    };
    // For "a/b/c" the head is "a", and "b/c" is looked up below each live root of that name in
    // turn, so a second "a" is tried when the first has no such path.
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

const std::vector<Component*>& Scene::updateOrder(Component::FrameHook hook) {
    if (orderDirty_ || segmentsDirty_) {
        if (orderDirty_)
            rebuildOrder();
        else
            for (auto& seg : segments_)
                if (seg && seg->dirty) {
                    refreshSegment(*seg);
                    if (seg->empty()) dropSegment(*seg->root);
                }
        // Slots that dropSegment emptied must go before anything is inserted: insertSegment reads
        // rootSeq through the entries it searches, and a null one would be dereferenced.
        std::erase_if(segments_, [](const std::unique_ptr<OrderSegment>& seg) { return !seg; });
        for (size_t i = 0; i < segments_.size(); ++i) segments_[i]->index = i;
        for (SceneObject* root : newRoots_) {
            root->orderQueued_ = false;
            if (!root->orderSegment_ && root->isRoot_) insertSegment(*root);
        }
        newRoots_.clear();
        for (int h = 0; h < 3; ++h) {
            order_[h].clear();
            for (auto& seg : segments_)
                order_[h].insert(order_[h].end(), seg->hooks[h].begin(), seg->hooks[h].end());
        }
        orderDirty_ = segmentsDirty_ = false;
    }
    return order_[hook == Component::kUpdateHook ? 0 : hook == Component::kLateUpdateHook ? 1 : 2];
}

void Scene::markDirty(SceneObject& o) {
    if (orderDirty_) return;
    SceneObject* top = &o;
    while (Transform* p = top->transform_.parent_) top = p->owner_;
    if (top->scene_ != this) {
        orderDirty_ = true;  // a tree on its way between scenes
        return;
    }
    if (OrderSegment* seg = top->orderSegment_) {
        seg->dirty = true;
        segmentsDirty_ = true;
    } else if (top->isRoot_ && !top->orderQueued_) {
        top->orderQueued_ = true;
        newRoots_.push_back(top);
        segmentsDirty_ = true;
    }
}

// Every root's segment afresh, kept in root order; the segments themselves are kept for reuse.
void Scene::rebuildOrder() {
    std::vector<std::unique_ptr<OrderSegment>> old;
    old.swap(segments_);
    for (SceneObject* root : roots_) {
        std::unique_ptr<OrderSegment> seg;
        // A root keeps its segment only if the slot its index names still holds it. Taking it
        // leaves null there, so what is left in old afterwards was claimed by no root.
        if (OrderSegment* had = root->orderSegment_;
            had && had->index < old.size() && old[had->index].get() == had)
            seg = std::move(old[had->index]);
        else
            seg = takeSegment();
        seg->root = root;
        seg->rootSeq = root->rootSeq_;
        seg->index = segments_.size();
        refreshSegment(*seg);
        if (seg->empty()) {
            root->orderSegment_ = nullptr;
            spare_.push_back(std::move(seg));
            continue;
        }
        root->orderSegment_ = seg.get();
        segments_.push_back(std::move(seg));
    }
    for (auto& seg : old)
        if (seg) {
            if (seg->root && seg->root->orderSegment_ == seg.get()) seg->root->orderSegment_ = nullptr;
            spare_.push_back(std::move(seg));
        }
    for (SceneObject* root : newRoots_) root->orderQueued_ = false;
    newRoots_.clear();
}

// The lists are numbered as in kHooks, 0 update, 1 late update, 2 fixed update, and updateOrder
// picks by the same numbers. A component that runs two hooks stands in two lists.
void Scene::refreshSegment(OrderSegment& seg) {
    static constexpr Component::FrameHook kHooks[3] = {Component::kUpdateHook, Component::kLateUpdateHook,
                                                       Component::kFixedUpdateHook};
    for (auto& list : seg.hooks) list.clear();
    seg.root->visitLive([&](const SceneObject& o) {
        for (auto& c : o.components())
            if (c->enabled())
                for (int i = 0; i < 3; ++i)
                    if (c->runsHook(kHooks[i])) seg.hooks[i].push_back(c.get());
    });
    seg.dirty = false;
}

// A root that had no segment gets one, in its place in the root order, when its tree runs hooks.
// A segment for a root: a dropped one with its lists' room when there is one.
std::unique_ptr<OrderSegment> Scene::takeSegment() {
    if (spare_.empty()) return std::make_unique<OrderSegment>();
    std::unique_ptr<OrderSegment> seg = std::move(spare_.back());
    spare_.pop_back();
    seg->dirty = true;
    return seg;
}

void Scene::insertSegment(SceneObject& root) {
    std::unique_ptr<OrderSegment> seg = takeSegment();
    seg->root = &root;
    seg->rootSeq = root.rootSeq_;
    refreshSegment(*seg);
    if (seg->empty()) {
        seg->root = nullptr;
        spare_.push_back(std::move(seg));
        return;
    }
    // With segments of rootSeq 1, 4 and 9, a root numbered 6 goes in before 9, at index 2, and the
    // loop below renumbers 9's segment from 2 to 3. dropSegment and rebuildOrder find segments by
    // that index.
    auto at = std::upper_bound(
        segments_.begin(), segments_.end(), root.rootSeq_,
        [](uint64_t seq, const std::unique_ptr<OrderSegment>& s) { return seq < s->rootSeq; });
    root.orderSegment_ = seg.get();
    at = segments_.insert(at, std::move(seg));
    for (auto i = static_cast<size_t>(at - segments_.begin()); i < segments_.size(); ++i)
        segments_[i]->index = i;
}

// Leaves a null slot instead of erasing, so the other indices stay right and updateOrder can drop
// segments while it loops over them.
void Scene::dropSegment(SceneObject& root) {
    OrderSegment* seg = root.orderSegment_;
    if (!seg) return;
    root.orderSegment_ = nullptr;
    if (seg->index < segments_.size() && segments_[seg->index].get() == seg) {
        seg->root = nullptr;
        spare_.push_back(std::move(segments_[seg->index]));
    } else
        orderDirty_ = true;
    segmentsDirty_ = true;
}

void Scene::unqueueRoot(SceneObject& root) {
    if (!root.orderQueued_) return;
    root.orderQueued_ = false;
    std::erase(newRoots_, &root);
}

void Scene::adopt(std::unique_ptr<SceneObject> o) {
    o->scene_ = this;
    SceneObject& ref = *o;
    objects_.push_back(std::move(o));
    markDirty(ref);
}

// The last object fills the gap, so objects_ has no meaningful order. Returns null for an object
// this scene does not own.
std::unique_ptr<SceneObject> Scene::release(SceneObject* o) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& p) { return p.get() == o; });
    if (it == objects_.end()) return nullptr;
    std::unique_ptr<SceneObject> out = std::move(*it);
    *it = std::move(objects_.back());
    objects_.pop_back();
    // Leaving this scene, its own part of the order goes with it; the tree it leaves is walked again.
    unqueueRoot(*o);
    dropSegment(*o);
    markDirty(*o);
    return out;
}

// Numbers only rise and roots are appended, so sorting by rootSeq_ gives the root order; a root
// that leaves and returns goes to the end. isRoot_ must be set before markDirty, which queues only
// roots.
void Scene::addRoot(SceneObject* o) {
    roots_.push_back(o);
    o->isRoot_ = true;
    o->rootSeq_ = ++nextRootSeq_;
    markDirty(*o);
}

void Scene::removeRoot(SceneObject* o) {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), o), roots_.end());
    o->isRoot_ = false;
    unqueueRoot(*o);
    dropSegment(*o);
}

// Moves ownership only; roots_ and the parent links stay as they are. The top goes first, so for a
// tree without a parent, releasing a child finds its topmost object already in the other scene,
// and markDirty then asks for a full rebuild here.
void Scene::moveTree(SceneObject& o, Scene& to) {
    if (&to == this) return;
    Tag::touch();  // look-ups visit scenes one after the other
    std::vector<SceneObject*> tree;
    o.visitMutable([&](SceneObject& x) { tree.push_back(&x); });
    for (auto* x : tree)
        if (auto owned = release(x)) to.adopt(std::move(owned));
}

}  // namespace fo
