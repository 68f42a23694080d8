// The garbage chute: the door ray's "Soplucka_Trigger" drops the player in
// at `StartPos`, the player's view clip "SopluckaAnima" runs the slide, and
// the scene calls EndJump when the slide is over (the clip's event), which
// lets the player out at `EndPos`.
#pragma once

#include "platform/core/Component.h"

namespace hh::game {

class GameControll;
class PlayerManager;

class Soplucka_Controll : public Component {
    HH_COMPONENT(Soplucka_Controll)
public:
    Ref<hh::game::GameControll> GameControll;
    Ref<GameObject> StartPos;
    Ref<GameObject> EndPos;
    /// The player object.
    Ref<GameObject> Player;

    void Start() override;

    void JumpIn();
    /// Lets the player out with the view and the controls back.
    void EndJump();

private:
    hh::game::PlayerManager* player();
    void playOnAnimaControll(const char* clip);

    Ref<hh::game::PlayerManager> PlayerManager;
};

}  // namespace hh::game
