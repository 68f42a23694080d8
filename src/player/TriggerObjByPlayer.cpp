/*
 * One trigger component with several roles: the flags are tried first, then the object's own name,
 * and what is left acts on the parent's rigid body. Only the baby's eye also answers the player
 * leaving.
 */
#include "player/TriggerObjByPlayer.h"

#include "creatures/AI_Baby.h"
#include "flow/GameControll.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ReflectionRef.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "player/WindowControll.h"

namespace hh::game {

HH_REFLECT(TriggerObjByPlayer) {
    HH_FIELD(GameControll);
    HH_FIELD(WindowControll);
    HH_FIELD(IsPlayerAudio);
    HH_FIELD(IsBabyEye);
}

void TriggerObjByPlayer::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    // The sound does not end the handling; the volume can still take one of the roles below.
    if (IsPlayerAudio)
        if (auto* sound = GetComponent<AudioSource>()) sound->setEnabled(true);
    if (IsBabyEye) {
        babySees(true);
        return;
    }
    const std::string& name = gameObject().name();
    if (name == "OutTrigger" || name == "RoomTrigger") {
        // Leaving a volume does not change this, so the last of the two entered decides the side.
        if (hh::game::WindowControll* window = WindowControll.get()) window->OnRoom = name == "RoomTrigger";
        return;
    }
    Transform* parent = transform().parent();
    if (auto* body = parent ? parent->gameObject().GetComponent<Rigidbody>() : nullptr) body->setIsKinematic(false);
}

void TriggerObjByPlayer::OnTriggerExit(Collider& other) {
    if (IsBabyEye && other.gameObject().CompareTag("Player")) babySees(false);
}

void TriggerObjByPlayer::babySees(bool on) {
    if (hh::game::GameControll* gc = GameControll.get())
        if (hh::game::AI_Baby* baby = gc->AI_Baby.get()) baby->SeePlayer = on;
}

}  // namespace hh::game
