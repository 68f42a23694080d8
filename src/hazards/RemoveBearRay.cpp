/*
 * Frees the player from a sprung trap a little each frame while BearTarpOn is set. Update draws
 * the bar and hands the touches one by one to readTouch, which casts a ray along the view and adds
 * to or takes from the shared Progress. Once that reaches kFreed, free removes the trap and clears
 * BearTarpOn, so the next Update returns at its first check.
 */
#include "hazards/RemoveBearRay.h"

#include "flow/ClipValue.h"
#include "flow/Tavik_Helper.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/ReflectionRef.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Image.h"
#include "player/PlayerManager.h"

namespace hh::game {

HH_REFLECT(RemoveBearRay) {
    HH_FIELD(RemoveBearTrap);
    HH_FIELD(l);
    HH_FIELD(PlayerManager);
    HH_FIELD(Tavik_Helper);
    HH_FIELD(bloom);
    HH_FIELD(ProgressObj);
    HH_FIELD(Removing);
    HH_FIELD(Progress);
}

void RemoveBearRay::Update() {
    hh::game::PlayerManager* pm = PlayerManager.get();
    if (!pm || !pm->BearTarpOn) return;
    if (GameObject* bar = ProgressObj.get())
        if (auto* image = bar->GetComponent<Image>()) image->setFillAmount(Progress);

    const int touches = Input::touchCount();
    if (touches == 0) {
        Removing = false;
        Progress -= kSlip * Time::deltaTime();
        return;
    }
    for (l = 0; l < touches; ++l)
        if (!readTouch(l)) return;
}

bool RemoveBearRay::readTouch(int index) {
    const float dt = Time::deltaTime();
    // The decay can carry Progress below zero, also in frames without touches; it is brought back
    // to 0 here before anything is added.
    if (Progress <= 0) Progress = 0;
    const int mask = Tavik_Helper ? Tavik_Helper->InteractionMask : 0;
    RaycastHit hit;
    GameObject* seen = Physics::Raycast(transform().position(), transform().forward(), hit, kReach, mask)
                           ? hit.gameObject()
                           : nullptr;
    if (!seen || seen->name() != "BearTrapOn") {
        Removing = false;
        showProgress(false);
        Progress -= kLookAway * dt;
        // A ray that meets nothing lets the next touch be read, each taking off its own share; a
        // ray that meets another object ends the frame's handling.
        return !seen;
    }
    const Touch touch = Input::GetTouch(index);
    const GameObject* under = Tavik_Helper::GetFirstPickGameObject(touch.position);
    Removing = touch.phase == TouchPhase::Stationary && under && under->name() == "Trap";
    // The rates apply per finger: one holding and one elsewhere give 0.5 - 0.1 = 0.4 a second,
    // about 2.45 s to 0.98.
    if (!Removing) Progress -= kSlip * dt;
    showProgress(true);
    if (Removing) Progress += kFill * dt;
    if (Progress >= kFreed) {
        // The trap is destroyed here, so no further touch of this frame may be read against it.
        free(*seen);
        return false;
    }
    return true;
}

void RemoveBearRay::free(GameObject& trap) {
    showProgress(false);
    scene().Destroy(&trap);
    Progress = 0;
    if (GameObject* overlay = bloom.get())
        if (auto* clips = overlay->GetComponent<Animation>()) clips->Play("Close");
    if (Settings::GetInt("Snow") != 3 && RemoveBearTrap)
        if (auto* sound = GetComponent<AudioSource>()) sound->PlayOneShot(RemoveBearTrap);
    if (hh::game::PlayerManager* pm = PlayerManager.get()) pm->BearTarpOn = false;
}

void RemoveBearRay::showProgress(bool on) {
    if (GameObject* bar = ProgressObj.get()) bar->SetActive(on);
}

}  // namespace hh::game
