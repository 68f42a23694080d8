// An interface image showing a texture the renderer owns, such as a camera's
// render target (the security monitors, the minimap).
#pragma once

#include "platform/ui/Graphic.h"

namespace hh {

class RawImage : public Graphic {
    HH_COMPONENT(RawImage)
public:
    /// The renderer's opaque texture id; 0 draws nothing but the colour.
    int texture = 0;
    /// The part of the texture shown, 0 to 1 on both axes (origin bottom-left).
    Rect uvRect{0, 0, 1, 1};
};

}  // namespace hh
