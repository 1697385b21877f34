/*
 * Runs work later on the frame loop: operations called by name after a delay, and coroutines that
 * pause and go on. Deferred calls sit in a heap ordered by due time and then scheduling order;
 * sequences sit in a list that runSequences polls. A sequence runs at once up to its first wait,
 * which beginWait stores in its record for waitIsOver to test. Stopping and cancelling just set
 * flags, and runDeferred and cleanupSequences take the entries out later. The counters on each
 * component let the queries return early, so they must match the unflagged entries.
 */
#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace fo {

// ---- deferred calls -----------------------------------------------------------------------------

void Engine::invoke(Component& c, std::string_view op, double delay) {
    // runDeferred uses the operation it looks up without a null check, so an unknown name has to
    // be turned away here.
    if (!c.classInfo().op(op)) {
        Log::line(c.classInfo().name + " on \"" + c.name() + "\" has no operation \"" + std::string(op) +
                  "\" to call later");
        return;
    }
    // A negative delay counts as zero. The sequence number breaks ties, so calls due at the same
    // time run in the order they were scheduled.
    auto d = std::make_unique<Deferred>(
        Deferred{clock_.time + std::max(0.0, delay), ++seqCounter_, Ref<Component>(&c), std::string(op)});
    deferred_.push_back(std::move(d));
    std::push_heap(deferred_.begin(), deferred_.end(), DeferredLater{});
    ++c.pendingCalls_;
}

void Engine::cancelInvoke(Component& c, std::string_view op) {
    if (c.pendingCalls_ == 0) return;
    for (auto& d : deferred_)
        if (!d->cancelled && d->target.get() == &c && (op.empty() || d->op == op)) {
            // The entry stays in the heap until it falls due. Its count drops here, which is why
            // runDeferred skips cancelled entries before doing its own decrement.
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
    std::vector<std::unique_ptr<Deferred>> later;
    while (!deferred_.empty() && deferred_.front()->due <= clock_.time) {
        std::pop_heap(deferred_.begin(), deferred_.end(), DeferredLater{});
        std::unique_ptr<Deferred> d = std::move(deferred_.back());
        deferred_.pop_back();
        // With lastSeq 7, a call that schedules another with no delay gives it seq 8, already due.
        // Pushing that back at once would let a call that reschedules itself keep this loop going
        // without end.
        if (d->seq > lastSeq) {
            later.push_back(std::move(d));
            continue;
        }
        Component* c = d->target.get();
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
    std::unique_ptr<Running> r;
    if (spareRuns_.empty()) {
        r = std::make_unique<Running>();
    } else {
        r = std::move(spareRuns_.back());
        spareRuns_.pop_back();
    }
    r->owner = Ref<Component>(&c);
    r->name.assign(name);
    r->seq = ++seqCounter_;
    r->root = std::move(seq);
    r->root.handle().promise().run = r.get();
    r->current = r->root.handle();
    // resume may start further sequences and grow the vector, but each record has its own
    // allocation, so this reference still holds.
    Running& ref = *r;
    sequences_.push_back(std::move(r));
    // Counted before resume, because a sequence that ends in its first stretch is uncounted by
    // markStopped in there.
    ++c.runningSequences_;
    resume(ref);
}

void Engine::resume(Running& r) {
    r.resuming = true;
    std::coroutine_handle<> h = r.current;
    // Cleared so the outcome can be read afterwards: a new wait sets it again through beginWait,
    // and a null left here means nothing is waiting and the sequence is over.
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

// Leaves the coroutine frames alone, so a sequence can stop itself while it runs; it goes on to
// its next wait and is not resumed from there. The early return keeps the count from dropping
// twice, since resume can call this again after a fault.
void Engine::markStopped(Running& r) {
    if (r.stopped) return;
    r.stopped = true;
    if (Component* c = r.owner.get()) --c->runningSequences_;
}

void Engine::stopSequences(Component& c, std::string_view name) {
    if (c.runningSequences_ == 0) return;
    for (auto& r : sequences_)
        if (!r->stopped && r->owner.get() == &c && (name.empty() || r->name == name)) markStopped(*r);
}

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
    // A wait lasts at least until the next frame, even waitSeconds(0).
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
            // If the predicate throws, done stays false: the fault is reported and the predicate
            // is asked again next frame.
            guard(r.owner.get(), r.name, [&] { done = !w.until || w.until(); });
            return done;
        }
    }
    return false;
}

void Engine::runSequences() {
    std::vector<Running*> due = std::move(dueSequences_);
    due.clear();
    // The count is fixed first because a predicate may start a sequence, which has then already
    // run its first stretch this frame.
    for (size_t i = 0, n = sequences_.size(); i < n; ++i) {
        Running* r = sequences_[i].get();
        if (r->stopped || !r->owner) continue;
        if (waitIsOver(*r)) due.push_back(r);
    }
    auto earlier = [&](Running* a, Running* b) {
        double la = lateness(a->wait, clock_), lb = lateness(b->wait, clock_);
        return la != lb ? la > lb : a->seq < b->seq;
    };
    if (!std::is_sorted(due.begin(), due.end(), earlier)) std::sort(due.begin(), due.end(), earlier);
    // Checked again because a sequence resumed earlier in this loop may have stopped this one or
    // destroyed its owner.
    for (Running* r : due)
        if (!r->stopped && r->owner) resume(*r);
    due.clear();
    dueSequences_ = std::move(due);
    cleanupSequences();
}

void Engine::cleanupSequences() {
    // A record in the middle of resume is kept, since its coroutine frames are in use.
    auto dead = [](const std::unique_ptr<Running>& r) { return !r->resuming && (r->stopped || !r->owner); };
    if (std::none_of(sequences_.begin(), sequences_.end(), dead)) return;
    size_t kept = 0;
    for (auto& r : sequences_) {
        if (!dead(r)) {
            // Closes the gaps in order: with the second of four records dead, the third and fourth
            // move to slots 1 and 2, and kept ends at 3.
            sequences_[kept++] = std::move(r);
            continue;
        }
        // Done with: its frames go, the record waits for the next sequence.
        r->root = Sequence{};
        r->owner = {};
        r->wait = Wait{};
        r->current = nullptr;
        r->stopped = r->resuming = false;
        if (spareRuns_.size() < kSpareRuns) spareRuns_.push_back(std::move(r));
    }
    sequences_.resize(kept);
}

void Engine::beginWait(SequenceRun* run, Wait w, std::coroutine_handle<> h) {
    w.frame = clock_.frameCount;
    // Until here due holds a length; a two-second wait begun at time 10 becomes due at 12.
    if (w.kind == Wait::Kind::Scaled) w.due += clock_.time;
    if (w.kind == Wait::Kind::Real) w.due += clock_.unscaledTime;
    run->wait = std::move(w);
    run->current = h;
}

namespace detail {
void beginWait(SequenceRun* run, Wait w, std::coroutine_handle<> h) {
    if (!run) throw FaultError("a sequence waited without being started by name");
    Engine::get().beginWait(run, std::move(w), h);
}
}  // namespace detail

// Counts game time, so it stands still while timeScale is zero.
WaitAwaiter waitSeconds(double seconds) {
    return {Wait{Wait::Kind::Scaled, std::max(0.0, seconds), {}, 0}};
}
// Ignores timeScale, but unscaledTime grows by the capped frame delta, so a long stall counts for
// no more than that cap.
WaitAwaiter waitRealSeconds(double seconds) {
    return {Wait{Wait::Kind::Real, std::max(0.0, seconds), {}, 0}};
}
WaitAwaiter nextFrame() {
    return {Wait{Wait::Kind::NextFrame, 0, {}, 0}};
}
WaitAwaiter waitUntil(std::function<bool()> predicate) {
    return {Wait{Wait::Kind::Until, 0, std::move(predicate), 0}};
}

}  // namespace fo
