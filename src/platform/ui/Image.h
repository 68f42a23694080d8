// An interface image: a sprite (or a plain colour) filling its rectangle,
// optionally only in part, as a progress bar or a radial timer does.
#pragma once

#include "platform/ui/Graphic.h"

namespace hh {

enum class ImageType { Simple, Filled };
/// Horizontal fills from the left (fillOrigin 1: from the right), Vertical from the bottom
/// (1: from the top), Radial360 round from the top, clockwise unless fillClockwise is false.
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
    HH_COMPONENT(Image)
public:
    /// The renderer's texture for the sprite; 0 draws the plain colour.
    int sprite = 0;
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    /// How much of the image shows when Filled, 0 to 1.
    float fillAmount() const { return fillAmount_; }
    /// Clamped to 0 to 1; NaN keeps the previous amount.
    void setFillAmount(float f);

private:
    float fillAmount_ = 1;
};

}  // namespace hh
