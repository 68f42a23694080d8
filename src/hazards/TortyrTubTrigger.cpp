/*
 * Marks whoever enters the trigger volume as dead: the player through GameControll and its
 * PlayerManager, a hunter through the flag on its own AI.
 */
#include "hazards/TortyrTubTrigger.h"

#include "flow/GameControll.h"
#include "hunters/AI_RemakeVethra.h"
#include "hunters/AI_Vethra.h"
#include "hunters/AI_Vovuvad.h"
#include "platform/core/GameObject.h"
#include "platform/core/ReflectionRef.h"
#include "platform/physics/Collider.h"
#include "player/PlayerManager.h"

namespace hh::game {

HH_REFLECT(TortyrTubTrigger) {
    HH_FIELD(GameControll);
    HH_FIELD(trigger);
}

void TortyrTubTrigger::OnTriggerEnter(Collider& other) {
    GameObject& hit = other.gameObject();
    hh::game::GameControll* gc = GameControll.get();
    if (hit.CompareTag("Player") && !trigger) {
        // Latched at the first contact with the player, whatever the checks below decide; nothing
        // in this class clears it.
        trigger = true;
        PlayerManager* pm = gc ? gc->PlayerManager.get() : nullptr;
        if (pm && !pm->Die && !pm->UseWindow) {
            // A non-null pm was read from gc, so gc needs no check of its own here.
            gc->ExploerObj = transform().position();
            gc->playerDie = true;
            pm->Die = true;
        }
    }
    // The latch does not apply to hunters; their flag is set again at each contact.
    if (hit.CompareTag("Vethra"))
        if (AI_Vethra* vethra = hit.GetComponentInParent<AI_Vethra>()) vethra->DieByShotGun = true;
    if (hit.CompareTag("Vovuvad"))
        if (AI_Vovuvad* vovuvad = hit.GetComponentInParent<AI_Vovuvad>()) vovuvad->DieByShotGun = true;
    if (hit.CompareTag("RemakeVethra"))
        if (AI_RemakeVethra* remake = hit.GetComponentInParent<AI_RemakeVethra>()) remake->DieByShotGun = true;
}

}  // namespace hh::game
