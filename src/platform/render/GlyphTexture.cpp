/*
 * Mirrors the atlas into a texture on request: a size change makes a new texture, while a newer
 * atlas version only refills the pixels.
 */
#include "platform/render/GlyphTexture.h"

namespace hh {

const std::shared_ptr<Texture2D>& GlyphTexture::texture() {
    if (!texture_ || texture_->width() != atlas_.width() || texture_->height() != atlas_.height()) {
        if (texture_) retired_.push_back(texture_);
        texture_ = std::make_shared<Texture2D>(atlas_.width(), atlas_.height(), TextureFormat::Alpha8);
        texture_->wrapMode = TextureWrap::Clamp;
        version_ = 0;
    }
    if (version_ != atlas_.version()) {
        texture_->SetRawData(atlas_.pixels());
        version_ = atlas_.version();
    }
    return texture_;
}

// In a 1024 by 256 atlas, a 32 by 16 place at (512, 64) gives (0.5, 0.25, 0.53125, 0.3125).
Vector4 GlyphTexture::uv(int x, int y, int w, int h) const {
    float W = float(atlas_.width()), H = float(atlas_.height());
    return {float(x) / W, float(y) / H, float(x + w) / W, float(y + h) / H};
}

void GlyphTexture::ClearIfFull() {
    if (!atlas_.full()) return;
    atlas_.Clear();
    ++generation_;
}

}  // namespace hh
