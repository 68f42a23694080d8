// A door lock the player hung on a door. It keeps the door in its locked name
// for the difficulty's time (25, 25, 20, 12, 10 s from Easy to Impossible),
// then falls off as a door-lock item, but never while the door moves: a lock
// whose time is up waits for the door's clip to end.
#pragma once

#include "platform/core/Component.h"

namespace hh::game {

class ItemsManager;

class DoorLock : public Component {
    HH_COMPONENT(DoorLock)
public:
    /// Seconds of game time until the lock drops. [Units: s]
    float DoorLockTime = 0;
    Ref<hh::game::ItemsManager> ItemsManager;

    void Awake() override;
    void Update() override;

private:
    bool doorMoving() const;
    void dropOff();
};

}  // namespace hh::game
