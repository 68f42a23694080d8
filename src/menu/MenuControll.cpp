#include "menu/MenuControll.h"

#include "flow/SettingsKeys.h"
#include "platform/app/SceneManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace hh::game {

HH_REFLECT(MenuControll) {
    HH_FIELD(FirstRun);
    HH_FIELD(LoadScreen);
    HH_OP(LoadGame);
}

// Creation, not start: the scene holds the controller disabled until the version
// check lets it run, and the defaults must be there for everything before that.
void MenuControll::Awake() { FirstRun = WriteFirstRunDefaults(); }

void MenuControll::Start() {
    Resources::UnloadUnusedAssets();
    GC::Collect();
    // One pending game load per menu visit.
    if (!operation) {
        operation = SceneManager::LoadSceneAsync(1);
        if (operation) operation->allowSceneActivation = false;
    }
    Time::setTimeScale(1);
    Input::setCursorVisible(true);
    Input::setCursorLocked(false);
}

Routine MenuControll::LoadGame() {
    if (LoadScreen) LoadScreen->SetActive(true);
    co_await Seconds(2.3);
    if (operation) operation->allowSceneActivation = true;
}

}  // namespace hh::game
