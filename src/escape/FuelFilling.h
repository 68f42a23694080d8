// What the boat's and the helicopter's fuel fillers share: the look at the
// tank and the reading of the "Gas" button. A filler fills while a finger
// rests on "Gas" (a stationary touch); a finger that slides stops it.
#pragma once

#include <string>

#include "flow/Tavik_Helper.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "player/ItemsID.h"
#include "player/ItemsManager.h"

namespace hh::game::fuel_filling {

/// Fill per second of holding: ten seconds fill a tank.
constexpr float kFillRate = 0.1f;
constexpr float kReach = 5;

/// The tank named `tank` straight ahead of `from` within reach, with the gas can in hand.
inline GameObject* TankAhead(const Transform& from, const ItemsManager* items, const Tavik_Helper* helper,
                             const std::string& tank) {
    if (!items || !items->Holds(ItemsID::GasCan)) return nullptr;
    RaycastHit hit;
    const int mask = helper ? helper->InteractionMask : Physics::kDefaultRaycastLayers;
    if (!Physics::Raycast(from.position(), from.forward(), hit, kReach, mask)) return nullptr;
    GameObject* o = hit.gameObject();
    return o && o->name() == tank ? o : nullptr;
}

/// A finger resting on the "Gas" button.
inline bool HoldsGas(const Touch& t) {
    if (t.phase != TouchPhase::Stationary) return false;
    GameObject* under = Tavik_Helper::GetFirstPickGameObject(t.position);
    return under && under->name() == "Gas";
}

}  // namespace hh::game::fuel_filling
