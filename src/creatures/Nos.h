// The chained figure in the attic store. Once the player has cut both its chains it
// is shown: it is flung at the player, lies 5 s, then fades to black over
// 5 s and is gone.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace hh {
class Renderer;
class Shader;
}  // namespace hh

namespace hh::game {

class Nos : public Component {
    HH_COMPONENT(Nos)
public:
    /// The push towards the player, per metre between them. [Units: N over one physics step]
    static constexpr float kFling = 1000;
    /// It lies this long before it fades. [Units: s of game time]
    static constexpr float kLieTime = 5;
    /// Alpha lost per second of the fade.
    static constexpr float kFadeRate = 0.2f;

    const Shader* Fade_Shader = nullptr;
    bool StartFade = false;
    float FadeTime = 0, FadeEndTime = 5;
    /// The renderer that fades.
    Ref<Renderer> ren1;

    void Awake() override;
    void Update() override;

private:
    Routine fling();
};

}  // namespace hh::game
