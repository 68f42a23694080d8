/*
 * Handles a blast from its creation to its removal. Start begins the timer in live, and meanwhile
 * each contact is pushed and then sorted by tag or name into player, hunter, baby or rat. Both the
 * timer and a hit on the player finish in end, which frees the sound before the object is
 * destroyed.
 */
#include "hazards/Explosion.h"

#include "creatures/AI_Baby.h"
#include "creatures/AI_Rat.h"
#include "flow/GameControll.h"
#include "flow/Tavik_Helper.h"
#include "hazards/ExplosionSound.h"
#include "hunters/AI_Vethra.h"
#include "platform/core/GameObject.h"
#include "platform/core/ReflectionRef.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "player/PlayerManager.h"

namespace hh::game {

HH_REFLECT(Explosion) {
    HH_FIELD(GameControll);
    HH_FIELD(Audio);
    HH_FIELD(trigger);
}

void Explosion::Awake() {
    GameObject* holder = scene().Find("GameControll");
    GameControll = holder ? holder->GetComponent<hh::game::GameControll>() : nullptr;
}

void Explosion::Start() { StartCoroutine(live()); }

Routine Explosion::live() {
    co_await Seconds(Tavik_Helper::Wait());
    end();
}

void Explosion::end() {
    // The sound and the smoke outlive the blast, and go once the sound has ended.
    if (GameObject* sound = Audio.get(); sound && sound->parent()) {
        // Must come before the Destroy below, which would take a child with it. Keeping the world
        // position leaves the sound where the blast was.
        sound->transform().SetParent(nullptr, true);
        if (!sound->GetComponent<ExplosionSound>()) sound->AddComponent<ExplosionSound>();
    }
    scene().Destroy(&gameObject());
}

void Explosion::OnTriggerEnter(Collider& other) {
    // Destruction is only pending after end, so contacts can still arrive; they are ignored from
    // then on.
    if (gameObject().destroyPending()) return;
    // The offset is not normalised: a body 2 m from the centre gets a force of 300, one at 0.5 m
    // gets 75. Kinematic bodies are left out because forces do not move them.
    if (Rigidbody* body = other.attachedRigidbody(); body && !body->isKinematic())
        body->AddForce((body->transform().position() - transform().position()) * kPush);

    GameObject& hit = other.gameObject();
    if (hit.CompareTag("Player") && !trigger) {
        reachPlayer();
        return;
    }
    if (hit.CompareTag("Vethra")) {
        if (AI_Vethra* vethra = hit.GetComponentInParent<AI_Vethra>()) vethra->DieByShotGun = true;
    } else if (hit.CompareTag("Baby")) {
        if (AI_Baby* baby = hit.GetComponentInParent<AI_Baby>()) baby->DieByGun();
    } else if (hit.name() == "Rat") {
        if (AI_Rat* rat = hit.GetComponent<AI_Rat>()) rat->Killed("Die");
    }
}

// The blast ends even when the player is spared for being dead already or in a window.
void Explosion::reachPlayer() {
    trigger = true;
    hh::game::GameControll* gc = GameControll.get();
    PlayerManager* pm = gc ? gc->PlayerManager.get() : nullptr;
    if (pm && !pm->Die && !pm->UseWindow) {
        gc->ExploerObj = transform().position();
        gc->playerDie = true;
        pm->Die = true;
    }
    end();
}

}  // namespace hh::game
