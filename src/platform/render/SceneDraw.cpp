// Drawing the surfaces of one view: culling, batching, lights, sky, water.
#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/GlShaders.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/PipelineImpl.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Renderer.h"
#include "platform/render/WaterRenderer.h"

namespace hh {

namespace {

bool boxVisible(const View& v, const Bounds& b) {
    for (const Vector4& p : v.planes) {
        float r = b.extents.x * std::fabs(p.x) + b.extents.y * std::fabs(p.y) + b.extents.z * std::fabs(p.z);
        if (p.x * b.center.x + p.y * b.center.y + p.z * b.center.z + p.w + r < 0) return false;
    }
    return true;
}

bool sphereVisible(const View& v, const Vector3& c, float r) {
    for (const Vector4& p : v.planes) {
        float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        if ((p.x * c.x + p.y * c.y + p.z * c.z + p.w) / len < -r) return false;
    }
    return true;
}

Prog programOf(const Material& m) {
    bool cut = m.blendMode() == BlendMode::Cutout;
    switch (m.shader()->kind()) {
    case ShaderKind::Scenery:
        return cut ? Prog::SceneryCut : Prog::Scenery;
    case ShaderKind::UnlitColor:
    case ShaderKind::UnlitTexture:
    case ShaderKind::Text:
    case ShaderKind::SkyGradient:
        return cut ? Prog::UnlitCut : Prog::Unlit;
    case ShaderKind::WaterSimple:
        return Prog::WaterSimple;
    case ShaderKind::WaterReflective:
        return Prog::WaterReflective;
    default:
        return cut ? Prog::StandardCut : Prog::Standard;
    }
}

struct Item {
    const Renderer* renderer;
    const Mesh* mesh;
    const Material* material;
    float dist;
    int queue;
    Prog prog;
    bool water;
};

GLenum blendFactor(int f) {
    static const GLenum table[11] = {GL_ZERO,      GL_ONE,           GL_DST_COLOR,           GL_SRC_COLOR,
                                     GL_ONE_MINUS_DST_COLOR,         GL_SRC_ALPHA,           GL_ONE_MINUS_SRC_COLOR,
                                     GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA, GL_SRC_ALPHA_SATURATE, GL_ONE_MINUS_SRC_ALPHA};
    return table[std::clamp(f, 0, 10)];
}

const Material& fallbackMaterial() {
    static const Material* m = new Material();
    return *m;
}

void skyColors(const View& v, Color& top, Color& horizon, Color& bottom) {
    if (auto& sky = RenderSettings::skybox; sky && sky->shader()->kind() == ShaderKind::SkyGradient) {
        top = sky->GetColor("_TopColor"), horizon = sky->GetColor("_HorizonColor"), bottom = sky->GetColor("_BottomColor");
    } else {
        top = horizon = bottom = v.camera->backgroundColor;
    }
}

}  // namespace

LightSet RenderPipeline::Impl::pickLights(RenderWorld& world, const View& v) {
    struct Cand {
        Light* light;
        float score;
    };
    std::vector<Cand> cands;
    for (Light* l : world.lights.items) {
        if (!(l->intensity > 0)) continue;
        if (l->lightType == LightType::Directional) {
            cands.push_back({l, 1e9f + l->intensity});
            continue;
        }
        Vector3 p = l->transform().position();
        float range = std::max(l->range, 0.01f);
        if (!sphereVisible(v, p, range)) continue;
        float d = std::max(0.0f, Vector3::Distance(p, v.position) - range);
        cands.push_back({l, l->intensity / (1 + d)});
    }
    std::sort(cands.begin(), cands.end(), [](const Cand& a, const Cand& b) { return a.score > b.score; });
    LightSet s;
    s.count = std::min<int>(int(cands.size()), std::min(8, QualitySettings::pixelLightCount()));
    for (int i = 0; i < s.count; ++i) {
        Light& l = *cands[size_t(i)].light;
        Vector3 p = l.transform().position(), f = l.transform().forward();
        float kind = l.lightType == LightType::Directional ? 0.0f : l.lightType == LightType::Point ? 1.0f : 2.0f;
        float* P = &s.pos[i * 4];
        float* C = &s.color[i * 4];
        float* S = &s.spot[i * 4];
        if (kind == 0) {
            P[0] = f.x, P[1] = f.y, P[2] = f.z;
        } else {
            P[0] = p.x, P[1] = p.y, P[2] = p.z;
        }
        P[3] = kind;
        C[0] = l.color.r * l.intensity, C[1] = l.color.g * l.intensity, C[2] = l.color.b * l.intensity;
        C[3] = std::max(l.range, 0.01f);
        S[0] = f.x, S[1] = f.y, S[2] = f.z;
        S[3] = std::cos(std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f * kDeg2Rad);
    }
    return s;
}

GlProgram& RenderPipeline::Impl::surfaceProgram(const Material& m, bool flat) {
    return programFor(flat ? Prog::Flat : programOf(m));
}

GlProgram& RenderPipeline::Impl::programFor(Prog p) {
    switch (p) {
    case Prog::Standard:
        return device.program("std", glsl::kSurfaceVS, glsl::kSurfaceFS, "");
    case Prog::StandardCut:
        return device.program("std-cut", glsl::kSurfaceVS, glsl::kSurfaceFS, "#define CUTOUT\n");
    case Prog::Scenery:
        return device.program("scenery", glsl::kSurfaceVS, glsl::kSurfaceFS, "#define VERTEX_LIT\n");
    case Prog::SceneryCut:
        return device.program("scenery-cut", glsl::kSurfaceVS, glsl::kSurfaceFS, "#define VERTEX_LIT\n#define CUTOUT\n");
    case Prog::Unlit:
        return device.program("unlit", glsl::kSurfaceVS, glsl::kSurfaceFS, "#define UNLIT\n");
    case Prog::UnlitCut:
        return device.program("unlit-cut", glsl::kSurfaceVS, glsl::kSurfaceFS, "#define UNLIT\n#define CUTOUT\n");
    case Prog::Flat:
        return device.program("flat", glsl::kSurfaceVS, glsl::kSurfaceFS, "#define FLAT\n");
    case Prog::WaterSimple:
        return device.program("water", glsl::kSurfaceVS, glsl::kWaterFS, "");
    case Prog::WaterReflective:
        return device.program("water-refl", glsl::kSurfaceVS, glsl::kWaterFS, "#define REFLECTIVE\n");
    }
    return device.program("std", glsl::kSurfaceVS, glsl::kSurfaceFS, "");
}

void RenderPipeline::Impl::setCommonUniforms(GlProgram& p, const View& v, const LightSet& l) {
    p.use();
    if (p.viewStamp == viewCounter) return;
    p.viewStamp = viewCounter;
    glUniformMatrix4fv(p.loc("uViewProj"), 1, GL_FALSE, v.viewProj.m);
    glUniform3f(p.loc("uCamPos"), v.position.x, v.position.y, v.position.z);
    glUniform1i(p.loc("uLightCount"), l.count);
    if (l.count) {
        glUniform4fv(p.loc("uLightPos"), l.count, l.pos);
        glUniform4fv(p.loc("uLightColor"), l.count, l.color);
        glUniform4fv(p.loc("uLightSpot"), l.count, l.spot);
    }
    Color a = RenderSettings::ambientLight;
    glUniform3f(p.loc("uAmbient"), a.r, a.g, a.b);
    int mode = RenderSettings::fog ? int(RenderSettings::fogMode) : 0;
    if (mode < 0 || mode > 3) mode = 3;
    glUniform1i(p.loc("uFogMode"), mode);
    glUniform3f(p.loc("uFogParams"), std::max(0.0f, RenderSettings::fogDensity), RenderSettings::fogStartDistance,
                RenderSettings::fogEndDistance);
    Color f = RenderSettings::fogColor;
    glUniform3f(p.loc("uFogColor"), f.r, f.g, f.b);
    glUniform1i(p.loc("uMainTex"), 0);
    glUniform1f(p.loc("uTime"), time);
    Color top, hor, bot;
    skyColors(v, top, hor, bot);
    glUniform3f(p.loc("uSkyTop"), top.r, top.g, top.b);
    glUniform3f(p.loc("uSkyHorizon"), hor.r, hor.g, hor.b);
}

void RenderPipeline::Impl::drawSurfaces(RenderWorld& world, const View& v, const LightSet& lights) {
    std::vector<Item> items;
    items.reserve(world.renderers.items.size());
    for (const Renderer* r : world.renderers.items) {
        if (!(v.camera->cullingMask & (1 << (r->gameObject().layer() & 31)))) continue;
        const Mesh* mesh = r->mesh();
        if (!mesh) continue;
        Bounds b = r->bounds();
        if (!boxVisible(v, b)) continue;
        auto mp = r->sharedMaterial();
        const Material& mat = mp ? *mp : fallbackMaterial();
        // A screen never shows the camera that draws it: that would read and write one texture.
        if (v.target && mat.mainTexture().get() == v.target) continue;
        auto* water = dynamic_cast<const WaterRenderer*>(r);
        Item it{r, mesh, &mat, Vector3::Distance(b.center, v.position), mat.renderQueue(), programOf(mat), water != nullptr};
        if (water) {
            it.prog = water->look == WaterLook::Reflective ? Prog::WaterReflective : Prog::WaterSimple;
            it.queue = 3000;
        }
        items.push_back(it);
    }
    auto opaque = [](const Item& i) { return i.queue < 2500 && !i.water && i.material->blendMode() != BlendMode::Fade; };
    auto mid = std::partition(items.begin(), items.end(), opaque);
    std::sort(items.begin(), mid, [](const Item& a, const Item& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.prog != b.prog) return a.prog < b.prog;
        if (a.material != b.material) return a.material < b.material;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        return a.dist < b.dist;
    });
    std::sort(mid, items.end(), [](const Item& a, const Item& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        return a.dist > b.dist;
    });

    instanceData.resize(items.size() * 16);
    for (size_t i = 0; i < items.size(); ++i) {
        const Matrix4x4& m = items[i].renderer->localToWorld();
        float* d = &instanceData[i * 16];
        for (int row = 0; row < 3; ++row)
            for (int c = 0; c < 4; ++c) d[row * 4 + c] = m.at(row, c);
        d[12] = d[13] = d[14] = d[15] = 1;
    }
    device.uploadInstances(instanceData);
    stats.instances += int(items.size());

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(v.mirror ? GL_CCW : GL_CW);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glActiveTexture(GL_TEXTURE0);

    auto drawRun = [&](size_t first, size_t count) {
        const Item& it = items[first];
        GlProgram& prog = programFor(it.prog);
        setCommonUniforms(prog, v, lights);
        const Material& m = *it.material;
        Color c = m.color();
        if (it.water) {
            auto* w = static_cast<const WaterRenderer*>(it.renderer);
            c = w->waterColor;
            glUniform2f(prog.loc("uWave"), w->waveScale, w->waveSpeed);
        }
        glUniform4f(prog.loc("uColor"), c.r, c.g, c.b, c.a);
        glUniform4f(prog.loc("uUVST"), m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x,
                    m.mainTextureOffset.y);
        Color e = m.IsKeywordEnabled("_EMISSION") ? m.GetColor("_EmissionColor") : Color::black();
        glUniform3f(prog.loc("uEmission"), e.r, e.g, e.b);
        glUniform1f(prog.loc("uCutoff"), m.HasProperty("_Cutoff") ? m.GetFloat("_Cutoff") : 0.5f);
        glUniform1f(prog.loc("uGloss"), m.HasProperty("_Glossiness") ? std::clamp(m.GetFloat("_Glossiness"), 0.0f, 1.0f) : 0.15f);
        auto tex = m.mainTexture();
        glBindTexture(GL_TEXTURE_2D, tex ? device.texture(*tex) : device.whiteTexture());
        GLsizei indexCount = 0;
        GLuint vao = device.meshVao(*it.mesh, indexCount);
        if (!vao) return;
        glBindVertexArray(vao);
        device.bindInstances(first * 64);
        glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(count));
        ++stats.drawCalls;
    };

    size_t nOpaque = size_t(mid - items.begin());
    for (size_t i = 0; i < nOpaque;) {
        size_t j = i + 1;
        while (j < nOpaque && items[j].material == items[i].material && items[j].mesh == items[i].mesh &&
               items[j].prog == items[i].prog)
            ++j;
        drawRun(i, j - i);
        i = j;
    }
    if (v.camera->clearFlags == CameraClearFlags::Skybox && RenderSettings::skybox) drawSky(v);

    glEnable(GL_BLEND);
    for (size_t i = nOpaque; i < items.size(); ++i) {
        const Item& it = items[i];
        const Material& m = *it.material;
        if (it.water) {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            glDisable(GL_CULL_FACE);
        } else {
            int src = m.HasProperty("_SrcBlend") ? m.GetInt("_SrcBlend") : 5;
            int dst = m.HasProperty("_DstBlend") ? m.GetInt("_DstBlend") : 10;
            glBlendFunc(blendFactor(src), blendFactor(dst));
            glDepthMask(m.HasProperty("_ZWrite") && m.GetInt("_ZWrite") ? GL_TRUE : GL_FALSE);
            glEnable(GL_CULL_FACE);
        }
        drawRun(i, 1);
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

void RenderPipeline::Impl::drawSky(const View& v) {
    GlProgram& p = device.program("sky", glsl::kFullscreenVS, glsl::kSkyFS, "");
    p.use();
    // Without translation, so the far-plane point minus the eye is the view direction.
    Matrix4x4 inv = (v.proj * v.view).inverse();
    glUniformMatrix4fv(p.loc("uInvViewProj"), 1, GL_FALSE, inv.m);
    glUniform3f(p.loc("uCamPos"), v.position.x, v.position.y, v.position.z);
    Color top, hor, bot;
    skyColors(v, top, hor, bot);
    glUniform3f(p.loc("uTop"), top.r, top.g, top.b);
    glUniform3f(p.loc("uHorizon"), hor.r, hor.g, hor.b);
    glUniform3f(p.loc("uBottom"), bot.r, bot.g, bot.b);
    int mode = RenderSettings::fog ? int(RenderSettings::fogMode) : 0;
    glUniform1i(p.loc("uFogMode"), mode < 0 || mode > 3 ? 3 : mode);
    glUniform3f(p.loc("uFogParams"), std::max(0.0f, RenderSettings::fogDensity), RenderSettings::fogStartDistance,
                RenderSettings::fogEndDistance);
    Color f = RenderSettings::fogColor;
    glUniform3f(p.loc("uFogColor"), f.r, f.g, f.b);
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    fullscreen(p);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

}  // namespace hh
