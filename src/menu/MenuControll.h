// The menu scene's controller. So far: the first-run step. Every time the
// controller is created it writes the first-run defaults into the settings
// store, but only while the marker "2" still reads 0 (see flow/SettingsKeys.h).
#pragma once

#include "platform/core/Component.h"

namespace hh::game {

class MenuControll : public Component {
    HH_COMPONENT(MenuControll)
public:
    /// Whether this controller's creation wrote the first-run defaults. (state)
    bool FirstRun = false;

    void Awake() override;
};

}  // namespace hh::game
