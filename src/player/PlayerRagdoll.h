// The body the caught sequence leaves in the player's place when the player
// is killed: it is thrown away from what killed them (`Obj`) and looked at
// through its own camera, which takes the stored mirror, field-of-view and
// retro-look settings as the player's camera does.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace hh {
class RetroStylizer;
struct StylizerPalette;
}  // namespace hh

namespace hh::game {

class PlayerRagdoll : public Component {
    HH_COMPONENT(PlayerRagdoll)
public:
    /// Force per metre of distance pushing the head away from `Obj`. [Units: N/m]
    static constexpr float kPush = 300;

    /// Palettes for the stored dithering 1, 2, 3 and any other non-zero value.
    std::vector<std::shared_ptr<const StylizerPalette>> _Palette;
    bool DitherOn = false;
    Ref<GameObject> LighterLight;
    /// The dithering effect of the ragdoll camera.
    Ref<RetroStylizer> Stylizer;
    /// What the body is thrown away from; the caught sequence sets it before the first frame. [Units: m]
    Vector3 Obj;
    /// Carries the head's rigid body.
    Ref<GameObject> Head;
    /// Carries the ragdoll camera.
    Ref<GameObject> Camera;
    /// Field of view when the stored "Fov" is out of range. [Units: degrees]
    int FovNum = 60;

    void Start() override;
    void Update() override;

private:
    void applyCamera();
    void applyStylizer();
};

}  // namespace hh::game
