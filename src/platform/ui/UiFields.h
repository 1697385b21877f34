#pragma once
// Name-table fields of widgets that read and write through accessors, so a write from a script
// goes through the same clamping and notification as one from game code.
#include <string>
#include <type_traits>

#include "platform/core/Reflect.h"

namespace fo::ui {

namespace detail {
template <class M>
struct GetterOf;
template <class C, class R>
struct GetterOf<R (C::*)() const> {
    using Class = C;
    using Type = std::decay_t<R>;
};
}  // namespace detail

// A field "name" read by Get and written by Set (a member function taking the value).
template <auto Get, auto Set>
FieldInfo accessor(std::string name) {
    using GI = detail::GetterOf<decltype(Get)>;
    using C = typename GI::Class;
    using T = typename GI::Type;
    return property(
        std::move(name), typeOf<T>(),
        [](void* owner) -> Value {
            T v = (::fo::detail::ownerCast<C>(owner)->*Get)();
            return ::fo::detail::scalarGet<T>(&v);
        },
        [](void* owner, const Value& v) -> bool {
            T t{};
            if (!::fo::detail::scalarSet<T>(&t, v)) return false;
            (::fo::detail::ownerCast<C>(owner)->*Set)(t);
            return true;
        });
}

// A read-only field.
template <auto Get>
FieldInfo reader(std::string name) {
    using GI = detail::GetterOf<decltype(Get)>;
    using C = typename GI::Class;
    using T = typename GI::Type;
    return property(
        std::move(name), typeOf<T>(),
        [](void* owner) -> Value {
            T v = (::fo::detail::ownerCast<C>(owner)->*Get)();
            return ::fo::detail::scalarGet<T>(&v);
        },
        nullptr);
}

}  // namespace fo::ui
