// Calls into components whose classes belong to later parts of the game (the
// player controller, the interaction component, the hunters, the item
// manager, the game-over film), by the names they register. Until such a
// component exists its reference is null and every call here does nothing;
// once it registers the field or operation the call reaches it unchanged.
#pragma once

#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Value.h"

namespace hh::game {

/// The component of that registered type on `object`, or null.
Component* ComponentOfType(GameObject* object, const std::string& typeName);

/// Calls a registered operation (a routine is started on the component). False when
/// `c` is null or has no such operation, or the arguments do not fit.
bool CallOp(Component* c, const std::string& op, const ValueList& args = {});
/// Writes a registered field; false when there is nothing to write.
bool SetField(Component* c, const std::string& field, const Value& v);
/// Reads a registered field.
std::optional<Value> GetField(const Component* c, const std::string& field);
/// The object a registered reference field points at, or null.
GameObject* ObjectField(const Component* c, const std::string& field);

}  // namespace hh::game
