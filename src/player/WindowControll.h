// The window the player climbs through. The door ray starts `JumpToOut`
// while the player is on the room side (`OnRoom`, kept by the volumes
// "RoomTrigger" and "OutTrigger") and `JumpToRoom` otherwise. A climb
// stands the player up at one side facing the window, plays the player's
// climb clip and carries the player straight to the other side at 2 m/s;
// the controls come back after 2.15 s going out and 1.5 s coming in. The
// window leaf swings open and shut with its sound, except on Impossible,
// where it stays as it is and the climb goes on all the same.
#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace hh {
class Animation;
class CharacterController;
}  // namespace hh

namespace hh::game {

class GameControll;
class PlayerManager;

class WindowControll : public Component {
    HH_COMPONENT(WindowControll)
public:
    /// How long each climb holds the player. [Units: s of game time]
    static constexpr float kOutTime = 2.15f, kInTime = 1.5f;
    /// The player moves through the window at this speed. [Units: m/s]
    static constexpr float kClimbSpeed = 2;

    Ref<hh::game::GameControll> GameControll;
    Ref<hh::game::PlayerManager> PlayerManager;
    /// Plays the player's climb clip "PlayerWindow".
    Ref<Animation> WindowAnima;
    /// The window leaf: its clip "windowOpenClose" and its sound source.
    Ref<GameObject> Window;
    /// Where the player is carried now.
    Ref<GameObject> POS;
    /// The player's character controller.
    Ref<CharacterController> Player;
    Ref<GameObject> OutPos;
    Ref<GameObject> RoomPos;
    /// 0 the sound of climbing out, 1 of climbing in.
    std::vector<AudioClipRef> AudioWindow;
    /// The player is on the room side.
    bool OnRoom = false;
    bool StartMoving = false;

    void Update() override;

    Routine JumpToOut();
    Routine JumpToRoom();
    void ResetData();

private:
    Routine climb(bool out);
    void soundTheLeaf(bool out);
};

}  // namespace hh::game
