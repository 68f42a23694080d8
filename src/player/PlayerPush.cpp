/*
 * Answers the character controller's collision reports by giving the body that was hit a level
 * velocity.
 */
#include "player/PlayerPush.h"

#include "platform/core/ReflectionRef.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"

namespace hh::game {

HH_REFLECT(PlayerPush) { HH_FIELD(推力); }

namespace {
constexpr float kPushSpeed = 3;
constexpr float kSteepestDownward = -0.3f;
}  // namespace

void PlayerPush::Start() { 推力 = kPushSpeed; }

void PlayerPush::OnControllerColliderHit(const ControllerColliderHit& hit) {
    Rigidbody* body = hit.rigidbody();
    if (!body || body->isKinematic() || hit.moveDirection.y < kSteepestDownward) return;
    // Replaces the velocity instead of adding to it, so repeated contacts do not build up speed.
    body->setVelocity({hit.moveDirection.x * 推力, 0, hit.moveDirection.z * 推力});
}

}  // namespace hh::game
