// Draws the TextMesh on its object: world text (row labels, the frame
// counter, the version number) as glyph quads on the object's XY plane,
// readable from the front (a camera looking along the object's +Z) and seen
// mirrored from behind. The colour is the TextMesh's; glyphs come from one
// atlas shared by all world text, rasterised at `rasterEm` pixels an em.
#pragma once

#include <memory>
#include <string>

#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace hh {

class GlyphTexture;

class TextMeshRenderer : public Renderer {
    HH_COMPONENT(TextMeshRenderer)
public:
    TextMeshRenderer();
    TextMeshRenderer(const TextMeshRenderer& o);

    /// [Units: pixels per em] [Limit: 8 to 256]
    int rasterEm = 48;

    const Mesh* mesh() const override;
    /// The atlas every world text shares.
    static GlyphTexture& SharedGlyphs();

private:
    void rebuild() const;
    mutable Mesh mesh_;
    mutable std::string builtKey_;
};

}  // namespace hh
