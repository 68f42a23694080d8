// An outline around an object's renderers (the object and its children),
// drawn by every camera that draws to the screen: a band `width` pixels wide
// of `color` just outside the object's silhouette. In the visible-only mode
// the band follows only the parts no wall hides.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace hh {

enum class OutlineMode { OutlineAll = 0, OutlineVisible = 1, OutlineHidden = 2 };

class Outline : public Component {
    HH_COMPONENT(Outline)
public:
    OutlineMode outlineMode = OutlineMode::OutlineVisible;
    Color outlineColor = Color::white();
    /// [Units: pixels of the camera's image] [Limit: 0 to 10]
    float outlineWidth = 2;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace hh
