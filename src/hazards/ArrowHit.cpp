/*
 * Handles what a dart does to the thing it touches. Each contact is first offered to the shooting
 * range and the bars button, then matched against Vethra, a baby and a rat, and goes to the lever
 * check if it is none of these. A victim is struck, which fixes the dart to it, and dropLater then
 * swaps the dart for a pick-up. Separately, the first contact of any kind starts shutdown(), which
 * ends the dart's active time.
 */
#include "hazards/ArrowHit.h"

#include "creatures/AI_Baby.h"
#include "creatures/AI_Rat.h"
#include "flow/GameControll.h"
#include "hazards/GunTargets.h"
#include "hazards/TriggerSkjutplattor.h"
#include "hunters/AI_Vethra.h"
#include "platform/core/GameObject.h"
#include "platform/core/ReflectionRef.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Outline.h"

namespace hh::game {

HH_REFLECT(ArrowHit) {
    HH_FIELD(GameControll);
    HH_FIELD(TriggerSkjutplattor);
    HH_FIELD(TaserGunAmmo);
    HH_FIELD(Smoke);
    HH_FIELD(Ammo);
    HH_FIELD(Trigger);
    HH_FIELD(IsGona);
}

void ArrowHit::Awake() {
    // Without a GameControll the range reference set in the scene stays as it is.
    if (hh::game::GameControll* gc = GameControll.get()) TriggerSkjutplattor = gc->TriggerSkjutplattor;
}

void ArrowHit::OnTriggerEnter(Collider& other) {
    // IsGona keeps later contacts from starting the timer again.
    if (!IsGona) StartCoroutine(shutdown());
    GameObject& hit = other.gameObject();

    hh::game::TriggerSkjutplattor* range = TriggerSkjutplattor.get();
    if (range) range->PlateHit(hit);
    if (hit.name() == "TeleportTaserArrowTrigger" && range)
        if (GameObject* back = range->TaserArrowTeleportPoint.get(); back && Ammo)
            Ammo->transform().setPosition(back->transform().position());
    GunTargets::BarsButton(hit);

    if (hit.CompareTag("Vethra")) {
        AI_Vethra* vethra = hit.GetComponentInParent<AI_Vethra>();
        // Trigger limits the dart to one victim, and DieByArrow keeps a second dart from striking
        // her again. Both are tested before strike() changes anything.
        if (Trigger || !vethra || vethra->DieByArrow) return;
        strike(hit);
        if (NavMeshAgent* agent = vethra->AI.get()) agent->setEnabled(false);
        if (GameObject* body = vethra->AnimaControll.get())
            if (auto* capsule = body->GetComponent<CapsuleCollider>()) capsule->setEnabled(false);
        vethra->DieByArrow = true;
        StartCoroutine(dropLater(kDrop));
        return;
    }
    if (hit.CompareTag("Baby")) {
        AI_Baby* baby = hit.GetComponentInParent<AI_Baby>();
        if (Trigger || !baby || baby->Die) return;
        // The baby keeps its tag, so its Die flag is what turns later darts away.
        strike(hit, false);
        if (NavMeshAgent* agent = baby->AI.get()) agent->setEnabled(false);
        baby->DieByArrow();
        StartCoroutine(dropLater(kBabyDrop));
        return;
    }
    if (hit.name() == "Rat") {
        AI_Rat* rat = hit.GetComponent<AI_Rat>();
        if (!rat || rat->Die) return;
        strike(hit, false);
        rat->Killed("Die2");
        StartCoroutine(dropLater(kDrop));
        return;
    }
    // The Remake hunter ("RemakeVethra") is not hurt by a dart: no row is hers.
    GunTargets::Lever(hit);
}

void ArrowHit::strike(GameObject& contact, bool untag) {
    setCollider(false);
    if (GameObject* spark = Smoke.get()) spark->SetActive(true);
    if (untag) contact.setTag("Untagged");
    Trigger = true;
    // The dart sticks where it struck.
    if (GameObject* dart = Ammo.get()) {
        // Physics must let go of the dart before it is attached, or it would go on moving it apart
        // from the victim. SetParent with true keeps the world position at the point of contact.
        if (auto* body = dart->GetComponent<Rigidbody>()) body->setIsKinematic(true);
        dart->transform().SetParent(&contact.transform(), true);
    }
}

Routine ArrowHit::shutdown() {
    IsGona = true;
    co_await Seconds(kLive);
    setCollider(false);
    co_await Seconds(kSpent);
    // Looked up only after both waits, since dropLater may have destroyed the dart by then.
    if (GameObject* dart = Ammo.get()) {
        if (GameObject* parent = gameObject().parent())
            if (Transform* spark = parent->transform().Find("ElectricSparkle")) spark->gameObject().SetActive(false);
        outline(*dart);
    }
}

Routine ArrowHit::dropLater(float seconds) {
    co_await Seconds(seconds);
    GameObject* dart = Ammo.get();
    GameObject* model = TaserGunAmmo.get();
    if (!dart) co_return;
    if (model) {
        // The dart has travelled with its victim since the strike, so the pick-up appears where
        // the victim carried it.
        GameObject* pickUp = scene().Instantiate(*model, dart->transform().position(), dart->transform().rotation());
        if (pickUp) {
            pickUp->setName(model->name());
            outline(*pickUp);
        }
    }
    // The dart goes even when there is no model to replace it.
    scene().Destroy(dart);
}

void ArrowHit::outline(GameObject& o) {
    // Reuses an outline that is already there, so the object does not end up with two.
    Outline* line = o.GetComponent<Outline>() ? o.GetComponent<Outline>() : o.AddComponent<Outline>();
    line->outlineMode = OutlineMode::OutlineVisible;
    line->outlineWidth = kOutlineWidth;
}

void ArrowHit::setCollider(bool on) {
    if (auto* box = GetComponent<BoxCollider>()) box->setEnabled(on);
}

}  // namespace hh::game
