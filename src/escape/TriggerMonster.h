// The lake's water monster: stepping into one of its waters makes it splash,
// and into the deadly one makes it take the player, which ends the day like
// a capture.
#pragma once

#include "platform/core/Component.h"

namespace hh {
class Animation;
}

namespace hh::game {

class GameControll;
class HutingMusic;
class PlayerManager;

class TriggerMonster : public Component {
    HH_COMPONENT(TriggerMonster)
public:
    Ref<hh::game::PlayerManager> PlayerManager;
    Ref<hh::game::GameControll> GameControll;
    /// The chase music, ended when the monster takes the player.
    Ref<hh::game::HutingMusic> HurtingMusic;
    Ref<Animation> MonsterAnima;
    /// This water makes the monster splash.
    bool Splash = false;
    /// This water is deadly.
    bool IsDead = false;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace hh::game
