// The minimap camera: an orthographic camera over the house whose picture
// the play screen shows. When the scene starts it makes its 256 x 256 picture
// (with a 16-bit depth buffer) and hands it to the interface image; the
// picture goes with the scene. The camera starts at the stored size "Size";
// while the key bound to `MapSize` is held, the mouse wheel zooms it, and the
// size stops at 12 and 60. The zoom lasts for the scene and is not stored.
#pragma once

#include "platform/core/Component.h"

namespace hh {
class Camera;
class RawImage;
}

namespace hh::game {

class KeyControll;

class MiniMap : public Component {
    HH_COMPONENT(MiniMap)
public:
    static constexpr float kMinSize = 12, kMaxSize = 60;
    /// The size when "Size" holds no usable number. [Units: m]
    static constexpr float kDefaultSize = 35;
    /// The picture's size. [Units: pixels]
    static constexpr int kPictureSize = 256;

    /// Size change per wheel notch and second. [Units: m/s]
    float Speed = 600;
    /// The last zoom step. [Units: m]
    float BaseSize = 0;
    Ref<hh::Camera> Cam;
    Ref<hh::game::KeyControll> KeyControll;
    /// The interface image that shows the picture.
    Ref<hh::RawImage> Picture;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    int pictureId_ = 0;
};

}  // namespace hh::game
