/*
 * Pairs scene names with a build index and a builder function. Nothing is built here: the manager
 * is handed the functions themselves, and -1 marks a scene without a build index.
 */
#include "content/Scenes.h"

#include "content/TestRoom.h"
#include "content/flow/FlowFixture.h"
#include "content/GameScene.h"
#include "content/endset/EndSet.h"
#include "content/escape/EscapeContent.h"
#include "content/menu/MenuScene.h"
#include "content/menuset/MenuSet.h"
#include "content/player/PlayerContent.h"
#include "platform/app/SceneManager.h"

namespace hh::content {

void RegisterScenes() {
    // The three scenes of the game; each builder grows with the house.
    SceneManager::Register("Menu", 0, [](Scene& s) {
        BuildMenuSet(s);
        BuildMenuScene(s);
    });
    SceneManager::Register("Game", 1, BuildGameScene);
    SceneManager::Register("End", 2, [](Scene& s) {
        BuildEndSet(s);
        BuildEndScene(s);
        AttachEndScene(s);
    });
    SceneManager::Register("TestRoom", -1, BuildTestRoom);
    SceneManager::Register("FlowFixture", -1, BuildFlowFixture);
    RegisterPlayerScenes();
}

}  // namespace hh::content
