// Drawing the surfaces of one view: culling, batching, lights, sky, water.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/GlShaders.h"
#include "platform/render/Light.h"
#include "platform/render/LitGrid.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/PipelineImpl.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Renderer.h"
#include "platform/render/RetroStylizer.h"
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

// Cut-outs (whose pixels decide late whether they are there) draw after the
// other opaque surfaces.
bool cutOut(Prog p) { return p == Prog::UnlitCut || p == Prog::SceneryCut || p == Prog::StandardCut; }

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
    bool occluder;
    bool textured;
    bool receive;
};

// Past this distance fog leaves nothing of a surface but the fog colour; when
// the background shows that same colour, such surfaces need not be drawn.
float fogCullDistance(const View& v) {
    if (!RenderSettings::fog) return 1e30f;
    const Camera& c = *v.camera;
    Color f = RenderSettings::fogColor, bg = c.backgroundColor;
    bool skyFogged = c.clearFlags == CameraClearFlags::Skybox && RenderSettings::skybox;
    bool bgIsFog = c.clearFlags != CameraClearFlags::Depth && c.clearFlags != CameraClearFlags::Nothing &&
                   std::fabs(f.r - bg.r) < 0.004f && std::fabs(f.g - bg.g) < 0.004f && std::fabs(f.b - bg.b) < 0.004f;
    if (!skyFogged && !bgIsFog) return 1e30f;
    float density = RenderSettings::fogDensity;
    switch (RenderSettings::fogMode) {
    case FogMode::Linear:
        return RenderSettings::fogEndDistance > RenderSettings::fogStartDistance ? RenderSettings::fogEndDistance : 1e30f;
    case FogMode::Exponential:
        return density > 0 ? 6.3f / density : 1e30f;
    case FogMode::ExponentialSquared:
        return density > 0 ? 2.52f / density : 1e30f;
    }
    return 1e30f;
}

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

// Occlusion culling by blocks of space: the renderers of one block are drawn
// when the block's box showed any pixel in the camera's last frame (an
// occlusion query), when the block was outside that frame's view, or when the
// camera is in or next to it. A block hidden behind walls and floors costs one
// box draw instead of all its surfaces. Coming into sight takes one frame.
constexpr float kCellSize = 6;
constexpr float kQueryMaxSpan = 0.45f;  // half-diagonal over distance

uint64_t cellKey(const Vector3& p) {
    auto q = [](float f) { return uint64_t(int64_t(std::floor(f / kCellSize)) + (1 << 20)) & 0x1fffff; };
    return q(p.x) | (q(p.y) << 21) | (q(p.z) << 42);
}

}  // namespace

bool skyHiddenByFog() {
    if (!RenderSettings::fog || !RenderSettings::skybox) return false;
    // The sky shader fogs the sky as if it stood 10 km away.
    const double dist = 1e4, density = std::max(0.0f, RenderSettings::fogDensity);
    double f = 1;
    switch (RenderSettings::fogMode) {
    case FogMode::Linear: {
        const double start = RenderSettings::fogStartDistance, end = RenderSettings::fogEndDistance;
        f = (end - dist) / std::max(end - start, 1e-4);
        break;
    }
    case FogMode::Exponential:
        f = std::exp(-density * dist);
        break;
    default:
        f = std::exp(-(density * dist) * (density * dist));
        break;
    }
    // Under a 512th of the sky's own colour left: not one step of an 8-bit channel.
    return f < 1.0 / 512;
}

struct Cell {
    uint64_t key;
    Vector3 lo, hi;
    CellState* state;
    bool draw;
};

namespace {
void cullOccluded(std::vector<Item>& items, std::vector<Cell>& cells, const View& v, CameraBuffers& cb) {
    std::unordered_map<uint64_t, size_t> index;
    std::vector<size_t> cellOf(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        Bounds b = items[i].renderer->bounds();
        uint64_t key = cellKey(b.center);
        auto [it, fresh] = index.emplace(key, cells.size());
        if (fresh) cells.push_back({key, b.min(), b.max(), nullptr, true});
        Cell& c = cells[it->second];
        Vector3 lo = b.min(), hi = b.max();
        c.lo = {std::min(c.lo.x, lo.x), std::min(c.lo.y, lo.y), std::min(c.lo.z, lo.z)};
        c.hi = {std::max(c.hi.x, hi.x), std::max(c.hi.y, hi.y), std::max(c.hi.z, hi.z)};
        cellOf[i] = it->second;
    }
    for (Cell& c : cells) {
        CellState& st = cb.cells[c.key];
        c.state = &st;
        if (st.pending) {
            GLuint ready = 0;
            glGetQueryObjectuiv(st.query, GL_QUERY_RESULT_AVAILABLE, &ready);
            if (ready) {
                GLuint passed = 0;
                glGetQueryObjectuiv(st.query, GL_QUERY_RESULT, &passed);
                st.visible = passed != 0;
                st.pending = false;
            }
        }
        const float margin = v.nearZ + 0.5f;
        bool inside = v.position.x > c.lo.x - margin && v.position.x < c.hi.x + margin && v.position.y > c.lo.y - margin &&
                      v.position.y < c.hi.y + margin && v.position.z > c.lo.z - margin && v.position.z < c.hi.z + margin;
        // A query costs the box's area on screen: a block that fills much of
        // the view is cheaper drawn than asked about.
        Vector3 centre = (c.lo + c.hi) * 0.5f;
        float span = (c.hi - c.lo).magnitude() * 0.5f / std::max(Vector3::Distance(centre, v.position), 0.01f);
        bool near = inside || span > kQueryMaxSpan;
        bool wasInView = st.lastSeen + 1 == cb.views;
        c.draw = near || !wasInView || st.visible;
        st.lastSeen = cb.views;
        if (near) st.visible = true;
        c.state = near ? nullptr : &st;  // no query for a block the camera stands in
    }
    size_t out = 0;
    for (size_t i = 0; i < items.size(); ++i)
        if (cells[cellOf[i]].draw) items[out++] = items[i];
    items.resize(out);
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
        s.lights[i] = &l;
        Vector3 p = l.transform().position(), f = l.transform().forward();
        float* P = &s.pos[i * 4];
        float* C = &s.color[i * 4];
        float* S = &s.spot[i * 4];
        const float range = std::max(l.range, 0.01f);
        C[0] = l.color.r * l.intensity, C[1] = l.color.g * l.intensity, C[2] = l.color.b * l.intensity;
        // No cone (a full one) unless a spot light says otherwise.
        S[0] = S[1] = S[2] = 0, S[3] = -1;
        s.cone[i] = 1;
        if (l.lightType == LightType::Directional) {
            P[0] = -f.x, P[1] = -f.y, P[2] = -f.z, P[3] = 0;
            C[3] = 0;
            continue;
        }
        P[0] = p.x, P[1] = p.y, P[2] = p.z, P[3] = 1;
        C[3] = 1 / (range * range);
        if (l.lightType == LightType::Spot) {
            // Full from a fifth of the way between the cone's edge and its axis.
            const float edge = std::cos(std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f * kDeg2Rad);
            S[0] = f.x, S[1] = f.y, S[2] = f.z, S[3] = edge;
            s.cone[i] = 1 / std::max(0.2f * (1 - edge), 1e-6f);
        }
    }
    return s;
}

namespace {
// "_Cull" 0 draws both sides (world text, leaves, cloth).
bool twoSided(const Material& m) { return m.HasProperty("_Cull") && m.GetInt("_Cull") == 0; }

float glossOf(const Material& m) {
    return m.HasProperty("_Glossiness") ? std::clamp(m.GetFloat("_Glossiness"), 0.0f, 1.0f) : 0.15f;
}

// Matte boxes (walls, floors, ceilings, most furniture: nearly all the house)
// take the lamps' light per vertex, from a grid graded about each lamp (see
// LitGrid.h): a lamp's falloff over a wall is smooth enough to follow from
// corners that close, and a corner costs far less than the pixels of its cell.
// Their faint highlight is left out. Glossy and two-sided ones keep their light
// per pixel.
constexpr float kMatteGloss = 0.2f;
// What a grid's corner costs, in pixels lit per pixel: each is lit by every
// lamp and goes through the rasterizer's vertex stage, which runs on one thread.
constexpr float kCornerPixels = 100;

// How far lamp i of the set (a light with a position) is from the box; negative
// for a directional light or a lamp whose range ends before the box.
float lampDistance(const LightSet& l, int i, const Bounds& b) {
    const float* p = &l.pos[i * 4];
    if (p[3] == 0 || l.color[i * 4 + 3] <= 0) return -1;
    const Vector3 lo = b.min(), hi = b.max();
    const float dx = std::max({lo.x - p[0], 0.0f, p[0] - hi.x}), dy = std::max({lo.y - p[1], 0.0f, p[1] - hi.y}),
                dz = std::max({lo.z - p[2], 0.0f, p[2] - hi.z});
    const float d2 = dx * dx + dy * dy + dz * dz;
    return d2 * l.color[i * 4 + 3] >= 1 ? -1 : std::sqrt(d2);
}

// The lamps of the set that reach the box; how many.
int lampsReaching(const LightSet& l, const Bounds& b, GridLamp (&out)[8]) {
    int n = 0;
    for (int i = 0; i < l.count; ++i)
        if (const float d = lampDistance(l, i, b); d >= 0) out[n++] = {{l.pos[i * 4], l.pos[i * 4 + 1], l.pos[i * 4 + 2]}, d, l.color[i * 4 + 3]};
    return n;
}
}  // namespace

int fogModeNow() {
    if (!RenderSettings::fog) return 0;
    int mode = int(RenderSettings::fogMode);
    return mode < 0 || mode > 3 ? 3 : mode;
}

GlProgram& RenderPipeline::Impl::surfaceProgram(const Material& m, bool flat) {
    return programFor(flat ? Prog::Flat : programOf(m), m.mainTexture() != nullptr, twoSided(m));
}

GlProgram& RenderPipeline::Impl::programFor(Prog p, bool textured, bool bothSides, bool flatNormals) {
    struct Variant {
        const char* key;
        const char* fs;
        const char* defines;
    };
    static const Variant variants[] = {
        {"std", glsl::kSurfaceFS, ""},
        {"std-cut", glsl::kSurfaceFS, "#define CUTOUT\n"},
        {"scenery", glsl::kSurfaceFS, "#define VERTEX_LIT\n"},
        {"scenery-cut", glsl::kSurfaceFS, "#define VERTEX_LIT\n#define CUTOUT\n"},
        {"unlit", glsl::kSurfaceFS, "#define UNLIT\n"},
        {"unlit-cut", glsl::kSurfaceFS, "#define UNLIT\n#define CUTOUT\n"},
        {"flat", glsl::kSurfaceFS, "#define FLAT\n"},
        {"water", glsl::kWaterFS, ""},
        {"water-refl", glsl::kWaterFS, "#define REFLECTIVE\n"},
    };
    const Variant& v = variants[int(p)];
    bool tex = textured && p != Prog::Flat && p != Prog::WaterSimple && p != Prog::WaterReflective;
    // Programs are made per light count (see kLighting), per count of those
    // lit per vertex, per fog mode and texturing: an untextured surface skips
    // the texture read. Nothing is left for every pixel to decide.
    const int n = std::clamp(lightCount, 0, 8);
    const bool perPixel = p == Prog::Standard || p == Prog::StandardCut;
    const int dirs = perPixel && !bothSides ? std::clamp(dirLightCount, 0, n) : 0;
    const int fog = p == Prog::Flat ? 0 : fogModeNow();
    const bool flatN = flatNormals && perPixel;
    bool shadows = viewShadows && (p == Prog::Standard || p == Prog::StandardCut || p == Prog::Scenery || p == Prog::SceneryCut);
    std::string key = std::string(v.key) + (tex ? "-tex" : "") + "-L" + std::to_string(n) + "-D" + std::to_string(dirs) +
                      "-F" + std::to_string(fog) + (shadows ? "-S" : "") + (flatN ? "-N" : "");
    std::string defines = std::string(tex ? "#define TEXTURED\n" : "") + (shadows ? "#define SHADOWS\n" : "") +
                          "#define LIGHT_COUNT " + std::to_string(n) + "\n#define DIR_COUNT " + std::to_string(dirs) +
                          "\n#define FOG_MODE " + std::to_string(fog) + "\n" + (flatN ? "#define FLAT_NORMALS\n" : "") + v.defines;
    return device.program(key, glsl::kSurfaceVS, v.fs, defines);
}

void RenderPipeline::Impl::setCommonUniforms(GlProgram& p, const View& v, const LightSet& l) {
    p.use();
    if (p.viewStamp == viewCounter) return;
    p.viewStamp = viewCounter;
    glUniformMatrix4fv(p.loc("uViewProj"), 1, GL_FALSE, v.viewProj.m);
    glUniform3f(p.loc("uCamPos"), v.position.x, v.position.y, v.position.z);
    int shadowIndex = -1;
    for (int i = 0; i < l.count; ++i)
        if (viewShadows && l.lights[i] == shadow.light) shadowIndex = i;
    glUniform1i(p.loc("uShadowIndex"), shadowIndex);
    if (shadowIndex >= 0) {
        glUniformMatrix4fv(p.loc("uShadowMatrix"), 1, GL_FALSE, shadow.matrix.m);
        glUniform1i(p.loc("uShadowMap"), 1);
    }
    if (l.count) {
        glUniform4fv(p.loc("uLightPos"), l.count, l.pos);
        glUniform4fv(p.loc("uLightColor"), l.count, l.color);
        glUniform4fv(p.loc("uLightSpot"), l.count, l.spot);
        glUniform1fv(p.loc("uLightCone"), l.count, l.cone);
    }
    Color a = RenderSettings::ambientLight;
    glUniform3f(p.loc("uAmbient"), a.r, a.g, a.b);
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

void RenderPipeline::Impl::drawSurfaces(RenderWorld& world, const View& v, const LightSet& lights, CameraBuffers& cb) {
    std::vector<Item> items;
    items.reserve(world.renderers.items.size());
    const float cullDistance = std::min(fogCullDistance(v), v.farZ);
    // Pixels per radian of view, to drop what would cover less than a pixel.
    const float pixelsPerRadian = v.camera->orthographic
                                      ? 0.0f
                                      : float(v.height) * 0.5f /
                                            std::tan(std::clamp(v.camera->fieldOfView, 1.0f, 179.0f) * 0.5f * kDeg2Rad);
    const Mesh* box = Mesh::Box().get();
    // The grids drawn this view, held until it is drawn (their cache may let go of them).
    std::vector<std::shared_ptr<const Mesh>> grids;
    const bool pixelLights = lightCount > dirLightCount;  // any lamp a pixel would work out
    for (const Renderer* r : world.renderers.items) {
        if (!(v.camera->cullingMask & (1 << (r->gameObject().layer() & 31)))) continue;
        const Mesh* mesh = r->mesh();
        if (!mesh) continue;
        Bounds b = r->bounds();
        if (!boxVisible(v, b)) continue;
        float radius = b.extents.magnitude();
        float dist = Vector3::Distance(b.center, v.position);
        float nearDist = std::max(0.0f, dist - radius);
        if (nearDist > cullDistance) continue;
        if (pixelsPerRadian > 0 && radius / std::max(dist, 0.01f) * pixelsPerRadian < 0.75f) continue;
        auto mp = r->sharedMaterial();
        const Material& mat = mp ? *mp : fallbackMaterial();
        // A screen never shows the camera that draws it: that would read and write one texture.
        if (v.target && mat.mainTexture().get() == v.target) continue;
        auto* water = dynamic_cast<const WaterRenderer*>(r);
        Item it{r, mesh, &mat, dist, mat.renderQueue(), programOf(mat), water != nullptr,
                 radius / std::max(nearDist, 0.5f) > 0.3f, mat.mainTexture() != nullptr, r->receiveShadows};
        if ((it.prog == Prog::Standard || it.prog == Prog::StandardCut) && pixelLights && mesh == box &&
            glossOf(mat) <= kMatteGloss && !twoSided(mat)) {
            // Out of every lamp's reach its corners light it exactly. A box small on
            // screen has fewer pixels than its grid would have corners: per pixel then.
            GridLamp reaching[8];
            const int lamps = lampsReaching(lights, b, reaching);
            const float pixels = pixelsPerRadian * radius / std::max(dist, 0.01f);
            const float area = 3.14159f * pixels * pixels;
            const Mesh* grid = mesh;
            // No grid has fewer corners than the box itself: one too small on screen
            // even for those goes per pixel without its grid being worked out.
            if (lamps && float(mesh->vertices.size()) * kCornerPixels < area) {
                grids.push_back(LitGrid(r->localToWorld(), std::span(reaching, size_t(lamps)), v.position));
                grid = grids.back().get();
            }
            if (!lamps || float(grid->vertices.size()) * kCornerPixels < area) {
                it.mesh = grid;
                it.prog = it.prog == Prog::Standard ? Prog::Scenery : Prog::SceneryCut;
            }
        }
        if (water) {
            it.prog = water->look == WaterLook::Reflective ? Prog::WaterReflective : Prog::WaterSimple;
            it.queue = 3000;
        }
        items.push_back(it);
    }
    std::vector<Cell> cells;
    if (occlusionCulling) cullOccluded(items, cells, v, cb);
    auto opaque = [](const Item& i) { return i.queue < 2500 && !i.water && i.material->blendMode() != BlendMode::Fade; };
    auto mid = std::partition(items.begin(), items.end(), opaque);
    // Near to far, by the distance to each one's middle, so the room the eye is in
    // (its floor, ceiling and walls) lays its depth down before what lies behind
    // those walls: a hidden pixel fails the depth test before it is shaded. Sorted
    // by the nearest point instead, the ground under the house came before the
    // walls that hide it. Neighbours in this order that share a material and a mesh
    // still draw as one.
    std::sort(items.begin(), mid, [](const Item& a, const Item& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (cutOut(a.prog) != cutOut(b.prog)) return cutOut(b.prog);
        return a.dist < b.dist;
    });
    std::sort(mid, items.end(), [](const Item& a, const Item& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        return a.dist > b.dist;
    });

    size_t nOpaque = size_t(mid - items.begin());
    // The big near surfaces lit per pixel fill the depth buffer first, so each of
    // their pixels is shaded about once; they get a second copy of their instance
    // data, sorted by mesh and distance. Those lit per vertex shade so cheaply that
    // a pass of their own costs more than it saves: drawn near to far, their own
    // depth does that job.
    std::vector<size_t> occluders;
    for (size_t i = 0; i < nOpaque; ++i)
        if (items[i].occluder && items[i].prog == Prog::Standard) occluders.push_back(i);
    std::sort(occluders.begin(), occluders.end(), [&](size_t a, size_t b) {
        if (items[a].mesh != items[b].mesh) return items[a].mesh < items[b].mesh;
        return items[a].dist < items[b].dist;
    });
    instanceData.resize((items.size() + occluders.size()) * 16);
    auto put = [&](size_t slot, const Item& it) {
        const Matrix4x4& m = it.renderer->localToWorld();
        float* d = &instanceData[slot * 16];
        for (int row = 0; row < 3; ++row)
            for (int c = 0; c < 4; ++c) d[row * 4 + c] = m.at(row, c);
        d[12] = d[13] = d[14] = d[15] = 1;
    };
    for (size_t i = 0; i < items.size(); ++i) put(i, items[i]);
    for (size_t k = 0; k < occluders.size(); ++k) put(items.size() + k, items[occluders[k]]);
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
        GlProgram& prog = programFor(it.prog, it.textured, twoSided(*it.material), it.mesh->flatNormals());
        setCommonUniforms(prog, v, lights);
        const Material& m = *it.material;
        Color c = m.color();
        if (it.water) {
            auto* w = static_cast<const WaterRenderer*>(it.renderer);
            c = w->waterColor;
            glUniform2f(prog.loc("uWave"), w->waveScale, w->waveSpeed);
        }
        glUniform4f(prog.loc("uColor"), c.r, c.g, c.b, c.a);
        glUniform1f(prog.loc("uReceive"), it.receive ? 1.0f : 0.0f);
        if (!it.water) {
            if (twoSided(m)) {
                glDisable(GL_CULL_FACE);
            } else {
                glEnable(GL_CULL_FACE);
            }
        }
        glUniform4f(prog.loc("uUVST"), m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x,
                    m.mainTextureOffset.y);
        Color e = m.IsKeywordEnabled("_EMISSION") ? m.GetColor("_EmissionColor") : Color::black();
        glUniform3f(prog.loc("uEmission"), e.r, e.g, e.b);
        glUniform1f(prog.loc("uCutoff"), m.HasProperty("_Cutoff") ? m.GetFloat("_Cutoff") : 0.5f);
        const float gloss = glossOf(m);
        glUniform1f(prog.loc("uGloss"), gloss);
        glUniform1f(prog.loc("uSpecPower"), (8 + 56 * gloss) * 1.442695f);
        if (it.textured) glBindTexture(GL_TEXTURE_2D, device.texture(*m.mainTexture()));
        GLsizei indexCount = 0;
        GLuint vao = device.meshVao(*it.mesh, indexCount);
        if (!vao) return;
        glBindVertexArray(vao);
        device.bindInstances(first * 64);
        glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(count));
        ++stats.drawCalls;
    };

    // Depth first: on a software rasterizer shading is the cost, and with the
    // nearest depth already in place each pixel is shaded about once.
    if (depthPrepass && !occluders.empty()) {
        GlProgram& depth = device.program("depth", glsl::kDepthVS, glsl::kDepthFS, "");
        setCommonUniforms(depth, v, lights);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        for (size_t k = 0; k < occluders.size();) {
            size_t j = k + 1;
            while (j < occluders.size() && items[occluders[j]].mesh == items[occluders[k]].mesh) ++j;
            GLsizei indexCount = 0;
            if (GLuint vao = device.meshVao(*items[occluders[k]].mesh, indexCount)) {
                glBindVertexArray(vao);
                device.bindInstances((items.size() + k) * 64);
                glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(j - k));
                ++stats.drawCalls;
            }
            k = j;
        }
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    for (size_t i = 0; i < nOpaque;) {
        size_t j = i + 1;
        while (j < nOpaque && items[j].material == items[i].material && items[j].mesh == items[i].mesh &&
               items[j].prog == items[i].prog && items[j].receive == items[i].receive)
            ++j;
        drawRun(i, j - i);
        i = j;
    }
    glDepthMask(GL_TRUE);
    if (v.camera->clearFlags == CameraClearFlags::Skybox && RenderSettings::skybox && !skyHiddenByFog()) drawSky(v);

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
        }
        drawRun(i, 1);
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // Last, as it replaces the instance data the draws above read.
    if (!cells.empty()) queryCells(cells, v, lights, cb);
    glBindVertexArray(0);
}

void RenderPipeline::Impl::prepareShadows(RenderWorld& world) {
    shadow.light = nullptr;
    if (!QualitySettings::shadowsEnabled()) return;
    const Light* light = nullptr;
    for (const Light* l : world.lights.items)
        if (l->shadows && l->intensity > 0 && (l->lightType == LightType::Spot || l->lightType == LightType::Directional)) {
            light = l;
            break;
        }
    if (!light) return;
    const Transform& t = light->transform();
    Vector3 pos = t.position();
    Matrix4x4 proj;
    if (light->lightType == LightType::Spot) {
        proj = Matrix4x4::Perspective(std::clamp(light->spotAngle, 1.0f, 170.0f), 1, 0.1f, std::max(light->range, 0.2f));
    } else {
        // A 50 m square around the main camera, 120 m deep along the light.
        Camera* main = Camera::main();
        Vector3 centre = main ? main->transform().position() : Vector3{};
        pos = centre - t.forward() * 60.0f;
        proj = Matrix4x4::Orthographic(25, 1, 0.1f, 120);
    }
    Matrix4x4 view = Matrix4x4::Rotate(t.rotation().inverse()) * Matrix4x4::Translate(-pos);
    Matrix4x4 viewProj = proj * view;
    Matrix4x4 toTexture = Matrix4x4::Translate({0.5f, 0.5f, 0.5f}) * Matrix4x4::Scale({0.5f, 0.5f, 0.5f});
    shadow.matrix = toTexture * viewProj;
    shadow.light = light;

    const int size = 1024;
    shadow.target.ensure(size, size, GlTarget::Depth::Texture);
    glBindTexture(GL_TEXTURE_2D, shadow.target.depth);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, shadow.target.fbo);
    glViewport(0, 0, size, size);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);

    // The casters: opaque surfaces in the light's view, batched by mesh.
    View lv;
    lv.viewProj = viewProj;
    const Matrix4x4& m = viewProj;
    auto row = [&](int r) { return Vector4{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)}; };
    Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    auto add = [](Vector4 a, Vector4 b, float sgn) { return Vector4{a.x + b.x * sgn, a.y + b.y * sgn, a.z + b.z * sgn, a.w + b.w * sgn}; };
    lv.planes[0] = add(r3, r0, 1), lv.planes[1] = add(r3, r0, -1), lv.planes[2] = add(r3, r1, 1);
    lv.planes[3] = add(r3, r1, -1), lv.planes[4] = add(r3, r2, 1), lv.planes[5] = add(r3, r2, -1);
    std::vector<const Renderer*> casters;
    for (const Renderer* r : world.renderers.items) {
        if (!r->castShadows || dynamic_cast<const WaterRenderer*>(r)) continue;
        const Mesh* mesh = r->mesh();
        auto mat = r->sharedMaterial();
        if (!mesh || (mat && mat->blendMode() == BlendMode::Fade)) continue;
        if (!boxVisible(lv, r->bounds())) continue;
        casters.push_back(r);
    }
    std::sort(casters.begin(), casters.end(), [](const Renderer* a, const Renderer* b) { return a->mesh() < b->mesh(); });
    instanceData.resize(casters.size() * 16);
    for (size_t i = 0; i < casters.size(); ++i) {
        const Matrix4x4& w = casters[i]->localToWorld();
        float* d = &instanceData[i * 16];
        for (int rr = 0; rr < 3; ++rr)
            for (int c = 0; c < 4; ++c) d[rr * 4 + c] = w.at(rr, c);
        d[12] = d[13] = d[14] = d[15] = 1;
    }
    device.uploadInstances(instanceData);
    GlProgram& depth = device.program("depth", glsl::kDepthVS, glsl::kDepthFS, "");
    depth.use();
    depth.viewStamp = 0;  // its view uniforms now belong to the light
    glUniformMatrix4fv(depth.loc("uViewProj"), 1, GL_FALSE, viewProj.m);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // Both faces cast: closed boxes and open planes alike; the offset keeps lit faces off their own shadow.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    for (size_t i = 0; i < casters.size();) {
        size_t j = i + 1;
        while (j < casters.size() && casters[j]->mesh() == casters[i]->mesh()) ++j;
        GLsizei count = 0;
        if (GLuint vao = device.meshVao(*casters[i]->mesh(), count)) {
            glBindVertexArray(vao);
            device.bindInstances(i * 64);
            glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr, GLsizei(j - i));
            ++stats.drawCalls;
        }
        i = j;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
}

GLuint RenderPipeline::Impl::cubeVao(GLsizei& count) { return device.meshVao(*Mesh::Box(), count); }

void RenderPipeline::Impl::queryCells(std::vector<Cell>& cells, const View& v, const LightSet& lights, CameraBuffers&) {
    std::vector<float> boxes;
    std::vector<Cell*> asked;
    for (Cell& c : cells) {
        if (!c.state || c.state->pending) continue;
        Vector3 centre = (c.lo + c.hi) * 0.5f, size = c.hi - c.lo + Vector3{0.05f, 0.05f, 0.05f};
        float row[16] = {size.x, 0, 0, centre.x, 0, size.y, 0, centre.y, 0, 0, size.z, centre.z, 1, 1, 1, 1};
        boxes.insert(boxes.end(), row, row + 16);
        asked.push_back(&c);
    }
    if (asked.empty()) return;
    device.uploadInstances(boxes);
    GlProgram& depth = device.program("depth", glsl::kDepthVS, glsl::kDepthFS, "");
    setCommonUniforms(depth, v, lights);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    // The camera is outside every asked-about box, so its front faces are enough.
    glEnable(GL_CULL_FACE);
    glFrontFace(v.mirror ? GL_CCW : GL_CW);
    GLsizei count = 0;
    GLuint vao = cubeVao(count);
    glBindVertexArray(vao);
    for (size_t i = 0; i < asked.size(); ++i) {
        CellState& st = *asked[i]->state;
        if (!st.query) glGenQueries(1, &st.query);
        device.bindInstances(i * 64);
        glBeginQuery(GL_ANY_SAMPLES_PASSED, st.query);
        glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr, 1);
        glEndQuery(GL_ANY_SAMPLES_PASSED);
        st.pending = true;
        ++stats.drawCalls;
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

void RenderPipeline::Impl::drawSky(const View& v) {
    const int fog = fogModeNow();
    GlProgram& p = device.program("sky-F" + std::to_string(fog), glsl::kFullscreenVS, glsl::kSkyFS,
                                  "#define FOG_MODE " + std::to_string(fog) + "\n");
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
