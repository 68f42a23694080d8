#include "hunters/All_CamSeePlayer.h"

#include "flow/Tavik_Helper.h"
#include "hunters/AI_Vethra.h"
#include "platform/core/ReflectionRef.h"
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

// The eye opens with the vision work; until then it sees nothing.
void All_CamSeePlayer::Start() {}
void All_CamSeePlayer::Update() {}
bool All_CamSeePlayer::SeesPlayerCam() const { return false; }

}  // namespace hh::game
