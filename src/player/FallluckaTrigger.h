// The trapdoor in the lab floor. The player stepping on it (into this
// volume) drops its lid ("FalluckaNer" on `FallLucka`) and arms the fall
// volume under the hole (`PlayerFall`, shown); stepping off lifts the lid
// back ("FalluckaUpp") and hides the fall volume. The glass fuse, once in
// its holder, switches this volume off for good.
#pragma once

#include "platform/core/Component.h"

namespace hh::game {

class FallluckaTrigger : public Component {
    HH_COMPONENT(FallluckaTrigger)
public:
    /// The trapdoor's clip player object.
    Ref<GameObject> FallLucka;
    /// The fall volume's object.
    Ref<GameObject> PlayerFall;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace hh::game
