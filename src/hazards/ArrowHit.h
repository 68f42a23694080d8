// A taser dart in flight (on its trigger; the parent is the dart with its
// body). Whatever it first touches, it stops striking 1 s later and 4 s
// after that becomes a thing to pick up, outlined, its spark gone. A dart
// that strikes Vethra sticks in her: she stands shaking, and 2.3 s later
// the dart drops as a pick-up; the baby dies of it. It strikes one creature at most; the Remake
// hunter shrugs it off. It knocks down a range plate, is put back when it
// strays out of the range, presses the bars' button and pulls the tub's lever.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace hh::game {

class GameControll;
class TriggerSkjutplattor;

class ArrowHit : public Component {
    HH_COMPONENT(ArrowHit)
public:
    /// After the first contact it stops striking, and later it can be picked up. [Units: s]
    static constexpr float kLive = 1, kSpent = 3;
    /// From a strike to the dart's drop. [Units: s]
    static constexpr float kDrop = 2.3f;
    /// The baby is smaller: the dart drops sooner. [Units: s]
    static constexpr float kBabyDrop = 1.3f;
    /// The outline of a dart to pick up. [Units: pixels]
    static constexpr float kOutlineWidth = 4;

    Ref<hh::game::GameControll> GameControll;
    /// Taken from the game controller when the dart is made.
    Ref<hh::game::TriggerSkjutplattor> TriggerSkjutplattor;
    /// The dart as a pick-up.
    Ref<GameObject> TaserGunAmmo;
    /// The spark of a strike.
    Ref<GameObject> Smoke;
    /// The dart (its body).
    Ref<GameObject> Ammo;
    /// It has struck a creature.
    bool Trigger = false;
    /// Its collider's shutdown has started.
    bool IsGona = false;

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;

private:
    Routine shutdown();
    Routine dropLater(float seconds);
    /// The dart sticks in `contact`; a struck hunter's body loses its tag, the baby's keeps it.
    void strike(GameObject& contact, bool untag = true);
    void outline(GameObject& o);
    void setCollider(bool on);
};

}  // namespace hh::game
