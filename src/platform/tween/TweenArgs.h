#pragma once
// The named arguments of a tween request, written as a table:
//     Tweener::moveTo(panel, {{"position", home}, {"time", 1.f}, {"easetype", "easeOutBack"}});
// Keys are matched in any case ("easetype", "easeType", "LoopType"). Values may be numbers (whole
// or not), booleans, texts, vectors, colours, enumerations (taken by their number), objects or
// components, and for "onupdate" / "oncomplete" also callables.
#include <concepts>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace fo {

class SceneObject;
class Component;
class Transform;

using TweenUpdate = std::function<void(float)>;
using TweenDone = std::function<void()>;

struct TweenArg {
    using Data = std::variant<std::monostate, bool, int, float, std::string, Vec3, Color, Ref<Object>,
                              TweenUpdate, TweenDone>;

    template <class V>
    TweenArg(std::string_view k, V&& v) : key(fold(k)), value(convert(std::forward<V>(v))) {}

    std::string key;  // lower case
    Data value;

    static std::string fold(std::string_view k);

private:
    template <class V>
    static Data convert(V&& v) {
        using T = std::remove_cvref_t<V>;
        if constexpr (std::is_same_v<T, bool>)
            return v;
        else if constexpr (std::is_enum_v<T>)
            return static_cast<int>(v);
        else if constexpr (std::is_integral_v<T>)
            return static_cast<int>(v);
        else if constexpr (std::is_floating_point_v<T>)
            return static_cast<float>(v);
        else if constexpr (std::is_convertible_v<V, std::string_view>)
            return std::string(std::string_view(v));
        else if constexpr (std::is_same_v<T, Vec3> || std::is_same_v<T, Color>)
            return v;
        else if constexpr (std::is_same_v<T, Vec2>)
            return Vec3{v.x, v.y, 0};
        else if constexpr (std::is_pointer_v<T> && std::is_base_of_v<Object, std::remove_pointer_t<T>>)
            return Ref<Object>(static_cast<Object*>(v));
        else if constexpr (std::is_base_of_v<Object, T>)
            return Ref<Object>(static_cast<Object&>(v));
        else if constexpr (requires {
                               v.object();
                               v.get();
                           })
            return Ref<Object>(v.object());  // any Ref<T>
        else if constexpr (std::is_invocable_v<T, float>)
            return TweenUpdate(std::forward<V>(v));
        else if constexpr (std::is_invocable_v<T>)
            return TweenDone(std::forward<V>(v));
        else
            static_assert(sizeof(T) == 0, "this value cannot be a tween argument");
    }
};

class TweenArgs {
public:
    TweenArgs() = default;
    TweenArgs(std::initializer_list<TweenArg> args) : args_(args) {}

    // Adds or replaces one argument; returns *this for chaining.
    template <class V>
    TweenArgs& set(std::string_view key, V&& v) {
        TweenArg a(key, std::forward<V>(v));
        for (auto& have : args_)
            if (have.key == a.key) {
                have = std::move(a);
                return *this;
            }
        args_.push_back(std::move(a));
        return *this;
    }
    // The argument under a key (any case), or nullptr.
    const TweenArg* find(std::string_view key) const;
    const std::vector<TweenArg>& all() const { return args_; }

private:
    std::vector<TweenArg> args_;
};

// What a tween animates: an object, given as the object, a component on it, or a reference to either.
struct TweenTarget {
    TweenTarget(SceneObject& o) : object(&o) {}
    TweenTarget(SceneObject* o) : object(o) {}
    TweenTarget(Component& c);
    TweenTarget(Component* c);
    TweenTarget(Transform& t);
    TweenTarget(Transform* t);
    template <class T>
    TweenTarget(const Ref<T>& r) : TweenTarget(r.get()) {}
    SceneObject* object = nullptr;  // null when the reference was empty
};

}  // namespace fo
