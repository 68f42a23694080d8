#include "content/Scenes.h"

#include "content/TestRoom.h"
#include "platform/app/SceneManager.h"

namespace hh::content {

void RegisterScenes() {
    // The three scenes of the game; each builder grows with the house.
    SceneManager::Register("Menu", 0, [](Scene& s) { s.CreateObject("MenuRoot"); });
    SceneManager::Register("Game", 1, [](Scene& s) { s.CreateObject("GameRoot"); });
    SceneManager::Register("End", 2, [](Scene& s) { s.CreateObject("EndRoot"); });
    SceneManager::Register("TestRoom", -1, BuildTestRoom);
}

}  // namespace hh::content
