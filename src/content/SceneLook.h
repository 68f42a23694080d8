// A scene's own look (sky, ambient light, fog), applied when the scene wakes.
//
// The look is engine-wide, while a scene can be built in the background during
// another (the house preloads the menu, the menu the house): a builder that
// wrote the look at once would change the running scene's fog and sky. So a
// builder puts its look on this component and the look changes when its scene
// becomes the active one.
#pragma once

#include <memory>

#include "platform/core/Core.h"

namespace hh {
class Material;
}

namespace hh::content {

class SceneLook : public Component {
    HH_COMPONENT(SceneLook)
public:
    bool fog = false;
    Color fogColor{0.05f, 0.05f, 0.06f, 1};
    /// [Units: 1/m] [Limit: >= 0]
    float fogDensity = 0.05f;
    Color ambientLight{0.2f, 0.2f, 0.22f, 1};
    /// Null keeps each camera's background colour.
    std::shared_ptr<Material> skybox;

    void Awake() override;
};

}  // namespace hh::content
