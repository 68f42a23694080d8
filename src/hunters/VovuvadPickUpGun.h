// The trigger with which Vovuvad takes his lost shotgun back: in the
// shotgun variant, a body named "Shotgun" entering it while he holds no gun
// is his again; the pick-up sounds and the lying gun goes. An item takes its
// display name in the player's language, so the gun is also known by its item
// number.
#pragma once

#include "platform/core/Component.h"

namespace hh::game {

class AI_Vovuvad;

class VovuvadPickUpGun : public Component {
    HH_COMPONENT(VovuvadPickUpGun)
public:
    bool Able = false;
    Ref<hh::game::AI_Vovuvad> AI_Vovuvad;

    /// A shotgun item lying in the house: named "Shotgun", or the item of that number.
    static bool IsShotgun(const GameObject& o);
    /// The first active one, or null.
    static GameObject* FindShotgun(Scene& scene);

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace hh::game
