/*
 * Adds up any number of running shakes into one position and one rotation offset. ShakeOnce queues
 * a shake, and each Update ages them all, rebuilds both offsets from zero and drops the finished
 * ones.
 */
#include "platform/render/CameraShaker.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"

namespace hh {

HH_REFLECT(CameraShaker) {
    HH_FIELD(positionInfluence);
    HH_FIELD(rotationInfluence);
    HH_OP(ShakeOnce);
    HH_OP(StopAll);
}

namespace {
float safe(float v, float lo, float hi, float fallback) { return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback; }

// Smooth noise in -1..1 from summed sines of unrelated frequencies: cheap and
// deterministic, so a shake looks the same in every run of a scenario.
float wobble(float t, float seed) {
    // The weights add up to 1, which keeps the sum within -1..1.
    return (std::sin(t * 1.0f + seed) * 0.5f + std::sin(t * 2.3f + seed * 1.7f) * 0.3f +
            std::sin(t * 4.9f + seed * 2.9f) * 0.2f);
}
}  // namespace

void CameraShaker::ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime) {
    Shake s{safe(magnitude, 0, 100, 0), safe(roughness, 0, 100, 1), safe(fadeInTime, 0, 60, 0),
            safe(fadeOutTime, 0, 60, 0), 0, 0};
    // A new seed per shake keeps overlapping shakes from moving in step.
    seedCounter_ += 12.9898f;
    s.seed = seedCounter_;
    if (s.magnitude > 0) shakes_.push_back(s);
}

void CameraShaker::Update() {
    float dt = Time::deltaTime();
    posOffset_ = rotOffset_ = {};
    for (auto& s : shakes_) {
        s.age += dt;
        float amount;
        if (s.age < s.fadeIn) {
            amount = s.age / s.fadeIn;
        } else {
            float out = s.age - s.fadeIn;
            // With fade-in 0.5 and fade-out 2, age 1.5 gives 1 - 1/2 = 0.5. A zero fade-out ends
            // the shake at once.
            amount = s.fadeOut > 0 ? 1 - out / s.fadeOut : 0;
        }
        // The clamp stops a frame that overshoots the end from shaking in reverse.
        amount = std::clamp(amount, 0.0f, 1.0f) * s.magnitude;
        float t = s.age * s.roughness * 6.0f;
        Vector3 n{wobble(t, s.seed), wobble(t, s.seed + 3.1f), wobble(t, s.seed + 7.3f)};
        posOffset_ += Vector3::Scale(n, positionInfluence) * amount;
        rotOffset_ += Vector3::Scale(n, rotationInfluence) * amount;
    }
    shakes_.erase(std::remove_if(shakes_.begin(), shakes_.end(),
                                 [](const Shake& s) { return s.age >= s.fadeIn + s.fadeOut; }),
                  shakes_.end());
}

}  // namespace hh
