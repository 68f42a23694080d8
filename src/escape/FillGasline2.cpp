/*
 * Fills the helicopter's tank while a finger rests on the button, then marks its fuel as done in
 * the escape manager. Update settles whether the tank is in reach, and LateUpdate uses that
 * together with the boat filler's answer to decide on the shared button.
 */
#include "escape/FillGasline2.h"

#include <algorithm>

#include "escape/EscapeLinks.h"
#include "escape/EscapeManager.h"
#include "escape/FillGasline.h"
#include "escape/FuelFilling.h"
#include "flow/GameControll.h"
#include "platform/core/ReflectionRef.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "player/PickUp.h"

namespace hh::game {

using namespace escape_links;
using namespace fuel_filling;

HH_REFLECT(FillGasline2) {
    HH_FIELD(ItemsManager);
    HH_FIELD(Tavik_Helper);
    HH_FIELD(PickUp);
    HH_FIELD(EscapeManager);
    HH_FIELD(GameControll);
    HH_FIELD(Aud);
    HH_FIELD(Progress);
    HH_FIELD(ProgressLine);
    HH_FIELD(Gas);
    HH_FIELD(GaslineNum);
}

// Needs no latch, unlike the boat's cap: switching objects off again on later frames changes
// nothing.
void FillGasline2::stopFilling() {
    SetActive(Aud, false);
    SetActive(ProgressLine, false);
}

void FillGasline2::Update() {
    GameObject* tank = GaslineNum < 1 ? TankAhead(transform(), ItemsManager.get(), Tavik_Helper.get(), "HeliFuelCollider")
                                      : nullptr;
    inReach_ = tank != nullptr;
    if (!tank) return stopFilling();
    SetActive(Gas, true);
    if (Image* bar = Progress.get()) bar->setFillAmount(GaslineNum);
    for (const Touch& t : Input::touches()) {
        if (HoldsGas(t)) {
            SetActive(Aud, true);
            SetActive(ProgressLine, true);
            // From 0.98, a long frame of 0.5 s would give 1.03; the limit makes it exactly 1,
            // which passes the test below.
            GaslineNum = std::min(1.0f, GaslineNum + Time::deltaTime() * kFillRate);
        } else {
            stopFilling();
        }
        if (GaslineNum >= 1) {
            SetActive(Gas, false);
            stopFilling();
            // TankAhead compares names, so the renamed tank can no longer match.
            tank->setName("Untagged");
            if (hh::game::EscapeManager* e = EscapeManager.get()) e->SetHelicopter(Helicopter_Way::Gas);
            inReach_ = false;
            return;
        }
    }
}

void FillGasline2::LateUpdate() {
    if (inReach_) return;
    const auto* other = scene().FindObjectOfType<FillGasline>();
    // A scene without the boat's filler counts as out of reach.
    if (!other || !other->InReach()) SetActive(Gas, false);
}

}  // namespace hh::game
