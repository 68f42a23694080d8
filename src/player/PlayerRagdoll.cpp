/*
 * Start throws the head's rigid body once and applies the stored settings to the ragdoll's camera
 * and effect, so a later change of settings does not reach them. Update only passes DitherOn on to
 * the effect. Each linked object is optional, and its step is skipped when it is missing.
 */
#include "player/PlayerRagdoll.h"

#include "platform/core/GameObject.h"
#include "platform/core/ReflectionRef.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/RetroStylizer.h"
#include "platform/store/SettingsStore.h"

namespace hh::game {

HH_REFLECT(PlayerRagdoll) {
    HH_FIELD(DitherOn);
    HH_FIELD(LighterLight);
    HH_FIELD(Stylizer);
    HH_FIELD(Obj);
    HH_FIELD(Head);
    HH_FIELD(Camera);
    HH_FIELD(FovNum);
}

void PlayerRagdoll::Start() {
    // The force grows with distance: with Obj 2 m from the head it is 600 N, pointing away from
    // Obj.
    if (GameObject* head = Head.get())
        if (auto* body = head->GetComponent<Rigidbody>())
            body->AddForce((Obj - head->transform().position()) * -kPush);
    applyCamera();
    applyStylizer();
}

void PlayerRagdoll::applyCamera() {
    GameObject* camObj = Camera.get();
    hh::Camera* cam = camObj ? camObj->GetComponent<hh::Camera>() : nullptr;
    if (!cam) return;
    if (Settings::GetInt("Mirror") == 1) cam->mirror = true;
    const int fov = Settings::GetInt("Fov");
    // Stored 0 to 7 maps to 60 to 95 degrees in steps of 5, so 3 gives 75.
    cam->fieldOfView = float(fov >= 0 && fov <= 7 ? 60 + 5 * fov : FovNum);
}

void PlayerRagdoll::applyStylizer() {
    RetroStylizer* s = Stylizer.get();
    if (s) s->setEnabled(true);
    const bool stylized = Settings::GetInt("Stylizer") == 1;
    const int dithering = Settings::GetInt("Dithering");
    if (stylized && s) {
        if (dithering == 0) {
            DitherOn = false;
        } else {
            // Stored 1, 2, 3 pick palettes 0, 1, 2 and any other non-zero value palette 3; without
            // such a palette the current one stays.
            const size_t i = dithering >= 1 && dithering <= 3 ? size_t(dithering - 1) : 3;
            if (i < _Palette.size() && _Palette[i]) s->palette = _Palette[i];
            DitherOn = true;
        }
        static constexpr float kScales[] = {1, 0.05f, 0.1f, 0.2f, 0.3f};
        const int pixelation = Settings::GetInt("Pixelation");
        if (pixelation >= 0 && pixelation <= 4) s->pixelScale = kScales[pixelation];
    }
    if (GameObject* light = LighterLight.get()) light->SetActive(stylized && dithering != 0);
}

void PlayerRagdoll::Update() {
    if (RetroStylizer* s = Stylizer.get()) s->dither = DitherOn;
}

}  // namespace hh::game
