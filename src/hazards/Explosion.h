// A blast: a trigger volume that lives 0.2 s. Every body it reaches is
// thrown away from its centre, the harder the farther the body's centre is
// (force = offset x 150). It kills the player it reaches (unless the player
// is already dead or climbing through a window) and then is gone at once;
// it knocks down a hunter it reaches as a shot would. Its sound (the child
// `Audio`, with the smoke) is let go when the blast ends, plays on to its
// end and is removed then.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace hh::game {

class GameControll;

class Explosion : public Component {
    HH_COMPONENT(Explosion)
public:
    /// Force per metre of a body's offset from the centre. [Units: N/m]
    static constexpr float kPush = 150;

    /// Found by the object name "GameControll" when the blast is made.
    Ref<hh::game::GameControll> GameControll;
    /// The blast sound (and what is seen of it), let go when the blast ends.
    Ref<GameObject> Audio;

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(Collider& other) override;

private:
    Routine live();
    void reachPlayer();
    void end();

    /// The player was reached.
    bool trigger = false;
};

}  // namespace hh::game
