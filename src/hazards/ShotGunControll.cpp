/*
 * Turns touches on the fire button into shots and sorts out what each shot does. Update filters
 * the touches and calls fire, which spends a shell, plays the effects, alerts the hunters and
 * casts the ray; strike then takes the hit and passes it through a fixed order of targets until
 * one claims it. The shell count lives in ItemsManager, not here, so the HUD, the sounds and the
 * clips read it at the moment they run and must come after a change to it.
 */
#include "hazards/ShotGunControll.h"

#include "creatures/AI_Baby.h"
#include "creatures/AI_NosMonster.h"
#include "creatures/AI_Rat.h"
#include "creatures/AI_littleSanta.h"
#include "flow/ClipValue.h"
#include "flow/GameControll.h"
#include "flow/KeyControll.h"
#include "flow/Tavik_Helper.h"
#include "hazards/GunTargets.h"
#include "hazards/TriggerSkjutplattor.h"
#include "hunters/AI_Vethra.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/ReflectionRef.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/SettingsStore.h"
#include "player/DoorRay.h"
#include "player/ItemsManager.h"
#include "player/PickUp.h"
#include "player/PlayerManager.h"

namespace hh::game {

HH_REFLECT(ShotGunControll) {
    HH_FIELD(TriggerSkjutplattor);
    HH_FIELD(CheckResetFloor);
    HH_FIELD(GameControll);
    HH_FIELD(ItemsManager);
    HH_FIELD(Tavik_Helper);
    HH_FIELD(PlayerManager);
    HH_FIELD(PickUp);
    HH_FIELD(DoorRay);
    HH_FIELD(KeyControll);
    HH_FIELD(ShotgunSounds);
    HH_FIELD(ShotGun_Anima);
    HH_FIELD(ImpactSmoke);
    HH_FIELD(ImpactBlood);
    HH_FIELD(ShootEffect);
    HH_FIELD(l);
    HH_OP(PickUpSounds);
    HH_OP(LoadAmmo);
}

// An empty result tells fire to show no tip; the empty click is still played.
std::string ShotGunControll::EmptyText(int lan) {
    switch (lan) {
        case 0: return "The shotgun not have ammo";
        case 1: return "双管猎枪没有子弹";
        case 2: return "ショットガンに弾がない";
        default: return "";
    }
}

void ShotGunControll::OnEnable() {
    if (const hh::game::ItemsManager* im = ItemsManager.get())
        if (GameObject* button = im->TaserGunShootText.get()) button->SetActive(true);
}

void ShotGunControll::Update() {
    const hh::game::PlayerManager* pm = PlayerManager.get();
    const hh::game::GameControll* gc = GameControll.get();
    // A missing manager does not block the gun: its conditions count only when the reference is
    // set.
    if ((pm && (pm->HideOnBed || pm->UseWindow)) || (gc && gc->paused)) return;
    const int touches = Input::touchCount();
    for (l = 0; l < touches; ++l) {
        const Touch t = Input::GetTouch(l);
        if (t.phase != TouchPhase::Began) continue;
        const GameObject* under = Tavik_Helper::GetFirstPickGameObject(t.position);
        if (!under || under->name() != "Shoot") continue;
        // With one shell and two fingers landing in the same frame, the first fires and the second
        // finds 0 and clicks, which ends the loop.
        if (!fire()) return;
    }
}

bool ShotGunControll::fire() {
    hh::game::ItemsManager* im = ItemsManager.get();
    if (!im) return false;
    if (im->GunAmmo <= 0) {
        const std::string text = EmptyText(Settings::GetInt("Lan"));
        if (hh::game::PickUp* pick = PickUp.get(); pick && !text.empty()) pick->TextTipShow(text);
        playSound(kEmpty);
        return false;
    }
    // The count drops first because the HUD and the gun's clip below use what is left: from 2 it
    // leaves 1 and plays "Shoot", from 1 it leaves 0 and plays "ShootEmpty".
    im->GunAmmo -= 1;
    showShells();
    for (const auto& flash : ShootEffect)
        if (Animation* f = flash.get()) f->Play();
    playSound(kShot);
    if (Animation* gun = ShotGun_Anima.get()) gun->Play(im->GunAmmo > 0 ? "Shoot" : "ShootEmpty");
    if (hh::game::PlayerManager* pm = PlayerManager.get())
        if (Animation* kick = pm->AnimaControll_Ani.get()) kick->Play("shootGun");
    // The noise goes out before the ray is cast, so a shot that strikes nothing still alerts them.
    Tavik_Helper::VethraHearing(CheckResetFloor);
    Tavik_Helper::VovuvadHearing(CheckResetFloor);

    const int mask = Tavik_Helper ? Tavik_Helper->GunMask : 0;
    RaycastHit hit;
    if (Physics::Raycast(transform().position(), transform().forward(), hit, kReach, mask)) strike(hit);
    return true;
}

// The order matters. The push on a rigid body does not end the method, so a target with a body is
// shoved and then still tested below. After that the first match returns, even when the target is
// already down, so it never reaches the later tests.
void ShotGunControll::strike(const RaycastHit& hit) {
    GameObject* struck = hit.gameObject();
    if (!struck) return;
    if (Rigidbody* body = hit.collider() ? hit.collider()->attachedRigidbody() : nullptr) {
        // A body can be set loose by the shot only where the scene put "TriggerByPlayer" beside the gun.
        if (GameObject* parent = gameObject().parent(); parent && parent->transform().Find("TriggerByPlayer"))
            body->setIsKinematic(false);
        // A kinematic body ignores forces, so the flag has to be cleared before this call; pushing
        // at the hit point also lets the body spin.
        body->AddForceAtPosition(transform().forward() * kPush, hit.point);
        if (GameObject* smoke = ImpactSmoke.get()) scene().Instantiate(*smoke, hit.point, transform().rotation());
    }

    if (hh::game::TriggerSkjutplattor* range = TriggerSkjutplattor.get(); range && range->PlateHit(*struck)) return;
    if (GunTargets::BarsButton(*struck)) return;
    if (struck->CompareTag("Vethra")) {
        AI_Vethra* vethra = struck->GetComponentInParent<AI_Vethra>();
        // The flag keeps a second shot from drawing blood again on a hunter already shot.
        if (vethra && !vethra->DieByShotGun) {
            blood(hit.point, transform().rotation());
            vethra->DieByShotGun = true;
        }
        return;
    }
    if (struck->name() == "Rat") {
        blood(hit.point, transform().rotation());
        if (AI_Rat* rat = struck->GetComponent<AI_Rat>()) rat->Killed("Die");
        return;
    }
    if (struck->CompareTag("Baby")) {
        AI_Baby* baby = struck->GetComponentInParent<AI_Baby>();
        if (baby && !baby->Die) {
            blood(hit.point, transform().rotation());
            baby->DieByGun();
        }
        return;
    }
    if (struck->name() == "SantaParent") {
        AI_littleSanta* santa = struck->GetComponentInParent<AI_littleSanta>();
        if (santa && !santa->Die) {
            santa->ShootByGun();
            const hh::game::PlayerManager* pm = PlayerManager.get();
            blood(hit.point, pm ? pm->transform().rotation() : transform().rotation());
        }
        return;
    }
    if (struck->name() == "NosMonsterHoder") {
        hurtMonster(*struck, hit.point);
        return;
    }
    GunTargets::Lever(*struck);
}

// There is no check for an earlier hurt: each hit sets GetHurt and draws HurtType afresh. The
// blood is asked for even when no AI_NosMonster is found from the struck object.
void ShotGunControll::hurtMonster(GameObject& struck, const Vector3& at) {
    if (AI_NosMonster* nos = struck.GetComponentInParent<AI_NosMonster>()) {
        nos->GetHurt = true;
        nos->HurtType = Tavik_Helper::RanI(0, 2);
        if (auto* voice = nos->GetComponent<AudioSource>(); voice && nos->GetHurtS) voice->PlayOneShot(nos->GetHurtS);
    }
    const hh::game::PlayerManager* pm = PlayerManager.get();
    blood(at, pm ? pm->transform().rotation() : transform().rotation());
}

void ShotGunControll::blood(const Vector3& at, const Quaternion& facing) {
    if (GameObject* model = ImpactBlood.get()) scene().Instantiate(*model, at, facing);
}

void ShotGunControll::PickUpSounds() {
    showShells();
    const hh::game::ItemsManager* im = ItemsManager.get();
    // Without an ItemsManager the gun counts as empty.
    playSound(im && im->GunAmmo != 0 ? kPickUpLoaded : kPickUpEmpty);
}

void ShotGunControll::LoadAmmo() {
    showShells();
    playSound(kLoad);
    const hh::game::ItemsManager* im = ItemsManager.get();
    if (Animation* gun = ShotGun_Anima.get()) gun->Play(im && im->GunAmmo == 0 ? "Load" : "Load2");
}

void ShotGunControll::showShells() {
    if (const hh::game::ItemsManager* im = ItemsManager.get())
        Tavik_Helper::ArraySetActive_OneDiff(im->GunAmmoTex, false, im->GunAmmo);
}

// Does nothing for an index outside the list or an entry without a clip, so a short ShotgunSounds
// list is allowed. The voice is the AudioSource beside the gun's Animation, so without
// ShotGun_Anima the gun is silent.
void ShotGunControll::playSound(int index) {
    if (index < 0 || size_t(index) >= ShotgunSounds.size() || !ShotgunSounds[size_t(index)]) return;
    Animation* gun = ShotGun_Anima.get();
    if (auto* voice = gun ? gun->GetComponent<AudioSource>() : nullptr) voice->PlayOneShot(ShotgunSounds[size_t(index)]);
}

}  // namespace hh::game
