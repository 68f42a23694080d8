// A texture switcher: dresses one model for the theme (festive skins, the
// nightmare texture) and chooses its material's shader and blending mode.
//
// It applies once per scene, in the first frame after it starts, and again
// whenever its applied-once mark (`ChangeOnce`) is cleared, which the menu does
// when the theme or a hunter variant changes. The theme is the menu's current
// theme in the menu (`isMenu`), the game controller's in the game, "Snow" in
// the end scene (`isEnd`). It applies at the end of the frame, so a theme chosen
// in the menu dresses every model in the frame it is chosen.
#pragma once

#include <memory>

#include "platform/core/Component.h"

namespace hh {
class Material;
class Renderer;
class Shader;
class Texture;
}  // namespace hh

namespace hh::game {

class GameControll;
class MenuControll;
class Tavik_Helper;

class ChangerNightmareTexture : public Component {
    HH_COMPONENT(ChangerNightmareTexture)
public:
    Ref<hh::game::Tavik_Helper> Tavik_Helper;
    Ref<hh::game::GameControll> GameControll;
    Ref<hh::game::MenuControll> MenuControll;
    /// The material fades (transparency); it keeps its shader otherwise.
    bool IsFade = false;
    /// The model keeps its own texture (only the shader and blending change).
    bool IsSelf = false;
    /// The model has festive skins: Christmas, Halloween and the nightmare texture.
    bool CustomSkin = false;
    std::shared_ptr<Texture> Christmas;
    std::shared_ptr<Texture> Halloween;
    /// The renderer to dress.
    Ref<hh::Renderer> Renderer;
    std::shared_ptr<Texture> NightMare;
    /// The texture the renderer had when it started.
    std::shared_ptr<Texture> NightMare_Or;
    std::shared_ptr<Texture> FestivalTexture, FestivalTexture_Normal;  // not read by the game
    /// Copied from the Tavik_Helper: the lit shader, and the cheap one for static scenery.
    const Shader* Standard = nullptr;
    const Shader* MobileStandard = nullptr;
    const Shader* FestivalShader = nullptr;  // not read by the game
    const Shader* StanderShader = nullptr;   // not read by the game
    float _Metallic = 0, _Glossiness = 0;    // not read by the game
    bool OnGame = false;
    /// The applied-once mark.
    bool ChangeOnce = false;
    bool isCutout = false;
    Ref<hh::Renderer> MeshRenderer;  // not read by the game
    bool MeshRendererAble = false;   // not read by the game
    bool isEnd = false;
    bool isMenu = false;

    void Start() override;
    void LateUpdate() override;

    /// Dresses the model for theme `t` now.
    void Apply(int t);
    /// The theme this switcher dresses for now.
    int Theme() const;

private:
    Material* material();
};

}  // namespace hh::game
