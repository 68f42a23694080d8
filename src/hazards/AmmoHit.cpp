/*
 * Spends the projectile on its first trigger contact, whatever that is, and only then checks
 * whether it struck a Vethra who is still up and should be felled.
 */
#include "hazards/AmmoHit.h"

#include "flow/GameControll.h"
#include "hunters/AI_Vethra.h"
#include "platform/core/GameObject.h"
#include "platform/core/ReflectionRef.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

namespace hh::game {

HH_REFLECT(AmmoHit) {
    HH_FIELD(GameControll);
    HH_FIELD(Smork);
    HH_FIELD(isTriggle);
}

void AmmoHit::Awake() {
    GameObject* holder = scene().Find("GameControll");
    GameControll = holder ? holder->GetComponent<hh::game::GameControll>() : nullptr;
}

void AmmoHit::OnTriggerEnter(Collider& other) {
    // Contacts already under way can still arrive after the colliders go off; this flag lets only
    // the first one count.
    if (isTriggle) return;
    if (auto* capsule = GetComponent<CapsuleCollider>()) capsule->setEnabled(false);
    if (auto* box = GetComponent<BoxCollider>()) box->setEnabled(false);
    if (auto* body = GetComponent<Rigidbody>()) body->setIsKinematic(true);
    isTriggle = true;
    StartCoroutine(goLater());

    GameObject& hit = other.gameObject();
    if (!hit.CompareTag("Vethra")) return;
    AI_Vethra* vethra = hit.GetComponentInParent<AI_Vethra>();
    // SpawnRagdoll marks her as already down, so a second projectile is used up without felling
    // her twice.
    if (!vethra || vethra->SpawnRagdoll) return;
    vethra->DistanceForPlayer = 100;
    vethra->SpawnRagdoll = true;
    // Without the tag, later contacts with this object fail the "Vethra" test above.
    if (GameObject* body = vethra->AnimaControll.get()) body->setTag("Untagged");
    vethra->HuntingMusic();
    vethra->DieWithNormalWeapon();
    vethra->SeePlayer = vethra->FollowPlayer = false;
}

Routine AmmoHit::goLater() {
    co_await Seconds(kLinger);
    scene().Destroy(&gameObject());
}

}  // namespace hh::game
