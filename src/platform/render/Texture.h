// Textures: pictures made by content code (Texture2D), alpha-only glyph
// atlases for text, and render targets that cameras draw into (security
// monitors at 128x128, the minimap at 256x256). All are plain CPU objects
// until the renderer first uses them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/GpuResource.h"

namespace hh {

enum class TextureFormat { RGBA32, Alpha8 };
enum class FilterMode { Point, Bilinear };
enum class TextureWrap { Repeat, Clamp };

class Texture : public GpuResource {
public:
    int width() const { return width_; }
    int height() const { return height_; }
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrap wrapMode = TextureWrap::Repeat;
    std::string name;

protected:
    Texture(Kind kind, int w, int h);
    int width_, height_;
};

/// A picture in memory. Sizes are clamped to 1..8192 pixels a side.
class Texture2D : public Texture {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32);
    TextureFormat format() const { return format_; }
    /// Row 0 is the bottom row, as texture coordinates read it.
    void SetPixel(int x, int y, const Color& c);
    Color GetPixel(int x, int y) const;
    /// Replaces every pixel: 4 bytes per pixel for RGBA32, 1 for Alpha8; rows bottom-up.
    /// Data of the wrong size is refused (false) and the picture kept.
    bool SetRawData(const std::vector<uint8_t>& bytes);
    /// Writes a sub-rectangle (used by glyph atlases); out-of-range parts are clipped.
    void SetRegion(int x, int y, int w, int h, const uint8_t* bytes);
    const std::vector<uint8_t>& data() const { return data_; }
    /// Uploads the changed pixels on the next frame.
    void Apply() { markChanged(); }

    /// A 1x1 white texture, shared.
    static std::shared_ptr<Texture2D> White();

private:
    TextureFormat format_;
    std::vector<uint8_t> data_;
};

/// A colour texture with a depth buffer that a camera renders into.
class RenderTexture : public Texture {
public:
    /// `depthBits`: 0, 16 or 24.
    RenderTexture(int width, int height, int depthBits = 24);
    int depth() const { return depthBits_; }

private:
    int depthBits_;
};

}  // namespace hh
