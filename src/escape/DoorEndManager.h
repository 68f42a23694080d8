// The front yard after the main door: the end scene is dressed from the
// settings (mirror, field of view, the retro look, the theme's decorations)
// and from who was in the game. With both hunters home they stand at the
// door, with one home that one does; with nobody home both are in the car
// out front. The end camera's clip, chosen to match, carries the rest.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"

namespace hh {
class RetroStylizer;
struct StylizerPalette;
}  // namespace hh

namespace hh::game {

class DoorEndManager : public Component {
    HH_COMPONENT(DoorEndManager)
public:
    /// The garden tree: it gives way to the Christmas decorations.
    Ref<GameObject> Tree;
    Ref<GameObject> RemakeVethra;
    Ref<RetroStylizer> Stylizer;
    /// Dithering palettes for types 1, 2, 3 and any other.
    std::vector<std::shared_ptr<const StylizerPalette>> _Palette;
    bool DitherOn = false;
    Ref<GameObject> LighterLight;
    Ref<GameObject> ShotGun, Dynimate;
    Ref<GameObject> Christmas, Halloween;
    Ref<GameObject> Vethra, Vovuvad;
    /// The end camera: camera, mirror and clip player.
    Ref<GameObject> Cam;
    Ref<GameObject> VethraPos, VovuvadPos, VethraCarPos, VovuvadCarPos, VethraAlonePos, VovuvadAlonePos;
    Ref<GameObject> Car;
    /// The field of view kept when the setting is out of range.
    int FovNum = 60;

    void Start() override;
    void Update() override;

private:
    void setCamera();
    void setLook();
    void setDecor();
    void placeHunters();
};

}  // namespace hh::game
