// The landing trigger of something that falls and clatters (a vase, a
// bottle, a pile of books): the first touch of a floor tagged "golv" makes a
// noise for Vethra at the object and sounds its audio, and the trigger goes
// deaf. With `IsRespawnObj` the object stands back at `RespawnPos` 10 s
// later, ready to fall again (kinematic again when the player knocks it over
// through its child "TriggerByPlayer"). With `IsNotCollider` the fallen
// object stops blocking the player 3 s after landing (layer NotWithPlayer).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace hh::game {

class DisableObjFallFloor : public Component {
    HH_COMPONENT(DisableObjFallFloor)
public:
    /// A fallen object comes back after this long. [Units: s of game time]
    static constexpr float kRespawnTime = 10;
    /// A fallen object stops blocking the player after this long, and is looked at again this much later.
    static constexpr float kNoColliderTime = 3, kSettleTime = 30;
    static constexpr int kLayerNotWithPlayer = 6;

    /// It has landed and not come back yet.
    bool IsTrigger = false;
    bool IsRespawnObj = false;
    bool IsNotCollider = false;
    /// Where (and how turned) the object stands again.
    Ref<GameObject> RespawnPos;

    void OnTriggerEnter(Collider& other) override;

private:
    Routine respawn();
    Routine stopBlocking();
    GameObject& fallingObject() const;
};

}  // namespace hh::game
