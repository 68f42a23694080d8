/*
 * Carries a grapple from the touch to the landing. Update drives it: press decides whether a touch
 * may fire, fire puts the player into the grappling state, and ShootObj launches the hook. Later
 * frames stretch the rope and wait until the hook has given ShootAmmo and set ShootAmmoTrigger;
 * Moving then pulls the player in. Arrival and a lost hook both finish in endPull, which has to
 * give back what fire took, above all the character controller and UseGrapGun.
 */
#include "hazards/GrapGunControll.h"

#include "flow/GameControll.h"
#include "flow/KeyControll.h"
#include "flow/Tavik_Helper.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/ReflectionRef.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/SettingsStore.h"
#include "player/BedHide.h"
#include "player/HookObject.h"
#include "player/ItemsManager.h"
#include "player/PickUp.h"
#include "player/PlayerManager.h"

namespace hh::game {

HH_REFLECT(GrapGunControll) {
    HH_FIELD(RopeFlash);
    HH_FIELD(Player);
    HH_FIELD(PickUp);
    HH_FIELD(ItemsManager);
    HH_FIELD(PlayerManager);
    HH_FIELD(KeyControll);
    HH_FIELD(GameControll);
    HH_FIELD(AmmoOnHand);
    HH_FIELD(ShootPos);
    HH_FIELD(Shoot_TaserGunAmmo);
    HH_FIELD(Shoot_TaserGunAmmo2);
    HH_FIELD(Line);
    HH_FIELD(ShootAmmo);
    HH_FIELD(ShootAmmoTrigger);
    HH_FIELD(l);
    HH_OP(SetAmmo);
    HH_OP(Moving);
}

namespace {

void show(const Ref<GameObject>& r, bool on) {
    if (GameObject* o = r.get()) o->SetActive(on);
}

void switchController(hh::game::PlayerManager* pm, bool on) {
    if (!pm) return;
    if (CharacterController* cc = pm->controller.get()) cc->setEnabled(on);
}

}  // namespace

// A language other than 0, 1 or 2 gives an empty text, which press takes to mean that no tip is
// shown.
std::string GrapGunControll::HiddenText(int lan) {
    switch (lan) {
        case 0: return "You can't use this on here";
        case 1: return "你不能在这里使用这个";
        case 2: return "これをここで使うことはできません";
        default: return "";
    }
}

std::string GrapGunControll::CrouchingText(int lan) {
    switch (lan) {
        case 0: return "You can't use this on Crouching";
        case 1: return "你不能蹲着使用这个";
        case 2: return "あなたはこれをしゃがんで使うことはできません";
        default: return "";
    }
}

void GrapGunControll::SetAmmo(bool on) { show(AmmoOnHand, on); }

void GrapGunControll::OnDisable() { ShootAmmoTrigger = false; }

void GrapGunControll::Update() {
    hh::game::PlayerManager* pm = PlayerManager.get();
    if (pm && pm->UseGrapGun && ShootAmmoTrigger) {
        show(RopeFlash, true);
        Moving(kPullSpeed);
    }
    // Tested afresh because Moving may just have arrived, and endPull then clears UseGrapGun.
    if (pm && pm->UseGrapGun) {
        showRope();
        giveUpIfLost();
    }
    const int touches = Input::touchCount();
    for (l = 0; l < touches; ++l) {
        const Touch t = Input::GetTouch(l);
        if (t.phase != TouchPhase::Began) continue;
        const GameObject* under = Tavik_Helper::GetFirstPickGameObject(t.position);
        if (!under || under->name() != "Grap") continue;
        // A refusal with a tip stops the reading of this frame's touches, so two fingers on the
        // button do not show it twice.
        if (!press()) return;
    }
}

// Silent refusals return true, so the remaining touches are still read. After a shot they do
// nothing, since UseGrapGun is already set. Hiding is tested before crouching for the text: a
// player who does both gets the hiding one.
bool GrapGunControll::press() {
    hh::game::PlayerManager* pm = PlayerManager.get();
    const hh::game::GameControll* gc = GameControll.get();
    if (!pm) return false;
    if (pm->HideOnBed || pm->UseGrapGun || pm->UseWindow) return true;
    if ((gc && gc->paused) || pm->PlayerOnFallAnima) return true;
    hh::game::PickUp* pick = PickUp.get();
    const int lan = Settings::GetInt("Lan");
    if (pm->PlayerHide || !pm->P_stand) {
        const std::string text = pm->PlayerHide ? HiddenText(lan) : CrouchingText(lan);
        if (pick && !text.empty()) pick->TextTipShow(text);
        return false;
    }
    fire();
    return true;
}

// Sets the whole grappling state before the hook exists. If ShootObj makes no hook, the next
// Update finds none and giveUpIfLost ends the grapple at once.
void GrapGunControll::fire() {
    hh::game::PlayerManager* pm = PlayerManager.get();
    if (hh::game::GameControll* gc = GameControll.get())
        for (const auto& place : gc->All_Hide)
            if (BedHide* bed = place ? place->GetComponent<BedHide>() : nullptr) {
                bed->CanBeUse = false;
                show(bed->HideBed, false);
            }
    show(RopeFlash, false);
    show(Line, true);
    show(AmmoOnHand, false);
    if (pm) pm->UseGrapGun = true;
    flying_ = 0;
    // No collisions while flying.
    switchController(pm, false);
    GameObject* muzzle = ShootPos.get();
    ShootObj(&transform(), Shoot_TaserGunAmmo.get(), muzzle ? &muzzle->transform() : nullptr, kHookSpeed);
    if (auto* voice = GetComponent<AudioSource>()) voice->Play();
    // Stretches the rope in the frame it appears. It needs Line active and the hook stored, so it
    // comes last.
    showRope();
}

// The ray starts at the gun but the hook starts at the muzzle, so the direction is taken from the
// muzzle to the aimed point; copying the gun's forward axis would miss by the distance between the
// two.
void GrapGunControll::ShootObj(Transform* start, GameObject* model, Transform* muzzle, float power) {
    if (!start || !model || !muzzle) return;
    // Nothing within reach: the hook flies straight along the gun's axis, to 450 m.
    RaycastHit hit;
    const Vector3 aimAt = Physics::Raycast(start->position(), start->forward(), hit, kReach, LayerMask::kEverything)
                              ? hit.point
                              : start->position() + start->forward() * kReach;
    GameObject* hook = scene().Instantiate(*model, muzzle->position(), muzzle->rotation());
    if (!hook) return;
    if (auto* h = hook->GetComponent<HookObject>()) h->SetData(this, Player);
    const Vector3 way = aimAt - muzzle->position();
    // Normalising makes the speed equal to power whatever the distance. A point practically at the
    // muzzle gives no direction, and the hook then gets zero velocity.
    if (auto* body = hook->GetComponent<Rigidbody>())
        body->setVelocity(way.sqrMagnitude() < 1e-10f ? Vector3::zero() : way.normalized() * power);
    hook->setName(model->name());
    Shoot_TaserGunAmmo2 = hook;
}

// Does not check ShootAmmoTrigger itself; Update does that. From 50 m away the player covers 48 m
// and stops at the 2 m mark after about 0.48 s.
void GrapGunControll::Moving(float speed) {
    GameObject* player = Player.get();
    if (!player) return;
    Tavik_Helper::MoveTowards(&player->transform(), ShootAmmo, speed);
    if (Vector3::Distance(player->transform().position(), ShootAmmo) > kArrive) return;
    endPull();
}

// A kinematic body is the sign that the hook has caught. Such a hook is not given up even if the
// pull has not begun. One still flying is dropped after 450 / 200 + 1 = 3.25 s, enough to cover
// the full reach with a second to spare.
void GrapGunControll::giveUpIfLost() {
    if (ShootAmmoTrigger) {
        flying_ = 0;
        return;
    }
    flying_ += Time::deltaTime();
    const GameObject* hook = Shoot_TaserGunAmmo2.get();
    const Rigidbody* body = hook ? hook->GetComponent<Rigidbody>() : nullptr;
    const bool caught = body && body->isKinematic();
    if (!hook || (!caught && flying_ > kGiveUp)) endPull();
}

// The common end of every grapple. Clearing UseGrapGun lets press fire again, and the controller
// must come back on here or the player would stay without collisions.
void GrapGunControll::endPull() {
    flying_ = 0;
    show(Line, false);
    show(AmmoOnHand, true);
    ShootAmmoTrigger = false;
    hh::game::PlayerManager* pm = PlayerManager.get();
    if (pm) {
        pm->UseGrapGun = false;
        pm->PlayerHide = false;
    }
    switchController(pm, true);
    if (GameObject* hook = Shoot_TaserGunAmmo2.get()) scene().Destroy(hook);
}

// The rope runs from the muzzle to the hook: a thin box stretched between the two.
void GrapGunControll::showRope() {
    GameObject* rope = Line.get();
    GameObject* muzzle = ShootPos.get();
    GameObject* hook = Shoot_TaserGunAmmo2.get();
    if (!rope || !muzzle || !hook || !rope->activeSelf()) return;
    const Vector3 a = muzzle->transform().position(), b = hook->transform().position();
    const Vector3 d = b - a;
    // Two points this close give no direction for LookRotation, so the rope keeps its last pose.
    if (d.sqrMagnitude() < 1e-8f) return;
    // The box is centred between the ends and only its z scale changes: with ends 10 m apart it
    // sits 5 m from each and gets a z scale of 10. This fits a box one unit long under an unscaled
    // parent.
    rope->transform().setPosition((a + b) * 0.5f);
    rope->transform().setRotation(Quaternion::LookRotation(d));
    const Vector3 s = rope->transform().localScale();
    rope->transform().setLocalScale({s.x, s.y, d.magnitude()});
}

}  // namespace hh::game
