/*
 * Records the player's storey on the game controller when the player enters a zone. Nothing
 * happens on leaving, so the last zone entered stands until another is entered or ResetAll is
 * called.
 */
#include "player/CheckPlayerPos.h"

#include "flow/GameControll.h"
#include "platform/core/ReflectionRef.h"
#include "platform/physics/Collider.h"

namespace hh::game {

HH_REFLECT(CheckPlayerPos) {
    HH_FIELD(OnCellar);
    HH_FIELD(OnFloor1);
    HH_FIELD(OnFloor2);
    HH_FIELD(OnFloor3);
    HH_FIELD(GameControll);
    HH_OP(ResetAll);
}

void CheckPlayerPos::ResetAll() {
    if (hh::game::GameControll* gc = GameControll.get())
        gc->OnCellar = gc->OnFloor1 = gc->OnFloor2 = gc->OnFloor3 = false;
}

void CheckPlayerPos::OnTriggerEnter(Collider& other) {
    hh::game::GameControll* gc = GameControll.get();
    if (!gc || other.gameObject().name() != "Player") return;
    ResetAll();
    // The first flag set wins, in this order; a zone with none set leaves all four cleared.
    if (OnCellar)
        gc->OnCellar = true;
    else if (OnFloor1)
        gc->OnFloor1 = true;
    else if (OnFloor2)
        gc->OnFloor2 = true;
    else if (OnFloor3)
        gc->OnFloor3 = true;
}

}  // namespace hh::game
