// Plain records filled from JSON text by field name, and written back.
//
// A record declares its fields once, right after the struct and in the same
// namespace:
//
//     struct GameKeyManager { bool CustomKey = false; int Shoot = 0; std::string Name; };
//     HH_JSON_RECORD(GameKeyManager, CustomKey, Shoot, Name)
//
//     std::string error;
//     if (auto keys = hh::ReadJsonRecord<GameKeyManager>(text, &error)) ...
//
// Reading is forgiving about members and strict about the text:
// - text that is not valid JSON, or JSON that is not an object, gives nullopt
//   and the parser's message in `error`;
// - a member missing from the text leaves its field as a fresh record has it
//   (0, false, empty, or the struct's own default);
// - a member of the wrong type leaves its field as it is; so does an integer
//   outside the 32-bit range, or a number too large for a float (nothing wraps);
//   an int field takes a JSON number with a fraction only when it is integral
//   (3.0, 1e2);
// - a list whose elements are not all of the field's element type is ignored
//   as a whole;
// - members the record does not name are ignored.
// Field types: bool, int, float, double, std::string, and std::vector of int,
// float, double, bool or std::string. Writing keeps the declared field order
// and prints a float with the fewest digits that read back as the same float.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace hh {

namespace json_detail {

template <typename T, typename M>
struct Field {
    const char* name;
    M T::*member;
};

inline bool ReadValue(const nlohmann::json& j, bool& out) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
}

inline bool ReadValue(const nlohmann::json& j, int& out) {
    constexpr auto kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(kMax)) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (j.is_number_integer()) {
        const auto v = j.get<std::int64_t>();
        if (v < kMin || v > kMax) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (j.is_number_float()) {
        const double d = j.get<double>();
        if (!(d >= kMin && d <= kMax) || d != std::trunc(d)) return false;
        out = static_cast<int>(d);
        return true;
    }
    return false;
}

inline bool ReadValue(const nlohmann::json& j, double& out) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    if (!std::isfinite(d)) return false;
    out = d;
    return true;
}

inline bool ReadValue(const nlohmann::json& j, float& out) {
    double d = 0;
    if (!ReadValue(j, d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

inline bool ReadValue(const nlohmann::json& j, std::string& out) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
}

template <typename E>
bool ReadValue(const nlohmann::json& j, std::vector<E>& out) {
    if (!j.is_array()) return false;
    std::vector<E> items;
    items.reserve(j.size());
    for (const auto& element : j) {
        E item{};
        if (!ReadValue(element, item)) return false;
        items.push_back(std::move(item));
    }
    out = std::move(items);
    return true;
}

template <typename M>
concept FieldType = requires(const nlohmann::json& j, M& m) {
    ReadValue(j, m);
};

inline nlohmann::ordered_json WriteValue(bool v) {
    return v;
}
inline nlohmann::ordered_json WriteValue(int v) {
    return v;
}
inline nlohmann::ordered_json WriteValue(double v) {
    return v;
}
inline nlohmann::ordered_json WriteValue(const std::string& v) {
    return v;
}

// 0.3f as a double is 0.30000001192092896; print it as 0.3.
inline nlohmann::ordered_json WriteValue(float v) {
    if (!std::isfinite(v)) return nullptr;
    char buf[64];
    const auto printed = std::to_chars(buf, buf + sizeof buf, v);
    double d = v;
    std::from_chars(buf, printed.ptr, d);
    return d;
}

template <typename E>
nlohmann::ordered_json WriteValue(const std::vector<E>& items) {
    auto list = nlohmann::ordered_json::array();
    for (const E& item : items) list.push_back(WriteValue(item));
    return list;
}

template <typename T>
concept Record = requires(const T* p) {
    HhJsonFields(p);
};

template <typename T>
auto FieldsOf() {
    static_assert(Record<T>,
                  "declare the record's fields with HH_JSON_RECORD(Type, field, ...) right after the "
                  "struct, in the struct's namespace");
    return HhJsonFields(static_cast<const T*>(nullptr));
}

template <typename T, typename M>
void ReadMember(const nlohmann::json& object, const Field<T, M>& field, T& record) {
    static_assert(FieldType<M>,
                  "JSON record fields are bool, int, float, double, std::string or a std::vector of "
                  "those");
    const auto it = object.find(field.name);
    if (it != object.end()) ReadValue(*it, record.*(field.member));
}

}  // namespace json_detail

/// The record read from `text`, or nullopt (with the reason in `error`) when
/// `text` is not a JSON object.
template <typename T>
std::optional<T> ReadJsonRecord(std::string_view text, std::string* error = nullptr) {
    nlohmann::json parsed;
    try {
        parsed = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
    if (!parsed.is_object()) {
        if (error) *error = std::string("expected a JSON object, found ") + parsed.type_name();
        return std::nullopt;
    }
    T record{};
    std::apply([&](const auto&... field) { (json_detail::ReadMember(parsed, field, record), ...); },
               json_detail::FieldsOf<T>());
    return record;
}

/// `record` as a JSON object with its fields in declared order; `indent` < 0
/// prints it on one line. [indent: spaces]
template <typename T>
std::string WriteJsonRecord(const T& record, int indent = 2) {
    auto object = nlohmann::ordered_json::object();
    std::apply(
        [&](const auto&... field) { ((object[field.name] = json_detail::WriteValue(record.*(field.member))), ...); },
        json_detail::FieldsOf<T>());
    return object.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace hh

// The preprocessor walk over the field names (up to a few hundred fields).
#define HH_JSON_PARENS_ ()
#define HH_JSON_EXPAND_(...) HH_JSON_EXPAND3_(HH_JSON_EXPAND3_(HH_JSON_EXPAND3_(HH_JSON_EXPAND3_(__VA_ARGS__))))
#define HH_JSON_EXPAND3_(...) HH_JSON_EXPAND2_(HH_JSON_EXPAND2_(HH_JSON_EXPAND2_(HH_JSON_EXPAND2_(__VA_ARGS__))))
#define HH_JSON_EXPAND2_(...) HH_JSON_EXPAND1_(HH_JSON_EXPAND1_(HH_JSON_EXPAND1_(HH_JSON_EXPAND1_(__VA_ARGS__))))
#define HH_JSON_EXPAND1_(...) __VA_ARGS__
#define HH_JSON_FOR_EACH_(macro, Type, ...) \
    __VA_OPT__(HH_JSON_EXPAND_(HH_JSON_FOR_EACH_STEP_(macro, Type, __VA_ARGS__)))
#define HH_JSON_FOR_EACH_STEP_(macro, Type, first, ...) \
    macro(Type, first) __VA_OPT__(HH_JSON_FOR_EACH_AGAIN_ HH_JSON_PARENS_(macro, Type, __VA_ARGS__))
#define HH_JSON_FOR_EACH_AGAIN_() HH_JSON_FOR_EACH_STEP_
#define HH_JSON_FIELD_(Type, name) ::hh::json_detail::Field<Type, decltype(Type::name)>{#name, &Type::name},

/// Declares the fields of a JSON record by name; see the top of this file.
#define HH_JSON_RECORD(Type, ...)                                                \
    [[maybe_unused]] inline auto HhJsonFields(const Type*) {                     \
        return std::tuple{HH_JSON_FOR_EACH_(HH_JSON_FIELD_, Type, __VA_ARGS__)}; \
    }
