#include "platform/core/Sequence.h"

#include <new>
#include <vector>

namespace fo {
namespace {

// Finished frames by size, in steps of 64 bytes up to 1 KiB, a few of each kept.
constexpr std::size_t kStep = 64, kClasses = 16, kKept = 64;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;  // the address checker sees every frame come and go
#else
constexpr bool kPooled = true;
#endif

struct FramePool {
    std::vector<void*> free[kClasses];
    FramePool() {
        for (auto& f : free) f.reserve(kKept);
    }
};

// Never destroyed: a sequence may finish while the program's statics go.
FramePool& pool() {
    static FramePool* p = new FramePool;
    return *p;
}

std::size_t classOf(std::size_t size) {
    return (size + kStep - 1) / kStep - 1;
}

}  // namespace

void* Sequence::promise_type::operator new(std::size_t size) {
    const std::size_t c = classOf(size);
    if (!kPooled || c >= kClasses) return ::operator new(size);
    std::vector<void*>& f = pool().free[c];
    if (f.empty()) return ::operator new((c + 1) * kStep);
    void* frame = f.back();
    f.pop_back();
    return frame;
}

void Sequence::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t c = classOf(size);
    if (!kPooled || c >= kClasses) return ::operator delete(frame);
    std::vector<void*>& f = pool().free[c];
    if (f.size() < kKept)
        f.push_back(frame);
    else
        ::operator delete(frame);
}

}  // namespace fo
