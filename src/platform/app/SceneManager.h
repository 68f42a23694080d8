// Scenes by name and build index: "Menu" 0, "Game" 1, "End" 2, each made by
// a builder the content registers. Loads happen at the end of the frame; a
// background load builds the scene at once but holds it, unwoken, until the
// game allows its activation.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Engine.h"

namespace hh {

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    /// Registers a builder; a build index of -1 keeps the scene out of the numbered list.
    static void Register(const std::string& name, int buildIndex, Builder builder);
    static bool Exists(const std::string& name);
    static std::vector<std::string> Names();

    /// Switches to the scene at the end of this frame. Unknown names are refused with a message.
    static bool LoadScene(const std::string& name);
    static bool LoadScene(int buildIndex);
    /// Starts a background load; the scene becomes active at the end of the first frame
    /// at which `allowSceneActivation` is true. Null for an unknown scene.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    /// Builds and activates a scene now (start-up, tests, the scenario runner).
    static bool LoadNow(Engine& engine, const std::string& name);

    static std::string activeSceneName();
    static int activeSceneIndex();

    /// Hooks the manager into the engine's end of frame; called once by the program and by tests.
    static void Attach(Engine& engine);
    /// Forgets pending loads and held scenes (not the registered builders); call before the engine goes.
    static void Reset();
};

/// Application-wide calls the game makes.
class Application {
public:
    static void Quit() { quitRequested() = true; }
    static bool& quitRequested();
    /// Frame-rate limit the game asks for; -1 for none. Read by the window loop.
    static int targetFrameRate;
    static bool isFocused;
    static std::string version();
};

/// Asset housekeeping the game asks for at scene start; our assets are owned by the scene,
/// so these only report what they did.
class Resources {
public:
    static void UnloadUnusedAssets();
};
class GC {
public:
    static void Collect();
};

}  // namespace hh
