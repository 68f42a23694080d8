// Engine-wide values by name: what belongs to no component but the game's
// rules are stated in ("Time.timeScale", "AudioListener.volume",
// "RenderSettings.fog", "QualitySettings.targetFrameRate"). Each module
// registers its own once; the scenario runner and the debug tools read and set
// them as they read and set a component's fields.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/core/Reflection.h"

namespace hh {

class GlobalValues {
public:
    struct Entry {
        std::function<Value()> get;
        /// False (and nothing changes) when the value does not fit; null when read-only.
        std::function<bool(const Value&)> set;
    };

    static void Register(const std::string& name, Entry e) { map()[name] = std::move(e); }
    /// Null when nothing of that name is registered.
    static const Entry* Find(const std::string& name) {
        auto it = map().find(name);
        return it == map().end() ? nullptr : &it->second;
    }

    /// A plain variable, read and written through the field conversions.
    template <class T>
    static void RegisterVariable(const std::string& name, T& variable) {
        Register(name, {[&variable] { return ValueTraits<T>::to(variable); },
                        [&variable](const Value& v) { return ValueTraits<T>::from(v, variable); }});
    }
    /// A value behind a getter and a setter (the setter may refuse by returning false).
    template <class T, class Set>
    static void RegisterAccessors(const std::string& name, T (*get)(), Set set) {
        Register(name, {[get] { return ValueTraits<T>::to(get()); },
                        [set](const Value& v) {
                            T x{};
                            if (!ValueTraits<T>::from(v, x)) return false;
                            if constexpr (std::is_same_v<std::invoke_result_t<Set, T>, bool>)
                                return bool(set(x));
                            else
                                return set(x), true;
                        }});
    }

private:
    static std::map<std::string, Entry>& map() {
        static std::map<std::string, Entry> m;
        return m;
    }
};

}  // namespace hh
