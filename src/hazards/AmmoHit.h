// A projectile that fells Vethra on contact. Its first contact of any kind
// spends it: its colliders go off, it hangs where it is and is gone 2 s
// later; a contact with Vethra, while she is up, knocks her down as a club
// would.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace hh::game {

class GameControll;

class AmmoHit : public Component {
    HH_COMPONENT(AmmoHit)
public:
    /// From the contact to its removal. [Units: s of game time]
    static constexpr float kLinger = 2;

    /// Found by the object name "GameControll" when it is made.
    Ref<hh::game::GameControll> GameControll;
    Ref<GameObject> Smork;

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;

private:
    Routine goLater();

    bool isTriggle = false;
};

}  // namespace hh::game
