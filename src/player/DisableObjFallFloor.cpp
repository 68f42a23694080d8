/*
 * Reacts when an object lands on the floor: it makes a noise for the hunter's hearing, plays its
 * sound and starts two independent coroutines. One puts the object back after a delay, the other
 * takes it off the player's layer. IsTrigger marks a fall in progress and blocks further landings
 * until the respawn clears it.
 */
#include "player/DisableObjFallFloor.h"

#include "flow/Tavik_Helper.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ReflectionRef.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace hh::game {

HH_REFLECT(DisableObjFallFloor) {
    HH_FIELD(IsTrigger);
    HH_FIELD(IsRespawnObj);
    HH_FIELD(IsNotCollider);
    HH_FIELD(RespawnPos);
}

// The script may sit on a child trigger, so the parent, when there is one, is the object that
// falls.
GameObject& DisableObjFallFloor::fallingObject() const {
    Transform* parent = transform().parent();
    return parent ? parent->gameObject() : gameObject();
}

void DisableObjFallFloor::OnTriggerEnter(Collider& other) {
    if (IsTrigger || !other.gameObject().CompareTag("golv")) return;
    Tavik_Helper::VethraHearing(&fallingObject());
    // Off until respawn turns it on again, so one fall is reported once.
    if (auto* trigger = GetComponent<Collider>()) trigger->setEnabled(false);
    if (auto* sound = GetComponent<AudioSource>()) sound->Play();
    StartCoroutine(respawn());
    StartCoroutine(stopBlocking());
}

Routine DisableObjFallFloor::respawn() {
    IsTrigger = true;
    co_await Seconds(kRespawnTime);
    if (!IsRespawnObj || !IsTrigger) co_return;
    if (auto* trigger = GetComponent<Collider>()) trigger->setEnabled(true);
    GameObject& object = fallingObject();
    if (GameObject* at = RespawnPos.get())
        object.transform().setPositionAndRotation(at->transform().position(), at->transform().rotation());
    // A kinematic body is not pulled down by gravity, so such an object stays at its place after
    // returning.
    if (object.transform().Find("TriggerByPlayer"))
        if (auto* body = object.GetComponent<Rigidbody>()) body->setIsKinematic(true);
    IsTrigger = false;
}

Routine DisableObjFallFloor::stopBlocking() {
    co_await Seconds(kNoColliderTime);
    if (!IsNotCollider) co_return;
    GameObject& object = fallingObject();
    object.setLayer(kLayerNotWithPlayer);
    co_await Seconds(kSettleTime);
    // One that came back stands ready to fall again: it stays, only off the player's layer.
    object.SetActive(IsTrigger || IsRespawnObj);
}

}  // namespace hh::game
