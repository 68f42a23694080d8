/*
 * Draws the minimap camera into a texture made in Start, and zooms that camera in Update while the
 * map key is held. pictureId_ links Start to OnDestroy, which gives the registry entry back.
 */
#include "menu/MiniMap.h"

#include <algorithm>
#include <cmath>

#include "flow/KeyControll.h"
#include "platform/core/Core.h"
#include "platform/core/ReflectionRef.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/TextureRegistry.h"
#include "platform/ui/RawImage.h"
#include "platform/store/SettingsStore.h"

namespace hh::game {

HH_REFLECT(MiniMap) {
    HH_FIELD(Speed);
    HH_FIELD(BaseSize);
    HH_FIELD(Cam);
    HH_FIELD(KeyControll);
    HH_FIELD(Picture);
}

void MiniMap::Start() {
    hh::Camera* cam = Cam.get();
    if (!cam) return;
    auto picture = std::make_shared<RenderTexture>(kPictureSize, kPictureSize, 16);
    picture->name = "MiniMap";
    cam->targetTexture = picture;
    if (hh::RawImage* image = Picture.get()) {
        pictureId_ = TextureRegistry::Add(picture);
        image->texture = pictureId_;
    }
    const float size = Settings::GetFloat("Size");
    // A size the camera cannot draw with (0, negative, not a number) gives the first-run size instead.
    cam->orthographicSize = std::isfinite(size) && size > 0 ? size : kDefaultSize;
}

void MiniMap::OnDestroy() {
    // Zero means Start registered nothing, as when the camera or the image is missing.
    if (pictureId_) TextureRegistry::Remove(pictureId_);
    pictureId_ = 0;
}

void MiniMap::Update() {
    hh::Camera* cam = Cam.get();
    const int key = KeyControll ? KeyControll->MapSize : KeyCodes::Tab;
    if (!cam || !Input::GetKey(key)) return;
    BaseSize = Input::mouseScrollDelta().y * Speed * Time::deltaTime();
    // clamp lets a NaN through, and the camera size would then stay NaN.
    if (!std::isfinite(BaseSize)) return;
    // With Speed 600, one notch in a 0.02 s frame adds 12, so 35 becomes 47.
    cam->orthographicSize = std::clamp(cam->orthographicSize + BaseSize, kMinSize, kMaxSize);
}

}  // namespace hh::game
