// PlayerManager: the operations other parts of the game call, and its timed
// sequences (the fall-down and the electric death).
#include <cmath>

#include "creatures/AI_Baby.h"
#include "flow/AudioManager.h"
#include "flow/BGM_Holder.h"
#include "flow/GameControll.h"
#include "flow/Tavik_Helper.h"
#include "hazards/GrapGunControll.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/core/Time.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/PostProcessProfile.h"
#include "player/ItemsManager.h"
#include "player/PlayerLinks.h"
#include "player/PlayerManager.h"

namespace hh::game {

using namespace player_links;

// The body takes the yaw x and the camera the pitch, with y negated, both in degrees. mouseLock
// keeps the same pair so the remembered look agrees with the transforms. A NaN or infinity is
// dropped whole, since it would spoil both.
void PlayerManager::SetPlayerLookpos(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    mouseLock = {x, y};
    transform().setLocalRotation(Quaternion::AngleAxis(x, Vector3::up()));
    if (GameObject* cam = P_Cam.get()) cam->transform().setLocalRotation(Quaternion::AngleAxis(-y, Vector3::right()));
}

// Geometry only: P_stand and the button image stay with the callers, SetStand and ResetAllDate.
// Index 0 of each height table is the standing entry, and a child that is not found is skipped.
void PlayerManager::placeStandingPose() {
    if (CharacterController* cc = controller.get()) {
        cc->setCenter({0, kStandCenterY, 0});
        cc->setHeight(kStandHeight);
    }
    const struct {
        const char* child;
        float y;
    } points[] = {{"FollowPoint", kFollowPointY[0]},
                  {"CheckResetFloor", kCheckResetFloorY[0]},
                  {"CameraShakeAnim", kCameraShakeAnimY[0]}};
    for (const auto& p : points)
        if (Transform* t = transform().Find(p.child)) t->setLocalPosition({0, p.y, 0});
}

void PlayerManager::SetStand() {
    P_stand = true;
    placeStandingPose();
    setButtonImage(Stand);
}

// Clears the hiding, tomato, trap, window and fall states along with their visuals. With an empty
// resetPos the player stays in place, but everything else is still reset.
void PlayerManager::ResetAllDate(Ref<GameObject> resetPos) {
    HideOnCloset = false;
    if (auto& p = Tavik_Helper::Profile) {
        for (const char* effect : {"DoubleVision", "ColorSplit", "Colorize", "RadialBlur"}) p->SetActive(effect, false);
    }
    Play(TomatoImage.get(), "Close");
    TomatoTime = kTomatoTime;
    HitByTomato = false;

    P_stand = true;
    setButtonImage(Stand);
    placeStandingPose();

    UseWindow = false;
    Input::SetAxis("Horizontal", 0);
    Input::SetAxis("Vertical", 0);

    if (BearTarpOn) {
        Play(BearTrapBloom.get(), "Close");
        BearTarpOn = false;
    }

    HideOnBed = false;
    CharacterController* cc = controller.get();
    // The controller is off while the transform is written directly, so the jump to resetPos is a
    // placement and not a walk.
    if (cc) cc->setEnabled(false);
    transform().setRotation(Quaternion::identity());
    if (GameObject* p = resetPos.get()) transform().setPosition(p->transform().position());
    Die = false;
    // The pivot's world rotation is cleared while the body is unturned. If the pivot sits below
    // the body, it keeps no turn of its own and simply follows the -90 degree yaw given
    // afterwards; swapping the two steps would leave it twisted by 90.
    if (GameObject* pivot = RotatePivot.get()) pivot->transform().setRotation(Quaternion::identity());
    if (GameObject* bob = AnimaControll.get()) bob->transform().setLocalPosition({0, 0.1416802f, 0});
    transform().setLocalRotation(Quaternion::AngleAxis(-90, Vector3::up()));
    if (cc) cc->setEnabled(true);
    if (Animation* shake = ShakeAnima.get()) shake->transform().setLocalPosition({0, kCameraShakeAnimY[0], 0});

    CameraLock = false;
    PlayerOnFallAnima = false;
    PlayerHide = false;
    UseGrapGun = false;
    if (hh::game::GrapGunControll* grap = GrapGunControll.get()) {
        grap->ShootAmmoTrigger = false;
        if (GameObject* rope = grap->Line.get()) rope->SetActive(false);
        grap->SetAmmo(true);
        grap->setEnabled(true);
    }
    if (cc) cc->setEnabled(true);
}

void PlayerManager::PlayerDieAngles(float RotationY, Ref<GameObject> enemy) {
    if (GameObject* e = enemy.get()) {
        const Vector3 to = e->transform().localPosition() - transform().localPosition();
        // Two positions that coincide give no direction to look along, so the body keeps its
        // rotation.
        if (to.sqrMagnitude() > 1e-12f) {
            const Quaternion look = Quaternion::LookRotation(to);
            // The factor is clamped to 1, so the turn is normally complete in one call: a 1/60 s
            // frame gives 16.7, cut to 1. Only frames shorter than 1 ms blend, 0.5 ms going
            // halfway.
            transform().setLocalRotation(Quaternion::Slerp(transform().localRotation(), look,
                                                           std::min(1.0f, Time::deltaTime() * 1000)));
        }
    }
    if (GameObject* cam = P_Cam.get()) cam->transform().setLocalRotation(Quaternion::identity());
}

// Runs in three stages: down for kFallDownTime, getting up for kGetUpTime, then control returned.
// CameraLock and PlayerOnFallAnima hold through both waits. isByBaby picks the effects at the
// start and the matching ones to undo at the end.
Routine PlayerManager::Falldown(bool isByBaby) {
    hh::game::GameControll* gc = GameControll.get();
    lookFingerId = -1;
    if (gc) SetActive(gc->InteractionUI, false);
    P_stand = false;
    Animation* base = BaseAnima.get();
    SetClipSpeed(base, "PlayerReserSig", 1);
    if (base) base->Play("PlayerHukarSig");

    if (isByBaby) {
        if (gc) SetActive(gc->BabyEye, false);
        if (hh::game::ItemsManager* items = gc ? gc->ItemManager.get() : nullptr) items->DropItem(items->HandItem());
        if (gc) Play(gc->BabyBlood.get(), "Show");
    } else {
        SetActive(FallBloom, true);
    }
    CameraLock = true;

    PlayerOnFallAnima = true;
    if (GameObject* pivot = RotatePivot.get())
        if (auto* a = pivot->GetComponent<Animation>()) {
            a->Stop();
            a->Play("playerLandBad");
        }
    if (BGM_Holder* fall = PlayerFallSound.get()) fall->MEnd();
    if (!isByBaby)
        if (auto* a = GetComponent<AudioSource>(); a && AudioManager) a->PlayOneShot(AudioManager->PlyaerFall);

    co_await Seconds(kFallDownTime);
    P_stand = true;
    setButtonImage(Stand);
    // Pointers are fetched again after each wait, because the object may be gone by then. The half
    // speed stays on the clip afterwards, so PlayerDie sets 1 before playing it.
    base = BaseAnima.get();
    SetClipSpeed(base, "PlayerReserSig", 0.5f);
    if (base) base->Play("PlayerReserSig");

    co_await Seconds(kGetUpTime);
    gc = GameControll.get();
    if (gc) SetActive(gc->InteractionUI, true);
    PlayerOnFallAnima = false;
    CameraLock = false;
    if (isByBaby) {
        if (gc) {
            SetActive(gc->BabyEye, true);
            Play(gc->BabyBlood.get(), "Close");
            if (hh::game::AI_Baby* baby = gc->AI_Baby.get()) baby->HitPlayer = false;
        }
    } else {
        SetActive(FallBloom, false);
    }
}

Routine PlayerManager::ElecDie() {
    CameraLock = true;
    PlayerOnFallAnima = true;
    if (Animation* shake = ShakeAnima.get()) {
        shake->Stop();
        shake->Play("playerElectric");
    }
    co_await Seconds(kElecDieTime);
    // Caught or killed meanwhile: that capture is already under way, and a
    // second one would skip a day.
    if (Die) co_return;
    // The position is stored before playerDie is raised, so whoever acts on the flag finds it
    // filled in.
    if (hh::game::GameControll* gc = GameControll.get()) {
        gc->ExploerObj = transform().position();
        gc->playerDie = true;
    }
    Die = true;
}

// Another hit while HitByTomato is set restarts the time and the sound, but not the "Show" clip.
void PlayerManager::TomatoHit() {
    if (!HitByTomato) Play(TomatoImage.get(), "Show");
    if (auto* a = GetComponent<AudioSource>(); a && AudioManager) a->PlayOneShot(AudioManager->TomatoHit);
    if (auto& p = Tavik_Helper::Profile) p->SetActive("DoubleVision", true);
    HitByTomato = true;
    TomatoTime = kTomatoTime;
}

// Locks the view and, if the player is down, raises them with the clip at full speed. With isCraw
// the low pose is left as it is.
void PlayerManager::PlayerDie(bool isCraw) {
    CameraLock = true;
    if (!P_stand && !isCraw) {
        P_stand = true;
        setButtonImage(Stand);
        Animation* base = BaseAnima.get();
        SetClipSpeed(base, "PlayerReserSig", 1);
        if (base) base->Play("PlayerReserSig");
    }
}

}  // namespace hh::game
