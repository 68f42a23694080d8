// Scene-wide look: fog, ambient light and the sky. The game sets these as it
// applies the player's options ("Dark" turns the fog on) and the theme (one
// sky material per theme). One set for the running program; Reset() on a
// scene switch if the next scene should start from the defaults.
#pragma once

#include <memory>

#include "platform/core/Math.h"

namespace hh {

class Material;

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

class RenderSettings {
public:
    static bool fog;
    static FogMode fogMode;
    static Color fogColor;
    /// For the exponential modes. [Units: 1/m] [Limit: >= 0]
    static float fogDensity;
    /// For linear fog: no fog nearer than start, full fog past end. [Units: m]
    static float fogStartDistance;
    static float fogEndDistance;
    /// Light every surface gets from all around.
    static Color ambientLight;
    /// A "Skybox/Gradient" material (see Material::GradientSky), or null for
    /// each camera's background colour.
    static std::shared_ptr<Material> skybox;

    static void Reset();
};

/// Graphics quality and frame pacing, as the options menu sets them.
class QualitySettings {
public:
    /// "Very Low", "Low", "Medium", "High", "Very High".
    static const char* const names[5];
    static int GetQualityLevel() { return level_; }
    /// 0 to 4; other values are clamped. `applyExpensiveChanges` is accepted
    /// for the game's sake; every change applies on the next frame.
    static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
    /// Lights per pixel at the current level (2, 4, 6, 8, 8).
    static int pixelLightCount();
    /// Whether the quality level allows shadow maps (High and up).
    static bool shadowsEnabled() { return level_ >= 3; }

    /// 0 off, 1 every refresh (the default), 2 every second refresh.
    static int vSyncCount;
    /// Frames per second the loop waits for when vsync is off: 30, 60, 90,
    /// 144, 240, or -1 (or 0) for no limit.
    static int targetFrameRate;

private:
    static int level_;
};

}  // namespace hh
