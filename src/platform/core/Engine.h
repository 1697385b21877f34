#pragma once
// The engine: scenes and the build list, the frame loop, the clock, deferred calls, timed
// sequences, destruction, look-ups and the fault boundary.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Scene.h"

namespace fo {

class Engine;

// A service the frame loop drives: physics, touch input, tweens.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void fixedStep(Engine&) {}   // each physics step, after the components' physics hooks
    virtual void latchInput(Engine&) {}  // before the updates
    virtual void advance(Engine&) {}     // after deferred calls and sequences (tweens)
    virtual void sceneUnloading(Engine&, Scene&) {}
};

using SceneBuilder = std::function<void(Scene&)>;

struct BuildEntry {
    std::string name;
    SceneBuilder build;
};

// An asynchronous scene load: progress rises to 0.9, then the scene activates and it is done.
struct AsyncLoad {
    int buildIndex = -1;
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
    bool failed = false;
};

class Engine {
    static Engine* current_;
    [[noreturn]] static void noEngine();

public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;

    // The engine the game runs on (the most recently created one still alive). Asked for many
    // times a frame, so it is read in place.
    static Engine& get() {
        if (!current_) [[unlikely]]
            noEngine();
        return *current_;
    }
    static bool exists() { return current_ != nullptr; }

    // Build list.
    void setBuildList(std::vector<BuildEntry> list);
    const std::vector<BuildEntry>& buildList() const { return build_; }
    int buildIndexOf(std::string_view name) const;

    // Scene loads: at the start of the next frame, or asynchronously. Unknown names and indices
    // write one log line and leave the current scene.
    bool loadScene(std::string_view name);
    bool loadScene(int buildIndex);
    std::shared_ptr<AsyncLoad> loadSceneAsync(std::string_view name);
    std::shared_ptr<AsyncLoad> loadSceneAsync(int buildIndex);
    // Replaces the current scene now (outside a frame): the scenario language's load.
    bool switchSceneNow(int buildIndex);
    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    int activeBuildIndex() const { return active_->buildIndex(); }
    // A scene of the engine's own, not in the build list (tests and tools).
    Scene& replaceWithEmptyScene(std::string name = "Empty");
    void runScene(Scene& s);  // makes a freshly built scene's objects live

    // One frame.
    void step(double realDelta);
    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }

    // Objects.
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    SceneObject& instantiate(const SceneObject& original, const Vec3& position, const Quat& rotation,
                             SceneObject* parent = nullptr);
    SceneObject& instantiate(const SceneObject& original);
    void destroy(SceneObject& o, double delay = 0);
    void destroy(Component& c, double delay = 0);
    void keepAcrossLoads(SceneObject& o);

    SceneObject* find(std::string_view name) const;
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType() const {
        T* found = nullptr;
        forEachLive([&](SceneObject& o) {
            if (!found)
                if (auto t = o.getComponent<T>(); t && t->enabled()) found = t;
        });
        return found;
    }
    template <class T>
    std::vector<T*> findObjectsOfType() const {
        std::vector<T*> out;
        forEachLive([&](SceneObject& o) {
            for (auto t : o.getComponents<T>())
                if (t->enabled()) out.push_back(t);
        });
        return out;
    }
    // Live components of a class (by name, including derived classes) in tree order.
    std::vector<Component*> findComponentsByClass(std::string_view className, bool liveOnly = true) const;
    template <class F>
    void forEachLive(F&& f) const {
        for (Scene* s : {active_.get(), persistent_.get()})
            s->visitLive([&](const SceneObject& o) {
                if (!o.pendingDestroy()) f(const_cast<SceneObject&>(o));
            });
    }

    // Deferred calls and sequences (components use their own wrappers).
    void invoke(Component& c, std::string_view op, double delay);
    void cancelInvoke(Component& c, std::string_view op);  // empty op: all of them
    bool isInvoking(const Component& c, std::string_view op) const;
    void startSequence(Component& c, std::string_view name, Sequence seq);
    void stopSequences(Component& c, std::string_view name);  // empty name: all of them
    bool isRunningSequence(const Component& c, std::string_view name) const;
    size_t runningSequenceCount() const { return sequences_.size(); }

    // Services.
    void addSystem(EngineSystem* s) { systems_.push_back(s); }
    void removeSystem(EngineSystem* s);
    bool hasSystem(const EngineSystem* s) const;

    // The fault boundary: runs f, and on an exception writes one line naming scene, object,
    // component and operation, then carries on.
    template <class F>
    void guard(const Component* c, std::string_view operation, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            reportFault(c, operation, e.what());
        } catch (...) {
            reportFault(c, operation, "unknown fault");
        }
    }
    void reportFault(const Component* c, std::string_view operation, std::string_view what);

    // Application.
    void quit();
    bool quitRequested() const { return quitRequested_; }

    // Records what a suspended sequence waits for (used by the awaitables).
    void beginWait(SequenceRun* run, Wait w, std::coroutine_handle<> h);

    // Hooks for objects becoming live or not (used by the hierarchy code).
    void objectBecameLive(SceneObject& o);
    void objectStoppedLive(SceneObject& o);
    void componentEnabledChanged(Component& c);

private:
    SceneObject* findWithTagNow(std::string_view tag) const;
    struct TagMemo {
        std::string tag;
        Ref<SceneObject> found;
        std::uint64_t generation = 0;
    };
    static constexpr size_t kTagMemoSize = 16;
    mutable std::vector<TagMemo> tagMemo_;
    struct TagListMemo {
        std::string tag;
        std::vector<Ref<SceneObject>> found;
        std::uint64_t generation = 0;
    };
    mutable std::vector<TagListMemo> tagListMemo_;
    std::vector<Ref<SceneObject>> findObjectsWithTagNow(std::string_view tag) const;
    // Every object listed is still there, live and tagged so.
    static bool tagListHolds(const TagListMemo& m);
    std::vector<Component*> findComponentsByClassNow(std::string_view className, bool liveOnly) const;
    struct ClassMemo {
        std::string className;
        bool liveOnly = true;
        std::vector<Component*> found;  // valid while the generation holds: nothing was destroyed
        std::uint64_t generation = 0;
    };
    static constexpr size_t kClassMemoSize = 32;
    mutable std::vector<ClassMemo> classMemo_;

    struct Deferred {
        double due;
        uint64_t seq;
        Ref<Component> target;
        std::string op;
        bool cancelled = false;
    };
    struct DeferredLater {
        bool operator()(const std::unique_ptr<Deferred>& a, const std::unique_ptr<Deferred>& b) const {
            return a->due != b->due ? a->due > b->due : a->seq > b->seq;
        }
    };
    struct Running : SequenceRun {
        Ref<Component> owner;
        std::string name;
        Sequence root;
        uint64_t seq = 0;
        bool stopped = false;
        bool resuming = false;
    };
    struct PendingDestroy {
        double due;
        Ref<Object> target;
        bool isComponent;
    };

    void performSwitch(int buildIndex);
    void guardedUnload(Scene& s);
    void awaken(SceneObject& o);
    void fixedUpdate();
    void startPending();
    void dispatch(void (Component::*hook)(), Component::FrameHook which, std::string_view name);
    void runDeferred();
    void runSequences();
    void resume(Running& r);
    void destroyDue();
    void advanceLoads();
    void destroyNow(SceneObject& o, bool detach = true);
    void markStopped(Running& r);
    void destroyComponentNow(Component& c);
    void forgetPendingStart(Component& c);
    void cleanupSequences();
    bool waitIsOver(Running& r);
    bool validIndex(int i) const { return i >= 0 && i < static_cast<int>(build_.size()); }

    std::vector<BuildEntry> build_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    int pendingSwitch_ = -1;
    std::vector<std::shared_ptr<AsyncLoad>> loads_;
    Clock clock_;
    double fixedAccumulator_ = 0;
    std::vector<EngineSystem*> systems_;
    std::vector<std::unique_ptr<Deferred>> deferred_;  // a min-heap on (due, seq)
    uint64_t seqCounter_ = 0;
    std::vector<std::unique_ptr<Running>> sequences_;
    static constexpr size_t kSpareRuns = 64;
    std::vector<std::unique_ptr<Running>> spareRuns_;  // finished, kept for the next sequence
    std::vector<PendingDestroy> destroys_;
    std::vector<PendingDestroy> dueDestroys_;
    std::vector<Running*> dueSequences_;
    std::vector<Component*> pendingStart_;
    bool quitRequested_ = false;
    Engine* previous_ = nullptr;
};

}  // namespace fo
