/*
 * Answers the "text" probe from the labels in a scene. The lookup goes by name first and by path
 * second, and a failure returns nothing and puts its reason in `error`.
 */
#include "platform/ui/UiProbes.h"

#include "platform/core/GameObject.h"
#include "platform/core/Probe.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMesh.h"

namespace hh {

namespace {

const std::string* labelText(const GameObject& o) {
    if (auto* t = o.GetComponent<Text>()) return &t->text;
    if (auto* m = o.GetComponent<TextMesh>()) return &m->text;
    return nullptr;
}

std::optional<Value> textProbe(Scene& scene, const std::string& subject, std::string& error) {
    // Of several objects with that name, the first that carries a label answers.
    const GameObject* found = nullptr;
    for (const GameObject* o : scene.FindAllByName(subject)) {
        if (o->destroyPending()) continue;
        // Kept as a fallback: when no object of that name has a label, the error names the missing
        // label, not a missing object.
        if (!found) found = o;
        if (labelText(*o)) {
            found = o;
            break;
        }
    }
    if (!found) found = scene.FindByPath(subject);
    if (!found) {
        error = "no object named \"" + subject + "\"";
        return std::nullopt;
    }
    if (const std::string* t = labelText(*found)) return Value(*t);
    error = "\"" + subject + "\" has no Text or TextMesh label";
    return std::nullopt;
}

}  // namespace

void RegisterUiProbes() {
    // The static's initialiser runs once, so repeated calls register the probe a single time.
    static const bool done = [] {
        Probes::Register("text", textProbe);
        return true;
    }();
    (void)done;
}

}  // namespace hh
