// A lying place: the space under a bed, or the helicopter's seat. The
// player who stands in the place's trigger sees the hide button "Hide"
// (its face `HideBed`); a tap lies the player down at the sibling
// "PlayerBedPos", looking out the way the place's name gives, with only the
// yaw following the finger, and shows the other face `OutBed`; the next tap
// gets the player out at the sibling "OutPos".
//
// A hunter that sees the player lie down is marked (`FindPlayerHideOnBed`):
// she comes to `PlayerLastPos`, which the place moves to "OutPos", and takes
// the player out once she has stood there 3 s. One unseen stays unaware.
//
// The place named "Trigger4" is the helicopter's seat (`IsHeli`): seated,
// the player also sees the helicopter's `StartButton`. Pressed, it refuses
// with "I can not escape now" until both repairs are recorded, and asks for
// the helicopter key while it is not in hand. `Crash` puts the player out at
// `CrashOutPos` after the helicopter came down.
//
// View by place name, yaw and pitch in degrees: "Trigger" (180, 0),
// "Trigger2" (-90, 0), "Trigger3" (90, 0), "Trigger4" (-100, 0).
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace hh::game {

class EscapeManager;
class GameControll;
class ItemsManager;
class PlayerManager;
class Tavik_Helper;

class BedHide : public Component {
    HH_COMPONENT(BedHide)
public:
    // ---- scene references ----
    /// Where the player stands after the helicopter crash (the seat only).
    Ref<GameObject> CrashOutPos;
    /// What the helicopter still needs (its two repairs).
    Ref<hh::game::EscapeManager> EscapeManager;
    /// The item slots: the helicopter key must be in hand.
    Ref<hh::game::ItemsManager> ItemsManager;
    Ref<hh::game::GameControll> GameControll;
    Ref<hh::game::Tavik_Helper> Tavik_Helper;
    Ref<hh::game::PlayerManager> PlayerManager;
    /// The two faces of the hide button: leave, and hide.
    Ref<GameObject> OutBed;
    Ref<GameObject> HideBed;
    /// The player object.
    Ref<GameObject> Player;
    /// The hunters' search marker for a player who has vanished.
    Ref<GameObject> PlayerLastPos;
    /// The helicopter's start button (the seat only).
    Ref<GameObject> StartButton;
    AudioClipRef HideBedSounds;
    AudioClipRef OutBedSounds;

    // ---- state ----
    /// The player lies here.
    bool Hide = false;
    /// The player stands in the place's trigger: the hide button works.
    bool CanBeUse = false;
    /// This place is the helicopter's seat.
    bool IsHeli = false;

    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    /// Lies the player down here, or gets the player out.
    void Interaction();
    /// After the helicopter crash: the player out at `CrashOutPos`, the seat unusable for good.
    void Crash();
    /// The day's reset: the place free, both faces of the button hidden. A player caught
    /// lying here gets the interaction button back, and off the seat the start button goes.
    void ResetData();

    /// The view a place of that name gives; false for a name that is no lying place.
    static bool ViewFor(const std::string& placeName, Vector2& view);

    /// The seat's refusal until the helicopter is repaired (the same English text in every language).
    static constexpr const char* kNotReadyText = "I can not escape now";

private:
    void pressStart();
    void lieDown();
    void getUp();
    void markHuntersWatching(bool seen);
    bool isSeat() const;
    GameObject* sibling(const char* name) const;
    void showInteraction(bool on);
    void moveTo(GameObject* point);
};

}  // namespace hh::game
