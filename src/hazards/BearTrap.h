// A jaw trap Vethra leaves on the floor. It sounds as it lands; it snaps
// shut on the player who steps in (the player is held, a blood overlay
// shows, until freed by RemoveBearRay) or on an item that falls on it (no
// overlay; the trap is gone 10 s later). A sprung trap is heard by Vethra.
// A trap nobody sets off is gone after 120 s. In the Nightmare theme it
// breathes ("BeartrapLive") while it waits and has its own sounds and snap.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace hh {
class Animation;
}

namespace hh::game {

class GameControll;

class BearTrap : public Component {
    HH_COMPONENT(BearTrap)
public:
    /// An unsprung trap lasts this long, a trap sprung by an item this long after. [Units: s]
    static constexpr float kLifeTime = 120, kItemSprungLife = 10;
    /// The layer of a trap sprung by an item (TriggerObj).
    static constexpr int kSprungByItemLayer = 7;

    Ref<GameObject> Player;
    /// Found by name when the trap is made.
    Ref<hh::game::GameControll> GameControll;
    bool Trigger = false;
    /// Since the trap was made. [Units: s]
    float DropTime = 0;
    /// The full-screen blood overlay "UI/All_Bloom/BearTrapblood".
    Ref<GameObject> Bloom;
    AudioClipRef BearTrapPlace, BearTrapPlace_NM, BearTrapOn1, BearTrapOn_NM;
    /// Floor and item contacts are ignored.
    bool EndBear = false;
    Ref<Animation> ani;
    /// The theme ("Snow"): 0 default, 1 Christmas, 2 Halloween, 3 Nightmare.
    int Festival = 0;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;

private:
    bool nightmare() const { return Festival == 3; }
    void spring(bool onPlayer);
    void playOnce(const AudioClipRef& clip);
    Routine goLater(float seconds);
};

}  // namespace hh::game
