/*
 * Finds component types, their fields and their operations by name, and turns values into the live
 * objects they refer to. Types sit in one map and link to their bases, so member lookups climb
 * from the derived type and the first match wins. References resolve through the handle table, and
 * a failed lookup gives null.
 */
#include "platform/core/Reflection.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace hh {

namespace {
// What every component answers, whatever its type registers.
const FieldInfo& enabledField() {
    static const FieldInfo f{"enabled", [](const Component& c) { return Value(c.enabled()); },
                             [](Component& c, const Value& v) {
                                 bool on = false;
                                 // A value that does not convert is refused before the component
                                 // is touched.
                                 if (!ValueTraits<bool>::from(v, on)) return false;
                                 c.setEnabled(on);
                                 return true;
                             }};
    return f;
}
}  // namespace

const FieldInfo* TypeInfo::findField(const std::string& n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& f : t->fields)
            if (f.name == n) return &f;
    // Checked last, so a field a type registers as "enabled" takes precedence.
    if (n == "enabled") return &enabledField();
    return nullptr;
}

const OperationInfo* TypeInfo::findOperation(const std::string& n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& o : t->operations)
            if (o.name == n) return &o;
    return nullptr;
}

bool TypeInfo::isA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other || t->name == other.name) return true;
    return false;
}

std::map<std::string, const TypeInfo*>& TypeRegistry::map() {
    // Created on first use, because HH_REFLECT registers types during static initialization, whose
    // order across source files is not fixed.
    static std::map<std::string, const TypeInfo*> m;
    return m;
}

// Keeps only the address, so the TypeInfo must outlive the registry; a repeated name replaces the
// earlier entry.
void TypeRegistry::Add(const TypeInfo& t) { map()[t.name] = &t; }

const TypeInfo* TypeRegistry::Find(const std::string& name) {
    auto it = map().find(name);
    return it == map().end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    for (auto& [k, v] : map()) out.push_back(v);
    return out;
}

GameObject* RefValueToObject(const Value& v) {
    if (auto r = v.as<RefValue>()) {
        if (auto* o = static_cast<GameObject*>(HandleTable::Lookup(r->id, HandleTable::Kind::Object))) return o;
        // An id that names a component resolves to the object owning it.
        if (auto* c = static_cast<Component*>(HandleTable::Lookup(r->id, HandleTable::Kind::Component)))
            return &c->gameObject();
        return nullptr;
    }
    if (auto s = v.as<std::string>())
        if (Scene* sc = ActiveScene()) {
            // Text is tried as a name first, then as a path.
            if (GameObject* o = sc->Find(*s)) return o;
            return sc->FindByPath(*s);
        }
    return nullptr;
}

Component* RefValueToComponent(const Value& v) {
    if (auto r = v.as<RefValue>())
        return static_cast<Component*>(HandleTable::Lookup(r->id, HandleTable::Kind::Component));
    return nullptr;
}

}  // namespace hh
