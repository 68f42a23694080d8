/*
 * Holds the look and quality settings as statics for the whole program and registers the plain
 * values by name with GlobalValues as the program starts. The quality level goes through accessors
 * instead, so that a write by name is clamped like any other. Reset restores the look but leaves
 * the quality settings alone.
 */
#include "platform/render/RenderSettings.h"

#include <algorithm>

#include "platform/core/GlobalValues.h"
#include "platform/render/Material.h"

namespace hh {

namespace {
// Returns true for every level, because one out of range is clamped, not refused.
bool setQualityLevel(int level) {
    QualitySettings::SetQualityLevel(level);
    return true;
}
// The bool exists only so that its initialiser runs the registrations once.
[[maybe_unused]] const bool g_valuesRegistered = [] {
    GlobalValues::RegisterVariable("RenderSettings.fog", RenderSettings::fog);
    GlobalValues::RegisterVariable("RenderSettings.fogMode", RenderSettings::fogMode);
    GlobalValues::RegisterVariable("RenderSettings.fogColor", RenderSettings::fogColor);
    GlobalValues::RegisterVariable("RenderSettings.fogDensity", RenderSettings::fogDensity);
    GlobalValues::RegisterVariable("RenderSettings.fogStartDistance", RenderSettings::fogStartDistance);
    GlobalValues::RegisterVariable("RenderSettings.fogEndDistance", RenderSettings::fogEndDistance);
    GlobalValues::RegisterVariable("RenderSettings.ambientLight", RenderSettings::ambientLight);
    GlobalValues::RegisterVariable("QualitySettings.vSyncCount", QualitySettings::vSyncCount);
    GlobalValues::RegisterVariable("QualitySettings.targetFrameRate", QualitySettings::targetFrameRate);
    GlobalValues::RegisterAccessors("QualitySettings.level", &QualitySettings::GetQualityLevel, &setQualityLevel);
    return true;
}();
}  // namespace

bool RenderSettings::fog = false;
FogMode RenderSettings::fogMode = FogMode::ExponentialSquared;
Color RenderSettings::fogColor{0.05f, 0.05f, 0.06f, 1};
float RenderSettings::fogDensity = 0.05f;
float RenderSettings::fogStartDistance = 0;
float RenderSettings::fogEndDistance = 300;
Color RenderSettings::ambientLight{0.2f, 0.2f, 0.22f, 1};
std::shared_ptr<Material> RenderSettings::skybox;

// Repeats the starting values above, so a new default has to be changed in both places.
void RenderSettings::Reset() {
    fog = false;
    fogMode = FogMode::ExponentialSquared;
    fogColor = {0.05f, 0.05f, 0.06f, 1};
    fogDensity = 0.05f;
    fogStartDistance = 0;
    fogEndDistance = 300;
    ambientLight = {0.2f, 0.2f, 0.22f, 1};
    skybox.reset();
}

const char* const QualitySettings::names[5] = {"Very Low", "Low", "Medium", "High", "Very High"};
int QualitySettings::level_ = 4;
int QualitySettings::vSyncCount = 1;
int QualitySettings::targetFrameRate = -1;

// Clamping (-3 becomes 0, 9 becomes 4) keeps level_ a valid index for five-entry tables, which
// pixelLightCount relies on.
void QualitySettings::SetQualityLevel(int level, bool) { level_ = std::clamp(level, 0, 4); }

int QualitySettings::pixelLightCount() {
    static const int counts[5] = {2, 4, 6, 8, 8};
    return counts[level_];
}

}  // namespace hh
