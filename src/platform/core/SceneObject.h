#pragma once
// An object of a scene: name, tag, layer, active flag, its transform and its components.
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Tags.h"
#include "platform/core/Transform.h"
#include "platform/core/Watched.h"

namespace fo {

class Scene;
struct OrderSegment;

// An object's tag: a text that look-ups compare often and that is set when the object is built.
// Every change of a tag ticks one clock, so look-ups by tag can tell their answers still hold.
class Tag {
public:
    Tag() = default;
    Tag(const Tag& o) : v_(o.v_) {}
    Tag& operator=(const Tag& o) { return *this = std::string_view(o.v_); }
    Tag& operator=(std::string_view t) {
        if (v_ != t) {
            v_.assign(t);
            touch();
        }
        return *this;
    }
    operator const std::string&() const { return v_; }
    const std::string& str() const { return v_; }
    bool operator==(std::string_view t) const { return v_ == t; }
    bool untagged() const { return v_ == tags::kUntagged; }
    friend std::ostream& operator<<(std::ostream& out, const Tag& t) { return out << t.v_; }

    // Rises whenever a tag changes, or an object with a tag other than "Untagged" comes, goes,
    // becomes live or not, or the tree order of such objects may have changed.
    static uint64_t generation() { return clock_; }
    static void touch() { ++clock_; }

private:
    std::string v_ = tags::kUntagged;
    static inline uint64_t clock_ = 0;
};

class SceneObject : public Object {
public:
    SceneObject(Scene* scene, std::string name);
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;

    std::string name;
    Tag tag;  // set when the object is built
    // Rises whenever an object is created, becomes live or not, moves in a tree or is destroyed:
    // look-ups remember their answers while it stays the same.
    static inline std::uint64_t treeGeneration = 0;
    // Physics layer 0 to 31; physics notices each change at once.
    struct LayerSetting;
    Watched<int, LayerSetting> layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return live_; }
    bool isLive() const { return live_; }
    void setActive(bool on);
    bool compareTag(std::string_view t) const { return tag == t; }
    bool pendingDestroy() const { return pendingDestroy_; }

    // Adds a component; on a live object of a running scene its creation hooks run at once.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    void attach(std::unique_ptr<Component> c);

    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parentObject())
            if (o->live_ || o == this)
                if (auto t = o->getComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        visit([&](const SceneObject& o) {
            if (!found && (includeInactive || o.live_)) found = o.getComponent<T>();
        });
        return found;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        visit([&](const SceneObject& o) {
            if (includeInactive || o.live_)
                for (auto t : o.getComponents<T>()) out.push_back(t);
        });
        return out;
    }
    Component* getComponentByClass(std::string_view className) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    SceneObject* parentObject() const;
    // A direct or deeper child by name path "a/b".
    SceneObject* findChild(std::string_view path) const;

    // Calls the named operation on every component of this object that has it.
    void sendMessage(std::string_view op, const Value& arg = {});
    // The same on this object and then each parent.
    void sendMessageUpwards(std::string_view op, const Value& arg = {});
    // The same on this object and all its descendants.
    void broadcastMessage(std::string_view op, const Value& arg = {});

    // Pre-order walk of this object and its descendants.
    template <class F>
    void visit(F&& f) const {
        f(*this);
        for (auto* c : transform_.children()) c->object().visit(f);
    }
    // Like visit, over live objects only; nothing under an object that is not live is live, so
    // such a subtree is skipped whole.
    template <class F>
    void visitLive(F&& f) const {
        if (!live_) return;
        f(*this);
        for (auto* c : transform_.children()) c->object().visitLive(f);
    }
    template <class F>
    void visitMutable(F&& f) {
        f(*this);
        for (auto* c : transform_.children()) c->object().visitMutable(f);
    }

private:
    friend class Scene;
    friend class Engine;
    friend class Component;
    friend class Transform;
    void parentChanged();
    void refreshLive();
    void deliver(std::string_view op, const Value& arg);
    Scene* scene_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    OrderSegment* orderSegment_ = nullptr;  // a root's part of its scene's update order
    uint64_t rootSeq_ = 0;                  // while a root: its place in the root order
    bool isRoot_ = false;                   // listed among its scene's roots
    bool orderQueued_ = false;              // a root waiting for a segment of the update order
    bool activeSelf_ = true;
    bool live_ = true;
    bool pendingDestroy_ = false;
};

template <class T>
T* Component::getComponent() const {
    return object_->getComponent<T>();
}

}  // namespace fo
