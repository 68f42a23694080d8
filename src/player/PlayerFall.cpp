/*
 * Switches its own box collider on when enabled, and on contact with an object tagged "Player"
 * raises the flag that PlayerManager's `airCheck` consumes on the next grounded frame.
 */
#include "player/PlayerFall.h"

#include "platform/core/ReflectionRef.h"
#include "platform/physics/BoxCollider.h"
#include "player/PlayerManager.h"

namespace hh::game {

HH_REFLECT(PlayerFall) {
    HH_FIELD(Once);
    HH_FIELD(PlayerManager);
}

void PlayerFall::OnEnable() {
    if (auto* box = GetComponent<BoxCollider>()) box->setEnabled(true);
}

void PlayerFall::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (hh::game::PlayerManager* pm = PlayerManager.get()) pm->TooHigh = true;
    // Disarms even when the manager reference is null and no flag was raised.
    if (Once)
        if (auto* box = GetComponent<BoxCollider>()) box->setEnabled(false);
}

}  // namespace hh::game
