/*
 * Keeps a registry of scene builders by name and a queue of requested loads, both in one static
 * State. LoadScene and LoadSceneAsync only check the name and queue it; the switch happens in
 * endOfFrame, which Attach installs as the engine's hook. LoadNow skips the queue and switches at
 * once. Scenes must be registered before they are asked for.
 */
#include "platform/app/SceneManager.h"

#include <map>

#include "platform/core/GlobalValues.h"
#include "platform/core/Log.h"

namespace hh {

namespace {
struct Entry {
    int index;
    SceneManager::Builder builder;
};
struct Pending {
    std::string name;
    std::shared_ptr<AsyncOperation> op;  // null: a plain LoadScene
    std::unique_ptr<Scene> built;        // a background load, built and held
};
struct State {
    std::map<std::string, Entry> scenes;
    std::vector<Pending> pending;
    // Not owned; while it is null endOfFrame does nothing and requests stay queued.
    Engine* engine = nullptr;
};
// Constructed on first use, so it is ready even for a call made during static initialisation.
State& st() {
    static State s;
    return s;
}

// Searches in name order, so of two scenes with the same index the alphabetically first wins. A
// negative index matches nothing, and an empty result means not found.
std::string nameOfIndex(int index) {
    for (auto& [n, e] : st().scenes)
        if (e.index == index && index >= 0) return n;
    return {};
}

void endOfFrame() {
    State& s = st();
    if (!s.engine || s.pending.empty()) return;
    // Background loads finish building first, then whichever load may go ahead switches.
    for (auto& p : s.pending) {
        // `built` keeps a held load from being built again each frame; plain loads are built only
        // when they switch.
        if (p.op && !p.built) {
            p.built = std::make_unique<Scene>(p.name, s.scenes[p.name].index);
            p.built->BeginBuilding();
            s.scenes[p.name].builder(*p.built);
            p.op->progress = 0.9f;
        }
    }
    // The first load in request order that may go wins. With A held in the background and B
    // requested plainly, B becomes active and A's built scene is dropped.
    for (size_t i = 0; i < s.pending.size(); ++i) {
        Pending& p = s.pending[i];
        bool go = !p.op || p.op->allowSceneActivation;
        if (!go) continue;
        // Taken out first, since p refers to an element that the erase and clear below destroy.
        std::unique_ptr<Scene> scene = std::move(p.built);
        std::shared_ptr<AsyncOperation> op = p.op;
        std::string name = p.name;
        s.pending.erase(s.pending.begin() + long(i));
        // Any other pending load belonged to the scene being left.
        s.pending.clear();
        if (!scene) {
            scene = std::make_unique<Scene>(name, s.scenes[name].index);
            scene->BeginBuilding();
            s.scenes[name].builder(*scene);
        }
        s.engine->SetActiveScene(std::move(scene));
        if (op) {
            op->progress = 1;
            op->isDone = true;
        }
        return;
    }
}
}  // namespace

void SceneManager::Register(const std::string& name, int buildIndex, Builder builder) {
    // Registering a name again replaces its earlier index and builder.
    st().scenes[name] = Entry{buildIndex, std::move(builder)};
}

bool SceneManager::Exists(const std::string& name) { return st().scenes.count(name) > 0; }

std::vector<std::string> SceneManager::Names() {
    std::vector<std::string> out;
    for (auto& [n, e] : st().scenes) out.push_back(n);
    return out;
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!Exists(name)) {
        Log::Error("there is no scene \"" + name + "\"; staying in the current one");
        return false;
    }
    st().pending.push_back(Pending{name, nullptr, nullptr});
    return true;
}

bool SceneManager::LoadScene(int buildIndex) {
    std::string n = nameOfIndex(buildIndex);
    if (n.empty()) {
        Log::Error("there is no scene with build index " + std::to_string(buildIndex));
        return false;
    }
    return LoadScene(n);
}

// The returned operation is shared with the queue entry, so the caller can hold the switch back
// through allowSceneActivation and watch progress.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!Exists(name)) {
        Log::Error("there is no scene \"" + name + "\" to load in the background");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    st().pending.push_back(Pending{name, op, nullptr});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    std::string n = nameOfIndex(buildIndex);
    if (n.empty()) {
        Log::Error("there is no scene with build index " + std::to_string(buildIndex));
        return nullptr;
    }
    return LoadSceneAsync(n);
}

bool SceneManager::LoadNow(Engine& engine, const std::string& name) {
    if (!Exists(name)) {
        Log::Error("there is no scene \"" + name + "\"");
        return false;
    }
    // Reached only for a known name; a failed call leaves the queue as it was.
    st().pending.clear();
    auto scene = std::make_unique<Scene>(name, st().scenes[name].index);
    scene->BeginBuilding();
    st().scenes[name].builder(*scene);
    engine.SetActiveScene(std::move(scene));
    return true;
}

std::string SceneManager::activeSceneName() {
    Scene* s = ActiveScene();
    return s ? s->name() : std::string();
}

int SceneManager::activeSceneIndex() {
    Scene* s = ActiveScene();
    return s ? s->buildIndex() : -1;
}

// Requests queued before this call are dropped, but registered scenes stay.
void SceneManager::Attach(Engine& engine) {
    st().engine = &engine;
    st().pending.clear();
    engine.endOfFrameHook = endOfFrame;
}

// The engine's hook stays installed; the null engine makes it return early.
void SceneManager::Reset() {
    st().pending.clear();
    st().engine = nullptr;
}

// Returned by reference, so callers both read and set the one flag through it.
bool& Application::quitRequested() {
    static bool q = false;
    return q;
}
int Application::targetFrameRate = -1;
// The comma expression runs the registration during static initialisation and yields true for the
// otherwise unread constant.
[[maybe_unused]] static const bool g_valuesRegistered =
    (GlobalValues::RegisterVariable("Application.targetFrameRate", Application::targetFrameRate), true);
bool Application::isFocused = true;
std::string Application::version() { return HH_VERSION; }

void Resources::UnloadUnusedAssets() {}
void GC::Collect() {}

}  // namespace hh
