// A dynamically typed value: what reflection reads from fields, writes into
// them and passes to operations (scenario scripts, the inspector, scene data).
#pragma once

#include <cfloat>
#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace hh {

/// A reference held in a Value: a scene object or a component, by handle.
struct RefValue {
    HandleId id;
    bool operator==(const RefValue&) const = default;
};

/// `d` as a float; beyond the float range it becomes an infinity of its sign (NaN stays NaN).
inline float NarrowToFloat(double d) {
    if (d > double(FLT_MAX)) return HUGE_VALF;
    if (d < -double(FLT_MAX)) return -HUGE_VALF;
    return float(d);
}

struct Value;
using ValueList = std::vector<Value>;

struct Value {
    using Storage = std::variant<std::monostate, bool, int, float, std::string, Vector2, Vector3, Color, Quaternion,
                                 RefValue, ValueList>;
    Storage v;

    Value() = default;
    Value(bool b) : v(b) {}
    Value(int i) : v(i) {}
    Value(float f) : v(f) {}
    Value(double d) : v(NarrowToFloat(d)) {}
    Value(const char* s) : v(std::string(s)) {}
    Value(std::string s) : v(std::move(s)) {}
    Value(Vector2 x) : v(x) {}
    Value(Vector3 x) : v(x) {}
    Value(Color x) : v(x) {}
    Value(Quaternion x) : v(x) {}
    Value(RefValue x) : v(x) {}
    Value(ValueList x) : v(std::move(x)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(v); }
    template <class T>
    bool is() const { return std::holds_alternative<T>(v); }
    template <class T>
    const T* as() const { return std::get_if<T>(&v); }

    /// A number as a double when the value is a bool, an int or a float.
    bool toNumber(double& out) const;
    /// Text for messages and the scenario runner's output.
    std::string toString() const;
};

}  // namespace hh
