/*
 * Registers the image's fields on top of Graphic's and keeps the fill amount set through
 * setFillAmount between 0 and 1.
 */
#include "platform/ui/Image.h"

#include <cmath>

namespace hh {

HH_REFLECT(Image) {
    HH_BASE(Graphic);
    HH_FIELD(sprite);
    HH_FIELD(imageType);
    HH_FIELD(fillMethod);
    HH_FIELD(fillOrigin);
    HH_FIELD(fillClockwise);
    HH_FIELD(preserveAspect);
    r.field("fillAmount", &Image::fillAmount_);
    HH_OP(setFillAmount);
}

void Image::setFillAmount(float f) {
    if (std::isnan(f)) return;
    fillAmount_ = Mathf::Clamp01(f);
}

}  // namespace hh
