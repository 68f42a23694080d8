/*
 * Lets the player set off in the boat from inside its trigger. Entering arms CanStart and shows
 * the button, leaving undoes both, and Update turns a new touch on the button into a start
 * attempt. The attempt ends in the escape manager's BoatEs or in a message.
 */
#include "escape/StartBoatTrigger.h"

#include "escape/EscapeLinks.h"
#include "escape/EscapeManager.h"
#include "flow/KeyControll.h"
#include "flow/Tavik_Helper.h"
#include "platform/core/ReflectionRef.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "player/ItemsID.h"
#include "player/ItemsManager.h"
#include "player/PickUp.h"

namespace hh::game {

using namespace escape_links;

HH_REFLECT(StartBoatTrigger) {
    HH_FIELD(ItemsManager);
    HH_FIELD(PickUp);
    HH_FIELD(KeyControll);
    HH_FIELD(EscapeManager);
    HH_FIELD(CanStart);
    HH_FIELD(StartButton);
    HH_OP(ResetData);
}

void StartBoatTrigger::ResetData() {
    CanStart = false;
    SetActive(StartButton, false);
}

void StartBoatTrigger::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    CanStart = true;
    SetActive(StartButton, true);
}

void StartBoatTrigger::OnTriggerExit(Collider& other) {
    if (other.gameObject().CompareTag("Player")) ResetData();
}

void StartBoatTrigger::start() {
    hh::game::EscapeManager* e = EscapeManager.get();
    hh::game::PickUp* p = PickUp.get();
    if (!e) return;
    // The route is checked before the key, so an unfinished boat gives the general refusal even
    // with the key in hand.
    if (!e->BoatComplete()) {
        // This refusal is the same in every language.
        if (p) p->TextTipShow("I can not escape now");
        return;
    }
    const hh::game::ItemsManager* items = ItemsManager.get();
    if (items && items->Holds(ItemsID::BoatKey)) {
        // Disarming first makes Update's loop skip a second finger that landed on the button in
        // the same frame.
        ResetData();
        e->BoatEs();
    } else if (p) {
        p->TextShow(int(ItemsID::BoatKey));
    }
}

void StartBoatTrigger::Update() {
    if (hh::game::EscapeManager* e = EscapeManager.get(); !e || e->Escape) return;
    for (const Touch& t : Input::touches()) {
        // Only a touch that has just begun counts, so holding the button gives one attempt instead
        // of one per frame.
        if (!CanStart || t.phase != TouchPhase::Began) continue;
        GameObject* under = Tavik_Helper::GetFirstPickGameObject(t.position);
        if (under && under->name() == "StartButton") start();
    }
}

}  // namespace hh::game
