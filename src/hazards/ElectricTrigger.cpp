/*
 * Turns a player's contact into an electric death. The coroutine is started on the player
 * controller, not on this floor, so it belongs to the player's object.
 */
#include "hazards/ElectricTrigger.h"

#include "platform/core/GameObject.h"
#include "platform/core/ReflectionRef.h"
#include "platform/physics/Collider.h"
#include "player/PlayerManager.h"

namespace hh::game {

HH_REFLECT(ElectricTrigger) { HH_FIELD(PlayerManager); }

void ElectricTrigger::OnTriggerEnter(Collider& other) {
    hh::game::PlayerManager* pm = PlayerManager.get();
    if (!pm || !other.gameObject().CompareTag("Player") || pm->PlayerOnFallAnima) return;
    pm->StartCoroutine(pm->ElecDie());
}

}  // namespace hh::game
