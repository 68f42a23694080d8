// A slider: a value between minValue and maxValue, set by code or by a
// finger dragged along the slider's rectangle.
//
// With wholeNumbers the slider stores only whole values, truncating toward
// zero (2.7 is stored as 2). Setting the value clamps it into the range;
// changing the range or wholeNumbers re-clamps the value. Listeners hear
// every change of the stored value, and only changes.
#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace hh {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
    HH_COMPONENT(Slider)
public:
    /// Called with the new value whenever it changes.
    UiEvent<float> onValueChanged;
    SliderDirection direction = SliderDirection::LeftToRight;

    float value() const { return value_; }
    /// NaN keeps the previous value.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void setMinValue(float v);
    void setMaxValue(float v);
    bool wholeNumbers() const { return whole_; }
    void setWholeNumbers(bool on);
    /// The value as 0 to 1 of the range.
    float normalizedValue() const;

    void OnPointerDown(Vector2 position) override { OnDrag(position); }
    void OnDrag(Vector2 position) override;

private:
    float constrain(float v) const;
    void set(float v, bool notify);

    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
};

}  // namespace hh
