#pragma once
// Timed sequences: C++20 coroutines that wait between steps, started and stopped by name on a
// component and resumed by the engine at frame boundaries.
#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <utility>

namespace fo {

struct SequenceRun;

// What a suspended sequence waits for.
struct Wait {
    enum class Kind { NextFrame, Scaled, Real, Until } kind = Kind::NextFrame;
    double due = 0;  // in scaled or unscaled time
    std::function<bool()> until;
    unsigned long long frame = 0;  // the frame the wait began; never resumes in that frame
};

class Sequence {
public:
    struct promise_type {
        SequenceRun* run = nullptr;  // the running root this frame belongs to
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Sequence get_return_object() {
            return Sequence{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto c = h.promise().continuation;
                return c ? c : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        // Frames come back from those recently finished, so a sequence started every few frames
        // (a flash, a fade) allocates nothing once the game is warm.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, nullptr)) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            destroy();
            h_ = std::exchange(o.h_, nullptr);
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { destroy(); }

    Handle handle() const { return h_; }
    Handle release() { return std::exchange(h_, nullptr); }
    bool valid() const { return static_cast<bool>(h_); }

    // Awaiting a sequence inside another runs it to its end as part of the outer one.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> outer) noexcept {
        h_.promise().continuation = outer;
        h_.promise().run = outer.promise().run;
        return h_;
    }
    void await_resume() {
        if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
    }

private:
    void destroy() {
        if (h_) h_.destroy();
        h_ = nullptr;
    }
    Handle h_;
};

// The engine's record of a running sequence.
struct SequenceRun {
    Wait wait;
    std::coroutine_handle<> current;  // the innermost frame to resume
};

namespace detail {
void beginWait(SequenceRun* run, Wait w, std::coroutine_handle<> h);
}

// Suspends the sequence until its wait is over.
struct WaitAwaiter {
    Wait w;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        detail::beginWait(h.promise().run, std::move(w), h);
    }
    void await_resume() const noexcept {}
};

WaitAwaiter waitSeconds(double seconds);      // scaled time; waits while the time scale is 0
WaitAwaiter waitRealSeconds(double seconds);  // unscaled time
WaitAwaiter nextFrame();
WaitAwaiter waitUntil(std::function<bool()> predicate);

}  // namespace fo
