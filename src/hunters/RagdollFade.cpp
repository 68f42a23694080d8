/*
 * Advances a body's death and fade timers, which the caller owns, and reports the end once.
 */
#include "hunters/RagdollFade.h"

#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace hh::game {

bool RagdollFade::Step(float dt, float& deathTime, float deathEndTime, float& fadeTime, float fadeEndTime,
                       bool& startFade, const std::vector<Renderer*>& fading, const Shader* fadeShader) {
    deathTime += dt;
    // The fadeTime test keeps a finished fade from starting again.
    if (deathTime > deathEndTime && fadeTime < fadeEndTime) startFade = true;
    if (!startFade) return false;
    fadeTime += dt;
    // The first renderer's alpha leads; the others take the same.
    Renderer* lead = fading.empty() ? nullptr : fading.front();
    // Last frame's alpha is read back, so the loss adds up: from 1, at 0.2 a second, it reaches 0
    // after 5 s.
    const float alpha = (lead ? lead->material()->color().a : 1) - kFadeRate * dt;
    for (Renderer* r : fading) {
        if (!r) continue;
        auto m = r->material();
        m->setShader(fadeShader);
        m->setColor(Color(0, 0, 0, alpha));
    }
    if (fadeTime <= fadeEndTime) return false;
    startFade = false;
    return true;
}

}  // namespace hh::game
