// A texture switcher for a model with two materials: in the Nightmare theme
// both take their nightmare textures, in every other theme the textures they
// had at start. It also clears their bump textures, gives them the lit shader
// and can make one of them fade (`FabeNum` 1 the first, 2 the second).
//
// Like the one-material switcher it applies once, at the end of the first
// frame after it starts, and again whenever `ChangeOnce` is cleared. The theme
// is the game controller's, or "Snow" in the end scene.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"

namespace hh {
class Renderer;
class Shader;
class Texture;
}  // namespace hh

namespace hh::game {

class GameControll;
class Tavik_Helper;

class ChangerNightmareWithTwoTexture : public Component {
    HH_COMPONENT(ChangerNightmareWithTwoTexture)
public:
    Ref<hh::game::Tavik_Helper> Tavik_Helper;
    Ref<hh::game::GameControll> GameControll;
    const Shader* Standard = nullptr;
    /// A renderer with two materials.
    Ref<hh::Renderer> Renderers;
    /// The nightmare textures of materials 0 and 1, and the ones they had at start.
    std::vector<std::shared_ptr<Texture>> NightmareTextures;
    std::vector<std::shared_ptr<Texture>> NightMare_Or;
    bool OnGame = false;
    /// Which material fades: 1 the first, 2 the second, anything else none.
    int FabeNum = 0;
    bool ChangeOnce = false;
    bool isEnd = false;
    const Shader* MobileStandard = nullptr;

    void Start() override;
    void LateUpdate() override;
    void Apply(int t);
    int Theme() const;
};

}  // namespace hh::game
