/*
 * Keeps an enabled outline on its scene's RenderWorld list, which drawOutlines walks; a disabled
 * one is off the list and draws nothing.
 */
#include "platform/render/Outline.h"

#include "platform/core/GameObject.h"
#include "platform/render/RenderWorld.h"

namespace hh {

HH_REFLECT(Outline) {
    HH_FIELD(outlineMode);
    HH_FIELD(outlineColor);
    HH_FIELD(outlineWidth);
}

void Outline::OnEnable() { scene().system<RenderWorld>().outlines.add(this); }
void Outline::OnDisable() { scene().system<RenderWorld>().outlines.remove(this); }

}  // namespace hh
