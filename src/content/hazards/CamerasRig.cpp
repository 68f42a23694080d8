#include "content/RigParts.h"
#include "content/hazards/CamerasRig.h"

#include <memory>
#include <string>

#include "content/hazards/MonitorRefresh.h"
#include "content/house/HouseIndex.h"
#include "content/house/HouseLayers.h"
#include "content/menuset/SetPieces.h"
#include "flow/Tavik_Helper.h"
#include "hazards/SecurityCamerasControll.h"
#include "hunters/All_CamSeePlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Synth.h"
#include "platform/audio/SynthCache.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "player/DoorRay.h"
#include "player/PlayerManager.h"

namespace hh::content {

namespace cameras {

namespace {

using Buf = Synth::Buffer;

// Each clip is made once and kept (see SynthCache). Bump the version when a sound here changes.
constexpr int kRecipeVersion = 1;

}  // namespace

AudioClipRef AlarmSound() {
    return SynthCache::Clip("SecurityCameraAlarm", SynthCache::Recipe("cameras-alarm", kRecipeVersion), [] {
        // Seven wails of half a second, each a sawtooth rising an octave, softened and buzzing.
        Buf b;
        for (int i = 0; i < 7; ++i) {
            Buf wail = Synth::Chirp(Synth::Wave::Saw, 0.5f, 620, 1240, 0.6f);
            Synth::Mix(wail, Synth::Chirp(Synth::Wave::Square, 0.5f, 310, 620, 0.25f));
            Synth::LowPass(wail, 3200);
            Synth::Envelope(wail, {0.02f, 0.05f, 0.9f, 0.08f});
            Synth::Append(b, wail);
        }
        Synth::FadeOut(b, 0.1f);
        Synth::Normalize(b, 0.8f);
        return b;
    });
}

AudioClipRef ClickSound() {
    return SynthCache::Clip("CameChangeButton", SynthCache::Recipe("cameras-click", kRecipeVersion), [] {
        Buf b = Synth::Sine(0.04f, 1800, 0.6f);
        Synth::Decay(b, 0.008f);
        Buf tick = Synth::WhiteNoise(0.015f, 0.5f, 731);
        Synth::HighPass(tick, 3000);
        Synth::Decay(tick, 0.004f);
        Synth::Mix(b, tick);
        Synth::Normalize(b, 0.6f);
        return b;
    });
}

}  // namespace cameras

namespace {

using sets::Piece;
using sets::Shape;

/// Each camera draws into a small picture of its own; only the live one is shown, so one draws.
constexpr int kPicture = 128;
/// The camera sits inside its body; it looks out past the front of its lens. [Units: m]
constexpr float kNear = 0.2f;

AudioSource* sourceOf(GameObject& o) {
    auto* a = o.GetComponent<AudioSource>();
    if (!a) {
        a = o.AddComponent<AudioSource>();
        a->spatialBlend = 1;
        a->maxDistance = 25;
    }
    return a;
}

/// The body stays on the wall while its camera is hidden: it moves to the camera's parent (the
/// pivot that pans it), with a lens in front, and a bracket holds the pivot to the wall.
void dressBody(Scene& s, GameObject& camObj) {
    Transform* pivot = camObj.transform().parent();
    if (!pivot) return;
    const Color dark(0.08f, 0.08f, 0.09f), grey(0.35f, 0.36f, 0.38f);
    if (Transform* model = camObj.transform().Find(camObj.name() + "_Model")) model->SetParent(pivot, true);
    GameObject* lens = Piece(s, camObj.name() + "_Lens", &pivot->gameObject(), {}, {0.08f, 0.03f, 0.08f},
                             Color(0.02f, 0.02f, 0.03f), Shape::Cylinder, false);
    lens->transform().setPosition(camObj.transform().TransformPoint({0, 0, 0.15f}));
    lens->transform().setRotation(camObj.transform().rotation() * Quaternion::Euler(90, 0, 0));
    if (Transform* mount = pivot->parent()) {
        Piece(s, camObj.name() + "_Bracket", &mount->gameObject(), {0, 0.06f, -0.12f}, {0.04f, 0.04f, 0.3f}, grey);
        Piece(s, camObj.name() + "_Plate", &mount->gameObject(), {0, 0.06f, -0.28f}, {0.14f, 0.14f, 0.02f}, dark);
    }
}

/// The lamp glows in its own colour, so the live camera shows from across the room.
void lightLamp(GameObject& camObj) {
    if (camObj.transform().childCount() == 0) return;
    GameObject& lamp = camObj.transform().GetChild(0)->gameObject();
    if (auto* bulb = lamp.GetComponent<MeshRenderer>()) {
        const std::shared_ptr<Material> m = bulb->material();
        m->EnableKeyword("_EMISSION");
        m->SetColor("_EmissionColor", m->color());
    }
}

Camera* armCamera(Scene& s, GameObject& camObj, game::SecurityCamerasControll& cams, game::PlayerManager* pm,
                  game::Tavik_Helper* helper) {
    auto* cam = camObj.GetComponent<Camera>() ? camObj.GetComponent<Camera>() : camObj.AddComponent<Camera>();
    cam->fieldOfView = 70;
    cam->nearClipPlane = kNear;
    cam->farClipPlane = 20;
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0.01f, 0.02f, 0.015f, 1);
    cam->targetTexture = std::make_shared<RenderTexture>(kPicture, kPicture, 16);
    cam->targetTexture->name = camObj.name();
    cam->cullingMask = ~layers::Bit(layers::UI);
    if (!camObj.GetComponent<cameras::MonitorRefresh>()) camObj.AddComponent<cameras::MonitorRefresh>()->Cam = cam;

    AudioSource* siren = sourceOf(camObj);
    siren->clip = cameras::AlarmSound();
    siren->maxDistance = 30;

    auto* eye = camObj.GetComponent<game::All_CamSeePlayer>() ? camObj.GetComponent<game::All_CamSeePlayer>()
                                                              : camObj.AddComponent<game::All_CamSeePlayer>();
    eye->isSecurityCamera = true;
    eye->BaseCam = cam;
    eye->PlayerManager = pm;
    eye->Tavik_Helper = helper;
    eye->PlayerCam = pm ? pm->P_Cam : Ref<GameObject>();
    eye->SecurityCamerasControll = &cams;

    dressBody(s, camObj);
    lightLamp(camObj);
    camObj.SetActive(false);
    return cam;
}

/// A screen shows its camera's picture as it is, unlit, and is dark while its camera is hidden.
void armScreen(GameObject& screen, const Camera* cam) {
    if (auto* r = screen.GetComponent<MeshRenderer>()) {
        auto m = std::make_shared<Material>("Unlit/Texture");
        m->name = screen.name();
        m->setColor(Color(1, 1, 1, 1));
        if (cam) m->setMainTexture(cam->targetTexture);
        r->setSharedMaterial(m);
    }
    screen.SetActive(false);
}

}  // namespace

void AttachSecurityCameras(Scene& s) {
    HouseIndex* house = s.findSystem<HouseIndex>();
    if (!house || Existing(s, "SecurityCamerasControll")) return;
    auto* helper = s.FindObjectOfType<game::Tavik_Helper>(true);
    auto* pm = s.FindObjectOfType<game::PlayerManager>(true);

    auto* cams = sets::Point(s, "SecurityCamerasControll", nullptr, {})->AddComponent<game::SecurityCamerasControll>();
    for (const auto& o : house->list("SecurityCamerasControll.AllCam"))
        if (GameObject* camObj = o.get()) cams->AllCam.push_back(armCamera(s, *camObj, *cams, pm, helper));
    const auto& screens = house->list("SecurityCamerasControll.AllScreen");
    for (size_t i = 0; i < screens.size(); ++i)
        if (GameObject* screen = screens[i].get()) {
            armScreen(*screen, i < cams->AllCam.size() ? cams->AllCam[i].get() : nullptr);
            cams->AllScreen.push_back(screen);
        }

    cams->CamButton = Existing(s, "CamButton");
    if (GameObject* holder = Existing(s, "CameChangeButtonHolder")) {
        cams->CameChangeButtonHolder = holder;
        if (Transform* button = holder->transform().Find("CameChangeButton"))
            sourceOf(button->gameObject())->clip = cameras::ClickSound();
    }
    for (auto* ray : s.FindObjectsOfType<game::DoorRay>(true)) ray->SecurityCamerasControll = cams;
}

}  // namespace hh::content
