/*
 * Copies the component's fields into the engine-wide RenderSettings once, in Awake, so a builder
 * must fill them in before then; the fog mode is fixed at exponential squared.
 */
#include "content/SceneLook.h"

#include "platform/render/RenderSettings.h"

namespace hh::content {

HH_REFLECT(SceneLook) {
    HH_FIELD(fog);
    HH_FIELD(fogColor);
    HH_FIELD(fogDensity);
    HH_FIELD(ambientLight);
}

void SceneLook::Awake() {
    RenderSettings::fog = fog;
    RenderSettings::fogMode = FogMode::ExponentialSquared;
    RenderSettings::fogColor = fogColor;
    RenderSettings::fogDensity = fogDensity;
    RenderSettings::ambientLight = ambientLight;
    RenderSettings::skybox = skybox;
}

}  // namespace hh::content
