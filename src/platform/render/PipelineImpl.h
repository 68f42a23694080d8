// Internals of RenderPipeline shared by its source files.
#pragma once

#include <unordered_map>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/render/Draw2D.h"
#include "platform/render/GlDevice.h"
#include "platform/render/InterfaceDrawer.h"
#include "platform/render/RenderMath.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/RetroStylizer.h"

namespace hh {

class Camera;
class Renderer;
class Material;
class Mesh;
class RenderWorld;
class RetroStylizer;
class Light;
class PostProcessProfile;

/// True when fog leaves nothing of the sky but the fog colour: the camera then
/// clears to that colour instead of drawing a sky that would cost a full-screen pass.
bool skyHiddenByFog();
/// The fog mode the shaders compile in: 0 none, 1 linear, 2 exp, 3 exp2.
int fogModeNow();
/// The colours a stylizer maps to (at most 16); none when it does not dither.
std::vector<Color> stylizerColours(const RetroStylizer& s);

enum class Prog : uint8_t { Standard, StandardCut, Scenery, SceneryCut, Unlit, UnlitCut, Flat, WaterSimple, WaterReflective };

/// What one camera sees this frame.
struct View {
    Camera* camera = nullptr;
    Matrix4x4 view, proj, viewProj;
    Vector3 position;
    bool mirror = false;
    int width = 0, height = 0;  // of the buffer drawn into
    float nearZ = 0.3f, farZ = 1000;
    const Texture* target = nullptr;  // its render texture (to skip surfaces showing it)
    Vector4 planes[6];
};

/// The lights of one view in the shaders' form (see kLighting in GlShaders.h).
struct LightSet {
    int count = 0;
    float pos[32], color[32], spot[32], cone[8];
    const Light* lights[8] = {};
};

/// This frame's shadow map: one spot or directional light.
struct ShadowMap {
    const Light* light = nullptr;  // null: no shadows this frame
    Matrix4x4 matrix;              // world to shadow-map texture space (0..1, depth 0..1)
    GlTarget target;
};

/// Occlusion state of one block of space as one camera saw it.
struct CellState {
    GLuint query = 0;
    bool pending = false;   // a query is in flight
    bool visible = true;    // what the last answered query said
    uint64_t lastSeen = 0;  // the camera's view number when the cell was last in its frustum
};

/// Per-camera buffers for effects and occlusion, kept while the camera lives.
struct CameraBuffers {
    GlTarget scene, mask, ping, pong, bloomA, bloomB, history, styled;
    bool historyValid = false;
    uint64_t lastFrame = 0;
    uint64_t views = 0;
    std::unordered_map<uint64_t, CellState> cells;
    void release();
};

struct RenderPipeline::Impl {
    GlDevice device;
    GlTarget frame;
    // Where this frame goes: the off-screen frame, or the window (framebuffer 0).
    GLuint outFbo = 0;
    int outW = 0, outH = 0;
    bool outIsWindow = false;
    Draw2D draw2D;
    InterfaceDrawer interface;
    GLuint vbo2D = 0, vao2D = 0;
    Stats stats;
    uint64_t frameNumber = 0;
    bool haveFrame = false;
    std::unordered_map<HandleId, CameraBuffers, HandleIdHash> cameraBuffers;
    std::vector<float> instanceData;
    float time = 0;

    Impl();
    ~Impl();

    void renderFrame(Scene* scene, const RenderPipeline& owner);
    void renderCamera(RenderWorld& world, Camera& cam);
    View makeView(Camera& cam, int width, int height);
    LightSet pickLights(RenderWorld& world, const View& v);
    void drawSurfaces(RenderWorld& world, const View& v, const LightSet& lights, CameraBuffers& cb);
    bool occlusionCulling = true;
    GLuint cubeVao(GLsizei& count);
    void queryCells(std::vector<struct Cell>& cells, const View& v, const LightSet& lights, CameraBuffers& cb);
    void drawSky(const View& v);
    void setCommonUniforms(GlProgram& p, const View& v, const LightSet& lights);
    GlProgram& surfaceProgram(const Material& m, bool flat);
    GlProgram& programFor(Prog p, bool textured, bool bothSides = false, bool flatNormals = false);
    uint64_t viewCounter = 0;
    bool depthPrepass = true;
    int lightCount = 0;     // of the view being drawn; programs are made per count
    int dirLightCount = 0;  // how many of them (the first ones) are directional
    bool viewShadows = false;  // the view's shadow light is among its lights
    ShadowMap shadow;
    void prepareShadows(RenderWorld& world);

    // effects; each returns the buffer that holds the result
    GlTarget& drawOutlines(RenderWorld& world, const View& v, CameraBuffers& cb, GlTarget& src);
    GlTarget& applyPost(const View& v, CameraBuffers& cb, const PostProcessProfile& p, GlTarget& src);
    /// The camera's picture into its destination: through the stylizer's palette
    /// when it dithers, scaled up to the destination's size when drawn smaller.
    void finalPass(const GlTarget& src, const RetroStylizer* stylizer, CameraBuffers& cb, GLuint destFbo, int destW,
                   int destH);
    /// The bound framebuffer's viewport mapped to the stylizer's palette (its
    /// `stylizerColours`, not empty) where it stands (needs `device.framebufferFetch()`).
    void paletteInPlace(const RetroStylizer& s, const std::vector<Color>& colours);
    /// The palette pass's uniforms, its colour cube on texture unit 1.
    void bindPalette(GlProgram& p, const RetroStylizer& s, const std::vector<Color>& colours);
    void unbindPalette();
    /// The stylizer's colour cube for a palette: each cell holds the palette colour nearest
    /// to it. The last few palettes' cubes are kept, so cameras of different palettes do
    /// not remake them every frame.
    static constexpr int kPaletteCubeSteps = 64;
    static constexpr size_t kPaletteCubesKept = 4;
    struct PaletteCube {
        GLuint texture = 0;
        std::vector<Color> colours;  // the palette it was made for
        uint64_t lastUsed = 0;       // frame number
    };
    std::vector<PaletteCube> paletteCubes;
    GLuint paletteCube(const std::vector<Color>& colours);
    // A pass with the palette code, compiled for the stylizer's dither pattern.
    GlProgram& paletteProgram(const char* name, const char* fragment, const RetroStylizer& s);
    void fullscreen(GlProgram& p);

    void drawInterface(Scene* scene, bool canvases, int width, int height, const std::function<void(Draw2D&)>& hook);
};

}  // namespace hh
