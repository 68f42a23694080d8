/*
 * Keeps a surface's shader, named properties and keywords, and works out from them how it is
 * blended and when it is drawn. The constructors and setShader fall back rather than store a null
 * shader, so blendMode reads it unchecked as long as "Standard" is found. The draw queue follows
 * the blend mode unless one of 0 or more was set by hand.
 */
#include "platform/render/Material.h"

namespace hh {

namespace {
// Looked up at the first call and kept, so materials made later skip the search by name.
const Shader* standard() {
    static const Shader* s = Shader::Find("Standard");
    return s;
}
}  // namespace

Material::Material() : shader_(standard()) {}
Material::Material(const Shader* s) : shader_(s ? s : standard()) {}
Material::Material(const std::string& n) : Material(Shader::Find(n)) {}

void Material::setShader(const Shader* s) {
    if (s) shader_ = s;
}

float Material::GetFloat(const std::string& n) const {
    auto it = floats_.find(n);
    return it == floats_.end() ? 0.0f : it->second;
}

Color Material::GetColor(const std::string& n) const {
    auto it = colors_.find(n);
    if (it != colors_.end()) return it->second;
    return n == "_Color" ? Color::white() : Color::black();
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& n) const {
    auto it = textures_.find(n);
    return it == textures_.end() ? nullptr : it->second;
}

// True for "_Color" and "_MainTex" even when never set, so GetTexture may still give null after a
// true answer.
bool Material::HasProperty(const std::string& n) const {
    return floats_.count(n) || colors_.count(n) || textures_.count(n) || n == "_Color" || n == "_MainTex";
}

BlendMode Material::blendMode() const {
    // Fade is tested first, so it wins when the cut-out keyword is on as well.
    if (shader_->kind() == ShaderKind::Fade || IsKeywordEnabled("_ALPHABLEND_ON") ||
        IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"))
        return BlendMode::Fade;
    if (IsKeywordEnabled("_ALPHATEST_ON")) return BlendMode::Cutout;
    return BlendMode::Opaque;
}

void Material::SetBlendMode(BlendMode m) {
    // All three go first, as a keyword left from the last mode would still decide blendMode.
    DisableKeyword("_ALPHATEST_ON");
    DisableKeyword("_ALPHABLEND_ON");
    DisableKeyword("_ALPHAPREMULTIPLY_ON");
    switch (m) {
    case BlendMode::Opaque:
        SetInt("_SrcBlend", 1), SetInt("_DstBlend", 0), SetInt("_ZWrite", 1);
        break;
    case BlendMode::Cutout:
        EnableKeyword("_ALPHATEST_ON");
        SetInt("_SrcBlend", 1), SetInt("_DstBlend", 0), SetInt("_ZWrite", 1);
        break;
    case BlendMode::Fade:
        EnableKeyword("_ALPHABLEND_ON");
        SetInt("_SrcBlend", 5), SetInt("_DstBlend", 10), SetInt("_ZWrite", 0);
        break;
    }
    // Drops a queue set by hand, so setRenderQueue has to come after this call.
    renderQueue_ = -1;
}

int Material::renderQueue() const {
    if (renderQueue_ >= 0) return renderQueue_;
    switch (blendMode()) {
    case BlendMode::Opaque:
        return 2000;
    case BlendMode::Cutout:
        return 2450;
    case BlendMode::Fade:
        return 3000;
    }
    return 2000;
}

std::shared_ptr<Material> Material::GradientSky(const Color& top, const Color& horizon, const Color& bottom) {
    auto m = std::make_shared<Material>("Skybox/Gradient");
    m->name = "GradientSky";
    m->SetColor("_TopColor", top);
    m->SetColor("_HorizonColor", horizon);
    m->SetColor("_BottomColor", bottom);
    return m;
}

}  // namespace hh
