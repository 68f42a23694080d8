/*
 * Reaches a component's operations and fields by name at run time, through its reflection data, so
 * callers need not know its class. A null component or an unknown name gives false, null or
 * nullopt.
 */
#include "flow/LateBound.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

namespace hh::game {

namespace {
const FieldInfo* findField(const Component* c, const std::string& name) {
    return c ? c->type().findField(name) : nullptr;
}
const OperationInfo* findOperation(const Component* c, const std::string& name) {
    return c ? c->type().findOperation(name) : nullptr;
}
}  // namespace

Component* ComponentOfType(GameObject* object, const std::string& typeName) {
    return object ? object->GetComponentByTypeName(typeName) : nullptr;
}

// The operation's result and error text are dropped; the caller gets only the success flag.
bool CallOp(Component* c, const std::string& op, const ValueList& args) {
    const OperationInfo* o = findOperation(c, op);
    if (!o) return false;
    Value result;
    std::string error;
    return o->invoke(*c, args, result, error);
}

bool SetField(Component* c, const std::string& field, const Value& v) {
    const FieldInfo* f = findField(c, field);
    // False also covers a value that the field's setter turns down.
    return f && f->set(*c, v);
}

std::optional<Value> GetField(const Component* c, const std::string& field) {
    const FieldInfo* f = findField(c, field);
    if (!f) return std::nullopt;
    return f->get(*c);
}

// Null can mean a missing field as well as a reference that yields no object.
GameObject* ObjectField(const Component* c, const std::string& field) {
    auto v = GetField(c, field);
    return v ? RefValueToObject(*v) : nullptr;
}

}  // namespace hh::game
