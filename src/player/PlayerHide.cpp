/*
 * Turns trigger entry and exit into one of two flags on the player manager, with `HideOnCloset`
 * choosing which, and moves the search marker on entry only.
 */
#include "player/PlayerHide.h"

#include "platform/core/GameObject.h"
#include "platform/core/ReflectionRef.h"
#include "platform/physics/Collider.h"
#include "player/PlayerManager.h"

namespace hh::game {

HH_REFLECT(PlayerHide) {
    HH_FIELD(HideOnCloset);
    HH_FIELD(PlayerManager);
    HH_FIELD(PlayerPos);
    HH_FIELD(PlayerLastPos);
}

void PlayerHide::OnTriggerEnter(Collider& other) {
    hh::game::PlayerManager* pm = PlayerManager.get();
    // The player is matched by object name here, not by tag.
    if (!pm || other.gameObject().name() != "Player") return;
    GameObject* lookHere = nullptr;
    if (HideOnCloset) {
        pm->HideOnCloset = true;
        if (Transform* pos = transform().Find("Pos")) lookHere = &pos->gameObject();
    } else {
        pm->PlayerHide = true;
        lookHere = PlayerPos.get();
    }
    // Without a "Pos" child or a `PlayerPos` the flag is still set and the marker keeps its old
    // place. Leaving does not move it back.
    if (GameObject* marker = PlayerLastPos.get(); marker && lookHere)
        marker->transform().setPosition(lookHere->transform().position());
}

void PlayerHide::OnTriggerExit(Collider& other) {
    hh::game::PlayerManager* pm = PlayerManager.get();
    if (!pm || other.gameObject().name() != "Player") return;
    (HideOnCloset ? pm->HideOnCloset : pm->PlayerHide) = false;
}

}  // namespace hh::game
