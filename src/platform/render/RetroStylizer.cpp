/*
 * Holds the stylizer's built-in palettes and brings its palette index and pixel scale into range
 * when they are read.
 */
#include "platform/render/RetroStylizer.h"

#include <algorithm>
#include <cmath>

namespace hh {

HH_REFLECT(RetroStylizer) {
    HH_FIELD(dither);
    HH_FIELD(pattern);
    HH_FIELD(ditherStrength);
    HH_FIELD(pixelScale);
    HH_OP(SetPaletteIndex);
}

namespace {
// Takes 0xRRGGBB and ignores the top byte; 0x8bac0f becomes 139/255, 172/255, 15/255 with alpha 1.
Color hex(uint32_t v) { return {float((v >> 16) & 255) / 255.0f, float((v >> 8) & 255) / 255.0f, float(v & 255) / 255.0f, 1}; }
}  // namespace

std::shared_ptr<const StylizerPalette> StylizerPalette::Builtin(int index) {
    // Built once, on the first call; later calls share these same read-only palettes.
    static const std::shared_ptr<const StylizerPalette> all[4] = {
        std::make_shared<StylizerPalette>(StylizerPalette{
            "Dusk", {hex(0x0d0b0e), hex(0x2b2426), hex(0x574a45), hex(0x8c7a6b), hex(0xc2ad92), hex(0xeedfc4)}}),
        std::make_shared<StylizerPalette>(
            StylizerPalette{"Moss", {hex(0x0f380f), hex(0x306230), hex(0x8bac0f), hex(0x9bbc0f)}}),
        std::make_shared<StylizerPalette>(StylizerPalette{
            "Blood", {hex(0x050303), hex(0x3a0a0c), hex(0x7d1414), hex(0xb8321f), hex(0xd9c8a9)}}),
        std::make_shared<StylizerPalette>(StylizerPalette{
            "Night",
            {hex(0x04060d), hex(0x141f3a), hex(0x2d4a73), hex(0x5b86a8), hex(0xa9c7d6), hex(0xf2c14e)}}),
    };
    // The upper bound must follow the array's size: -1 gives Dusk, 7 gives Night.
    return all[std::clamp(index, 0, 3)];
}

float RetroStylizer::effectiveScale() const {
    // Tested first because clamp would pass NaN through; either infinity also gives 1, so minus
    // infinity does not become 0.01.
    if (!std::isfinite(pixelScale)) return 1;
    return std::clamp(pixelScale, 0.01f, 1.0f);
}

}  // namespace hh
