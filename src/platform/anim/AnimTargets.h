// What a clip's alpha and colour curves write into.
//
// The clip player knows nothing of the interface or the renderer. A component
// whose alpha or colour a clip may fade implements one of these interfaces
// (the interface Image and text labels implement AlphaTarget and ColorTarget,
// the renderer's mesh renderer implements ColorTarget for its material colour).
// The player finds them with dynamic_cast among the components of the object
// at the curve's path and writes every one it finds.
//
// Header only, so a module may implement them without linking platform_anim.
#pragma once

#include "platform/core/Math.h"

namespace hh {

class AlphaTarget {
public:
    virtual ~AlphaTarget() = default;
    /// The alpha a clip holds on this element, 0 (clear) to 1 (opaque).
    virtual void setAnimatedAlpha(float alpha) = 0;
    virtual float animatedAlpha() const = 0;
};

class ColorTarget {
public:
    virtual ~ColorTarget() = default;
    /// The colour (alpha included) a clip holds on this element; channels 0 to 1.
    virtual void setAnimatedColor(const Color& c) = 0;
    virtual Color animatedColor() const = 0;
};

}  // namespace hh
