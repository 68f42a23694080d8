// The shaders a material can name. The renderer has a fixed set of cheap
// programs; a material picks one by name, as scene content does:
//
//   "Standard"          lit per pixel by up to 8 lights, fog, texture, cut-out and fade modes
//   "Unlit/Scenery"     the cheap one for static scenery: lit per vertex, no specular
//   "Fade"              "Standard" with alpha blending always on (fading bodies)
//   "Unlit/Color"       flat colour, no lighting (fog still applies)
//   "Unlit/Texture"     texture times colour, no lighting
//   "Skybox/Gradient"   the sky: "_TopColor", "_HorizonColor", "_BottomColor"
//   "Water/Simple"      flat tinted water with slow ripples
//   "Water/Reflective"  water with fresnel, sky reflection and highlights
//   "Text/World"        world text from an alpha glyph atlas
#pragma once

#include <string>

namespace hh {

enum class ShaderKind { Standard, Scenery, Fade, UnlitColor, UnlitTexture, SkyGradient, WaterSimple, WaterReflective, Text };

class Shader {
public:
    /// The shader of that name, or null (with a warning) when there is none.
    static const Shader* Find(const std::string& name);
    const std::string& name() const { return name_; }
    ShaderKind kind() const { return kind_; }
    Shader(std::string n, ShaderKind k) : name_(std::move(n)), kind_(k) {}

private:
    std::string name_;
    ShaderKind kind_;
};

}  // namespace hh
