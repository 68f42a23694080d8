#include "hunters/All_CamSeePlayer.h"

#include "creatures/AI_NosMonster.h"
#include "creatures/AI_Rat.h"
#include "creatures/AI_Skeleton.h"
#include "creatures/AI_littleSanta.h"
#include "flow/Tavik_Helper.h"
#include "hazards/SecurityCamerasControll.h"
#include "hunters/AI_Vethra.h"
#include "platform/core/ReflectionRef.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "player/PlayerManager.h"

namespace hh::game {

HH_REFLECT(All_CamSeePlayer) {
    HH_FIELD(PlayerManager);
    HH_FIELD(Tavik_Helper);
    HH_FIELD(BaseCam);
    HH_FIELD(PlayerCam);
    HH_FIELD(SecurityCamerasControll);
    HH_FIELD(isSecurityCamera);
    HH_FIELD(isVethra);
    HH_FIELD(isVovuvad);
    HH_FIELD(isStanta);
    HH_FIELD(isSkeleton);
    HH_FIELD(isRat);
    HH_FIELD(IsMonster);
    HH_FIELD(isRemakeVethra);
    HH_FIELD(AI_Vethra);
    HH_FIELD(AI_Vovuvad);
    HH_FIELD(AI_littleSanta);
    HH_FIELD(AI_Skeleton);
    HH_FIELD(AI_Rat);
    HH_FIELD(AI_NosMonster);
    HH_FIELD(AI_RemakeVethra);
    HH_FIELD(SeeRange);
}

void All_CamSeePlayer::Start() {
    // A security camera sees as far as its view reaches; a creature as far as the difficulty allows.
    if (!isSecurityCamera) SeeRange = hh::game::Tavik_Helper::GetEnemySeeRange();
}

bool All_CamSeePlayer::playerHidden() const {
    const hh::game::PlayerManager* pm = PlayerManager.get();
    return pm && (pm->HideOnBed || pm->PlayerHide);
}

void All_CamSeePlayer::Update() {
    if (isSecurityCamera) {
        watchForPlayer();
        return;
    }
    if (isVethra) {
        // A hunter lying as a ragdoll, or struck by an arrow, sees nothing.
        if (hh::game::AI_Vethra* v = AI_Vethra.get())
            v->SeePlayer = !v->SpawnRagdoll && !v->DieByArrow && !playerHidden() && SeesPlayerCam();
        return;
    }
    if (isRat) {
        if (hh::game::AI_Rat* rat = AI_Rat.get()) rat->SeePlayer = !playerHidden() && SeesPlayerCam();
        return;
    }
    if (IsMonster) {
        if (hh::game::AI_NosMonster* nos = AI_NosMonster.get()) nos->SeePlayer = !playerHidden() && SeesPlayerCam();
        return;
    }
    // The other creatures' eyes answer once their owners exist.
    if (isVovuvad) return;
    if (isStanta) {
        // A santa knocked down sees nothing.
        if (hh::game::AI_littleSanta* santa = AI_littleSanta.get())
            santa->SeePlayer = !santa->Die && !playerHidden() && SeesPlayerCam();
        return;
    }
    if (isSkeleton)
        if (hh::game::AI_Skeleton* skeleton = AI_Skeleton.get())
            skeleton->SeePlayer = !playerHidden() && SeesPlayerCam();
}

// Hiding does not help against a camera. Only the live camera of a running watch raises the alarm,
// and the alarm stops the watch, so it is raised once.
void All_CamSeePlayer::watchForPlayer() {
    hh::game::SecurityCamerasControll* cams = SecurityCamerasControll.get();
    if (!cams || !cams->StartCam || !cams->IsLive(BaseCam.get()) || !SeesPlayerCam()) return;
    cams->StartCoroutine(cams->SeePlayer());
}

bool All_CamSeePlayer::SeesPlayerCam() const {
    const Camera* eye = BaseCam.get();
    const GameObject* target = PlayerCam.get();
    if (!eye || !target) return false;
    const Vector3 from = transform().position();
    const Vector3 to = target->transform().position();
    const Vector3 v = eye->WorldToViewportPoint(to);
    if (!(v.z > 0)) return false;
    if (!isSecurityCamera && !((to - from).sqrMagnitude() < SeeRange)) return false;
    // On the edge of the view is out of it.
    if (!(v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1)) return false;
    const hh::game::Tavik_Helper* helper = Tavik_Helper.get();
    RaycastHit hit;
    // The player's camera carries the collider the line must reach; walls on the mask stop it first.
    if (!helper || !Physics::Linecast(scene(), from, to, hit, helper->EnemyCam)) return false;
    const GameObject* first = hit.gameObject();
    return first && first->name() == "Main Camera";
}

}  // namespace hh::game
