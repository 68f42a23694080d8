/*
 * Turns a Value into a number or into text. toString visits the stored alternative, and lists call
 * it again for their elements, so nested values print in the same form.
 */
#include "platform/core/Value.h"

#include <cstdio>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace hh {

// Strings are not parsed; for them and other non-numbers `out` is left untouched and the result is
// false.
bool Value::toNumber(double& out) const {
    if (auto b = as<bool>()) return out = *b ? 1 : 0, true;
    if (auto i = as<int>()) return out = *i, true;
    if (auto f = as<float>()) return out = *f, true;
    return false;
}

namespace {
std::string num(float f) {
    char buf[32];
    // %g keeps six significant digits, so the text can be rounded: 1234567 prints as 1.23457e+06.
    std::snprintf(buf, sizeof buf, "%g", double(f));
    return buf;
}
}  // namespace

std::string Value::toString() const {
    struct Visitor {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const { return num(f); }
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
        std::string operator()(const Vector2& x) const { return "[" + num(x.x) + ", " + num(x.y) + "]"; }
        std::string operator()(const Vector3& x) const {
            return "[" + num(x.x) + ", " + num(x.y) + ", " + num(x.z) + "]";
        }
        std::string operator()(const Color& c) const {
            return "[" + num(c.r) + ", " + num(c.g) + ", " + num(c.b) + ", " + num(c.a) + "]";
        }
        std::string operator()(const Quaternion& q) const {
            return "[" + num(q.x) + ", " + num(q.y) + ", " + num(q.z) + ", " + num(q.w) + "]";
        }
        std::string operator()(const RefValue& r) const {
            // The handle is resolved at print time, first as an object, then as a component. The
            // kind asked for must match the cast, and an id found as neither prints null.
            if (auto* o = static_cast<GameObject*>(HandleTable::Lookup(r.id, HandleTable::Kind::Object)))
                return "\"" + o->name() + "\"";
            if (auto* c = static_cast<Component*>(HandleTable::Lookup(r.id, HandleTable::Kind::Component)))
                return "\"" + c->name() + "\"";
            return "null";
        }
        std::string operator()(const ValueList& l) const {
            std::string s = "[";
            // The separator precedes every element but the first; an empty list gives [].
            for (size_t i = 0; i < l.size(); ++i) s += (i ? ", " : "") + l[i].toString();
            return s + "]";
        }
    };
    return std::visit(Visitor{}, v);
}

}  // namespace hh
