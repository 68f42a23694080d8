// Getting out of a bear trap. While the player is held (`BearTarpOn`) and
// looks at the sprung trap "BearTrapOn" within 5 m, holding the "Trap"
// button still fills the progress at 0.5 a second: at 0.98 (1.96 s) the trap
// is gone, the blood overlay closes and the player walks again. Any other
// touch while looking at the trap takes off 0.1 a second; looking at
// something else takes off 0.2 a second; no touch at all, 0.1 a second.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace hh::game {

class PlayerManager;
class Tavik_Helper;

class RemoveBearRay : public Component {
    HH_COMPONENT(RemoveBearRay)
public:
    /// The ray's reach. [Units: m]
    static constexpr float kReach = 5;
    /// Progress per second: held, touched otherwise, looking away. [Units: 1/s]
    static constexpr float kFill = 0.5f, kSlip = 0.1f, kLookAway = 0.2f;
    /// The progress that frees the player.
    static constexpr float kFreed = 0.98f;

    AudioClipRef RemoveBearTrap;
    /// The finger being read.
    int l = 0;
    Ref<hh::game::PlayerManager> PlayerManager;
    Ref<hh::game::Tavik_Helper> Tavik_Helper;
    /// The blood overlay ("Close" plays when the player is free).
    Ref<GameObject> bloom;
    /// The progress bar: an image whose fill shows `Progress`.
    Ref<GameObject> ProgressObj;
    bool Removing = false;
    /// 0 to 0.98. [Units: share of the work]
    float Progress = 0;

    void Update() override;

private:
    /// One touch's turn; false stops the frame's handling.
    bool readTouch(int index);
    void free(GameObject& trap);
    void showProgress(bool on);
};

}  // namespace hh::game
