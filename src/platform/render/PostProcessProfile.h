// The shared post-processing profile: one set of full-screen effects, each
// switched on and off on its own, that every camera with a PostProcessLayer
// pointing at the profile applies after drawing the scene. Each effect is a
// cheap version of its kind:
//   grain            animated film noise
//   sharpen          unsharp mask on 4 neighbours
//   colorGrading     contrast, saturation and a warm-shadow / cold-light split tone
//   ambientOcclusion darkens creases and corners from the depth buffer
//   bloom            bright parts bleed light around them
//   motionBlur       blends in the previous frames
//   posterize        few colour levels per channel
//   edgeDetection    dark lines where colour changes sharply
//   doubleVision     a second, swaying copy of the image
//   colorSplit       red and blue channels pulled apart
//   colorize         tints the image toward one colour
//   radialBlur       blur streaking out from the centre
#pragma once

#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace hh {

struct PostEffect {
    bool active = false;
    /// Strength, 0 (no change) to 1 (the full look).
    float intensity = 1;
};

class PostProcessProfile {
public:
    PostEffect grain, sharpen, colorGrading, ambientOcclusion, bloom, motionBlur, posterize, edgeDetection,
        doubleVision, colorSplit, colorize, radialBlur;
    /// Tint of the colorize effect.
    Color colorizeColor{0.9f, 0.15f, 0.1f, 1};
    /// Levels per channel of the posterize effect. [Limit: 2 to 32]
    int posterizeLevels = 5;

    /// The effect of that name ("Grain", "Bloom", "DoubleVision", ... as above with a
    /// capital first letter), or null.
    PostEffect* Find(const std::string& name);
    /// Switches an effect by name; false for an unknown name.
    bool SetActive(const std::string& name, bool on);
    bool IsActive(const std::string& name);
    /// Whether any effect is on (the renderer skips the pass otherwise).
    bool anyActive() const;
};

}  // namespace hh
