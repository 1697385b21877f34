/*
 * Advances the game by one frame: a pending scene switch, then the clock, physics steps, input,
 * first starts, updates, deferred calls, sequences, late updates, destruction, loads and the save
 * store. The order matters, as each stage sees what the ones before it did. Hooks reach components
 * through dispatch, which passes over those not yet started, so a new component gets no physics
 * hook before its onStart. Exceptions end in reportFault and the frame goes on.
 */
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/SaveStore.h"

namespace fo {

namespace {
// With a fixed step of 0.02 this allows one second of physics per frame; time beyond the cap is
// dropped.
constexpr int kMaxFixedSteps = 50;
}  // namespace

// ---- the frame ----------------------------------------------------------------------------------

void Engine::step(double realDelta) {
    if (pendingSwitch_ >= 0) {
        int i = pendingSwitch_;
        pendingSwitch_ = -1;
        performSwitch(i);
    }

    float ud = static_cast<float>(std::clamp(realDelta, 0.0, static_cast<double>(Clock::kMaxDelta)));
    clock_.frameCount++;
    clock_.unscaledDeltaTime = ud;
    clock_.deltaTime = ud * clock_.timeScale;
    clock_.time += clock_.deltaTime;
    clock_.unscaledTime += ud;
    // Takes the raw delta, while the other times use the clamped one.
    clock_.realtimeSinceStartup += realDelta;
    clock_.smoothDeltaTime =
        clock_.frameCount == 1 ? clock_.deltaTime : clock_.smoothDeltaTime * 0.8f + clock_.deltaTime * 0.2f;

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

void Engine::fixedUpdate() {
    if (clock_.fixedDeltaTime <= 0) return;
    fixedAccumulator_ += clock_.deltaTime;
    float frameDelta = clock_.deltaTime;
    int steps = 0;
    // A frame of 0.05 with a step of 0.02 runs two steps and carries 0.01 over. The small
    // tolerance keeps rounding from putting off a step that is due.
    while (fixedAccumulator_ >= clock_.fixedDeltaTime - 1e-7) {
        if (++steps > kMaxFixedSteps) {
            fixedAccumulator_ = 0;
            break;
        }
        fixedAccumulator_ -= clock_.fixedDeltaTime;
        clock_.fixedTime += clock_.fixedDeltaTime;
        clock_.inFixedStep = true;
        // Hooks that read deltaTime during a step get the step length; the frame's value is put
        // back after the loop.
        clock_.deltaTime = clock_.fixedDeltaTime;
        dispatch(&Component::onFixedUpdate, Component::kFixedUpdateHook, "onFixedUpdate");
        for (auto* s : systems_) s->fixedStep(*this);
        clock_.inFixedStep = false;
    }
    clock_.deltaTime = frameDelta;
}

void Engine::startPending() {
    // Indexed with a live size, because onStart may create components that join the queue and
    // start in this same pass.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        // A component that is inactive now leaves the queue; with the flag cleared,
        // objectBecameLive can queue it again when it is next enabled.
        c->pendingStart_ = false;
        if (c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        guard(c, "onStart", [&] { c->onStart(); });
    }
    pendingStart_.clear();
}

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

void Engine::reportFault(const Component* c, std::string_view operation, std::string_view what) {
    std::string line = "fault in scene \"" + active_->name() + "\"";
    if (c && c->object_) line += ", object \"" + c->object_->name + "\", component " + c->classInfo().name;
    line += ", operation " + std::string(operation) + ": " + std::string(what);
    Log::line(line);
}

}  // namespace fo
