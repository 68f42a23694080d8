// The helicopter's fuel tank, filled like the boat's by holding "Gas" while
// looking at it with the gas can in hand; it has no cap, only the sound of
// the fuel running. A full tank completes the helicopter's fuel.
#pragma once

#include "platform/core/Component.h"

namespace hh {
class Image;
}

namespace hh::game {

class EscapeManager;
class GameControll;
class ItemsManager;
class PickUp;
class Tavik_Helper;

class FillGasline2 : public Component {
    HH_COMPONENT(FillGasline2)
public:
    Ref<hh::game::ItemsManager> ItemsManager;
    Ref<hh::game::Tavik_Helper> Tavik_Helper;
    Ref<hh::game::PickUp> PickUp;
    Ref<hh::game::EscapeManager> EscapeManager;
    Ref<hh::game::GameControll> GameControll;
    /// Switched on while the fuel runs.
    Ref<GameObject> Aud;
    Ref<Image> Progress;
    Ref<GameObject> ProgressLine;
    Ref<GameObject> Gas;
    float GaslineNum = 0;

    bool InReach() const { return inReach_; }

    void Update() override;
    void LateUpdate() override;

private:
    void stopFilling();
    bool inReach_ = false;
};

}  // namespace hh::game
