#include "hunters/EnemyBackEYE.h"

#include "flow/Tavik_Helper.h"
#include "platform/core/GameObject.h"
#include "platform/core/ReflectionRef.h"
#include "platform/physics/Collider.h"

namespace hh::game {

HH_REFLECT(EnemyBackEYE) { HH_FIELD(FollowPoint); }

void EnemyBackEYE::OnTriggerStay(Collider& other) {
    if (other.gameObject().name() != "Player") return;
    GameObject* point = FollowPoint.get();
    Transform* hunter = transform().parent();
    // The same level turn as when she faces a caught player: at most 40 rad/s, about the vertical only.
    if (point && hunter) Tavik_Helper::FaceTarget(&point->transform(), hunter);
}

}  // namespace hh::game
