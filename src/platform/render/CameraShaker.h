// Camera shake. `ShakeOnce` starts one shake that rises over `fadeInTime`,
// then dies away over `fadeOutTime`; several may overlap. The shake moves
// and turns the view of every camera on this object or below it at render
// time only: the transform itself is left alone, so the player's look code
// and the hunters' sight tests never see the wobble.
//
// It keeps time in Update (game time), so shakes run headless as well.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace hh {

class CameraShaker : public Component {
    HH_COMPONENT(CameraShaker)
public:
    /// How far a shake of magnitude 1 moves the view along each axis. [Units: m]
    Vector3 positionInfluence{0.15f, 0.15f, 0.15f};
    /// How far a shake of magnitude 1 turns the view about each axis. [Units: degrees]
    Vector3 rotationInfluence{1, 1, 1};

    /// `magnitude`: strength (1 is a firm knock); `roughness`: how fast it
    /// trembles (1 slow sway, 10 a rattle); fade times in seconds of game time.
    void ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime);
    /// Stops every shake at once.
    void StopAll() { shakes_.clear(); }

    int activeShakes() const { return int(shakes_.size()); }
    /// The offset the renderer adds to the view now, in the camera's local axes.
    Vector3 positionOffset() const { return posOffset_; }
    Vector3 rotationOffset() const { return rotOffset_; }

    void Update() override;

private:
    struct Shake {
        float magnitude, roughness, fadeIn, fadeOut;
        float age = 0;
        float seed;
    };
    std::vector<Shake> shakes_;
    Vector3 posOffset_, rotOffset_;
    float seedCounter_ = 0;
};

}  // namespace hh
