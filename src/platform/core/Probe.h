// Named probes: how engine modules let the scenario runner and the debug
// tools ask what the player would see ("clip" a named object plays, "text"
// of a label, how often a sound was "played"). A module registers its probe
// once; the runner answers "not available" for a probe nobody registered.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/core/Value.h"

namespace hh {

class Scene;

class Probes {
public:
    /// Returns the value, or nullopt with the reason in `error` (no such object, ...).
    using Fn = std::function<std::optional<Value>(Scene& scene, const std::string& subject, std::string& error)>;
    static void Register(const std::string& kind, Fn fn) { map()[kind] = std::move(fn); }
    static const Fn* Find(const std::string& kind) {
        auto it = map().find(kind);
        return it == map().end() ? nullptr : &it->second;
    }

private:
    static std::map<std::string, Fn>& map() {
        static std::map<std::string, Fn> m;
        return m;
    }
};

}  // namespace hh
