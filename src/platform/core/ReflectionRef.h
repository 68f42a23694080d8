// The Ref<T> conversion of reflection; needs GameObject, so it lives apart from Reflection.h.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

namespace hh {

// A null value succeeds and empties `out`; a value that does not fit T returns false and leaves
// `out` as it was.
template <class T>
bool ValueTraits<Ref<T>>::from(const Value& v, Ref<T>& out) {
    if (v.isNull()) {
        out = Ref<T>();
        return true;
    }
    if constexpr (std::is_base_of_v<GameObject, T>) {
        GameObject* o = RefValueToObject(v);
        if (!o) return false;
        out = Ref<T>(o);
        return true;
    } else {
        // The value may name the component itself or the object that carries it. A component of
        // another type is no failure yet: the object lookup below still gets its turn.
        if (Component* c = RefValueToComponent(v))
            if (auto* t = dynamic_cast<T*>(c)) {
                out = Ref<T>(t);
                return true;
            }
        if (GameObject* o = RefValueToObject(v))
            if (auto* t = o->GetComponent<T>()) {
                out = Ref<T>(t);
                return true;
            }
        return false;
    }
}

}  // namespace hh
