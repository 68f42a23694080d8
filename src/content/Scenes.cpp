#include "content/Scenes.h"

#include "content/TestRoom.h"
#include "content/flow/FlowFixture.h"
#include "content/menu/MenuScene.h"
#include "platform/app/SceneManager.h"

namespace hh::content {

void RegisterScenes() {
    // The three scenes of the game; each builder grows with the house.
    SceneManager::Register("Menu", 0, BuildMenuScene);
    // Until the house stands, "Game" is the day cycle's own set: bed, black screen, pause panel.
    SceneManager::Register("Game", 1, BuildFlowFixture);
    SceneManager::Register("End", 2, BuildEndScene);
    SceneManager::Register("TestRoom", -1, BuildTestRoom);
    SceneManager::Register("FlowFixture", -1, BuildFlowFixture);
}

}  // namespace hh::content
