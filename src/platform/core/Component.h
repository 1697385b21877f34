#pragma once
// Base class of every behaviour attached to a scene object, with the engine's hooks.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Reflect.h"
#include "platform/core/Sequence.h"

namespace fo {

class SceneObject;
class Transform;
class Collider;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& o);
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    static const ClassInfo& staticClass();
    virtual const ClassInfo& classInfo() const { return staticClass(); }
    virtual std::unique_ptr<Component> clone() const { return std::make_unique<Component>(*this); }

    // Whether the operation `op` plays a button click of its own, so that a button bound to it
    // needs no second one.
    virtual bool clicksOnItsOwn(std::string_view op) const {
        (void)op;
        return false;
    }

    // The per-frame hooks, as bits: a component whose class leaves one empty is taken off that
    // hook's list the first time it runs.
    enum FrameHook : std::uint8_t { kUpdateHook = 1, kLateUpdateHook = 2, kFixedUpdateHook = 4 };

    // Hooks; empty by default.
    virtual void onCreate() {}
    virtual void onStart() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onUpdate() { leaveHook(kUpdateHook); }
    virtual void onLateUpdate() { leaveHook(kLateUpdateHook); }
    virtual void onFixedUpdate() { leaveHook(kFixedUpdateHook); }
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onDestroy() {}

    SceneObject& object() const { return *object_; }
    SceneObject& gameObject() const { return *object_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Live object and enabled component: the hooks run.
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }
    bool created() const { return created_; }

    template <class T>
    T* getComponent() const;

    // Deferred calls by operation name, in scaled time.
    void invoke(std::string_view op, double delay);
    void cancelInvoke(std::string_view op);
    void cancelInvoke();
    bool isInvoking(std::string_view op) const;

    // Timed sequences by name.
    void startSequence(std::string_view name, Sequence seq);
    void stopSequence(std::string_view name);
    void stopAllSequences();
    bool isRunningSequence(std::string_view name) const;

    // Calls an operation of this component's table by name; one log line when there is none.
    bool call(std::string_view op, std::span<const Value> args = {});

    bool runsHook(FrameHook h) const { return !(idleHooks_ & h); }

    // Whether it moves its object by itself (a body, a character controller, a walker): colliders
    // on that object and under it are not still scenery.
    virtual bool movesItsObject() const { return false; }

private:
    friend class SceneObject;
    friend class Engine;
    friend class Scene;
    void leaveHook(FrameHook h);
    SceneObject* object_ = nullptr;
    std::uint8_t idleHooks_ = 0;  // frame hooks this component's class leaves empty
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enabledHookRan_ = false;  // onEnable ran last (not onDisable)
    bool pendingStart_ = false;
    int pendingCalls_ = 0;      // deferred calls waiting
    int runningSequences_ = 0;  // sequences not yet stopped
};

// Checked access to a scene-configured reference: a missing one is a fault, caught and logged at
// the engine's boundary, never a null dereference.
template <class T>
T& require(const Ref<T>& r, std::string_view what = "a required reference") {
    T* t = r.get();
    if (!t) throw FaultError(std::string(what) + " is missing");
    return *t;
}

// Checked access into a scene-configured list.
template <class List>
auto& requireAt(List& list, size_t i, std::string_view what = "a list") {
    if (i >= list.size())
        throw FaultError("index " + std::to_string(i) + " is outside " + std::string(what) + " of " +
                         std::to_string(list.size()));
    return list[i];
}

}  // namespace fo
