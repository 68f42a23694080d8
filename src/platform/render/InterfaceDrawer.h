// Draws the interface module's canvases through the 2D layer: every root
// canvas of the scene in its order, and under each, the objects depth-first
// (a parent before its children, siblings in order, later on top). Images
// (plain, textured, filled horizontally, vertically or round), raw images
// and labels (glyphs from one alpha atlas) are drawn; inactive objects and
// disabled graphics are skipped.
#pragma once

#include "platform/render/Draw2D.h"
#include "platform/render/GlyphTexture.h"

namespace hh {

class Scene;
class GameObject;
class Image;
class RawImage;
class Text;

class InterfaceDrawer {
public:
    void Draw(Scene& scene, Draw2D& d);
    GlyphTexture& glyphs() { return glyphs_; }

private:
    void drawTree(const GameObject& o, Draw2D& d);
    void drawImage(const Image& img, Draw2D& d);
    void drawRawImage(const RawImage& img, Draw2D& d);
    void drawText(const Text& t, Draw2D& d);
    GlyphTexture glyphs_;
};

}  // namespace hh
