/*
 * Each frame looks for the boat's tank ahead and lets resting fingers raise the level. Filling
 * ends by marking the boat's fuel as done in the escape manager. The button is hidden later, in
 * LateUpdate, once both fillers have refreshed their reach in Update.
 */
#include "escape/FillGasline.h"

#include <algorithm>

#include "escape/EscapeLinks.h"
#include "escape/EscapeManager.h"
#include "escape/FillGasline2.h"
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

HH_REFLECT(FillGasline) {
    HH_FIELD(ItemsManager);
    HH_FIELD(Tavik_Helper);
    HH_FIELD(PickUp);
    HH_FIELD(EscapeManager);
    HH_FIELD(GameControll);
    HH_FIELD(Progress);
    HH_FIELD(ProgressLine);
    HH_FIELD(OilLock);
    HH_FIELD(Gas);
    HH_FIELD(PlaySounds);
    HH_FIELD(GaslineNum);
}

// Runs on each frame without a tank in view, so PlaySounds acts as a latch: the closing clip plays
// once for each opening.
void FillGasline::closeCap() {
    SetActive(ProgressLine, false);
    if (!PlaySounds) return;
    PlaySounds = false;
    Play(OilLock.get(), "tanklockClose");
}

void FillGasline::Update() {
    // A full level skips the look altogether, which leads to closeCap here one frame after filling
    // ends.
    GameObject* tank = GaslineNum < 1 ? TankAhead(transform(), ItemsManager.get(), Tavik_Helper.get(), "FuelTankCollider")
                                      : nullptr;
    inReach_ = tank != nullptr;
    if (!tank) return closeCap();
    SetActive(Gas, true);
    if (Image* bar = Progress.get()) bar->setFillAmount(GaslineNum);
    for (const Touch& t : Input::touches()) {
        if (HoldsGas(t)) {
            SetActive(ProgressLine, true);
            // At 0.1 per second a 0.02 s frame adds 0.002; the cap at 1 absorbs the last step's
            // excess.
            GaslineNum = std::min(1.0f, GaslineNum + Time::deltaTime() * kFillRate);
            if (!PlaySounds) {
                PlaySounds = true;
                Play(OilLock.get(), "tanklockOpen");
            }
        } else {
            closeCap();
        }
        if (GaslineNum >= 1) {
            SetActive(Gas, false);
            SetActive(ProgressLine, false);
            tank->setName("Untagged");
            if (hh::game::EscapeManager* e = EscapeManager.get()) e->SetBoat(Boat_Way::Gas);
            // Cleared at once so that this frame's LateUpdate no longer counts this tank as in
            // reach.
            inReach_ = false;
            return;
        }
    }
}

void FillGasline::LateUpdate() {
    // Both tanks use the one button: it goes only when neither is in reach.
    if (inReach_) return;
    const auto* other = scene().FindObjectOfType<FillGasline2>();
    if (!other || !other->InReach()) SetActive(Gas, false);
}

}  // namespace hh::game
