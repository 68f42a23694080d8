/*
 * Reacts to the player entering a water trigger, with the two flags deciding between a splash, a
 * deadly attack or both. The death itself is only flagged here, on the player manager and the game
 * control.
 */
#include "escape/TriggerMonster.h"

#include "escape/EscapeLinks.h"
#include "flow/GameControll.h"
#include "flow/HutingMusic.h"
#include "platform/core/ReflectionRef.h"
#include "platform/physics/Collider.h"
#include "player/PlayerManager.h"

namespace hh::game {

using namespace escape_links;

HH_REFLECT(TriggerMonster) {
    HH_FIELD(PlayerManager);
    HH_FIELD(GameControll);
    HH_FIELD(HurtingMusic);
    HH_FIELD(MonsterAnima);
    HH_FIELD(Splash);
    HH_FIELD(IsDead);
}

void TriggerMonster::OnTriggerEnter(Collider& other) {
    if (other.gameObject().name() != "Player") return;
    Animation* monster = MonsterAnima.get();
    // A clip already playing is left to finish rather than restarted by a new entry.
    if (Splash && monster && !monster->IsPlaying()) monster->Play("Splash");
    hh::game::PlayerManager* pm = PlayerManager.get();
    // Die also serves as the guard here: once the player is dead, entering deadly water again
    // starts no second attack.
    if (!IsDead || !pm || pm->Die) return;
    if (hh::game::GameControll* gc = GameControll.get()) PlaceAt(gc->Monster.get(), gc->MonsterPlayerPos);
    if (monster) monster->Play("attack_0");
    pm->Die = true;
    if (hh::game::HutingMusic* music = HurtingMusic.get()) music->MEnd();
    if (hh::game::GameControll* gc = GameControll.get()) gc->LookatMonster = true;
}

}  // namespace hh::game
