// The menu scene's controller. So far: the first-run step, the background load
// of the game and the "Load" button's routine. Every time the controller is
// created it writes the first-run defaults into the settings store while the
// marker "2" still reads 0, and fills in any of them that went missing since
// (see flow/SettingsKeys.h). When it starts
// it preloads the game scene with activation held back; `LoadGame` shows the
// loading screen and lets that scene in 2.3 s later.
#pragma once

#include <memory>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace hh::game {

class MenuControll : public Component {
    HH_COMPONENT(MenuControll)
public:
    /// Whether this controller's creation wrote the first-run defaults. (state)
    bool FirstRun = false;
    /// Shown while the game scene comes in.
    Ref<GameObject> LoadScreen;
    /// The pending game scene load, held until `LoadGame` releases it.
    std::shared_ptr<AsyncOperation> operation;

    void Awake() override;
    void Start() override;
    /// Shows the loading screen, waits 2.3 s, lets the pending game scene activate.
    Routine LoadGame();
};

}  // namespace hh::game
