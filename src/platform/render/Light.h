// Lights: point, spot and directional. The renderer lights each pixel with
// up to QualitySettings::pixelLightCount() of them, the strongest near the
// camera first; directional lights always come first.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace hh {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };

class Light : public Component {
    HH_COMPONENT(Light)
public:
    // (named so because `type()` is the component's registered type)
    LightType lightType = LightType::Point;
    Color color = Color::white();
    /// Brightness multiplier. [Limit: >= 0]
    float intensity = 1;
    /// Reach of point and spot lights; they fade to nothing there. [Units: m]
    float range = 10;
    /// Full cone angle of a spot light. [Units: degrees] [Limit: 1 to 179]
    float spotAngle = 30;
    /// Whether it casts shadows (the first shadowed spot or directional light does).
    bool shadows = false;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace hh
