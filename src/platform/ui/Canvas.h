// The root of an interface: a screen-space overlay drawn over the 3D view.
//
// Everything under a canvas is laid out in canvas units; `scaleFactor`
// turns them into screen pixels. With ScaleWithScreenSize the canvas keeps
// the look of `referenceResolution` on any screen: `matchWidthOrHeight` 0
// scales by the width ratio, 1 by the height ratio, values between blend the
// two logarithmically. Canvases draw by `sortOrder` (higher on top); equal
// orders draw in the order the canvases were enabled.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

namespace hh {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public Component {
    HH_COMPONENT(Canvas)
public:
    /// Higher draws later, on top, and is picked first.
    int sortOrder = 0;
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    /// [Units: pixels] [Limit: > 0 on both axes]
    Vector2 referenceResolution{1280, 720};
    /// 0 to 1: 0 follows the width, 1 the height.
    float matchWidthOrHeight = 0.5f;
    /// Pixels per canvas unit with ConstantPixelSize. [Limit: > 0]
    float constantScaleFactor = 1;

    /// Screen pixels per canvas unit now.
    float scaleFactor() const;
    /// The whole screen in pixels (origin bottom-left).
    Rect pixelRect() const;
    /// The outermost canvas above this one (itself when it is a root).
    Canvas* rootCanvas() const;
    bool isRootCanvas() const;

    /// Root canvases that are enabled on active objects of `scene`, in drawing order.
    static std::vector<Canvas*> RootCanvases(const Scene& scene);

    void OnEnable() override;
    void OnDisable() override;
    ~Canvas() override;

private:
    uint64_t enabledOrder_ = 0;
};

}  // namespace hh
