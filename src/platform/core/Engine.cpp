/*
 * Owns the active scene and a persistent one, and moves the game between the scenes of the build
 * list. loadScene and loadSceneAsync only record a request; performSwitch does the work, unloading
 * the old scene, building the new one and then waking its objects. The newest engine is the
 * current one and restores its predecessor when destroyed, so nested engines must end in reverse
 * order.
 */
#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/store/SaveStore.h"

namespace fo {

Engine* Engine::current_ = nullptr;

namespace {
constexpr float kLoadStep = 0.15f;  // asynchronous load progress per frame
}  // namespace

Engine::Engine()
    : active_(std::make_unique<Scene>("Empty", -1)),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)),
      previous_(current_) {
    current_ = this;
    // Both scenes are still empty, so they are marked running directly, with nothing to awaken.
    active_->running_ = true;
    persistent_->running_ = true;
}

Engine::~Engine() {
    // Unloading comes while current_ still points here, so code that runs as objects are destroyed
    // still finds this engine.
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
    // One slot holds the request, so a later call replaces an earlier one still waiting; a
    // negative value means none.
    pendingSwitch_ = buildIndex;
    return true;
}

std::shared_ptr<AsyncLoad> Engine::loadSceneAsync(std::string_view name) {
    int i = buildIndexOf(name);
    if (i < 0) {
        Log::line("scene \"" + std::string(name) + "\" is not in the build; the current scene stays");
        // A refused load still gives the caller an object to look at, with failed set. It is not
        // added to loads_, so its progress never advances.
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
    loads_.push_back(load);
    return load;
}

bool Engine::switchSceneNow(int buildIndex) {
    if (!validIndex(buildIndex)) {
        Log::line("build index " + std::to_string(buildIndex) +
                  " is not in the build; the current scene stays");
        return false;
    }
    // Drops any waiting request, which would otherwise replace this scene later.
    pendingSwitch_ = -1;
    performSwitch(buildIndex);
    return true;
}

Scene& Engine::replaceWithEmptyScene(std::string name) {
    guardedUnload(*active_);
    active_ = std::make_unique<Scene>(std::move(name), -1);
    runScene(*active_);
    return *active_;
}

void Engine::runScene(Scene& s) {
    if (s.running_) return;
    // Set before waking the roots, so a nested or repeated call returns at once.
    s.running_ = true;
    std::vector<SceneObject*> roots = s.roots();
    for (auto* r : roots) awaken(*r);
}

void Engine::awaken(SceneObject& o) {
    // An object that is not live ends the walk for its whole branch. Parents wake before their
    // children, and the child count is read again on each pass because waking may change it.
    if (!o.live_) return;
    objectBecameLive(o);
    for (size_t i = 0; i < o.transform_.childCount(); ++i) awaken(o.transform_.child(i)->object());
}

void Engine::performSwitch(int buildIndex) {
    SaveStore::current().flush();
    guardedUnload(*active_);
    active_ = std::make_unique<Scene>(build_[buildIndex].name, buildIndex);
    // A builder that throws leaves whatever it had made so far, and that partial scene still
    // becomes active and runs.
    try {
        if (build_[buildIndex].build) build_[buildIndex].build(*active_);
    } catch (const std::exception& e) {
        Log::line("scene \"" + active_->name() + "\" could not be built: " + e.what());
    }
    runScene(*active_);
    for (auto it = loads_.begin(); it != loads_.end();) {
        // Finishes each load of this scene that had reached 0.9 and may activate, even when the
        // switch came from elsewhere. Loads held back or still short of 0.9 stay in the list.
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
    std::vector<SceneObject*> roots = s.roots();
    // Destroying one root may already have destroyed another, hence the check. The lists are
    // cleared only after this loop.
    for (auto* r : roots)
        if (!r->destroyed()) destroyNow(*r, false);
    s.roots_.clear();
    s.objects_.clear();
    s.markDirty();
    cleanupSequences();
}

void Engine::advanceLoads() {
    for (auto& l : loads_) {
        if (l->isDone) continue;
        // Progress stops at 0.9 until the switch itself sets it to 1. From 0, steps of 0.15 reach
        // that on the sixth call.
        l->progress = std::min(0.9f, l->progress + kLoadStep);
        // A waiting request is not overwritten; a load that finds the slot taken tries again on
        // the next call.
        if (l->progress >= 0.9f && l->allowSceneActivation && pendingSwitch_ < 0)
            pendingSwitch_ = l->buildIndex;
    }
}

}  // namespace fo
