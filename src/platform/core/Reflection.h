// Reflection: every component registers its public fields and operations by
// name, one line per member, so that scenario scripts, the inspector and
// scene data can reach `AI_Vethra.FollowPlayer` by exactly that name.
//
//   // in the class body:
//   HH_COMPONENT(AI_Vethra)
//   // in the .cpp:
//   HH_REFLECT(AI_Vethra) {
//       HH_FIELD(FollowPlayer);
//       HH_OP(NextSearchPos);
//   }
//
// Field types: bool, int, float, double, enums (as int), std::string, Vector2,
// Vector3, Color, Quaternion, Ref<T>, and std::vector of any of these.
//
// A value the component keeps behind a getter and a setter is a property, read
// and written like a field (`r.property("velocity", &Rigidbody::velocity,
// &Rigidbody::setVelocity)`; without a setter it is read-only). Every component
// also answers the field "enabled".
#pragma once

#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Value.h"

namespace hh {

class Component;
class Collider;
class Routine;
class GameObject;

/// What a field or an argument holds, so that a name given as text (a scene
/// file, a script) can be taken as the object it names.
enum class ValueKind {
    Plain,
    Object,      ///< a Ref<T>: an object or a component
    ObjectList,  ///< a std::vector<Ref<T>>
};

struct FieldInfo {
    std::string name;
    std::function<Value(const Component&)> get;
    /// Returns false (and leaves the field as it was) when the value does not fit the
    /// field, and always for a read-only property.
    std::function<bool(Component&, const Value&)> set;
    ValueKind kind = ValueKind::Plain;
    bool readOnly = false;
};

struct OperationInfo {
    std::string name;
    int arity = 0;
    /// Calls the operation; a routine is started on the component. Returns false when
    /// the arguments do not fit, with the reason in `error`.
    std::function<bool(Component&, const ValueList& args, Value& result, std::string& error)> invoke;
    /// What each argument holds, in order.
    std::vector<ValueKind> params;
};

/// The frame steps a component type has its own code for; the scene walks only those.
enum FrameStep : unsigned {
    kFixedUpdateStep = 1u << 0,
    kUpdateStep = 1u << 1,
    kLateUpdateStep = 1u << 2,
    kTriggerStayStep = 1u << 3,
    kTriggerEnterExitStep = 1u << 4,  ///< OnTriggerEnter or OnTriggerExit
    kTriggerSteps = kTriggerStayStep | kTriggerEnterExitStep,
    kEveryStep = 0x1Fu,
};

struct TypeInfo {
    std::string name;
    const TypeInfo* base = nullptr;
    /// FrameStep bits of the hooks this type (or a base) overrides.
    unsigned steps = kEveryStep;
    /// The C++ class registered under this name.
    const std::type_info* cppType = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    std::function<std::unique_ptr<Component>()> create;  // null when the type is abstract
    std::function<std::unique_ptr<Component>(const Component&)> clone;

    const FieldInfo* findField(const std::string& n) const;
    const OperationInfo* findOperation(const std::string& n) const;
    bool isA(const TypeInfo& other) const;
};

/// All registered component types, by name.
class TypeRegistry {
public:
    static void Add(const TypeInfo& t);
    static const TypeInfo* Find(const std::string& name);
    static std::vector<const TypeInfo*> All();

private:
    static std::map<std::string, const TypeInfo*>& map();
};

// ---- conversions between field types and Value -------------------------------------------

template <class T>
struct ValueTraits;

template <>
struct ValueTraits<bool> {
    static Value to(bool b) { return b; }
    static bool from(const Value& v, bool& out) {
        double d;
        if (!v.toNumber(d)) return false;
        out = d != 0;
        return true;
    }
};
template <>
struct ValueTraits<int> {
    static Value to(int i) { return i; }
    /// A fraction is cut toward zero; a number outside 32 bits (or NaN) does not fit.
    static bool from(const Value& v, int& out) {
        double d;
        if (!v.toNumber(d)) return false;
        if (!(d > double(INT_MIN) - 1.0 && d < double(INT_MAX) + 1.0)) return false;
        out = int(d);
        return true;
    }
};
template <>
struct ValueTraits<float> {
    static Value to(float f) { return f; }
    static bool from(const Value& v, float& out) {
        double d;
        if (!v.toNumber(d)) return false;
        out = NarrowToFloat(d);
        return true;
    }
};
template <>
struct ValueTraits<double> {
    static Value to(double f) { return NarrowToFloat(f); }
    static bool from(const Value& v, double& out) { return v.toNumber(out); }
};
template <>
struct ValueTraits<std::string> {
    static Value to(const std::string& s) { return s; }
    static bool from(const Value& v, std::string& out) {
        if (auto p = v.as<std::string>()) {
            out = *p;
            return true;
        }
        return false;
    }
};
template <class T>
struct PlainValueTraits {
    static Value to(const T& x) { return x; }
    static bool from(const Value& v, T& out) {
        if (auto p = v.as<T>()) {
            out = *p;
            return true;
        }
        return false;
    }
};
template <>
struct ValueTraits<Vector2> : PlainValueTraits<Vector2> {};
template <>
struct ValueTraits<Vector3> {
    static Value to(const Vector3& x) { return x; }
    static bool from(const Value& v, Vector3& out) {
        if (auto p = v.as<Vector3>()) {
            out = *p;
            return true;
        }
        if (auto l = v.as<ValueList>(); l && l->size() == 3) {
            double a, b, c;
            if (!(*l)[0].toNumber(a) || !(*l)[1].toNumber(b) || !(*l)[2].toNumber(c)) return false;
            out = {float(a), float(b), float(c)};
            return true;
        }
        return false;
    }
};
template <>
struct ValueTraits<Color> : PlainValueTraits<Color> {};
template <>
struct ValueTraits<Quaternion> : PlainValueTraits<Quaternion> {};

/// Resolves a RefValue to a pointer of the wanted type (a component found on a named object too).
GameObject* RefValueToObject(const Value& v);
Component* RefValueToComponent(const Value& v);

template <class T>
struct ValueTraits<Ref<T>> {
    static Value to(const Ref<T>& r) { return RefValue{r.get() ? r.id() : HandleId{}}; }
    static bool from(const Value& v, Ref<T>& out);
};

template <class T>
struct ValueTraits<std::vector<T>> {
    static Value to(const std::vector<T>& xs) {
        ValueList l;
        l.reserve(xs.size());
        for (const auto& x : xs) l.push_back(ValueTraits<T>::to(x));
        return l;
    }
    static bool from(const Value& v, std::vector<T>& out) {
        auto l = v.as<ValueList>();
        if (!l) return false;
        std::vector<T> tmp(l->size());
        for (size_t i = 0; i < l->size(); ++i)
            if (!ValueTraits<T>::from((*l)[i], tmp[i])) return false;
        out = std::move(tmp);
        return true;
    }
};

template <class T>
    requires std::is_enum_v<T>
struct ValueTraits<T> {
    static Value to(T e) { return int(e); }
    static bool from(const Value& v, T& out) {
        int i;
        if (!ValueTraits<int>::from(v, i)) return false;
        out = T(i);
        return true;
    }
};

template <class T>
struct KindOf {
    static constexpr ValueKind value = ValueKind::Plain;
};
template <class T>
struct KindOf<Ref<T>> {
    static constexpr ValueKind value = ValueKind::Object;
};
template <class T>
struct KindOf<std::vector<Ref<T>>> {
    static constexpr ValueKind value = ValueKind::ObjectList;
};

template <>
struct ValueTraits<std::vector<bool>> {
    static Value to(const std::vector<bool>& xs) {
        ValueList l;
        l.reserve(xs.size());
        for (bool b : xs) l.emplace_back(b);
        return Value(std::move(l));
    }
    static bool from(const Value& v, std::vector<bool>& out) {
        auto l = v.as<ValueList>();
        if (!l) return false;
        std::vector<bool> tmp(l->size());
        for (size_t i = 0; i < l->size(); ++i) {
            bool b;
            if (!ValueTraits<bool>::from((*l)[i], b)) return false;
            tmp[i] = b;
        }
        out = std::move(tmp);
        return true;
    }
};

// ---- the builder used inside HH_REFLECT ----------------------------------------------------

void StartRoutineFromReflection(Component& c, Routine&& r);

template <class T>
class TypeBuilder {
public:
    using Type = T;
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class F, class C>
    void field(const char* name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>, "register a member of this component or of its base");
        info_.fields.push_back(FieldInfo{
            name, [member](const Component& c) { return ValueTraits<F>::to(static_cast<const T&>(c).*member); },
            [member](Component& c, const Value& v) { return ValueTraits<F>::from(v, static_cast<T&>(c).*member); },
            KindOf<F>::value});
    }

    /// A value behind a getter and a setter: member functions or callables taking the
    /// component (`V get(const T&)`, `void/bool set(T&, V)`). A setter returning false
    /// refuses the value.
    template <class Get, class Set>
    void property(const char* name, Get get, Set set) {
        using V = std::decay_t<std::invoke_result_t<Get, const T&>>;
        info_.fields.push_back(FieldInfo{
            name, [get](const Component& c) { return ValueTraits<V>::to(std::invoke(get, static_cast<const T&>(c))); },
            [set](Component& c, const Value& v) {
                V x{};
                if (!ValueTraits<V>::from(v, x)) return false;
                if constexpr (std::is_same_v<std::invoke_result_t<Set, T&, V>, bool>)
                    return bool(std::invoke(set, static_cast<T&>(c), x));
                else
                    return std::invoke(set, static_cast<T&>(c), x), true;
            },
            KindOf<V>::value});
    }
    /// A read-only property.
    template <class Get>
    void property(const char* name, Get get) {
        using V = std::decay_t<std::invoke_result_t<Get, const T&>>;
        info_.fields.push_back(FieldInfo{
            name, [get](const Component& c) { return ValueTraits<V>::to(std::invoke(get, static_cast<const T&>(c))); },
            [](Component&, const Value&) { return false; }, KindOf<V>::value, true});
    }

    template <class R, class C, class... A>
    void operation(const char* name, R (C::*fn)(A...)) {
        static_assert(std::is_base_of_v<C, T>, "register an operation of this component or of its base");
        info_.operations.push_back(OperationInfo{
            name, int(sizeof...(A)),
            [fn](Component& c, const ValueList& args, Value& result, std::string& error) {
                T& self = static_cast<T&>(c);
                return invoke<R, A...>(c, [&self, fn](auto&&... a) -> R { return (self.*fn)(a...); }, args, result,
                                       error, std::index_sequence_for<A...>{});
            },
            {KindOf<std::decay_t<A>>::value...}});
    }

    /// A class-wide operation (a static member): callable through any instance, which it ignores.
    template <class R, class... A>
    void operation(const char* name, R (*fn)(A...)) {
        info_.operations.push_back(OperationInfo{
            name, int(sizeof...(A)),
            [fn](Component& c, const ValueList& args, Value& result, std::string& error) {
                return invoke<R, A...>(c, [fn](auto&&... a) -> R { return fn(a...); }, args, result, error,
                                       std::index_sequence_for<A...>{});
            },
            {KindOf<std::decay_t<A>>::value...}});
    }

    template <class B>
    void base() {
        info_.base = &B::StaticType();
    }

private:
    template <class R, class... A, class Call, size_t... I>
    static bool invoke(Component& self, Call&& call, const ValueList& args, Value& result, std::string& error,
                       std::index_sequence<I...>) {
        if (args.size() != sizeof...(A)) {
            error = "takes " + std::to_string(sizeof...(A)) + " argument(s), got " + std::to_string(args.size());
            return false;
        }
        std::tuple<std::decay_t<A>...> converted;
        if constexpr (sizeof...(A) > 0) {
            size_t misfit = sizeof...(A);
            ((misfit == sizeof...(A) && !ValueTraits<std::decay_t<A>>::from(args[I], std::get<I>(converted))
                  ? void(misfit = I)
                  : void()),
             ...);
            if (misfit < sizeof...(A)) {
                error = "argument " + std::to_string(misfit + 1) + " (" + args[misfit].toString() +
                        ") does not fit the operation";
                return false;
            }
        }
        if constexpr (std::is_same_v<R, Routine>) {
            StartRoutineFromReflection(self, call(std::get<I>(converted)...));
        } else if constexpr (std::is_void_v<R>) {
            call(std::get<I>(converted)...);
        } else {
            result = ValueTraits<std::decay_t<R>>::to(call(std::get<I>(converted)...));
        }
        return true;
    }

    TypeInfo& info_;
};

}  // namespace hh

/// In the class body of a component: declares its type information.
#define HH_COMPONENT(T)                                                  \
public:                                                                  \
    static const ::hh::TypeInfo& StaticType();                           \
    const ::hh::TypeInfo& type() const override { return StaticType(); } \
    static void Reflect_(::hh::TypeBuilder<T>& r);                       \
                                                                         \
private:

namespace hh::detail {
// Templates, so that the branch an abstract or uncopyable type cannot take is never compiled.
template <class T>
std::function<std::unique_ptr<Component>()> MakeFactory() {
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        return [] { return std::unique_ptr<Component>(new T()); };
    else
        return nullptr;
}
template <class T>
std::function<std::unique_ptr<Component>(const Component&)> MakeCloner() {
    if constexpr (!std::is_abstract_v<T> && std::is_copy_constructible_v<T>)
        return [](const Component& c) { return std::unique_ptr<Component>(new T(static_cast<const T&>(c))); };
    else
        return nullptr;
}
// A hook the type does not override is still Component's own: its member pointer says so.
template <class T, class F, class U, class L, class S, class En, class Ex>
unsigned StepsOf(F, U, L, S, En, Ex) {
    using Plain = void (Component::*)();
    using Trigger = void (Component::*)(Collider&);
    return (std::is_same_v<F, Plain> ? 0u : unsigned(kFixedUpdateStep)) |
           (std::is_same_v<U, Plain> ? 0u : unsigned(kUpdateStep)) |
           (std::is_same_v<L, Plain> ? 0u : unsigned(kLateUpdateStep)) |
           (std::is_same_v<S, Trigger> ? 0u : unsigned(kTriggerStayStep)) |
           (std::is_same_v<En, Trigger> && std::is_same_v<Ex, Trigger> ? 0u : unsigned(kTriggerEnterExitStep));
}
}  // namespace hh::detail

/// In the .cpp of a component: registers it; the block that follows lists its members.
#define HH_REFLECT(T)                                                               \
    const ::hh::TypeInfo& T::StaticType() {                                         \
        static const ::hh::TypeInfo* info = [] {                                    \
            auto* t = new ::hh::TypeInfo();                                         \
            t->name = #T;                                                           \
            t->create = ::hh::detail::MakeFactory<T>();                             \
            t->clone = ::hh::detail::MakeCloner<T>();                               \
            t->cppType = &typeid(T);                                                \
            t->steps = ::hh::detail::StepsOf<T>(&T::FixedUpdate, &T::Update,         \
                                                &T::LateUpdate, &T::OnTriggerStay,  \
                                                &T::OnTriggerEnter, &T::OnTriggerExit); \
            ::hh::TypeBuilder<T> b(*t);                                             \
            T::Reflect_(b);                                                         \
            ::hh::TypeRegistry::Add(*t);                                            \
            return t;                                                               \
        }();                                                                        \
        return *info;                                                               \
    }                                                                               \
    [[maybe_unused]] static const bool hh_registered_##T = (T::StaticType(), true); \
    void T::Reflect_([[maybe_unused]] ::hh::TypeBuilder<T>& r)

#define HH_FIELD(member) r.field(#member, &std::remove_reference_t<decltype(r)>::Type::member)
#define HH_OP(member) r.operation(#member, &std::remove_reference_t<decltype(r)>::Type::member)
#define HH_BASE(B) r.base<B>()
