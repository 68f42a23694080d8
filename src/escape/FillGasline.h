// The boat's fuel tank, filled by holding the "Gas" button while looking at
// it with the gas can in hand: the cap opens when filling starts and closes
// when the finger lifts, slides or the player looks away; the level stays,
// so filling resumes where it stopped. A full tank completes the boat's fuel.
//
// The helicopter's filler shares the one "Gas" button: the button shows
// while either tank is in reach.
#pragma once

#include "platform/core/Component.h"

namespace hh {
class Image;
}

namespace hh::game {

class EscapeManager;
class FillGasline2;
class GameControll;
class ItemsManager;
class PickUp;
class Tavik_Helper;

class FillGasline : public Component {
    HH_COMPONENT(FillGasline)
public:
    Ref<hh::game::ItemsManager> ItemsManager;
    Ref<hh::game::Tavik_Helper> Tavik_Helper;
    Ref<hh::game::PickUp> PickUp;
    Ref<hh::game::EscapeManager> EscapeManager;
    Ref<hh::game::GameControll> GameControll;
    /// Its fill amount shows the level.
    Ref<Image> Progress;
    Ref<GameObject> ProgressLine;
    /// The tank's cap: "tanklockOpen", "tanklockClose".
    Ref<GameObject> OilLock;
    /// The "Gas" button.
    Ref<GameObject> Gas;
    /// The cap is open.
    bool PlaySounds = false;
    float GaslineNum = 0;

    /// The tank is ahead and not yet full this frame.
    bool InReach() const { return inReach_; }

    void Update() override;
    void LateUpdate() override;

private:
    void closeCap();
    bool inReach_ = false;
};

}  // namespace hh::game
