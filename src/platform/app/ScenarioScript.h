// Reading a scenario script's JSON: the runner's own mistakes-in-the-script
// type, and readers for its numbers, texts, vectors and values that refuse what
// does not fit where it goes (a frame count past 32 bits, a float past the float
// range, a fraction where a count belongs) with a message naming the member.
//
// Internal to the scenario runner.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Value.h"

namespace hh::scenario {

using json = nlohmann::json;

/// A mistake in the script itself: exit status 2.
struct ScriptError {
    std::string message;
};

/// A subject or step that this build cannot answer: exit status 2 too.
struct NotAvailable {
    std::string message;
};

/// Nesting deeper than this is refused before the text is parsed.
inline constexpr int kMaxNesting = 64;

/// The JSON text, for messages (shortened past a few hundred characters).
std::string dump(const json& j);

/// A finite number within the range of a float.
float number(const json& j, const std::string& what);
/// A finite number of seconds, not negative.
double seconds(const json& j, const std::string& what);
/// A whole number in [lo, hi]; a fraction or a number outside the range is refused.
long long integer(const json& j, const std::string& what, long long lo, long long hi);
Vector2 vec2(const json& j, const std::string& what);
Vector3 vec3(const json& j, const std::string& what);
const std::string& text(const json& j, const std::string& what);

/// A value for a field or an argument: booleans, texts, null and lists as they are; a
/// whole number within 32 bits as an int, any other number as a float (within range).
Value toValue(const json& j, const std::string& what);

/// The deepest nesting of arrays and objects in a JSON text (strings skipped), without parsing it.
int nestingDepth(const std::string& text);

}  // namespace hh::scenario
