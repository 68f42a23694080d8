// The fade of a hunter's fallen body, the same for every hunter: it lies for
// its death time, then each frame its renderers take the fading shader and
// go black, losing 0.2 of their alpha a second, and after 5 s the body goes.
#pragma once

#include <vector>

#include "platform/core/Core.h"

namespace hh {
class Renderer;
class Shader;
}  // namespace hh

namespace hh::game {

struct RagdollFade {
    /// The fade from start to nothing. [Units: s]
    static constexpr float kFadeTime = 5;
    /// Alpha lost per second of the fade.
    static constexpr float kFadeRate = 0.2f;

    /// One frame: `deathTime` and `fadeTime` grow, `startFade` follows; the renderers fade while it
    /// is set. True when the fade is over (the caller removes the body). [dt: s]
    static bool Step(float dt, float& deathTime, float deathEndTime, float& fadeTime, float fadeEndTime, bool& startFade,
                     const std::vector<Renderer*>& fading, const Shader* fadeShader);
};

}  // namespace hh::game
