/*
 * Turns C++ members into tables that can be read, written and called by name through Value. The
 * FO_ macros declare a staticClass per class and define it from field, op, staticField and
 * staticOp entries, which makeClassInfo sorts into a ClassInfo. Each entry reduces a member
 * pointer, known at compile time, to plain functions on a void* owner; typeOf supplies the
 * conversions for stored types, and argFrom and resultValue those for calls. An owner derived from
 * Object must be passed as an Object*, as ownerCast undoes exactly that conversion.
 */
#pragma once
// Name tables: per class, the fields readable and settable by name and the operations callable by
// name. One table per class serves deferred calls, messages, button bindings, tween callbacks,
// the scenario language and the inspector.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Value.h"
#include "platform/core/Watched.h"

namespace fo {

struct ClassInfo;
class Component;

enum class Kind { Bool, Int, Float, Text, Vec3, Color, Ref, List, Record };

// How to read, write and walk one stored type.
struct TypeInfo {
    // The kind decides which of the functions below are set; the rest stay null, so check the kind
    // or the pointer before calling. Lists and records have no get or set and are walked through
    // at or record instead.
    Kind kind;
    const char* name;
    Value (*get)(const void* p) = nullptr;            // scalars and refs
    bool (*set)(void* p, const Value& v) = nullptr;   // scalars and refs (refs type-checked)
    Object* (*refTarget)(const void* p) = nullptr;    // refs
    bool (*refAssign)(void* p, Object* o) = nullptr;  // refs; false when o is of another type
    const TypeInfo* element = nullptr;                // lists
    size_t (*size)(const void* p) = nullptr;          // lists
    void* (*at)(void* p, size_t i) = nullptr;         // lists
    const ClassInfo* (*record)() = nullptr;           // records
};

struct FieldInfo {
    std::string name;
    const TypeInfo* type = nullptr;
    // Stays null for a property, which has no storage to point at.
    void* (*addr)(void* owner) = nullptr;  // owner: the class's own pointer (Object* for components)
    // Properties read and write through functions instead of storage.
    Value (*propGet)(void* owner) = nullptr;
    bool (*propSet)(void* owner, const Value& v) = nullptr;
    // When set, addr ignores its owner, so null will do.
    bool isStatic = false;
};

struct OpInfo {
    std::string name;
    // The least number of arguments: call throws on fewer and ignores extra ones.
    size_t arity = 0;
    bool isStatic = false;  // callable without an instance
    // Calls the operation; throws std::invalid_argument when an argument cannot convert.
    std::function<Value(void* owner, std::span<const Value> args)> call;
};

// Lookups return pointers into these vectors, so a table must not gain or lose entries once it is
// in use.
struct ClassInfo {
    std::string name;
    // Null ends the chain that the lookups and isA walk.
    const ClassInfo* base = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;

    const FieldInfo* field(std::string_view n) const;
    const OpInfo* op(std::string_view n) const;
    bool isA(const ClassInfo& other) const;
    bool isA(std::string_view className) const;
};

// Every class with a table registers it here, so the scenario language can name classes.
class ClassRegistry {
public:
    // name is the class's own name, a literal that outlives the registry.
    static bool add(std::string_view name, const ClassInfo& (*get)());
    static const ClassInfo* find(std::string_view name);
    static std::vector<const ClassInfo*> all();
};

// Thrown by a checked access into a scene-configured list or reference.
struct FaultError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

template <class T>
const TypeInfo* typeOf();

namespace detail {
// These traits pick the branch in typeOf. The partial specialisations also expose the inner type,
// so that a list or reference can be described through its element or target.
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Elem = T;
};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsWatched : std::false_type {};
template <class T, class K>
struct IsWatched<Watched<T, K>> : std::true_type {};
// Spots a type with a name table of its own, which typeOf then treats as a nested record.
template <class T>
concept HasClass = requires {
    T::staticClass();
};

// Splits a pointer to member into its class and its type. For an inherited member the class is the
// base that declares it, not the class whose table lists it.
template <class M>
struct MemberOf;
template <class C, class T>
struct MemberOf<T C::*> {
    using Class = C;
    using Type = T;
};

// The Object part may sit at another address than the C object, so the void* first becomes the
// Object* it was made from and is then cast down. Casting straight to C* would skip that
// adjustment. A class not derived from Object is passed as its own pointer.
template <class C>
C* ownerCast(void* owner) {
    if constexpr (std::is_base_of_v<Object, C>)
        return static_cast<C*>(static_cast<Object*>(owner));
    else
        return static_cast<C*>(owner);
}

// Value has one integer and one floating form here, so enums and all integer widths are read as
// int, and double is read as float.
template <class T>
Value scalarGet(const void* p) {
    const T& t = *static_cast<const T*>(p);
    if constexpr (std::is_same_v<T, bool>)
        return t;
    else if constexpr (std::is_enum_v<T>)
        return static_cast<int>(t);
    else if constexpr (std::is_integral_v<T>)
        return static_cast<int>(t);
    else if constexpr (std::is_floating_point_v<T>)
        return static_cast<float>(t);
    else
        return t;
}

template <class T>
bool scalarSet(void* p, const Value& v) {
    T& t = *static_cast<T*>(p);
    if constexpr (std::is_same_v<T, bool>)
        return valueToBool(v, t);
    else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
        // Converted into a local first, so a value that does not fit the kind leaves the field as
        // it was. The cast then brings it to the field's own width or enum.
        int i;
        if (!valueToInt(v, i)) return false;
        t = static_cast<T>(i);
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        float f;
        if (!valueToFloat(v, f)) return false;
        t = static_cast<T>(f);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>)
        return valueToText(v, t);
    else if constexpr (std::is_same_v<T, Vec3>)
        return valueToVec3(v, t);
    else if constexpr (std::is_same_v<T, Color>)
        return valueToColor(v, t);
}

}  // namespace detail

// Gives one static table per type, living until exit, so its address can be kept in a FieldInfo.
// The wrapper types are tested first and the scalar branch takes what is left.
template <class T>
const TypeInfo* typeOf() {
    using namespace detail;
    if constexpr (IsWatched<T>::value) {
        // Read and written as the plain value, each write going through the setting so it counts.
        using V = typename T::Type;
        static const TypeInfo ti{
            .kind = typeOf<V>()->kind,
            .name = typeOf<V>()->name,
            .get = [](const void* p) -> Value { return scalarGet<V>(&static_cast<const T*>(p)->get()); },
            .set = [](void* p, const Value& v) -> bool {
                // The conversion works on a copy, so a failed one leaves the setting untouched and
                // does not count as a write.
                V now = static_cast<const T*>(p)->get();
                if (!scalarSet<V>(&now, v)) return false;
                *static_cast<T*>(p) = now;
                return true;
            },
        };
        return &ti;
    } else if constexpr (IsRef<T>::value) {
        using U = typename IsRef<T>::Target;
        // An empty value or a reference whose target has died clears the field and succeeds. A
        // live object of another type is refused and the old reference stays.
        static const TypeInfo ti{
            .kind = Kind::Ref,
            .name = "ref",
            .get = [](const void* p) -> Value { return Ref<Object>(static_cast<const T*>(p)->object()); },
            .set = [](void* p, const Value& v) -> bool {
                if (std::holds_alternative<std::monostate>(v)) {
                    static_cast<T*>(p)->reset();
                    return true;
                }
                auto r = std::get_if<Ref<Object>>(&v);
                if (!r) return false;
                Object* o = r->get();
                // dynamic_cast checks the real type at run time, which static_cast would not.
                U* u = o ? dynamic_cast<U*>(o) : nullptr;
                if (o && !u) return false;
                *static_cast<T*>(p) = Ref<U>(u);
                return true;
            },
            .refTarget = [](const void* p) -> Object* { return static_cast<const T*>(p)->object(); },
            .refAssign = [](void* p, Object* o) -> bool {
                // The same check as in set, for callers that already hold an Object*; null clears
                // the reference.
                U* u = o ? dynamic_cast<U*>(o) : nullptr;
                if (o && !u) return false;
                *static_cast<T*>(p) = Ref<U>(u);
                return true;
            },
        };
        return &ti;
    } else if constexpr (IsVector<T>::value) {
        using E = typename IsVector<T>::Elem;
        // The element table is found recursively, so lists of lists work. at throws
        // std::out_of_range for a bad index, and the address it returns lasts until the list
        // reallocates. std::vector<bool> does not compile here, because its elements have no
        // address.
        static const TypeInfo ti{
            .kind = Kind::List,
            .name = "list",
            .element = typeOf<E>(),
            .size = [](const void* p) -> size_t { return static_cast<const T*>(p)->size(); },
            .at = [](void* p, size_t i) -> void* { return &static_cast<T*>(p)->at(i); },
        };
        return &ti;
    } else if constexpr (HasClass<T>) {
        // Stores the function rather than the table, so the record's table is built when someone
        // walks into it. This also lets a record hold a list of its own type without the set-up
        // calling itself.
        static const TypeInfo ti{.kind = Kind::Record, .name = "record", .record = []() -> const ClassInfo* {
                                     return &T::staticClass();
                                 }};
        return &ti;
    } else {
        // bool has to come before the integer test, since bool is an integral type too. Color is
        // simply what remains, and the assertion below stops other types from landing there.
        constexpr Kind k = std::is_same_v<T, bool>                        ? Kind::Bool
                           : (std::is_integral_v<T> || std::is_enum_v<T>) ? Kind::Int
                           : std::is_floating_point_v<T>                  ? Kind::Float
                           : std::is_same_v<T, std::string>               ? Kind::Text
                           : std::is_same_v<T, Vec3>                      ? Kind::Vec3
                                                                          : Kind::Color;
        static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string> ||
                          std::is_same_v<T, Vec3> || std::is_same_v<T, Color>,
                      "this field type has no name-table support");
        static const TypeInfo ti{.kind = k, .name = "scalar", .get = &scalarGet<T>, .set = &scalarSet<T>};
        return &ti;
    }
}

// A data field of the class.
template <auto M>
FieldInfo field(std::string name) {
    using MI = detail::MemberOf<decltype(M)>;
    using C = typename MI::Class;
    // M is a template argument, so the lambda captures nothing and converts to a plain function
    // pointer.
    return FieldInfo{.name = std::move(name),
                     .type = typeOf<typename MI::Type>(),
                     .addr = [](void* owner) -> void* { return &(detail::ownerCast<C>(owner)->*M); }};
}

// A process-wide (static) field of the class.
template <auto P>
FieldInfo staticField(std::string name) {
    using T = std::remove_pointer_t<decltype(P)>;
    // P is the address of the variable itself, so the type comes from the pointer and no owner is
    // needed.
    return FieldInfo{.name = std::move(name),
                     .type = typeOf<T>(),
                     .addr = [](void*) -> void* { return P; },
                     .isStatic = true};
}

namespace detail {
// Converts one argument to the parameter's type with const and reference removed, and throws when
// it cannot. index counts from 0 and the message from 1, so a bad first argument is reported as
// argument 1.
template <class A>
std::decay_t<A> argFrom(const Value& v, size_t index) {
    using T = std::decay_t<A>;
    auto fail = [&] {
        throw std::invalid_argument("argument " + std::to_string(index + 1) + " does not convert");
    };
    if constexpr (IsRef<T>::value) {
        T r;
        if (!typeOf<T>()->set(&r, v)) fail();
        return r;
    } else if constexpr (std::is_pointer_v<T>) {
        using U = std::remove_cv_t<std::remove_pointer_t<T>>;
        // A raw pointer parameter goes through a Ref to get its type check. An empty value or a
        // dead target arrives as null, so the operation must accept that.
        Ref<U> r;
        if (!typeOf<Ref<U>>()->set(&r, v)) fail();
        return r.get();
    } else if constexpr (std::is_same_v<T, std::string_view>) {
        // A view needs text that outlives this function, so it is kept in a slot chosen by
        // position. Positions 0 and 8 share a slot, so views belong among the first eight
        // parameters. The text lasts until the next such conversion on this thread, so an
        // operation that wants to keep it must copy it.
        static thread_local std::string keep[8];
        if (!valueToText(v, keep[index % 8])) fail();
        return keep[index % 8];
    } else {
        T t{};
        if (!scalarSet<T>(&t, v)) fail();
        return t;
    }
}

// Scalars, text, vectors and colours come back as values. Other results, such as a Ref, a pointer
// or a list, are dropped and the caller gets an empty value.
template <class R>
Value resultValue(R&& r) {
    using T = std::decay_t<R>;
    if constexpr (std::is_same_v<T, bool> || std::is_enum_v<T> || std::is_arithmetic_v<T> ||
                  std::is_same_v<T, std::string> || std::is_same_v<T, Vec3> || std::is_same_v<T, Color>)
        return scalarGet<T>(&r);
    else
        return std::monostate{};
}

template <class C, class R, class... A, size_t... I>
Value callWith(C* self, R (C::*m)(A...), std::span<const Value> args, std::index_sequence<I...>) {
    if constexpr (std::is_void_v<R>) {
        (self->*m)(argFrom<A>(args[I], I)...);
        return std::monostate{};
    } else {
        return resultValue((self->*m)(argFrom<A>(args[I], I)...));
    }
}

// A const method has a different pointer type, so it needs an overload of its own with the same
// body.
template <class C, class R, class... A, size_t... I>
Value callWith(C* self, R (C::*m)(A...) const, std::span<const Value> args, std::index_sequence<I...>) {
    if constexpr (std::is_void_v<R>) {
        (self->*m)(argFrom<A>(args[I], I)...);
        return std::monostate{};
    } else {
        return resultValue((self->*m)(argFrom<A>(args[I], I)...));
    }
}

// Takes the class and the parameter count from a method's type. An overloaded method cannot be
// listed by its bare name, as the compiler could not tell which one is meant.
template <class M>
struct MethodOf;
template <class C, class R, class... A>
struct MethodOf<R (C::*)(A...)> {
    using Class = C;
    static constexpr size_t arity = sizeof...(A);
};
template <class C, class R, class... A>
struct MethodOf<R (C::*)(A...) const> {
    using Class = C;
    static constexpr size_t arity = sizeof...(A);
};
}  // namespace detail

// An operation of the class, callable by name with arguments converted from values.
template <auto M>
OpInfo op(std::string name) {
    using MI = detail::MethodOf<decltype(M)>;
    using C = typename MI::Class;
    return OpInfo{
        .name = std::move(name),
        .arity = MI::arity,
        .call = [](void* owner, std::span<const Value> args) -> Value {
            // Must come before the call, because indexing a span past its end is not checked.
            if (args.size() < MI::arity)
                throw std::invalid_argument("expects " + std::to_string(MI::arity) + " argument(s)");
            return detail::callWith(detail::ownerCast<C>(owner), M, args,
                                    std::make_index_sequence<MI::arity>{});
        }};
}

namespace detail {
template <class F>
struct FunctionOf;
template <class R, class... A>
struct FunctionOf<R (*)(A...)> {
    static constexpr size_t arity = sizeof...(A);
    // F is a template argument again, so the call is bound at compile time and only the arguments
    // travel at run time.
    template <auto F, size_t... I>
    static Value call(std::span<const Value> args, std::index_sequence<I...>) {
        if constexpr (std::is_void_v<R>) {
            F(argFrom<A>(args[I], I)...);
            return std::monostate{};
        } else {
            return resultValue(F(argFrom<A>(args[I], I)...));
        }
    }
};
}  // namespace detail

// A process-wide (static) operation of the class.
template <auto F>
OpInfo staticOp(std::string name) {
    using FI = detail::FunctionOf<decltype(F)>;
    // isStatic tells callers that no instance is needed; the owner passed to call is ignored.
    return OpInfo{
        .name = std::move(name),
        .arity = FI::arity,
        .isStatic = true,
        .call = [](void*, std::span<const Value> args) -> Value {
            if (args.size() < FI::arity)
                throw std::invalid_argument("expects " + std::to_string(FI::arity) + " argument(s)");
            return FI::template call<F>(args, std::make_index_sequence<FI::arity>{});
        }};
}

// A field read and written through functions of the class.
FieldInfo property(std::string name, const TypeInfo* type, Value (*get)(void*),
                   bool (*set)(void*, const Value&));

// The constructors are implicit on purpose of use: fields and operations can then stand side by
// side in the one braced list that FO_DEFINE passes on.
struct Member {
    Member(FieldInfo f) : isField(true), field(std::move(f)) {}
    Member(OpInfo o) : isField(false), op(std::move(o)) {}
    // Says which of the two below is filled; the other stays at its defaults.
    bool isField;
    FieldInfo field;
    OpInfo op;
};

// Fields and operations each keep the order in which they were listed.
ClassInfo makeClassInfo(std::string name, const ClassInfo* base, std::vector<Member> members);

}  // namespace fo

// In a class body: declares its name table. Base is the class it derives from.
#define FO_RECORD(C)                             \
public:                                          \
    static const ::fo::ClassInfo& staticClass(); \
                                                 \
private:

// Goes in a class that derives from Component. clone uses the copy constructor, and since copying
// an Object makes a new anchor, references to the original do not follow the clone. C must
// therefore be copyable. The macro ends in private, so members after it need their own access
// label.
#define FO_COMPONENT(C, Base)                                 \
public:                                                       \
    using Super = Base;                                       \
    static const ::fo::ClassInfo& staticClass();              \
    const ::fo::ClassInfo& classInfo() const override {       \
        return staticClass();                                 \
    }                                                         \
    std::unique_ptr<::fo::Component> clone() const override { \
        return std::make_unique<C>(*this);                    \
    }                                                         \
                                                              \
private:

// For classes that hold only process-wide fields.
#define FO_STATICS(C) FO_RECORD(C)

// In one source file: the name table. Members are FO_FIELD(x), FO_OP(x), FO_STATIC(x) or
// ::fo::field / ::fo::op / ::fo::staticField with an explicit name.
#define FO_DEFINE_BASE(C, BaseInfo, ...)                                                      \
    const ::fo::ClassInfo& C::staticClass() {                                                 \
        using Self [[maybe_unused]] = C;                                                      \
        static const ::fo::ClassInfo info = ::fo::makeClassInfo(#C, BaseInfo, {__VA_ARGS__}); \
        return info;                                                                          \
    }                                                                                         \
    [[maybe_unused]] static const bool fo_registered_##C = ::fo::ClassRegistry::add(#C, &C::staticClass);

// Takes the base table from Super, which FO_COMPONENT declares, so building this table builds the
// base's first. C must be a plain unqualified name, as it is pasted into a variable name and is
// also the name registered.
#define FO_DEFINE(C, ...) FO_DEFINE_BASE(C, &C::Super::staticClass(), __VA_ARGS__)
// A record has no base table, so lookups stop at its own members.
#define FO_DEFINE_RECORD(C, ...) FO_DEFINE_BASE(C, nullptr, __VA_ARGS__)

// Expands inside staticClass, a member of the class, so private members can be listed too. The
// name used for lookup is the member's own spelling, so renaming the member changes what callers
// must ask for.
#define FO_FIELD(x) ::fo::field<&Self::x>(#x)
#define FO_OP(x) ::fo::op<&Self::x>(#x)
// The address of a static member is an ordinary pointer, not a pointer to member, which is why
// statics need separate macros.
#define FO_STATIC(x) ::fo::staticField<&Self::x>(#x)
#define FO_STATIC_OP(x) ::fo::staticOp<&Self::x>(#x)
