/*
 * Counts a nap down in Update and ends it by waking the walking hunter, unless a knock-down
 * through fall comes first. DieByArrow and DieByShotGun are requests that Update polls and clears
 * as it takes them, so one hit is acted on once. StartAI has to run before each nap, because it
 * sets the timer, the flags and the difficulty that the other methods read. What the sleeper
 * carries is read from the walking hunter, not stored here.
 */
#include "hunters/AI_BedVovuvad.h"

#include "flow/Tavik_Helper.h"
#include "hazards/ShotGunPower.h"
#include "hunters/AI_Vovuvad.h"
#include "hunters/HunterChase.h"
#include "hunters/VethraRagDoll.h"
#include "hunters/VovuvadRagDoll.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/ReflectionRef.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "player/ItemsManager.h"

namespace hh::game {

HH_REFLECT(AI_BedVovuvad) {
    HH_FIELD(AI_Vovuvad);
    HH_FIELD(Body);
    HH_FIELD(Vovuvad);
    HH_FIELD(Anima);
    HH_FIELD(ShotGun);
    HH_FIELD(SecurityKey);
    HH_FIELD(Bell);
    HH_FIELD(IsBellRing);
    HH_FIELD(BedTime);
    HH_FIELD(diff);
    HH_FIELD(DieByShotGun);
    HH_FIELD(DieByArrow);
    HH_OP(StartAI);
    HH_OP(HitByArrow);
    HH_OP(DieWithShotWeapon);
    HH_OP(DieWithNormalWeapon);
}

using chase::Show;

void AI_BedVovuvad::StartAI() {
    if (Animation* anim = Anima.get()) anim->Play("sleeping");
    if (GameObject* body = Body.get()) body->setName("VovuvadOnBed");
    DieByShotGun = DieByArrow = IsBellRing = false;
    diff = Tavik_Helper::GameDiff();
    Show(Vovuvad, false);
    // RanI leaves its upper bound out, so 60 is passed to make 59 possible.
    BedTime = float(Tavik_Helper::RanI(kShortestNap, kLongestNap + 1));
    const hh::game::AI_Vovuvad* walker = AI_Vovuvad.get();
    Show(ShotGun, walker && walker->haveGun);
    Show(SecurityKey, walker && walker->HaveSecurityKey);
}

void AI_BedVovuvad::Update() {
    if (DieByArrow) {
        DieByArrow = false;
        StartCoroutine(HitByArrow());
        // Without the name "VovuvadOnBed" the body no longer matches as a target during the shock.
        if (GameObject* body = Body.get()) body->setName("Untagged");
        if (Animation* anim = Anima.get()) anim->Play("sleepingElectric");
    }
    if (DieByShotGun) {
        DieByShotGun = false;
        DieWithShotWeapon();
    }
    // Knocked down, the bed figure is gone and the nap's count with it.
    if (!gameObject().activeInHierarchy()) return;
    BedTime -= Time::deltaTime();
    // The flag lets the bell start once per nap. A nap of 45 s rings after about 35 s.
    if (BedTime < kBellBefore && !IsBellRing) {
        if (AudioSource* bell = Bell.get()) bell->Play();
        IsBellRing = true;
    }
    if (BedTime < 0) {
        Show(Vovuvad, true);
        if (hh::game::AI_Vovuvad* walker = AI_Vovuvad.get()) walker->NextSearchPos();
    }
}

Routine AI_BedVovuvad::HitByArrow() {
    co_await Seconds(kArrowShock);
    DieWithNormalWeapon();
}

void AI_BedVovuvad::DieWithShotWeapon() { fall(true); }

void AI_BedVovuvad::DieWithNormalWeapon() { fall(false); }

void AI_BedVovuvad::fall(bool shot) {
    hh::game::AI_Vovuvad* walker = AI_Vovuvad.get();
    if (!walker) return;
    walker->MomDie = false;
    // The gun he sleeps with falls where it lies on the bed.
    if (walker->haveGun) {
        // The bed's gun gives the place for the drop; the walking hunter's gun stands in when the
        // bed has none. haveGun is cleared below, so the gun cannot be dropped twice.
        if (hh::game::ItemsManager* im = walker->ItemsManager.get())
            im->SpawnObj(hh::game::AI_Vovuvad::kShotgunItem, ShotGun ? ShotGun : walker->ShotGun, true);
        walker->haveGun = false;
    }
    GameObject* model = walker->VovuvadRagdoll.get();
    auto* ragdoll = model ? scene().Instantiate(*model, transform().position(), transform().rotation()) : nullptr;
    if (auto* r = ragdoll ? ragdoll->GetComponent<VovuvadRagDoll>() : nullptr) {
        if (shot) {
            if (Transform* bone = r->transform().Find(hh::game::AI_Vovuvad::kRagdollBone))
                bone->gameObject().AddComponent<ShotGunPower>();
            r->EctraTime = VethraRagDoll::ShotExtraTime(diff);
        }
        // The data and any extra time are written before NorStart is started.
        r->SetData(walker->VethraRestartPos, Vovuvad);
        Show(r->SecurityKey, walker->HaveSecurityKey);
        StartCoroutine(r->NorStart());
        r->FalseBed(&gameObject());
    } else {
        // With no ragdoll to hand the bed figure to, it is switched off here directly.
        gameObject().SetActive(false);
    }
    if (hh::game::Tavik_Helper* helper = walker->Tavik_Helper.get())
        helper->RagText(shot ? walker->ShotRagdollText : walker->RagdollText);
}

}  // namespace hh::game
