// The player's door ray: from its object along its forward axis, 4 m, it
// finds the door, drawer, lid or switch in front of the view, shows the door
// button "Hand2" while there is something to do, and on a tap of that button
// does what the object's name calls for: the open clip on a closed door, the
// close clip on an open one, the rattle and "It's locked" on a locked one,
// the security door with its key, one use of a one-shot lid, or the ladder,
// window, chute, noise, security-camera and torture-tub actions. The door
// controllers (MainDoorControll) take it from the clips. Its messages go to
// the hand's message line.
//
// Like every ray of the player it is cast once per touch on the screen, so
// the button changes only while at least one finger is down.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace hh::game {

class ItemsManager;
class LaderControll;
class PickUp;
class PlayerManager;
class SecurityCamerasControll;
class Soplucka_Controll;
class Tavik_Helper;
class WindowControll;

class DoorRay : public Component {
    HH_COMPONENT(DoorRay)
public:
    /// Reach of the ray. [Units: m]
    static constexpr float kReach = 4;

    Ref<hh::game::Soplucka_Controll> Soplucka_Controll;
    Ref<hh::game::SecurityCamerasControll> SecurityCamerasControll;
    Ref<hh::game::LaderControll> LaderControll;
    Ref<hh::game::WindowControll> WindowControll;
    Ref<hh::game::ItemsManager> ItemsManager;
    Ref<hh::game::PickUp> PickUp;
    Ref<hh::game::PlayerManager> PlayerManager;
    Ref<hh::game::Tavik_Helper> Tavik_Helper;
    /// The door button "Hand2".
    Ref<GameObject> Interact_UI;

    void Start() override;
    void Update() override;

    /// "It's locked" and "It not work" in the language `lan` (0 English, 1 Chinese, 2 Japanese); "" for others.
    static std::string LockedText(int lan);
    static std::string NotWorkText(int lan);

private:
    void act(GameObject& hit);
    bool special(GameObject& hit);
    /// The ladder and the window: false while they cannot be used now, so the button hides.
    bool climb(GameObject& hit);
    void showButton(bool on);
    void message(const std::string& text);
    void torture(GameObject& hit);

    bool Interact = false;
    Ref<GameObject> Hit;
    int Lan = 0;
};

/// Switches the object's material to alpha blending (the present box fades out).
void SwitchToFade(GameObject& object);

}  // namespace hh::game
