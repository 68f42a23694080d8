// The retro stylizer: an image effect on a camera that renders the view at a
// fraction of its resolution (big square pixels) and, with dithering on,
// maps every pixel to the nearest colour of a small palette through an
// ordered dither pattern, so only the palette's colours reach the screen.
//
// The game picks one of four palettes (StylizerPalette::Builtin(0..3)) and a
// pixel scale of 1, 0.05, 0.1, 0.2 or 0.3 as the options menu offers them.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace hh {

/// A palette of 2 to 16 opaque colours.
struct StylizerPalette {
    std::string name;
    std::vector<Color> colors;
    /// The four palettes of the options menu: 0 "Dusk" (warm greys), 1 "Moss"
    /// (four greens, handheld-console style), 2 "Blood" (black, reds, bone),
    /// 3 "Night" (cold blues and a candle yellow).
    static std::shared_ptr<const StylizerPalette> Builtin(int index);
};

enum class DitherPattern { Bayer2x2 = 0, Bayer4x4 = 1, Bayer8x8 = 2, Lines = 3 };

class RetroStylizer : public Component {
    HH_COMPONENT(RetroStylizer)
public:
    /// Palette mapping with dithering; off leaves only the pixelation.
    bool dither = false;
    DitherPattern pattern = DitherPattern::Bayer4x4;
    /// How far the pattern pushes colours before the palette pick. [Limit: 0 to 1]
    float ditherStrength = 0.35f;
    /// Fraction of the camera's resolution the view is drawn at: 1 (full),
    /// 0.3, 0.2, 0.1 or 0.05 (chunky). [Limit: 0.01 to 1]
    float pixelScale = 1;
    std::shared_ptr<const StylizerPalette> palette = StylizerPalette::Builtin(0);

    /// Picks one of the built-in palettes (out-of-range indexes are clamped).
    void SetPaletteIndex(int index) { palette = StylizerPalette::Builtin(index); }
    /// The scale the renderer applies, clamped into range (NaN reads as 1).
    float effectiveScale() const;
};

}  // namespace hh
