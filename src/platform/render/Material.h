// Materials: how a renderer's surface looks. A colour ("_Color"), a main
// texture ("_MainTex"), a shader chosen by name (see Shader.h), float, int,
// colour and texture properties by name, keywords, a blend mode and a render
// queue. Scene content shares materials through std::shared_ptr; a renderer
// hands out its own copy when the game changes one object alone
// (Renderer::material()).
//
// Blend modes follow the keywords the game flips by hand:
//   opaque   no keyword,                queue 2000
//   cut-out  "_ALPHATEST_ON",           queue 2450, pixels with alpha < "_Cutoff" (0.5) are dropped
//   fade     "_ALPHABLEND_ON" (or "_ALPHAPREMULTIPLY_ON", or the "Fade" shader), queue 3000,
//            blended with "_SrcBlend"/"_DstBlend" (blend factor numbers 0-10; default 5 and 10),
//            depth writes from "_ZWrite" (default off)
// "_EMISSION" with "_EmissionColor" adds light of the surface's own.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

namespace hh {

enum class BlendMode { Opaque, Cutout, Fade };

class Material {
public:
    Material();
    explicit Material(const Shader* shader);
    /// A material of the named shader; an unknown name gives "Standard".
    explicit Material(const std::string& shaderName);
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    std::string name;

    const Shader* shader() const { return shader_; }
    /// Null is ignored (the shader stays), as a failed Shader::Find must not blank a surface.
    void setShader(const Shader* s);

    Color color() const { return GetColor("_Color"); }
    void setColor(const Color& c) { SetColor("_Color", c); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void setMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }
    Vector2 mainTextureScale{1, 1};
    Vector2 mainTextureOffset{0, 0};

    void SetFloat(const std::string& n, float v) { floats_[n] = v; }
    /// 0 when the material has no such property.
    float GetFloat(const std::string& n) const;
    void SetInt(const std::string& n, int v) { floats_[n] = float(v); }
    int GetInt(const std::string& n) const { return int(GetFloat(n)); }
    void SetColor(const std::string& n, const Color& c) { colors_[n] = c; }
    /// White for "_Color" when unset, black otherwise.
    Color GetColor(const std::string& n) const;
    void SetTexture(const std::string& n, std::shared_ptr<Texture> t) { textures_[n] = std::move(t); }
    std::shared_ptr<Texture> GetTexture(const std::string& n) const;
    bool HasProperty(const std::string& n) const;

    void EnableKeyword(const std::string& k) { keywords_.insert(k); }
    void DisableKeyword(const std::string& k) { keywords_.erase(k); }
    bool IsKeywordEnabled(const std::string& k) const { return keywords_.count(k) > 0; }

    BlendMode blendMode() const;
    /// Sets the keywords, blend factors, depth writes and queue of that mode, as the editor would.
    void SetBlendMode(BlendMode m);

    /// Draw order: lower first; opaque (< 2500) front to back, the rest back to front.
    int renderQueue() const;
    /// -1 goes back to the queue of the blend mode.
    void setRenderQueue(int q) { renderQueue_ = q; }

    /// A material of the gradient sky shader.
    static std::shared_ptr<Material> GradientSky(const Color& top, const Color& horizon, const Color& bottom);

private:
    const Shader* shader_;
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
    std::set<std::string> keywords_;
    int renderQueue_ = -1;
};

}  // namespace hh
