/*
 * Keeps a light in its scene's RenderWorld list only between enable and disable, and lists its
 * settings for reflection.
 */
#include "platform/render/Light.h"

#include "platform/core/GameObject.h"
#include "platform/render/RenderWorld.h"

namespace hh {

HH_REFLECT(Light) {
    HH_FIELD(lightType);
    HH_FIELD(color);
    HH_FIELD(intensity);
    HH_FIELD(range);
    HH_FIELD(spotAngle);
    HH_FIELD(shadows);
}

void Light::OnEnable() { scene().system<RenderWorld>().lights.add(this); }
void Light::OnDisable() { scene().system<RenderWorld>().lights.remove(this); }

}  // namespace hh
