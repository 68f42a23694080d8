// A glyph atlas of the interface module mirrored into an alpha texture the
// renderer can sample. Atlas rows are stored as they come (row 0, the atlas
// top, at v = 0), so a glyph's texture v is simply its atlas y over the height.
#pragma once

#include <memory>
#include <vector>

#include "platform/render/Texture.h"
#include "platform/ui/GlyphAtlas.h"

namespace hh {

class GlyphTexture {
public:
    explicit GlyphTexture(int width = 1024, int initialHeight = 256) : atlas_(width, initialHeight) {}
    GlyphAtlas& atlas() { return atlas_; }
    /// The texture holding the atlas as it is now (re-made when it grew, refreshed when it changed).
    const std::shared_ptr<Texture2D>& texture();
    /// Texture coordinates (u0, v0 at the glyph's top-left, u1, v1) of an atlas place.
    Vector4 uv(int x, int y, int w, int h) const;
    /// Counts atlas clears, so meshes built from glyph places know to rebuild.
    uint64_t generation() const { return generation_; }
    /// Empties the atlas when it filled up (call between frames).
    void ClearIfFull();
    /// Lets go of textures replaced when the atlas grew (kept until the frame that used them is drawn).
    void ReleaseRetired() { retired_.clear(); }

private:
    std::vector<std::shared_ptr<Texture2D>> retired_;
    GlyphAtlas atlas_;
    std::shared_ptr<Texture2D> texture_;
    uint64_t version_ = 0, generation_ = 0;
};

}  // namespace hh
