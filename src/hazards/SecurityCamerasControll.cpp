/*
 * Runs a timed round of cameras and the alarm that cuts it short. StartCams sets both timers and
 * shows camera 0, Update counts them and calls SwitchCams or EndCamera, and SeePlayer takes over
 * from Update by clearing StartCam, then closes the watch itself after a wait. CamNum ties them
 * together: the helpers are given whichever index it holds, so a switch must change it between
 * hiding the old camera and showing the new one.
 */
#include "hazards/SecurityCamerasControll.h"

#include "flow/Tavik_Helper.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/ReflectionRef.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace hh::game {

HH_REFLECT(SecurityCamerasControll) {
    HH_FIELD(AllCam);
    HH_FIELD(AllScreen);
    HH_FIELD(CamNum);
    HH_FIELD(StartCam);
    HH_FIELD(PerCamShowTime);
    HH_FIELD(CamShowTime);
    HH_FIELD(OriColor);
    HH_FIELD(CameChangeButtonHolder);
    HH_FIELD(CamButton);
    HH_OP(StartCams);
    HH_OP(SwitchCams);
    HH_OP(EndCamera);
    HH_OP(SeePlayer);
}

namespace {

const Color kAlarmRed{1, 0, 0, 1};

Transform* parentOf(const Camera* c) {
    return c ? c->transform().parent() : nullptr;
}

Animation* panOf(const Camera* c) {
    Transform* p = parentOf(c);
    return p ? p->gameObject().GetComponent<Animation>() : nullptr;
}

}  // namespace

// Gives null for an index outside the list as well as for an empty entry, so callers pass any
// index and test only the result.
Camera* SecurityCamerasControll::cam(int i) const {
    return i >= 0 && size_t(i) < AllCam.size() ? AllCam[size_t(i)].get() : nullptr;
}

bool SecurityCamerasControll::IsLive(const Camera* c) const {
    return c && c == cam(CamNum);
}

void SecurityCamerasControll::show(int i, bool on) {
    if (Camera* c = cam(i)) c->gameObject().SetActive(on);
    // The screens are bounds-checked apart from the cameras, so the two lists may differ in
    // length.
    if (i >= 0 && size_t(i) < AllScreen.size())
        if (GameObject* screen = AllScreen[size_t(i)].get()) screen->SetActive(on);
    if (Animation* pan = panOf(cam(i))) {
        if (on)
            pan->Play("SecCamAnim");
        else
            pan->Stop();
    }
}

// The lamp is the camera's first child: its light, and its bulb when it has one.
void SecurityCamerasControll::setLamp(int i, const Color& color) {
    Camera* c = cam(i);
    // GetChild(0) needs at least one child; a camera without a lamp is left as it is.
    if (!c || c->transform().childCount() == 0) return;
    GameObject& lamp = c->transform().GetChild(0)->gameObject();
    if (Light* light = lamp.GetComponentInChildren<Light>(true)) light->color = color;
    if (Renderer* bulb = lamp.GetComponent<Renderer>()) {
        const std::shared_ptr<Material> m = bulb->material();
        m->setColor(color);
        if (m->IsKeywordEnabled("_EMISSION")) m->SetColor("_EmissionColor", color);
    }
}

void SecurityCamerasControll::playPanel(const char* clip) {
    if (GameObject* holder = CameChangeButtonHolder.get())
        if (Animation* a = holder->GetComponent<Animation>()) a->Play(clip);
}

void SecurityCamerasControll::StartCams() {
    if (GameObject* button = CamButton.get()) button->setName("Untagged");
    CamNum = 0;
    PerCamShowTime = 0;
    CamShowTime = kWatchTime;
    StartCam = true;
    ++watch_;
    playPanel("camSwitchUP");
    show(CamNum, true);
    setLamp(CamNum, OriColor);
}

void SecurityCamerasControll::Update() {
    if (!StartCam) return;
    const float dt = Time::deltaTime();
    CamShowTime -= dt;
    PerCamShowTime += dt;
    // The switch comes before the end check, so EndCamera hides the camera that is live after the
    // switch.
    if (PerCamShowTime > kPerCamTime) SwitchCams();
    // At 50 s the fifth switch back to camera 0 and the end come in one frame: all is hidden.
    if (CamShowTime <= 0) EndCamera();
}

void SecurityCamerasControll::SwitchCams() {
    PerCamShowTime = 0;
    show(CamNum, false);
    // Wraps on kCams, not on the list's size: 3 goes to 4, 4 goes to 0. With fewer entries, cam
    // gives null and that turn has no camera.
    CamNum = CamNum >= kCams - 1 ? 0 : CamNum + 1;
    show(CamNum, true);
    setLamp(CamNum, OriColor);
    if (GameObject* holder = CameChangeButtonHolder.get())
        if (Transform* button = holder->transform().Find("CameChangeButton"))
            if (auto* click = button->gameObject().GetComponent<AudioSource>()) click->Play();
}

// Hides the camera CamNum holds at the time of the call, which after an alarm's wait may be
// another than the one that raised it.
void SecurityCamerasControll::closeWatch() {
    if (GameObject* button = CamButton.get()) button->setName("CamButton");
    show(CamNum, false);
    playPanel("camSwitchDown");
    CamShowTime = kWatchTime;
}

void SecurityCamerasControll::EndCamera() {
    StartCam = false;
    closeWatch();
}

Routine SecurityCamerasControll::SeePlayer() {
    StartCam = false;  // the timer stops, and no second alarm starts
    // With watch_ at 1 here, a StartCams during the wait makes it 2; the two differ, so closeWatch
    // is skipped.
    const int watch = watch_;
    Camera* live = cam(CamNum);
    if (live)
        if (auto* siren = live->gameObject().GetComponent<AudioSource>()) siren->Play();
    if (Animation* pan = panOf(live)) pan->Stop();
    setLamp(CamNum, kAlarmRed);
    // Vovuvad alone hears it, at the spot the camera watches over.
    if (Transform* p = parentOf(live))
        if (Transform* mount = p->parent())
            if (Transform* spot = mount->Find("NoisePos")) Tavik_Helper::VovuvadHearing(&spot->gameObject());
    co_await Seconds(kAlarmTime);
    // A watch started during the alarm is not cut short by it. The red lamp stays until its camera is next shown.
    if (watch == watch_) closeWatch();
}

}  // namespace hh::game
