/*
 * Drives a game frame by frame: it owns one active scene and one that outlives scene changes, and
 * calls component hooks, systems, deferred calls and coroutine sequences in a fixed order from
 * step. Scene changes are queued in pendingSwitch_ and carried out at the start of the following
 * step, while destruction is queued and carried out near the frame's end, so the passes in between
 * can work on raw pointers. SceneObject::treeGeneration ties the parts together: destruction
 * raises it, and the memoized look-ups compare against it. Hooks run behind guard or a like try
 * block, so an exception costs one log line and not the frame.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/store/SaveStore.h"

namespace fo {

Engine* Engine::current_ = nullptr;

namespace {
// Six frames take a load from 0 to 0.9 (0.15, 0.3, up to 0.9), and the switch follows at the start
// of the next step.
constexpr float kLoadStep = 0.15f;  // asynchronous load progress per frame
// Limits the catch-up after a slow frame; on the 51st step fixedUpdate drops the remaining
// backlog.
constexpr int kMaxFixedSteps = 50;
}  // namespace

// Engines nest: previous_ takes the old current_ in the initializer list, before the body
// overwrites it, and the destructor puts it back. Nested engines must therefore be destroyed in
// reverse order of creation.
Engine::Engine()
    : active_(std::make_unique<Scene>("Empty", -1)),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)),
      previous_(current_) {
    current_ = this;
    // Both scenes are still empty, so the flag is set directly and not through runScene. The flag
    // matters because componentEnabledChanged and destroyNow call hooks only for a running scene.
    active_->running_ = true;
    persistent_->running_ = true;
}

// The scenes are unloaded while the engine is still current, so hooks that call Engine::get()
// reach this one. Systems are held as raw pointers and are called here through guardedUnload, so a
// system must outlive the engine or be removed first.
Engine::~Engine() {
    guardedUnload(*active_);
    guardedUnload(*persistent_);
    sequences_.clear();
    deferred_.clear();
    current_ = previous_;
}

void Engine::noEngine() {
    throw FaultError("no engine is running");
}

// ---- scenes -------------------------------------------------------------------------------------

void Engine::setBuildList(std::vector<BuildEntry> list) {
    build_ = std::move(list);
}

// The first entry wins when names repeat. The -1 for an unknown name also fails validIndex.
int Engine::buildIndexOf(std::string_view name) const {
    for (size_t i = 0; i < build_.size(); ++i)
        if (build_[i].name == name) return static_cast<int>(i);
    return -1;
}

bool Engine::loadScene(std::string_view name) {
    int i = buildIndexOf(name);
    if (i < 0) {
        Log::line("scene \"" + std::string(name) + "\" is not in the build; the current scene stays");
        return false;
    }
    return loadScene(i);
}

bool Engine::loadScene(int buildIndex) {
    if (!validIndex(buildIndex)) {
        Log::line("build index " + std::to_string(buildIndex) +
                  " is not in the build; the current scene stays");
        return false;
    }
    // Nothing is unloaded yet, so the caller's objects stay valid for the rest of the frame. The
    // last request wins: loadScene(2) and then loadScene(4) in one frame switch to 4.
    pendingSwitch_ = buildIndex;
    return true;
}

std::shared_ptr<AsyncLoad> Engine::loadSceneAsync(std::string_view name) {
    int i = buildIndexOf(name);
    if (i < 0) {
        Log::line("scene \"" + std::string(name) + "\" is not in the build; the current scene stays");
        // The caller gets a real object even on failure, so it can test failed without a null
        // check. It is not put in loads_, so its progress stays 0 and isDone stays false.
        auto failed = std::make_shared<AsyncLoad>();
        failed->failed = true;
        return failed;
    }
    return loadSceneAsync(i);
}

std::shared_ptr<AsyncLoad> Engine::loadSceneAsync(int buildIndex) {
    auto load = std::make_shared<AsyncLoad>();
    load->buildIndex = buildIndex;
    if (!validIndex(buildIndex)) {
        Log::line("build index " + std::to_string(buildIndex) +
                  " is not in the build; the current scene stays");
        load->failed = true;
        return load;
    }
    // The engine and the caller share this object, which is how a later change of
    // allowSceneActivation by the caller reaches advanceLoads.
    loads_.push_back(load);
    return load;
}

// The old scene's objects are freed before this returns, which is why it must not be called from a
// hook: dispatch would still be walking that scene's components.
bool Engine::switchSceneNow(int buildIndex) {
    if (!validIndex(buildIndex)) {
        Log::line("build index " + std::to_string(buildIndex) +
                  " is not in the build; the current scene stays");
        return false;
    }
    // An earlier queued request would otherwise replace this scene at the next step.
    pendingSwitch_ = -1;
    performSwitch(buildIndex);
    return true;
}

// Unlike performSwitch, this flushes no saves, runs no builder and leaves a queued switch in
// place. The index -1 matches no build entry.
Scene& Engine::replaceWithEmptyScene(std::string name) {
    guardedUnload(*active_);
    active_ = std::make_unique<Scene>(std::move(name), -1);
    runScene(*active_);
    return *active_;
}

// A scene that is already running is left alone, so a second call does not wake its objects again.
// The roots are copied first because hooks may add or remove roots during the loop.
void Engine::runScene(Scene& s) {
    if (s.running_) return;
    s.running_ = true;
    std::vector<SceneObject*> roots = s.roots();
    for (auto* r : roots) awaken(*r);
}

// Wakes parents before children, and a parent that is not live keeps its whole subtree asleep. The
// child count is read again on each turn, so children added by a hook are visited too; the flags
// in objectBecameLive make a repeated visit harmless.
void Engine::awaken(SceneObject& o) {
    if (!o.live_) return;
    objectBecameLive(o);
    for (size_t i = 0; i < o.transform_.childCount(); ++i) awaken(o.transform_.child(i)->object());
}

// The index must already be valid. The old scene is unloaded while active_ still points to it, so
// its last hooks and fault lines see the right scene.
void Engine::performSwitch(int buildIndex) {
    SaveStore::current().flush();
    guardedUnload(*active_);
    active_ = std::make_unique<Scene>(build_[buildIndex].name, buildIndex);
    // If a builder throws, whatever it had built so far stays in the scene and is run like any
    // other.
    try {
        if (build_[buildIndex].build) build_[buildIndex].build(*active_);
    } catch (const std::exception& e) {
        Log::line("scene \"" + active_->name() + "\" could not be built: " + e.what());
    }
    runScene(*active_);
    // Completes every load for this index that had reached 0.9 and may activate, however the
    // switch was requested. Two waiting loads of scene 3 thus finish together, while one still at
    // 0.6 or held back by its owner stays in the list.
    for (auto it = loads_.begin(); it != loads_.end();) {
        if ((*it)->buildIndex == buildIndex && (*it)->progress >= 0.9f && (*it)->allowSceneActivation) {
            (*it)->progress = 1.f;
            (*it)->isDone = true;
            it = loads_.erase(it);
        } else {
            ++it;
        }
    }
}

// Services let go of the scene first (trigger contacts end silently), then its objects go.
void Engine::guardedUnload(Scene& s) {
    for (auto* sys : systems_) sys->sceneUnloading(*this, s);
    // Works on a copy of the roots, since the hooks run by destroyNow may change the scene's own
    // list. Passing false leaves the scene's lists alone, and they are cleared in one go
    // afterwards.
    std::vector<SceneObject*> roots = s.roots();
    for (auto* r : roots)
        if (!r->destroyed()) destroyNow(*r, false);
    s.roots_.clear();
    s.objects_.clear();
    s.markDirty();
    // The owners are gone by now, so this frees the coroutines they left suspended, except one
    // that is running at this moment.
    cleanupSequences();
}

// A load held back by allowSceneActivation waits at 0.9. An already queued switch takes
// precedence, so when several loads are ready in one frame, the first in the list goes and the
// others try again later.
void Engine::advanceLoads() {
    for (auto& l : loads_) {
        if (l->isDone) continue;
        l->progress = std::min(0.9f, l->progress + kLoadStep);
        if (l->progress >= 0.9f && l->allowSceneActivation && pendingSwitch_ < 0)
            pendingSwitch_ = l->buildIndex;
    }
}

// ---- the frame ----------------------------------------------------------------------------------

void Engine::step(double realDelta) {
    // The request is cleared before the switch, so a loadScene made by the new scene's onCreate is
    // kept for the next frame and not wiped out.
    if (pendingSwitch_ >= 0) {
        int i = pendingSwitch_;
        pendingSwitch_ = -1;
        performSwitch(i);
    }

    // A long stall counts as at most kMaxDelta, and a negative delta as 0. Only
    // realtimeSinceStartup takes the raw value. With timeScale at 0, deltaTime is 0 and time
    // stands still while unscaledTime goes on.
    float ud = static_cast<float>(std::clamp(realDelta, 0.0, static_cast<double>(Clock::kMaxDelta)));
    clock_.frameCount++;
    clock_.unscaledDeltaTime = ud;
    clock_.deltaTime = ud * clock_.timeScale;
    clock_.time += clock_.deltaTime;
    clock_.unscaledTime += ud;
    clock_.realtimeSinceStartup += realDelta;
    // A running average that takes one fifth of the new value: 0.02 followed by a frame of 0.03
    // gives 0.022. The first frame has no history and is taken as it is.
    clock_.smoothDeltaTime =
        clock_.frameCount == 1 ? clock_.deltaTime : clock_.smoothDeltaTime * 0.8f + clock_.deltaTime * 0.2f;

    // The order below is a contract. Input is latched before the updates read it, onStart comes
    // before a component's first onUpdate in the same frame, and destruction waits until after
    // onLateUpdate because the dispatch passes hold raw component pointers.
    fixedUpdate();
    for (auto* s : systems_) s->latchInput(*this);
    startPending();
    dispatch(&Component::onUpdate, Component::kUpdateHook, "onUpdate");
    runDeferred();
    runSequences();
    for (auto* s : systems_) s->advance(*this);
    dispatch(&Component::onLateUpdate, Component::kLateUpdateHook, "onLateUpdate");
    destroyDue();
    advanceLoads();
    SaveStore::current().tick(clock_.unscaledTime);
}

// Runs as many fixed steps as the accumulated scaled time covers and carries the rest over. With a
// fixed step of 0.02 and a frame of 0.05, two steps run and about 0.01 remains. A fixed step of
// zero or less turns the steps off.
void Engine::fixedUpdate() {
    if (clock_.fixedDeltaTime <= 0) return;
    fixedAccumulator_ += clock_.deltaTime;
    float frameDelta = clock_.deltaTime;
    int steps = 0;
    // The small tolerance keeps rounding error from pushing a step that is just due into the next
    // frame.
    while (fixedAccumulator_ >= clock_.fixedDeltaTime - 1e-7) {
        if (++steps > kMaxFixedSteps) {
            fixedAccumulator_ = 0;
            break;
        }
        fixedAccumulator_ -= clock_.fixedDeltaTime;
        clock_.fixedTime += clock_.fixedDeltaTime;
        clock_.inFixedStep = true;
        // Hooks that read deltaTime inside a fixed step get the step's length; the frame's own
        // value is restored after the loop for onUpdate.
        clock_.deltaTime = clock_.fixedDeltaTime;
        dispatch(&Component::onFixedUpdate, Component::kFixedUpdateHook, "onFixedUpdate");
        for (auto* s : systems_) s->fixedStep(*this);
        clock_.inFixedStep = false;
    }
    clock_.deltaTime = frameDelta;
}

void Engine::startPending() {
    // Indexing with a fresh size each turn lets onStart add components: objectBecameLive appends
    // them to this list and they start in the same pass.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        c->pendingStart_ = false;
        // A component that is inactive at this point leaves the queue unstarted. Since its flag is
        // now clear, objectBecameLive can queue it again when it is next enabled.
        if (c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        guard(c, "onStart", [&] { c->onStart(); });
    }
    pendingStart_.clear();
}

// Runs one hook over the active scene and then the persistent one. The count is taken up front,
// and the flags are tested just before each call because an earlier hook may have disabled this
// component or its object.
void Engine::dispatch(void (Component::*hook)(), Component::FrameHook which, std::string_view name) {
    for (Scene* s : {active_.get(), persistent_.get()}) {
        const std::vector<Component*>& order = s->updateOrder(which);
        const size_t n = order.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = order[i];
            if (!c->started_ || !c->enabled_ || !c->object_->live_) continue;
            try {
                (c->*hook)();
            } catch (const std::exception& e) {
                reportFault(c, name, e.what());
            } catch (...) {
                reportFault(c, name, "unknown fault");
            }
        }
    }
}

// The scene named is the active one, even for a component in the persistent scene. A null
// component, such as a sequence owner that has gone, just leaves out the object and component.
void Engine::reportFault(const Component* c, std::string_view operation, std::string_view what) {
    std::string line = "fault in scene \"" + active_->name() + "\"";
    if (c && c->object_) line += ", object \"" + c->object_->name + "\", component " + c->classInfo().name;
    line += ", operation " + std::string(operation) + ": " + std::string(what);
    Log::line(line);
}

// ---- life of objects ----------------------------------------------------------------------------

void Engine::objectBecameLive(SceneObject& o) {
    for (size_t i = 0; i < o.components_.size() && o.live_; ++i) {
        Component* c = o.components_[i].get();
        if (!c->created_) {
            c->created_ = true;
            guard(c, "onCreate", [&] { c->onCreate(); });
        }
        if (o.live_ && c->enabled_ && !c->enabledHookRan_) {
            c->enabledHookRan_ = true;
            guard(c, "onEnable", [&] { c->onEnable(); });
            // Disabling and enabling again before startPending finds pendingStart_ still set, so
            // the component is queued once and not twice.
            if (!c->started_ && !c->pendingStart_) {
                c->pendingStart_ = true;
                pendingStart_.push_back(c);
            }
        }
    }
}

// Sequences end with the object's activity, but deferred calls stay queued and runDeferred does
// not look at live_, so they still run on an inactive object.
void Engine::objectStoppedLive(SceneObject& o) {
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        stopSequences(*c, {});
        if (c->enabledHookRan_) {
            c->enabledHookRan_ = false;
            guard(c, "onDisable", [&] { c->onDisable(); });
        }
    }
}

// On an object that is not live nothing happens; objectBecameLive reads the enabled flag later.
// Enabling rescans the whole object, where the flags of the other components keep their hooks from
// running twice. Disabling does not stop sequences.
void Engine::componentEnabledChanged(Component& c) {
    SceneObject& o = *c.object_;
    if (!o.live_ || !o.scene_->running_) return;
    if (c.enabled_ && !c.enabledHookRan_) {
        objectBecameLive(o);
    } else if (!c.enabled_ && c.enabledHookRan_) {
        c.enabledHookRan_ = false;
        guard(&c, "onDisable", [&] { c.onDisable(); });
    }
}

SceneObject& Engine::createObject(std::string name, SceneObject* parent) {
    return active_->createObject(std::move(name), parent);
}

namespace {
using ObjectMap = std::unordered_map<Object*, Object*>;

// Points references at the copies wherever their target was copied too. A reference to something
// outside the tree is not in the map and keeps its target: a list holding a copied child and an
// outside object ends up with the new child and the same outside object. Records are walked
// through their base classes as well.
void remapRefs(void* p, const TypeInfo* t, const ObjectMap& map) {
    switch (t->kind) {
        case Kind::Ref:
            if (Object* target = t->refTarget(p))
                if (auto it = map.find(target); it != map.end()) t->refAssign(p, it->second);
            break;
        case Kind::List:
            for (size_t i = 0, n = t->size(p); i < n; ++i) remapRefs(t->at(p, i), t->element, map);
            break;
        case Kind::Record:
            for (const ClassInfo* c = t->record(); c; c = c->base)
                for (auto& f : c->fields)
                    if (f.addr && !f.isStatic) remapRefs(f.addr(p), f.type, map);
            break;
        default:
            break;
    }
}

void remapComponent(Component& c, const ObjectMap& map) {
    for (const ClassInfo* ci = &c.classInfo(); ci; ci = ci->base)
        for (auto& f : ci->fields)
            if (f.addr && !f.isStatic) remapRefs(f.addr(static_cast<Object*>(&c)), f.type, map);
}
}  // namespace

SceneObject& Engine::instantiate(const SceneObject& original) {
    return instantiate(original, original.transform().position(), original.transform().rotation());
}

SceneObject& Engine::instantiate(const SceneObject& original, const Vec3& position, const Quat& rotation,
                                 SceneObject* parent) {
    // Maps each original object, transform and component to its copy, so that references of all
    // three sorts can be remapped.
    ObjectMap map;
    std::vector<Component*> copies;
    Scene& scene = parent ? parent->scene() : *active_;
    // The copy is built inactive so that no hook runs before its references are remapped.
    std::function<SceneObject&(const SceneObject&, SceneObject*)> copyTree =
        [&](const SceneObject& src, SceneObject* dstParent) -> SceneObject& {
        SceneObject& dst = scene.createObject(src.name, dstParent);
        if (!dstParent)
            dst.activeSelf_ = false, dst.live_ = false;
        else
            dst.activeSelf_ = src.activeSelf_, dst.live_ = false;
        dst.tag = src.tag;
        dst.layer = src.layer;
        dst.transform_.setLocalPosition(src.transform_.localPosition());
        dst.transform_.setLocalRotation(src.transform_.localRotation());
        dst.transform_.setLocalScale(src.transform_.localScale());
        map[const_cast<SceneObject*>(&src)] = &dst;
        map[const_cast<Transform*>(&src.transform_)] = &dst.transform_;
        for (auto& c : src.components_) {
            auto copy = c->clone();
            copy->object_ = &dst;
            map[c.get()] = copy.get();
            copies.push_back(copy.get());
            dst.components_.push_back(std::move(copy));
        }
        for (auto* child : src.transform_.children()) copyTree(child->object(), &dst);
        return dst;
    };
    SceneObject& root = copyTree(original, nullptr);
    // Remapping waits for the complete tree, because a component may refer to an object that is
    // copied after it.
    for (auto* c : copies) remapComponent(*c, map);
    // The root is attached before position and rotation are set, so that the requested values hold
    // with the parent in place.
    if (parent) root.transform().setParent(&parent->transform(), false);
    root.transform().setPosition(position);
    root.transform().setRotation(rotation);
    scene.markDirty();
    // The copy has been inactive until here, so this is where its hooks first run, with the
    // references and placement in order. A copy of an inactive original stays inactive.
    root.setActive(original.activeSelf_);
    return root;
}

// The object stays in memory until destroyDue, but without a delay it is marked at once: look-ups
// skip it from now on, and the new generation retires memoized answers that hold it. A due time of
// -1 makes it ready for the next pass, while a delay counts in scaled time.
void Engine::destroy(SceneObject& o, double delay) {
    if (o.destroyed()) return;
    if (delay <= 0) {
        o.pendingDestroy_ = true;
        ++SceneObject::treeGeneration;
    }
    destroys_.push_back({delay <= 0 ? -1.0 : clock_.time + delay, Ref<Object>(&o), false});
}

void Engine::destroy(Component& c, double delay) {
    destroys_.push_back({delay <= 0 ? -1.0 : clock_.time + delay, Ref<Object>(&c), true});
}

void Engine::destroyDue() {
    if (destroys_.empty()) return;
    // Due entries are moved out first because onDestroy may call destroy and grow destroys_. Such
    // new requests wait for the next frame.
    std::vector<PendingDestroy> due;
    for (auto it = destroys_.begin(); it != destroys_.end();) {
        if (it->due <= clock_.time) {
            due.push_back(std::move(*it));
            it = destroys_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& d : due) {
        Object* o = d.target.get();
        // An earlier entry may have taken this target with it, as when a parent and its child are
        // both due.
        if (!o) continue;
        if (d.isComponent)
            destroyComponentNow(*static_cast<Component*>(o));
        else
            destroyNow(*static_cast<SceneObject*>(o));
    }
}

// Takes down a whole tree in phases: onDisable on everything live, then onDestroy, then the
// destroyed marks, and memory last. During the hooks every object of the tree thus still exists,
// so they may look at one another. A scene that is not running gets no hooks.
void Engine::destroyNow(SceneObject& o, bool detach) {
    Scene& scene = o.scene();
    ++SceneObject::treeGeneration;
    std::vector<SceneObject*> tree;
    o.visitMutable([&](SceneObject& x) { tree.push_back(&x); });
    bool hooks = scene.running_;
    if (hooks && o.live_) {
        for (auto* x : tree)
            if (x->live_) {
                x->live_ = false;
                objectStoppedLive(*x);
            }
    }
    for (auto* x : tree) {
        x->live_ = false;
        x->pendingDestroy_ = true;
        for (auto& c : x->components_) {
            stopSequences(*c, {});
            // pendingStart_ holds raw pointers, so a freed component must not remain in it.
            forgetPendingStart(*c);
            if (hooks && c->created_) guard(c.get(), "onDestroy", [&] { c->onDestroy(); });
        }
    }
    for (auto* x : tree) {
        x->markDestroyed();
        x->transform_.markDestroyed();
        for (auto& c : x->components_) c->markDestroyed();
    }
    if (!detach) return;  // the whole scene goes at once
    if (Transform* p = o.transform_.parent()) {
        auto& sib = p->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), &o.transform_), sib.end());
    } else {
        scene.removeRoot(&o);
    }
    // Memory goes last, children before parents, so no destructor sees a freed parent.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) scene.release(*it).reset();
}

// The component is freed by the erase, so its object is fetched first and the component is not
// touched afterwards. Raising the generation retires the raw pointers kept in classMemo_.
void Engine::destroyComponentNow(Component& c) {
    SceneObject& o = *c.object_;
    ++SceneObject::treeGeneration;
    stopSequences(c, {});
    forgetPendingStart(c);
    if (c.enabledHookRan_) {
        c.enabledHookRan_ = false;
        guard(&c, "onDisable", [&] { c.onDisable(); });
    }
    if (c.created_) guard(&c, "onDestroy", [&] { c.onDestroy(); });
    c.markDestroyed();
    auto& list = o.components_;
    list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; }), list.end());
    o.scene_->markDirty();
}

void Engine::forgetPendingStart(Component& c) {
    if (!c.pendingStart_) return;
    c.pendingStart_ = false;
    pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), &c), pendingStart_.end());
}

// The whole tree moves, so asking for a child keeps its root and siblings too. An object already
// in the persistent scene is left as it is.
void Engine::keepAcrossLoads(SceneObject& o) {
    SceneObject* root = &o.transform_.root()->object();
    Scene& from = root->scene();
    if (&from == persistent_.get()) return;
    from.removeRoot(root);
    from.moveTree(*root, *persistent_);
    persistent_->addRoot(root);
}

// ---- look-ups -----------------------------------------------------------------------------------

SceneObject* Engine::find(std::string_view name) const {
    if (auto o = active_->find(name)) return o;
    return persistent_->find(name);
}

// Components look the player up by tag every frame; the answer holds until the tree changes.
SceneObject* Engine::findWithTag(std::string_view tag) const {
    for (TagMemo& m : tagMemo_)
        if (m.tag == tag) {
            // The tag is compared again because changing it need not raise the generation. A
            // search that found nothing is remembered as well.
            if (m.generation == SceneObject::treeGeneration && (!m.found || m.found->tag == tag))
                return m.found.get();
            m.found = findWithTagNow(tag);
            m.generation = SceneObject::treeGeneration;
            return m.found.get();
        }
    SceneObject* found = findWithTagNow(tag);
    // When the memo is full nothing is evicted; further tags are searched for on each call.
    if (tagMemo_.size() < kTagMemoSize)
        tagMemo_.push_back({std::string(tag), Ref<SceneObject>(found), SceneObject::treeGeneration});
    return found;
}

SceneObject* Engine::findWithTagNow(std::string_view tag) const {
    SceneObject* found = nullptr;
    forEachLive([&](SceneObject& o) {
        // The visit cannot be stopped early, so the test on found keeps the first match, with the
        // active scene ahead of the persistent one.
        if (!found && o.tag == tag) found = &o;
    });
    return found;
}

// The enemies and pickups are listed by tag every few frames; the list holds until the tree changes.
std::vector<SceneObject*> Engine::findObjectsWithTag(std::string_view tag) const {
    for (TagListMemo& m : tagListMemo_)
        if (m.tag == tag) {
            if (m.generation != SceneObject::treeGeneration || !tagListHolds(m)) {
                m.found = findObjectsWithTagNow(tag);
                m.generation = SceneObject::treeGeneration;
            }
            // The caller gets its own vector, so later rebuilding of the memo does not disturb a
            // loop over the result.
            std::vector<SceneObject*> out;
            out.reserve(m.found.size());
            for (const Ref<SceneObject>& o : m.found) out.push_back(o.get());
            return out;
        }
    std::vector<Ref<SceneObject>> found = findObjectsWithTagNow(tag);
    std::vector<SceneObject*> out;
    out.reserve(found.size());
    for (const Ref<SceneObject>& o : found) out.push_back(o.get());
    if (tagListMemo_.size() < kTagMemoSize)
        tagListMemo_.push_back({std::string(tag), std::move(found), SceneObject::treeGeneration});
    return out;
}

// Catches changes that the generation may not show, such as a new tag or a deactivated object. One
// entry that no longer fits makes the caller rebuild the whole list.
bool Engine::tagListHolds(const TagListMemo& m) {
    for (const Ref<SceneObject>& r : m.found) {
        const SceneObject* o = r.get();
        if (!o || !o->isLive() || o->pendingDestroy() || o->tag != m.tag) return false;
    }
    return true;
}

std::vector<Ref<SceneObject>> Engine::findObjectsWithTagNow(std::string_view tag) const {
    std::vector<Ref<SceneObject>> out;
    forEachLive([&](SceneObject& o) {
        if (o.tag == tag) out.emplace_back(&o);
    });
    return out;
}

// Controllers are reached by class name every frame; the answer holds until the tree changes.
std::vector<Component*> Engine::findComponentsByClass(std::string_view className, bool liveOnly) const {
    for (ClassMemo& m : classMemo_)
        if (m.liveOnly == liveOnly && m.className == className) {
            // The stored pointers are raw, which works because destroyNow and destroyComponentNow
            // raise the generation before they free anything.
            if (m.generation != SceneObject::treeGeneration) {
                m.found = findComponentsByClassNow(className, liveOnly);
                m.generation = SceneObject::treeGeneration;
            }
            return m.found;
        }
    std::vector<Component*> out = findComponentsByClassNow(className, liveOnly);
    if (classMemo_.size() < kClassMemoSize)
        classMemo_.push_back({std::string(className), liveOnly, out, SceneObject::treeGeneration});
    return out;
}

// Objects awaiting destruction are left out even when liveOnly is false. Disabled components are
// included, unlike in findObjectsOfType.
std::vector<Component*> Engine::findComponentsByClassNow(std::string_view className, bool liveOnly) const {
    std::vector<Component*> out;
    for (Scene* s : {active_.get(), persistent_.get()})
        s->visit([&](const SceneObject& o) {
            if (o.pendingDestroy() || (liveOnly && !o.isLive())) return;
            for (auto& c : o.components())
                if (c->classInfo().isA(className)) out.push_back(c.get());
        });
    return out;
}

bool Engine::hasSystem(const EngineSystem* s) const {
    return std::find(systems_.begin(), systems_.end(), s) != systems_.end();
}

// The engine does not own the system and does not delete it. The frame loops iterate over systems_
// directly, so this must not be called from inside a system's callback.
void Engine::removeSystem(EngineSystem* s) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), s), systems_.end());
}

// The flag alone does not stop step; whoever drives the frames has to read quitRequested.
void Engine::quit() {
    quitRequested_ = true;
    SaveStore::current().flush();
}

// ---- deferred calls -----------------------------------------------------------------------------

void Engine::invoke(Component& c, std::string_view op, double delay) {
    // Checking the operation here lets runDeferred use the looked-up entry without a null test.
    if (!c.classInfo().op(op)) {
        Log::line(c.classInfo().name + " on \"" + c.name() + "\" has no operation \"" + std::string(op) +
                  "\" to call later");
        return;
    }
    // Due times are in scaled time and a negative delay counts as 0. The sequence number settles
    // ties: of two calls due at 5.0, number 7 runs before number 8.
    auto d = std::make_unique<Deferred>(
        Deferred{clock_.time + std::max(0.0, delay), ++seqCounter_, Ref<Component>(&c), std::string(op)});
    deferred_.push_back(std::move(d));
    std::push_heap(deferred_.begin(), deferred_.end(), DeferredLater{});
    ++c.pendingCalls_;
}

// Entries are only flagged, since taking one out of the middle would break the heap; runDeferred
// drops them when they come due. pendingCalls_ counts the calls not yet run or cancelled and lets
// components without any skip the search.
void Engine::cancelInvoke(Component& c, std::string_view op) {
    if (c.pendingCalls_ == 0) return;
    for (auto& d : deferred_)
        if (!d->cancelled && d->target.get() == &c && (op.empty() || d->op == op)) {
            d->cancelled = true;
            --c.pendingCalls_;
        }
}

bool Engine::isInvoking(const Component& c, std::string_view op) const {
    if (c.pendingCalls_ == 0) return false;
    for (auto& d : deferred_)
        if (!d->cancelled && d->target.get() == &c && (op.empty() || d->op == op)) return true;
    return false;
}

void Engine::runDeferred() {
    const uint64_t lastSeq = seqCounter_;  // calls scheduled while these run wait for the next frame
    // A call that schedules itself again with no delay is due at once and would keep the loop
    // going. With lastSeq at 10 it gets number 11, is set aside here and returns to the heap after
    // the loop.
    std::vector<std::unique_ptr<Deferred>> later;
    while (!deferred_.empty() && deferred_.front()->due <= clock_.time) {
        std::pop_heap(deferred_.begin(), deferred_.end(), DeferredLater{});
        // The entry leaves the heap before it runs, because the operation may call invoke and
        // rearrange the vector.
        std::unique_ptr<Deferred> d = std::move(deferred_.back());
        deferred_.pop_back();
        if (d->seq > lastSeq) {
            later.push_back(std::move(d));
            continue;
        }
        Component* c = d->target.get();
        // A cancelled call was already taken off pendingCalls_ by cancelInvoke, so it must not be
        // counted down again.
        if (d->cancelled || !c) continue;
        --c->pendingCalls_;
        const OpInfo* op = c->classInfo().op(d->op);
        guard(c, d->op, [&] { op->call(static_cast<Object*>(c), {}); });
    }
    for (auto& d : later) {
        deferred_.push_back(std::move(d));
        std::push_heap(deferred_.begin(), deferred_.end(), DeferredLater{});
    }
}

// ---- timed sequences ----------------------------------------------------------------------------

void Engine::startSequence(Component& c, std::string_view name, Sequence seq) {
    if (!seq.valid()) return;
    if (!c.object_ || !c.object_->live_) {
        Log::line("sequence \"" + std::string(name) + "\" not started: object \"" +
                  (c.object_ ? c.object_->name : "") + "\" is inactive");
        return;
    }
    auto r = std::make_unique<Running>();
    r->owner = Ref<Component>(&c);
    r->name = std::string(name);
    r->seq = ++seqCounter_;
    r->root = std::move(seq);
    // The coroutine keeps a pointer to this record. It lives on the heap, so the address stays
    // good when sequences_ grows.
    r->root.handle().promise().run = r.get();
    r->current = r->root.handle();
    Running& ref = *r;
    sequences_.push_back(std::move(r));
    // Counted before the first resume, since a sequence that ends without waiting is counted down
    // again inside it. That resume runs the body up to its first wait before startSequence
    // returns.
    ++c.runningSequences_;
    resume(ref);
}

void Engine::resume(Running& r) {
    r.resuming = true;
    std::coroutine_handle<> h = r.current;
    // Cleared so that the outcome can be read afterwards: a wait sets it again through beginWait,
    // and if it is still null there is nothing left to resume and the sequence is over. The
    // resuming flag keeps cleanupSequences from freeing the coroutine while it runs.
    r.current = nullptr;
    h.resume();
    r.resuming = false;
    auto& promise = r.root.handle().promise();
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& e) {
            reportFault(r.owner.get(), r.name, e.what());
        } catch (...) {
            reportFault(r.owner.get(), r.name, "unknown fault");
        }
        markStopped(r);
    }
    if (r.root.handle().done() || !r.current) markStopped(r);
}

void Engine::markStopped(Running& r) {
    // resume can get here twice after an error, and a sequence may stop itself while running; this
    // test keeps the owner's count from dropping twice. The record itself is freed later by
    // cleanupSequences.
    if (r.stopped) return;
    r.stopped = true;
    if (Component* c = r.owner.get()) --c->runningSequences_;
}

void Engine::stopSequences(Component& c, std::string_view name) {
    if (c.runningSequences_ == 0) return;
    for (auto& r : sequences_)
        if (!r->stopped && r->owner.get() == &c && (name.empty() || r->name == name)) markStopped(*r);
}

// Here an empty name is compared literally and does not stand for all sequences, as it does in
// stopSequences.
bool Engine::isRunningSequence(const Component& c, std::string_view name) const {
    if (c.runningSequences_ == 0) return false;
    for (auto& r : sequences_)
        if (!r->stopped && r->owner.get() == &c && r->name == name) return true;
    return false;
}

namespace {
// How long ago a wait fell due, in its own clock; resumptions run oldest first.
double lateness(const Wait& w, const Clock& clock) {
    switch (w.kind) {
        case Wait::Kind::Scaled:
            return clock.time - w.due;
        case Wait::Kind::Real:
            return clock.unscaledTime - w.due;
        default:
            return 0;
    }
}
}  // namespace

bool Engine::waitIsOver(Running& r) {
    const Wait& w = r.wait;
    // A wait does not end in the frame it began, so waitSeconds(0) begun in frame 10 resumes in
    // frame 11 at the earliest.
    if (clock_.frameCount <= w.frame) return false;
    switch (w.kind) {
        case Wait::Kind::NextFrame:
            return true;
        case Wait::Kind::Scaled:
            return clock_.time >= w.due;
        case Wait::Kind::Real:
            return clock_.unscaledTime >= w.due;
        case Wait::Kind::Until: {
            bool done = false;
            // If the predicate throws, the fault is logged, done stays false and the question is
            // put again next frame. An empty predicate counts as fulfilled.
            guard(r.owner.get(), r.name, [&] { done = !w.until || w.until(); });
            return done;
        }
    }
    return false;
}

void Engine::runSequences() {
    std::vector<Running*> due;
    // Uses an index and a fixed count because a predicate may start a sequence and grow the
    // vector. The collected pointers survive such growth, since each record has its own
    // allocation.
    for (size_t i = 0, n = sequences_.size(); i < n; ++i) {
        Running* r = sequences_[i].get();
        if (r->stopped || !r->owner) continue;
        if (waitIsOver(*r)) due.push_back(r);
    }
    // A wait overdue by 0.03 resumes before one overdue by 0.01, and equal ones go in the order
    // they were started.
    auto earlier = [&](Running* a, Running* b) {
        double la = lateness(a->wait, clock_), lb = lateness(b->wait, clock_);
        return la != lb ? la > lb : a->seq < b->seq;
    };
    if (!std::is_sorted(due.begin(), due.end(), earlier)) std::sort(due.begin(), due.end(), earlier);
    for (Running* r : due)
        if (!r->stopped && r->owner) resume(*r);
    cleanupSequences();
}

void Engine::cleanupSequences() {
    auto dead = [](const std::unique_ptr<Running>& r) { return !r->resuming && (r->stopped || !r->owner); };
    if (std::any_of(sequences_.begin(), sequences_.end(), dead))
        sequences_.erase(std::remove_if(sequences_.begin(), sequences_.end(), dead), sequences_.end());
}

// Turns a duration into a due time on its own clock: 2 seconds begun at time 12.5 fall due at
// 14.5. The handle is the coroutine that is waiting, which resume continues from.
void Engine::beginWait(SequenceRun* run, Wait w, std::coroutine_handle<> h) {
    w.frame = clock_.frameCount;
    if (w.kind == Wait::Kind::Scaled) w.due += clock_.time;
    if (w.kind == Wait::Kind::Real) w.due += clock_.unscaledTime;
    run->wait = std::move(w);
    run->current = h;
}

namespace detail {
void beginWait(SequenceRun* run, Wait w, std::coroutine_handle<> h) {
    // The run pointer is set by startSequence, so a coroutine resumed in some other way has no
    // record in which to store its wait.
    if (!run) throw FaultError("a sequence waited without being started by name");
    Engine::get().beginWait(run, std::move(w), h);
}
}  // namespace detail

// The due field holds a plain duration until beginWait adds the clock, and beginWait fills in the
// frame too. Negative durations become 0.
WaitAwaiter waitSeconds(double seconds) {
    return {Wait{Wait::Kind::Scaled, std::max(0.0, seconds), {}, 0}};
}
// Runs on unscaled time, so it also ends while timeScale is 0.
WaitAwaiter waitRealSeconds(double seconds) {
    return {Wait{Wait::Kind::Real, std::max(0.0, seconds), {}, 0}};
}
WaitAwaiter nextFrame() {
    return {Wait{Wait::Kind::NextFrame, 0, {}, 0}};
}
// The predicate is tested once a frame, starting with the frame after the wait began.
WaitAwaiter waitUntil(std::function<bool()> predicate) {
    return {Wait{Wait::Kind::Until, 0, std::move(predicate), 0}};
}

}  // namespace fo
