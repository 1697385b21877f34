#pragma once
// A setting whose every change ticks one clock shared by all settings of its kind, so a service that
// reads many of them (physics, reading colliders) can tell at a glance that none has changed.
#include <cstdint>
#include <cstring>

namespace fo {

template <class T, class Kind>
class Watched {
public:
    using Type = T;

    Watched() = default;
    Watched(const T& v) : v_(v) {}
    Watched(const Watched&) = default;
    Watched& operator=(const Watched& o) { return *this = o.v_; }
    // Bitwise, so writing back a setting that is not a number counts as no change.
    Watched& operator=(const T& v) {
        if (std::memcmp(&v_, &v, sizeof(T)) != 0) {
            v_ = v;
            ++clock_;
        }
        return *this;
    }

    operator const T&() const { return v_; }
    const T& get() const { return v_; }
    const T* operator->() const { return &v_; }

    // Changes of any setting of this kind so far.
    static uint64_t clock() { return clock_; }

private:
    T v_{};
    static inline uint64_t clock_ = 0;
};

}  // namespace fo
