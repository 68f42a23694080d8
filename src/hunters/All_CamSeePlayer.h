// An eye. Every frame it decides whether the player's camera is in view of
// `BaseCam`: in front of it, strictly inside the view, nearer than the sight
// range (a squared distance) and with nothing on the sight mask between. The
// answer goes into its hunter's or creature's `SeePlayer` (written every
// frame, true or false). A player hidden under a bed or in a hiding place is
// never seen by a hunter or a creature, but a security camera sees him
// there: while a watch runs, the live camera that sees him raises its alarm.
// The eyes of the creatures still to come keep their flags and the objects
// the scene names for their owners; they see nothing yet.
#pragma once

#include "platform/core/Component.h"

namespace hh {
class Camera;
}

namespace hh::game {

class AI_NosMonster;
class AI_Rat;
class AI_Skeleton;
class AI_Vethra;
class AI_littleSanta;
class PlayerManager;
class SecurityCamerasControll;
class Tavik_Helper;

class All_CamSeePlayer : public Component {
    HH_COMPONENT(All_CamSeePlayer)
public:
    Ref<hh::game::PlayerManager> PlayerManager;
    Ref<hh::game::Tavik_Helper> Tavik_Helper;
    Ref<Camera> BaseCam;
    /// The player's camera object: the point that must be seen.
    Ref<GameObject> PlayerCam;
    Ref<hh::game::SecurityCamerasControll> SecurityCamerasControll;
    bool isSecurityCamera = false, isVethra = false, isVovuvad = false, isStanta = false;
    bool isSkeleton = false, isRat = false, IsMonster = false, isRemakeVethra = false;
    Ref<hh::game::AI_Vethra> AI_Vethra;
    Ref<hh::game::AI_littleSanta> AI_littleSanta;
    Ref<hh::game::AI_Skeleton> AI_Skeleton;
    Ref<hh::game::AI_Rat> AI_Rat;
    Ref<hh::game::AI_NosMonster> AI_NosMonster;
    // The objects of creatures still to come.
    Ref<GameObject> AI_Vovuvad, AI_RemakeVethra;
    /// Squared sight distance. [Units: m²]
    float SeeRange = 200;

    void Start() override;
    void Update() override;

    /// The view test alone: in front, in range (unless a security camera), strictly inside the view, line reaches "Main Camera".
    bool SeesPlayerCam() const;

private:
    /// Under a bed or in a hiding place; a closet is not hidden (its door must block the line).
    bool playerHidden() const;
    void watchForPlayer();
};

}  // namespace hh::game
