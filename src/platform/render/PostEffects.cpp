// The image effects of one camera, run on its off-screen picture: outlines,
// the post-processing profile and the retro stylizer (which also scales the
// picture up to the destination).
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/GlShaders.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Outline.h"
#include "platform/render/PipelineImpl.h"
#include "platform/render/PostProcessProfile.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Renderer.h"
#include "platform/render/RetroStylizer.h"

namespace hh {

namespace {
// Leaves `unit` as the active texture unit, so callers that bind a higher unit go back to
// GL_TEXTURE0 when they are done.
void bindTex(int unit, GLuint t) {
    glActiveTexture(GL_TEXTURE0 + GLenum(unit));
    glBindTexture(GL_TEXTURE_2D, t);
}
// State for full-screen passes. It also turns depth writes off, and a depth clear does nothing
// while they are off, so the passes that end a camera's picture turn them on again.
void flatState() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
}
// An effect that is switched off reaches the shader as strength 0, so one post program serves
// every mix of effects. An intensity of 1.7 counts as 1.
float strength(const PostEffect& e) { return e.active ? std::clamp(e.intensity, 0.0f, 1.0f) : 0.0f; }
}  // namespace

// Draws the outlined renderers in flat colour into cb.mask, then a full-screen pass combines that
// mask with `src` into cb.ping. Returns `src` itself when there is nothing to outline, so the
// caller must go on with the returned target. `src` must not be cb.ping, which is written while
// `src` is read.
GlTarget& RenderPipeline::Impl::drawOutlines(RenderWorld& world, const View& v, CameraBuffers& cb, GlTarget& src) {
    int w = cb.scene.width, h = cb.scene.height;
    cb.mask.ensure(w, h, GlTarget::Depth::None);
    glBindFramebuffer(GL_FRAMEBUFFER, cb.mask.fbo);
    // Test against the scene's own depth so "visible only" means exactly that.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, cb.scene.depth, 0);
    glViewport(0, 0, w, h);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);

    struct Job {
        const Renderer* r;
        const Outline* o;
    };
    // One job per pair of renderer and outline: a renderer below two outlined objects is drawn
    // once for each, and the later job's colour covers the earlier one where both pass the depth
    // test.
    std::vector<Job> jobs;
    float width = 0;
    for (const Outline* o : world.outlines.items) {
        std::vector<Renderer*> rs;
        o->gameObject().GetComponentsInChildren<Renderer>(rs);
        // Masking the layer with 31 keeps the shift inside the 32 bits of an int.
        for (const Renderer* r : rs)
            if (r->enabled() && r->mesh() && (v.camera->cullingMask & (1 << (r->gameObject().layer() & 31))))
                jobs.push_back({r, o});
        // The pass takes a single width, the largest on the list: outlines of 2 and 6 pixels give
        // 6.
        width = std::max(width, std::clamp(o->outlineWidth, 0.0f, 10.0f));
    }
    if (jobs.empty() || width <= 0) return src;

    // Each instance takes 16 floats: the top three rows of its matrix, then four ones. The bottom
    // row of an object's matrix is always 0 0 0 1 and is left out. 16 floats are 64 bytes, the
    // stride that bindInstances is given below.
    instanceData.resize(jobs.size() * 16);
    for (size_t i = 0; i < jobs.size(); ++i) {
        const Matrix4x4& m = jobs[i].r->localToWorld();
        float* d = &instanceData[i * 16];
        for (int row = 0; row < 3; ++row)
            for (int c = 0; c < 4; ++c) d[row * 4 + c] = m.at(row, c);
        d[12] = d[13] = d[14] = d[15] = 1;
    }
    device.uploadInstances(instanceData);

    GlProgram& flat = programFor(Prog::Flat, false);
    setCommonUniforms(flat, v, LightSet{});
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    // A mirrored view flips the winding of every triangle, so the front face flips with it;
    // otherwise culling would keep the back faces.
    glFrontFace(v.mirror ? GL_CCW : GL_CW);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pulls the mask geometry slightly nearer. It has the same depth as the surface already in the
    // scene's depth buffer, and rounding would make GL_LEQUAL fail in patches; for the hidden mode
    // it keeps a visible surface from counting as behind itself.
    glPolygonOffset(-1, -1);
    for (size_t i = 0; i < jobs.size(); ++i) {
        const Outline& o = *jobs[i].o;
        // Compares with the scene's depth: everything passes for OutlineAll, only what lies behind
        // something for OutlineHidden, and only what is in front for OutlineVisible.
        glDepthFunc(o.outlineMode == OutlineMode::OutlineAll       ? GL_ALWAYS
                    : o.outlineMode == OutlineMode::OutlineHidden ? GL_GREATER
                                                                   : GL_LEQUAL);
        Color c = o.outlineColor;
        // Alpha is 1 whatever the outline colour's own alpha, against the 0 the mask was cleared
        // to.
        glUniform4f(flat.loc("uColor"), c.r, c.g, c.b, 1);
        GLsizei count = 0;
        GLuint vao = device.meshVao(*jobs[i].r->mesh(), count);
        if (!vao) continue;
        glBindVertexArray(vao);
        device.bindInstances(i * 64);
        glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr, 1);
        ++stats.drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthFunc(GL_LEQUAL);
    // Takes the scene's depth texture off the mask's framebuffer again; it was only borrowed for
    // the test.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, 0, 0);

    cb.ping.ensure(w, h, GlTarget::Depth::None);
    glBindFramebuffer(GL_FRAMEBUFFER, cb.ping.fbo);
    flatState();
    GlProgram& p = device.program("outline", glsl::kFullscreenVS, glsl::kOutlineFS, "");
    p.use();
    glUniform1i(p.loc("uSrc"), 0);
    glUniform1i(p.loc("uMask"), 1);
    glUniform2f(p.loc("uTexel"), 1.0f / float(w), 1.0f / float(h));
    glUniform1f(p.loc("uWidth"), width);
    bindTex(0, src.color);
    bindTex(1, cb.mask.color);
    fullscreen(p);
    bindTex(1, 0);
    glActiveTexture(GL_TEXTURE0);
    return cb.ping;
}

// Runs the profile on `src` and returns the buffer with the result. Bloom is prepared first at a
// quarter of the size, then one pass applies all the effects, and the result is kept as history
// for the next frame's motion blur.
GlTarget& RenderPipeline::Impl::applyPost(const View& v, CameraBuffers& cb, const PostProcessProfile& prof, GlTarget& src) {
    int w = cb.scene.width, h = cb.scene.height;
    flatState();
    if (prof.bloom.active) {
        // A 640 by 360 picture gives 160 by 90; the lower bound of 1 keeps a picture under 4
        // pixels wide or high from asking for an empty texture.
        int bw = std::max(1, w / 4), bh = std::max(1, h / 4);
        cb.bloomA.ensure(bw, bh, GlTarget::Depth::None);
        cb.bloomB.ensure(bw, bh, GlTarget::Depth::None);
        glViewport(0, 0, bw, bh);
        glBindFramebuffer(GL_FRAMEBUFFER, cb.bloomA.fbo);
        GlProgram& pre = device.program("bloom-pre", glsl::kFullscreenVS, glsl::kBloomPrefilterFS, "");
        pre.use();
        glUniform1i(pre.loc("uSrc"), 0);
        glUniform2f(pre.loc("uTexel"), 1.0f / float(w), 1.0f / float(h));
        bindTex(0, src.color);
        fullscreen(pre);
        GlProgram& blur = device.program("blur", glsl::kFullscreenVS, glsl::kBlurFS, "");
        blur.use();
        glUniform1i(blur.loc("uSrc"), 0);
        // Each round blurs across from A to B and then down from B to A, so the finished bloom is
        // always in bloomA, where the post pass picks it up.
        for (int pass = 0; pass < 2; ++pass) {
            glBindFramebuffer(GL_FRAMEBUFFER, cb.bloomB.fbo);
            glUniform2f(blur.loc("uStep"), 1.5f / float(bw), 0);
            bindTex(0, cb.bloomA.color);
            fullscreen(blur);
            glBindFramebuffer(GL_FRAMEBUFFER, cb.bloomA.fbo);
            glUniform2f(blur.loc("uStep"), 0, 1.5f / float(bh));
            bindTex(0, cb.bloomB.color);
            fullscreen(blur);
        }
    }
    // A pass can't read the texture it draws into. After drawOutlines `src` is ping, so the result
    // goes to pong; if `src` were pong it would go to ping.
    GlTarget& out = &src == &cb.pong ? cb.ping : cb.pong;
    out.ensure(w, h, GlTarget::Depth::None);
    glBindFramebuffer(GL_FRAMEBUFFER, out.fbo);
    glViewport(0, 0, w, h);
    GlProgram& p = device.program("post", glsl::kFullscreenVS, glsl::kPostFS, "");
    p.use();
    glUniform1i(p.loc("uSrc"), 0);
    glUniform1i(p.loc("uDepth"), 1);
    glUniform1i(p.loc("uBloom"), 2);
    glUniform1i(p.loc("uHistory"), 3);
    glUniform2f(p.loc("uTexel"), 1.0f / float(w), 1.0f / float(h));
    glUniform1f(p.loc("uTime"), time);
    glUniform2f(p.loc("uClip"), v.nearZ, v.farZ);
    // History is used only when the last run left one of the same size. After a resize the blur
    // pauses for one frame, until the copy below has refilled the buffer.
    bool motion = prof.motionBlur.active && cb.historyValid && cb.history.width == w && cb.history.height == h;
    glUniform1f(p.loc("uGrain"), strength(prof.grain));
    glUniform1f(p.loc("uSharpen"), strength(prof.sharpen));
    glUniform1f(p.loc("uGrading"), strength(prof.colorGrading));
    glUniform1f(p.loc("uAO"), strength(prof.ambientOcclusion));
    glUniform1f(p.loc("uBloomOn"), strength(prof.bloom));
    glUniform1f(p.loc("uMotion"), motion ? strength(prof.motionBlur) : 0.0f);
    glUniform1f(p.loc("uPosterize"), strength(prof.posterize));
    glUniform1f(p.loc("uEdges"), strength(prof.edgeDetection));
    glUniform1f(p.loc("uDouble"), strength(prof.doubleVision));
    glUniform1f(p.loc("uSplit"), strength(prof.colorSplit));
    glUniform1f(p.loc("uColorize"), strength(prof.colorize));
    glUniform1f(p.loc("uRadial"), strength(prof.radialBlur));
    // Sends the number of steps between levels: 5 levels give 4, and the clamp keeps it from 1 to
    // 31, never 0.
    glUniform1f(p.loc("uLevels"), float(std::clamp(prof.posterizeLevels, 2, 32) - 1));
    glUniform3f(p.loc("uTint"), prof.colorizeColor.r, prof.colorizeColor.g, prof.colorizeColor.b);
    bindTex(0, src.color);
    bindTex(1, cb.scene.depth);
    // White stands in for a bloom or history that was not made this time; its strength above is 0
    // in that case.
    bindTex(2, prof.bloom.active ? cb.bloomA.color : device.whiteTexture());
    bindTex(3, motion ? cb.history.color : device.whiteTexture());
    fullscreen(p);
    for (int u = 3; u >= 1; --u) bindTex(u, 0);
    glActiveTexture(GL_TEXTURE0);

    // The copy is taken from the finished output, which already holds the blended history, so
    // older frames live on in it and fade out over time.
    if (prof.motionBlur.active) {
        cb.history.ensure(w, h, GlTarget::Depth::None);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, out.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, cb.history.fbo);
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        cb.historyValid = true;
    } else {
        // Drops the history, so that switching motion blur on again later does not blend in an old
        // picture.
        cb.historyValid = false;
    }
    return out;
}

// The pattern is both a define in the source and part of the program's name, so each pattern gets
// its own program: pattern 2 of "stylizer" is "stylizer-P2".
GlProgram& RenderPipeline::Impl::paletteProgram(const char* name, const char* fragment, const RetroStylizer& s) {
    const std::string pattern = std::to_string(std::clamp(int(s.pattern), 0, 3));
    return device.program(std::string(name) + "-P" + pattern, glsl::kFullscreenVS, fragment,
                          "#define DITHER_PATTERN " + pattern + "\n");
}

// Without a palette of its own the stylizer takes the first built-in one. A palette of 20 colours
// is cut to its first 16; an empty one gives an empty list, which finalPass treats as no palette.
std::vector<Color> stylizerColours(const RetroStylizer& s) {
    if (!s.dither) return {};
    const StylizerPalette* pal = s.palette ? s.palette.get() : StylizerPalette::Builtin(0).get();
    return {pal->colors.begin(), pal->colors.begin() + std::min<size_t>(pal->colors.size(), 16)};
}

namespace {

// The palette colour nearest to c, as the eye weighs the channels; the first wins a tie.
Color nearestColour(const std::vector<Color>& palette, float r, float g, float b) {
    // The palette must not be empty.
    Color best = palette[0];
    float bd = 1e30f;
    for (const Color& p : palette) {
        const float dr = r - p.r, dg = g - p.g, db = b - p.b;
        // Squared distance with green weighted most: being off by 0.5 costs 0.1475 in green but
        // only 0.0275 in blue.
        const float e = dr * dr * 0.3f + dg * dg * 0.59f + db * db * 0.11f;
        if (e < bd) bd = e, best = p;
    }
    return best;
}
}  // namespace

// Finds a kept cube by its exact colours, in the same order, or builds one. Building searches the
// palette for each of 64 x 64 x 64 = 262144 cells and uploads 1 MiB, which is why a hit matters.
GLuint RenderPipeline::Impl::paletteCube(const std::vector<Color>& colours) {
    constexpr int n = kPaletteCubeSteps;
    for (PaletteCube& c : paletteCubes)
        if (c.colours == colours) {
            c.lastUsed = frameNumber;
            return c.texture;
        }
    // Makes room by dropping the cube unused for longest. The texture has to be deleted by hand,
    // as erasing the entry does not free it.
    if (paletteCubes.size() >= kPaletteCubesKept) {
        auto oldest = std::min_element(paletteCubes.begin(), paletteCubes.end(),
                                       [](const PaletteCube& a, const PaletteCube& b) { return a.lastUsed < b.lastUsed; });
        glDeleteTextures(1, &oldest->texture);
        paletteCubes.erase(oldest);
    }
    PaletteCube& cube = paletteCubes.emplace_back();
    cube.colours = colours;
    cube.lastUsed = frameNumber;
    std::vector<uint8_t> texels(size_t(n) * n * n * 4);
    auto byte = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    for (int b = 0; b < n; ++b)
        for (int g = 0; g < n; ++g)
            for (int r = 0; r < n; ++r) {
                // Dividing by n - 1 puts the first cell at exactly 0 and the last at exactly 1, so
                // pure black and pure white are looked up as themselves.
                const Color c = nearestColour(colours, float(r) / (n - 1), float(g) / (n - 1), float(b) / (n - 1));
                // Red runs fastest, then green, then blue, matching the x, y and z order of
                // glTexImage3D. Cell r 1, g 2, b 3 is texel (3 * 64 + 2) * 64 + 1 = 12417.
                uint8_t* t = &texels[((size_t(b) * n + size_t(g)) * n + size_t(r)) * 4];
                t[0] = byte(c.r), t[1] = byte(c.g), t[2] = byte(c.b), t[3] = 255;
            }
    glGenTextures(1, &cube.texture);
    glBindTexture(GL_TEXTURE_3D, cube.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage3D(GL_TEXTURE_3D, 0, GL_RGBA8, n, n, n, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    // Linear filtering would mix neighbouring cells into colours the palette does not have. The
    // default minifying filter also needs mipmaps, which this texture lacks.
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_3D, 0);
    return cube.texture;
}

// Leaves `p` in use and unit 0 active, so the caller can set further uniforms and bind its picture
// right after.
void RenderPipeline::Impl::bindPalette(GlProgram& p, const RetroStylizer& s, const std::vector<Color>& colours) {
    p.use();
    glUniform1i(p.loc("uLut"), 1);
    glUniform1f(p.loc("uStrength"), std::clamp(s.ditherStrength, 0.0f, 1.0f));
    glActiveTexture(GL_TEXTURE1);
    // paletteCube may bind and unbind a 3D texture on this unit while building; it runs before the
    // outer bind, so the cube stays bound.
    glBindTexture(GL_TEXTURE_3D, paletteCube(colours));
    glActiveTexture(GL_TEXTURE0);
}

void RenderPipeline::Impl::unbindPalette() {
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_3D, 0);
    glActiveTexture(GL_TEXTURE0);
}

// Binds no source picture and sets no viewport: the shader reads the pixels already in the bound
// framebuffer, and the caller's viewport decides the area.
void RenderPipeline::Impl::paletteInPlace(const RetroStylizer& s, const std::vector<Color>& colours) {
    flatState();
    GlProgram& p = paletteProgram("stylizer-in-place", glsl::kStylizerInPlaceFS, s);
    bindPalette(p, s, colours);
    fullscreen(p);
    unbindPalette();
    glDepthMask(GL_TRUE);
}

// Three ways out: without a palette the picture is only copied; with one at the destination's size
// it is drawn straight there; with one at another size it is styled into cb.styled and then
// scaled. Each ends with depth writes on again.
void RenderPipeline::Impl::finalPass(const GlTarget& src, const RetroStylizer* s, CameraBuffers& cb, GLuint destFbo,
                                     int destW, int destH) {
    flatState();
    const int srcW = src.width, srcH = src.height;
    const std::vector<Color> palette = s ? stylizerColours(*s) : std::vector<Color>{};
    // Chunky pixels are mapped to the palette at their own size and only then
    // blown up, so a pixelated view costs the palette a fraction of the screen.
    const GlTarget* shown = &src;
    if (!palette.empty()) {
        // For a 320 by 180 picture shown at 1280 by 720, the palette pass covers 57600 pixels
        // instead of 921600.
        const bool scaled = srcW != destW || srcH != destH;
        if (scaled) cb.styled.ensure(srcW, srcH, GlTarget::Depth::None);
        glBindFramebuffer(GL_FRAMEBUFFER, scaled ? cb.styled.fbo : destFbo);
        glViewport(0, 0, srcW, srcH);
        GlProgram& p = paletteProgram("stylizer", glsl::kStylizerFS, *s);
        bindPalette(p, *s, palette);
        glUniform1i(p.loc("uSrc"), 0);
        bindTex(0, src.color);
        fullscreen(p);
        unbindPalette();
        if (!scaled) {
            glDepthMask(GL_TRUE);
            return;
        }
        shown = &cb.styled;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, shown->fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destFbo);
    // Nearest sampling keeps the enlarged pixels hard-edged and adds no colours outside the
    // palette.
    glBlitFramebuffer(0, 0, srcW, srcH, 0, 0, destW, destH, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Leaves the destination bound with its full viewport for whatever is drawn on top.
    glBindFramebuffer(GL_FRAMEBUFFER, destFbo);
    glViewport(0, 0, destW, destH);
    glDepthMask(GL_TRUE);
}

}  // namespace hh
