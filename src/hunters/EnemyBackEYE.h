// A trigger volume behind a hunter: while the player stands in it, the
// hunter turns toward the player (no sighting by itself: the turn brings the
// player into the eye's view).
#pragma once

#include "platform/core/Component.h"

namespace hh::game {

class EnemyBackEYE : public Component {
    HH_COMPONENT(EnemyBackEYE)
public:
    Ref<GameObject> FollowPoint;

    void OnTriggerStay(Collider& other) override;
};

}  // namespace hh::game
