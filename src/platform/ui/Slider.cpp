/*
 * Sends value changes from code, range edits and drags through set(), which constrains the number,
 * drops it if nothing changed, and notifies listeners if asked. A drag first becomes a fraction of
 * the slider's rectangle, then a value in the range.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace hh {

HH_REFLECT(Slider) {
    HH_BASE(Selectable);
    HH_FIELD(direction);
    r.field("value", &Slider::value_);
    r.field("minValue", &Slider::min_);
    r.field("maxValue", &Slider::max_);
    r.field("wholeNumbers", &Slider::whole_);
    HH_OP(SetValue);
}

float Slider::constrain(float v) const {
    if (whole_) v = std::trunc(v);
    // The bounds are sorted because std::clamp needs low <= high, and the setters accept a minimum
    // above the maximum.
    const float lo = std::min(min_, max_), hi = std::max(min_, max_);
    return std::clamp(v, lo, hi);
}

void Slider::set(float v, bool notify) {
    if (std::isnan(v)) return;
    const float next = constrain(v);
    if (next == value_) return;
    // Stored before the call, so a listener that reads value() sees the new number.
    value_ = next;
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { set(v, true); }
void Slider::SetValueWithoutNotify(float v) { set(v, false); }

void Slider::setMinValue(float v) {
    if (!std::isfinite(v)) return;
    min_ = v;
    set(value_, true);
}

void Slider::setMaxValue(float v) {
    if (!std::isfinite(v)) return;
    max_ = v;
    set(value_, true);
}

void Slider::setWholeNumbers(bool on) {
    whole_ = on;
    set(value_, true);
}

float Slider::normalizedValue() const {
    const float span = max_ - min_;
    // An empty range reads 0 rather than dividing by zero.
    return std::fabs(span) < 1e-12f ? 0.0f : std::clamp((value_ - min_) / span, 0.0f, 1.0f);
}

void Slider::OnDrag(Vector2 p) {
    if (!IsInteractable()) return;
    const Rect r = ScreenRectOf(gameObject());
    const bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const float extent = horizontal ? r.width : r.height;
    if (!(extent > 0)) return;
    float t = horizontal ? (p.x - r.x) / r.width : (p.y - r.y) / r.height;
    t = std::clamp(t, 0.0f, 1.0f);
    // A touch a quarter of the way from the left gives 0.75 when right to left, so 7.5 on a range
    // of 0 to 10.
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1 - t;
    SetValue(min_ + (max_ - min_) * t);
}

}  // namespace hh
