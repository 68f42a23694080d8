/*
 * Carries the player from the foot of the ladder to its top. The trigger handlers keep CanUse up
 * to date, UpToHouse prepares and times the climb, and Update does the moving while StartMoving
 * and the player manager's UseWindow are both set. The climb ends by the clock, not on arrival.
 */
#include "player/LaderControll.h"

#include "flow/GameControll.h"
#include "flow/Tavik_Helper.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ReflectionRef.h"
#include "platform/physics/CharacterController.h"
#include "player/PlayerLinks.h"
#include "player/PlayerManager.h"

namespace hh::game {

using namespace player_links;

HH_REFLECT(LaderControll) {
    HH_FIELD(GameControll);
    HH_FIELD(PlayerManager);
    HH_FIELD(Lader);
    HH_FIELD(POS);
    HH_FIELD(Player);
    HH_FIELD(DownPos);
    HH_FIELD(UpPos);
    HH_FIELD(StartMoving);
    HH_FIELD(CanUse);
    HH_OP(UpToHouse);
    HH_OP(ResetData);
}

void LaderControll::OnTriggerEnter(Collider& other) {
    if (other.gameObject().name() == "Player") CanUse = true;
}

void LaderControll::OnTriggerExit(Collider& other) {
    if (other.gameObject().name() == "Player") CanUse = false;
}

void LaderControll::Update() {
    const hh::game::PlayerManager* pm = PlayerManager.get();
    GameObject* player = Player.get();
    GameObject* to = POS.get();
    // The reach is 2 m/s times 3.6 s, or 7.2 m; with DownPos and UpPos farther apart the player
    // would stop short of the top.
    if (pm && pm->UseWindow && StartMoving && player && to)
        Tavik_Helper::MoveTowards(&player->transform(), to->transform().position(), kClimbSpeed);
}

Routine LaderControll::UpToHouse() {
    hh::game::PlayerManager* pm = PlayerManager.get();
    if (!pm) co_return;
    if (hh::game::GameControll* gc = GameControll.get()) SetActive(gc->InteractionUI, false);
    StartMoving = true;
    CanUse = false;
    if (GameObject* player = Player.get(); player && DownPos)
        player->transform().setPosition(DownPos->transform().position());
    pm->SetPlayerLookpos(kClimbYaw, kClimbPitch);
    pm->UseWindow = true;
    POS = UpPos;
    if (AudioSource* sound = Lader.get()) sound->setEnabled(true);
    // The controller is off while Update writes the player's position directly.
    if (CharacterController* cc = pm->controller.get()) cc->setEnabled(false);

    co_await Seconds(kLaderTime);

    if (AudioSource* sound = Lader.get()) sound->setEnabled(false);
    StartMoving = false;
    // Looked up again because the manager may have gone during the wait.
    pm = PlayerManager.get();
    if (!pm) co_return;
    if (CharacterController* cc = pm->controller.get()) cc->setEnabled(true);
    pm->UseWindow = false;
    if (hh::game::GameControll* gc = GameControll.get()) SetActive(gc->InteractionUI, true);
}

void LaderControll::ResetData() {
    // Update stops carrying the player once this is false.
    StartMoving = false;
    CanUse = false;
}

}  // namespace hh::game
