/*
 * Takes the player out of normal control for the slide and gives it back at the other end. JumpIn
 * disables the player's component and controller and starts the view clip; EndJump must follow, as
 * it undoes those steps. Both reach the player through player() and do nothing when it finds none.
 */
#include "player/Soplucka_Controll.h"

#include "flow/GameControll.h"
#include "platform/core/ReflectionRef.h"
#include "platform/physics/CharacterController.h"
#include "player/PlayerLinks.h"
#include "player/PlayerManager.h"

namespace hh::game {

using namespace player_links;

HH_REFLECT(Soplucka_Controll) {
    HH_FIELD(GameControll);
    HH_FIELD(StartPos);
    HH_FIELD(EndPos);
    HH_FIELD(Player);
    HH_FIELD(PlayerManager);
    HH_OP(JumpIn);
    HH_OP(EndJump);
}

void Soplucka_Controll::Start() {
    if (GameObject* p = Player.get()) PlayerManager = p->GetComponent<hh::game::PlayerManager>();
}

// Looks the component up again while the link is empty, so a miss in Start is not final.
hh::game::PlayerManager* Soplucka_Controll::player() {
    if (!PlayerManager)
        if (GameObject* p = Player.get()) PlayerManager = p->GetComponent<hh::game::PlayerManager>();
    return PlayerManager.get();
}

void Soplucka_Controll::playOnAnimaControll(const char* clip) {
    if (hh::game::PlayerManager* pm = player()) Play(pm->AnimaControll.get(), clip);
}

void Soplucka_Controll::JumpIn() {
    hh::game::PlayerManager* pm = player();
    if (!pm) return;
    pm->SetStand();
    if (hh::game::GameControll* gc = GameControll.get()) SetActive(gc->InteractionUI, false);
    if (GameObject* at = StartPos.get()) pm->transform().setPosition(at->transform().position());
    // A yaw of -270 is the same heading as the 90 used in EndJump.
    pm->SetPlayerLookpos(-270, 0);
    // The window climb shares this flag, but WindowControll moves the player only with its own
    // StartMoving set as well.
    pm->UseWindow = true;
    pm->setEnabled(false);
    if (CharacterController* cc = pm->controller.get()) cc->setEnabled(false);
    pm->CameraLock = true;
    playOnAnimaControll("SopluckaAnima");
}

void Soplucka_Controll::EndJump() {
    hh::game::PlayerManager* pm = player();
    if (!pm) return;
    pm->UseWindow = false;
    // The player is placed at the exit while the controller is still off.
    if (GameObject* at = EndPos.get()) pm->transform().setPosition(at->transform().position());
    if (CharacterController* cc = pm->controller.get()) cc->setEnabled(true);
    pm->setEnabled(true);
    playOnAnimaControll("idle_1");
    pm->SetPlayerLookpos(90, 90);
    // Out of the chute the player must look and act again; nothing else gives it back before the next day.
    pm->CameraLock = false;
    if (hh::game::GameControll* gc = GameControll.get()) SetActive(gc->InteractionUI, true);
}

}  // namespace hh::game
