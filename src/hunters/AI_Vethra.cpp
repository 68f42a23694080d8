#include "hunters/AI_Vethra.h"

#include "flow/AudioManager.h"
#include "flow/GameControll.h"
#include "flow/HutingMusic.h"
#include "flow/Tavik_Helper.h"
#include "platform/anim/Animation.h"
#include "platform/anim/HeadLookController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ReflectionRef.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/render/Renderer.h"
#include "player/PlayerManager.h"

namespace hh::game {

HH_REFLECT(AI_Vethra) {
    HH_FIELD(GameControll);
    HH_FIELD(AudioManager);
    HH_FIELD(Tavik_Helper);
    HH_FIELD(VethraEyes);
    HH_FIELD(AI);
    HH_FIELD(PlayerManager);
    HH_FIELD(HurtingMusic);
    HH_FIELD(AI_Vovuvad);
    HH_FIELD(Normal);
    HH_FIELD(Red);
    HH_FIELD(Animation_Ani);
    HH_FIELD(DiskSteam);
    HH_FIELD(PianoSounds);
    HH_FIELD(PianoLucka);
    HH_FIELD(RagdollText);
    HH_FIELD(ShotRagdollText);
    HH_FIELD(Dynamite);
    HH_FIELD(DynamiteEffect);
    HH_FIELD(VethraRagdoll);
    HH_FIELD(AnimaControll);
    HH_FIELD(DoorRay);
    HH_FIELD(Player);
    HH_FIELD(BearTrap);
    HH_FIELD(BearTrap_NM);
    HH_FIELD(VethraCam);
    HH_FIELD(PlayerLastPos);
    HH_FIELD(DymaniteShotPos2);
    HH_FIELD(NewDymanite);
    HH_FIELD(VethraBat);
    HH_FIELD(FollowPoint);
    HH_FIELD(AllSearchPos);
    HH_FIELD(VethraRestartPos);
    HH_FIELD(BearTrapPos);
    HH_FIELD(DymaniteShotPos);
    HH_FIELD(HeadLook);
    HH_FIELD(Target);
    HH_FIELD(DistanceForTarget);
    HH_FIELD(DistanceForPlayer);
    HH_FIELD(NoSeeWhenHutingTime);
    HH_FIELD(SearchTime);
    HH_FIELD(OpenDoorTime);
    HH_FIELD(WalkSpeed);
    HH_FIELD(WalkAnimaSpeed);
    HH_FIELD(RunSpeed);
    HH_FIELD(RunAnimaSpeed);
    HH_FIELD(diff);
    HH_FIELD(wait);
    HH_FIELD(wait1);
    HH_FIELD(SeePlayer);
    HH_FIELD(FollowPlayer);
    HH_FIELD(lostTarget);
    HH_FIELD(HearObj);
    HH_FIELD(MomDie);
    HH_FIELD(FindPlayerHideOnBed);
    HH_FIELD(FindPlayerHideOnCloset);
    HH_FIELD(FacePlayer);
    HH_FIELD(HitPlayer);
    HH_FIELD(DropingBearTrap);
    HH_FIELD(DropingDymanite);
    HH_FIELD(SpawnRagdoll);
    HH_FIELD(DieByArrow);
    HH_FIELD(DieByShotGun);
    HH_FIELD(SeeDoor);
    HH_FIELD(SeeLockedDoor);
    HH_FIELD(StopSeeLockedDoor);
    HH_FIELD(GonaPiano);
    HH_FIELD(GonaWash);
    HH_FIELD(EvenPlay);
    HH_FIELD(PianoPlay);
    HH_FIELD(WithGun);
    HH_OP(ResetAllDate);
    HH_OP(NextSearchPos);
    HH_OP(HuntingMusic);
    HH_OP(HutingPlayer);
    HH_OP(VethraDie);
    HH_OP(GetPlayer);
    HH_OP(MainAI);
    HH_OP(FaceTarget);
    HH_OP(DoorOpen);
    HH_OP(PlayerDead);
    HH_OP(DropBearTrap);
    HH_OP(DropDymanite);
    HH_OP(GetEnmeyShotAnimaTime);
    HH_OP(AfterOpenDoor);
    HH_OP(AfterOpenDoorSpeed);
    HH_OP(ResetDoorRay);
}

// The behaviour lands with the hunter work; until then she stands still.
void AI_Vethra::Start() {}
void AI_Vethra::OnEnable() {}
void AI_Vethra::Update() {}
void AI_Vethra::FixedUpdate() {}
void AI_Vethra::ResetAllDate() {}
void AI_Vethra::NextSearchPos() {}
void AI_Vethra::HuntingMusic() {}
void AI_Vethra::HutingPlayer() {}
void AI_Vethra::VethraDie() {}
void AI_Vethra::GetPlayer() {}
void AI_Vethra::MainAI() {}
void AI_Vethra::FaceTarget() {}
void AI_Vethra::DoorOpen() {}
Routine AI_Vethra::PlayerDead(bool) { co_return; }
Routine AI_Vethra::DropBearTrap() { co_return; }
Routine AI_Vethra::DropDymanite() { co_return; }
float AI_Vethra::GetEnmeyShotAnimaTime() { return wait; }
void AI_Vethra::NormalDoor(GameObject*, const std::string&) {}
void AI_Vethra::LockDoor(GameObject*, const std::string&) {}
void AI_Vethra::LockSecurityDoor(GameObject*, const std::string&, const std::string&, const std::string&) {}
Routine AI_Vethra::CloseSecurityDoor(Ref<GameObject>, std::string) { co_return; }
void AI_Vethra::AfterOpenDoor() {}
void AI_Vethra::AfterOpenDoorSpeed(float) {}
void AI_Vethra::ResetDoorRay() {}

}  // namespace hh::game
