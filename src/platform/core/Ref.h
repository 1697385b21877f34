#pragma once
// Object base and the Ref handle: a reference that reads empty once its target is destroyed.
#include <cstdint>
#include <utility>

namespace fo {

class Object;

// Shared life record of an engine object; Refs keep it alive, the object clears it on destroy.
struct Anchor {
    Object* target = nullptr;
    uint32_t refs = 0;
};

class AnchorPtr {
public:
    AnchorPtr() = default;
    explicit AnchorPtr(Anchor* a) : a_(a) { retain(); }
    AnchorPtr(const AnchorPtr& o) : a_(o.a_) { retain(); }
    AnchorPtr(AnchorPtr&& o) noexcept : a_(std::exchange(o.a_, nullptr)) {}
    AnchorPtr& operator=(const AnchorPtr& o) {
        if (a_ != o.a_) {
            release();
            a_ = o.a_;
            retain();
        }
        return *this;
    }
    AnchorPtr& operator=(AnchorPtr&& o) noexcept {
        if (this != &o) {
            release();
            a_ = std::exchange(o.a_, nullptr);
        }
        return *this;
    }
    ~AnchorPtr() { release(); }
    Object* target() const { return a_ ? a_->target : nullptr; }
    Anchor* get() const { return a_; }

private:
    void retain() {
        if (a_) ++a_->refs;
    }
    void release() {
        if (a_ && --a_->refs == 0) delete a_;
        a_ = nullptr;
    }
    Anchor* a_ = nullptr;
};

// Base of scene objects and components: carries the anchor that Refs point through.
class Object {
public:
    Object() : anchor_(new Anchor{this, 0}) {}
    // A copy is a new object with a life of its own.
    Object(const Object&) : anchor_(new Anchor{this, 0}) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { markDestroyed(); }

    const AnchorPtr& anchor() const { return anchor_; }
    bool destroyed() const { return anchor_.target() == nullptr; }
    void markDestroyed() {
        if (anchor_.get()) anchor_.get()->target = nullptr;
    }

private:
    AnchorPtr anchor_;
};

// A reference to an object or component that reads empty ("absent") after its target dies.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* t) : a_(t ? t->anchor() : AnchorPtr{}) {}
    Ref(T& t) : a_(t.anchor()) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(o.get()) {}

    T* get() const { return static_cast<T*>(castTarget()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { a_ = AnchorPtr{}; }
    Object* object() const { return a_.target(); }

private:
    T* castTarget() const {
        Object* o = a_.target();
        return o ? static_cast<T*>(o) : nullptr;
    }
    AnchorPtr a_;
};

}  // namespace fo
