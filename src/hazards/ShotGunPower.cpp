/*
 * Reads the player's position once at start and turns it into a single force on this object's own
 * body.
 */
#include "hazards/ShotGunPower.h"

#include "platform/core/GameObject.h"
#include "platform/core/ReflectionRef.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"

namespace hh::game {

HH_REFLECT(ShotGunPower) { HH_FIELD(IsVethra); }

void ShotGunPower::Start() {
    GameObject* player = scene().Find("Player");
    Rigidbody* body = GetComponent<Rigidbody>();
    if (!player || !body) return;
    const Vector3 offset = player->transform().position() - transform().position();
    // At 2 m the push is 2000, or 600 for IsVethra.
    body->AddForce(offset * (IsVethra ? kPushVethra : kPush));
}

}  // namespace hh::game
