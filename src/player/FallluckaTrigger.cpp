/*
 * Moves the trapdoor and its fall volume together: entering plays the drop clip and activates
 * `PlayerFall`, leaving plays the lift clip and deactivates it. Colliders without the tag "Player"
 * change nothing.
 */
#include "player/FallluckaTrigger.h"

#include "platform/core/ReflectionRef.h"
#include "platform/physics/Collider.h"
#include "player/PlayerLinks.h"

namespace hh::game {

using namespace player_links;

HH_REFLECT(FallluckaTrigger) {
    HH_FIELD(FallLucka);
    HH_FIELD(PlayerFall);
}

void FallluckaTrigger::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    Play(FallLucka.get(), "FalluckaNer");
    SetActive(PlayerFall, true);
}

void FallluckaTrigger::OnTriggerExit(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    Play(FallLucka.get(), "FalluckaUpp");
    SetActive(PlayerFall, false);
}

}  // namespace hh::game
