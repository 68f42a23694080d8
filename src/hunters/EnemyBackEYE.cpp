#include "hunters/EnemyBackEYE.h"

#include "platform/core/ReflectionRef.h"

namespace hh::game {

HH_REFLECT(EnemyBackEYE) { HH_FIELD(FollowPoint); }

void EnemyBackEYE::OnTriggerStay(Collider&) {}

}  // namespace hh::game
