/*
 * Checks single members of a parsed script and converts them to the types the game uses. A reader
 * that refuses a member throws a ScriptError whose message opens with the caller's `what` and does
 * not return. The vectors, the seconds and the float case of toValue all pass through number, so
 * its range test covers them too. nestingDepth works on raw text instead, so it can run before
 * there is any parsed JSON.
 */
#include "platform/app/ScenarioScript.h"

#include <cfloat>
#include <climits>
#include <cmath>

namespace hh::scenario {

// The replace handler matters: the default one throws on invalid UTF-8, which would lose the
// message being built.
std::string dump(const json& j) {
    std::string s = j.dump(-1, ' ', false, json::error_handler_t::replace);
    constexpr size_t kMax = 300;
    if (s.size() > kMax) s = s.substr(0, kMax) + "...";
    return s;
}

float number(const json& j, const std::string& what) {
    if (!j.is_number()) throw ScriptError{what + " must be a number, got " + dump(j)};
    const double d = j.get<double>();
    // Tested while still a double, because narrowing a value past FLT_MAX to float is undefined;
    // 1e39 is stopped here.
    if (!std::isfinite(d) || std::fabs(d) > double(FLT_MAX))
        throw ScriptError{what + " is outside the range of the game's numbers: " + dump(j)};
    return float(d);
}

double seconds(const json& j, const std::string& what) {
    const double s = number(j, what);
    if (s < 0) throw ScriptError{what + " must not be negative"};
    return s;
}

long long integer(const json& j, const std::string& what, long long lo, long long hi) {
    if (!j.is_number()) throw ScriptError{what + " must be a whole number, got " + dump(j)};
    long long v = 0;
    bool fits = false;
    if (j.is_number_unsigned()) {
        const uint64_t u = j.get<uint64_t>();
        // The LLONG_MAX test comes first so that 2^63 cannot wrap to a negative number in the
        // cast; only then is v assigned and compared with the range.
        fits = u <= uint64_t(LLONG_MAX) && (v = (long long)u, v >= lo && v <= hi);
    } else if (j.is_number_integer()) {
        v = j.get<long long>();
        fits = v >= lo && v <= hi;
    } else {
        const double d = j.get<double>();
        // 3.0 passes as 3, while 2.5 gets this message rather than the range one.
        if (std::isfinite(d) && d != std::floor(d)) throw ScriptError{what + " must be a whole number, got " + dump(j)};
        // Every range asked for lies well inside what a double holds exactly.
        fits = std::isfinite(d) && d >= double(lo) && d <= double(hi) && std::fabs(d) < 9.0e15;
        if (fits) v = (long long)d;
    }
    if (!fits)
        throw ScriptError{what + " must be from " + std::to_string(lo) + " to " + std::to_string(hi) + ", got " +
                          dump(j)};
    return v;
}

Vector3 vec3(const json& j, const std::string& what) {
    if (!j.is_array() || j.size() != 3) throw ScriptError{what + " must be [x, y, z], got " + dump(j)};
    return {number(j[0], what), number(j[1], what), number(j[2], what)};
}

Vector2 vec2(const json& j, const std::string& what) {
    if (!j.is_array() || j.size() != 2) throw ScriptError{what + " must be [x, y], got " + dump(j)};
    return {number(j[0], what), number(j[1], what)};
}

// Returns a reference into j, so j must outlive its use.
const std::string& text(const json& j, const std::string& what) {
    if (!j.is_string()) throw ScriptError{what + " must be a text, got " + dump(j)};
    return j.get_ref<const std::string&>();
}

Value toValue(const json& j, const std::string& what) {
    if (j.is_boolean()) return Value(j.get<bool>());
    // is_number_integer is also true for unsigned numbers, hence the second test: -5 goes this
    // way, a parsed 5 the next.
    if (j.is_number_integer() && !j.is_number_unsigned()) {
        const long long i = j.get<long long>();
        if (i >= INT_MIN && i <= INT_MAX) return Value(int(i));
    } else if (j.is_number_unsigned() && j.get<uint64_t>() <= uint64_t(INT_MAX)) {
        return Value(int(j.get<uint64_t>()));
    }
    // Past 32 bits a whole number goes on as a float, which an int field then refuses.
    if (j.is_number()) return Value(number(j, what));
    if (j.is_string()) return Value(j.get<std::string>());
    if (j.is_null()) return Value();
    if (j.is_array()) {
        ValueList l;
        for (auto& e : j) l.push_back(toValue(e, what));
        return Value(std::move(l));
    }
    throw ScriptError{what + " must be a number, a text, a boolean or a list, got " + dump(j)};
}

int nestingDepth(const std::string& text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so \" does not end the string.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Counted before comparing: {"a":[1,[2]]} gives 3.
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

}  // namespace hh::scenario
