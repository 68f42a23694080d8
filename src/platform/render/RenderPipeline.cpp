/*
 * Draws one frame from the registered cameras and reads finished pixels back. Render and
 * RenderToWindow only choose the output framebuffer and size, then share renderFrame, which sorts
 * the cameras, prepares shadows, draws each camera and lays the interface on top. renderCamera
 * draws straight into its destination, or into a buffer kept per camera when a stylizer, a profile
 * or outlines must work on the picture afterwards. The steps pass state to each other through Impl
 * (outFbo, shadow, stats, frameNumber), so their order matters.
 */
#include "platform/render/RenderPipeline.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraShaker.h"
#include "platform/render/GlShaders.h"
#include "platform/render/PipelineImpl.h"
#include "platform/render/PostProcessLayer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/RetroStylizer.h"

namespace hh {

// The offsets must match Vertex2D: two floats at byte 0, two floats at byte 8 and four bytes at
// 16, normalised so that 255 reaches the shader as 1.0.
RenderPipeline::Impl::Impl() {
    if (!device.ok()) return;
    glGenVertexArrays(1, &vao2D);
    glGenBuffers(1, &vbo2D);
    glBindVertexArray(vao2D);
    glBindBuffer(GL_ARRAY_BUFFER, vbo2D);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<void*>(8));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex2D), reinterpret_cast<void*>(16));
    glBindVertexArray(0);
}

// Deletes GL objects, so the context they were made in must still be current.
RenderPipeline::Impl::~Impl() {
    if (!device.ok()) return;
    frame.release();
    shadow.target.release();
    for (auto& [id, cb] : cameraBuffers) cb.release();
    for (PaletteCube& c : paletteCubes) glDeleteTextures(1, &c.texture);
    glDeleteBuffers(1, &vbo2D);
    glDeleteVertexArrays(1, &vao2D);
}

void CameraBuffers::release() {
    for (GlTarget* t : {&scene, &mask, &ping, &pong, &bloomA, &bloomB, &history, &styled}) t->release();
    for (auto& [key, c] : cells)
        if (c.query) glDeleteQueries(1, &c.query);
    cells.clear();
}

RenderPipeline::RenderPipeline() : impl_(std::make_unique<Impl>()) {}
RenderPipeline::~RenderPipeline() = default;
bool RenderPipeline::ok() const { return impl_->device.ok(); }
const RenderPipeline::Stats& RenderPipeline::stats() const { return impl_->stats; }

namespace {
// Render-texture cameras first, so this frame's screens show this frame's picture.
bool drawsBefore(const Camera* a, const Camera* b) {
    bool at = a->targetTexture != nullptr, bt = b->targetTexture != nullptr;
    if (at != bt) return at;
    return a->depth < b->depth;
}
}  // namespace

void RenderPipeline::Render(Scene* scene, int width, int height) {
    Impl& d = *impl_;
    if (!d.device.ok()) return;
    // A size of zero or less becomes one pixel, so the target can always be created.
    width = std::clamp(width, 1, 16384), height = std::clamp(height, 1, 16384);
    d.frame.ensure(width, height, GlTarget::Depth::Buffer);
    d.outFbo = d.frame.fbo, d.outW = width, d.outH = height, d.outIsWindow = false;
    d.renderFrame(scene, *this);
}

void RenderPipeline::RenderToWindow(Scene* scene, int width, int height) {
    Impl& d = *impl_;
    if (!d.device.ok()) return;
    // Framebuffer 0 belongs to the window, so nothing is allocated and the size needs only a lower
    // bound.
    d.outFbo = 0, d.outW = std::max(width, 1), d.outH = std::max(height, 1), d.outIsWindow = true;
    d.renderFrame(scene, *this);
}

void RenderPipeline::Impl::renderFrame(Scene* scene, const RenderPipeline& owner) {
    device.DrainReleases();
    stats = {};
    ++frameNumber;
    time = float(Time::time());
    RenderWorld* world = RenderWorld::Of(scene);
    std::vector<Camera*> cams;
    if (world) {
        // A copy, so that sorting leaves the world's own list in the order the cameras joined. The
        // stable sort then keeps that order between cameras of equal depth.
        cams = world->cameras.items;
        std::stable_sort(cams.begin(), cams.end(), drawsBefore);
    }
    // Black under the cameras, unless the first one on screen clears all of it anyway.
    auto firstOnScreen = std::find_if(cams.begin(), cams.end(), [](const Camera* c) { return !c->targetTexture; });
    // With no screen camera at all this is false, so the output still turns black. It is also
    // false when the first one has the Depth or Nothing flag, as that camera draws over whatever
    // colour is there.
    const bool covered = firstOnScreen != cams.end() && ((*firstOnScreen)->clearFlags == CameraClearFlags::Skybox ||
                                                         (*firstOnScreen)->clearFlags == CameraClearFlags::SolidColor);
    // A later camera that keeps what is there keeps the depth too, so that needs a clear.
    const bool keepsDepth = std::any_of(cams.begin(), cams.end(), [](const Camera* c) {
        return !c->targetTexture && c->clearFlags == CameraClearFlags::Nothing;
    });
    glBindFramebuffer(GL_FRAMEBUFFER, outFbo);
    glViewport(0, 0, outW, outH);
    // glClear obeys the write masks, so a mask left off by an earlier pass would make the clears
    // below do nothing.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    if (!covered) glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    else if (keepsDepth) glClear(GL_DEPTH_BUFFER_BIT);

    if (world) {
        // Runs before any camera, because renderCamera compares its lights with shadow.light and
        // binds the shadow depth texture.
        prepareShadows(*world);
        for (Camera* c : cams) renderCamera(*world, *c);
    }
    // Forget the buffers of cameras that no longer draw.
    for (auto it = cameraBuffers.begin(); it != cameraBuffers.end();) {
        // Buffers last used in frame 10 survive frame 12 (10 + 2 < 12 is false) and go in frame
        // 13, so a camera that pauses for a frame or two keeps its targets.
        if (it->second.lastFrame + 2 < frameNumber) {
            it->second.release();
            it = cameraBuffers.erase(it);
        } else {
            ++it;
        }
    }
    drawInterface(scene, owner.drawCanvases, outW, outH, owner.interfaceHook);
    haveFrame = true;
}

// Chooses the destination, decides whether the view needs an off-screen target, draws the
// surfaces, and then runs the picture through whichever later stages apply.
void RenderPipeline::Impl::renderCamera(RenderWorld& world, Camera& cam) {
    int destW, destH;
    GLuint destFbo;
    if (cam.targetTexture) {
        destW = cam.targetTexture->width(), destH = cam.targetTexture->height();
        destFbo = device.renderTarget(*cam.targetTexture).fbo;
    } else {
        destW = outW, destH = outH;
        destFbo = outFbo;
    }
    auto* styl = cam.GetComponent<RetroStylizer>();
    if (styl && !styl->enabled()) styl = nullptr;
    // At full size without its palette the stylizer leaves the picture as it is: no pass for it.
    if (styl && !styl->dither && styl->effectiveScale() >= 1) styl = nullptr;
    auto* layer = cam.GetComponent<PostProcessLayer>();
    // Stays null unless the layer is enabled and its profile has something active, which spares
    // the off-screen target when there is nothing to apply.
    const PostProcessProfile* profile =
        layer && layer->enabled() && layer->profile && layer->profile->anyActive() ? layer->profile.get() : nullptr;
    bool outlines = !cam.targetTexture && !world.outlines.items.empty();
    float scale = styl ? styl->effectiveScale() : 1.0f;
    // A full-size dithering stylizer maps the view where it is drawn, once every
    // surface (see-through ones blended with the true colours) is in place: one
    // pass that reads each pixel back as it writes it, so the view is not drawn
    // off-screen and copied.
    const RetroStylizer* inPlace = nullptr;
    const std::vector<Color> inPlaceColours = styl && scale >= 1 && !profile && !outlines && device.framebufferFetch()
                                                  ? stylizerColours(*styl)
                                                  : std::vector<Color>{};
    // Clearing styl keeps offscreen false below, since the profile and outlines are already known
    // to be absent. If no colours came back, styl stays set and the stylizer takes the off-screen
    // route.
    if (!inPlaceColours.empty()) {
        inPlace = styl;
        styl = nullptr;
    }
    bool offscreen = styl || profile || outlines;
    ++stats.cameras;

    int w = destW, h = destH;
    // A camera that draws directly gets an entry too, because drawSurfaces needs it. The frame
    // stamp keeps renderFrame from dropping it.
    CameraBuffers* cb = &cameraBuffers[cam.handle()];
    cb->lastFrame = frameNumber;
    ++cb->views;
    if (offscreen) {
        // Rounds to the nearest pixel but never to zero: 1001 pixels at scale 0.25 give 250, and 1
        // pixel at 0.25 rounds to 0 and is raised to 1.
        w = std::max(1, int(std::lround(float(destW) * scale)));
        h = std::max(1, int(std::lround(float(destH) * scale)));
        cb->scene.ensure(w, h, GlTarget::Depth::Texture);
        if (cam.clearFlags == CameraClearFlags::Depth || cam.clearFlags == CameraClearFlags::Nothing) {
            // Draw over what the cameras before this one left.
            glBindFramebuffer(GL_READ_FRAMEBUFFER, destFbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, cb->scene.fbo);
            // The two sizes differ when the scale is below 1, hence the linear filter.
            glBlitFramebuffer(0, 0, destW, destH, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, cb->scene.fbo);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, destFbo);
    }
    glViewport(0, 0, w, h);

    ++viewCounter;
    View v = makeView(cam, w, h);
    LightSet lights = pickLights(world, v);
    // The highest count of any one view, not a sum: views with 3 and 5 lights report 5.
    stats.lights = std::max(stats.lights, lights.count);

    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    switch (cam.clearFlags) {
    case CameraClearFlags::Skybox:
    case CameraClearFlags::SolidColor: {
        // The sky flag clears to a plain colour as well: the fog's when fog hides the sky,
        // otherwise the camera's background.
        Color bg = cam.clearFlags == CameraClearFlags::Skybox && skyHiddenByFog() ? RenderSettings::fogColor : cam.backgroundColor;
        glClearColor(bg.r, bg.g, bg.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    }
    case CameraClearFlags::Depth:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClearFlags::Nothing:
        break;
    }
    lightCount = lights.count;
    // Counts only the unbroken run of lights at the front whose fourth position component is 0,
    // the mark of a direction rather than a place. Values of 0, 0, 1 give 2.
    dirLightCount = 0;
    while (dirLightCount < lights.count && lights.pos[dirLightCount * 4 + 3] == 0) ++dirLightCount;
    viewShadows = false;
    // True only if a shadow light exists and this view picked that same light.
    for (int i = 0; i < lights.count; ++i) viewShadows |= shadow.light && lights.lights[i] == shadow.light;
    if (viewShadows) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadow.target.depth);
        // Back to unit 0, so that later texture binds do not replace the shadow map on unit 1.
        glActiveTexture(GL_TEXTURE0);
    }
    drawSurfaces(world, v, lights, *cb);
    if (viewShadows) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, 0);
        glActiveTexture(GL_TEXTURE0);
    }
    // Its colour cube takes texture unit 1, which the shadow map has just left.
    if (inPlace) paletteInPlace(*inPlace, inPlaceColours);

    if (!offscreen) return;
    // src is the newest picture: each stage reads it and returns the target that holds its own
    // result. Outlines come before the profile, so its effects act on them too.
    GlTarget* src = &cb->scene;
    if (outlines) src = &drawOutlines(world, v, *cb, *src);
    if (profile) src = &applyPost(v, *cb, *profile, *src);
    finalPass(*src, styl, *cb, destFbo, destW, destH);
}

View RenderPipeline::Impl::makeView(Camera& cam, int width, int height) {
    View v;
    v.camera = &cam;
    v.width = width, v.height = height;
    v.mirror = cam.mirror;
    v.target = cam.targetTexture.get();
    const Transform& t = cam.transform();
    Vector3 pos = t.position();
    Quaternion rot = t.rotation();
    if (auto* shaker = cam.gameObject().GetComponentInParent<CameraShaker>(); shaker && shaker->activeShakes()) {
        Vector3 r = shaker->rotationOffset();
        // Uses rot before the next line turns it, so the offset follows the camera's unshaken
        // axes. Swapping the two lines would change where the camera moves.
        pos = pos + rot * shaker->positionOffset();
        rot = rot * Quaternion::Euler(r.x, r.y, r.z);
    }
    v.position = pos;
    // The inverse of the camera's placement, read right to left: move the camera to the origin,
    // then undo its rotation. An unrotated camera at (0, 0, -5) sees the world origin at (0, 0,
    // 5), five metres ahead.
    v.view = Matrix4x4::Rotate(rot.inverse()) * Matrix4x4::Translate(-pos);
    v.proj = cam.projectionMatrix();
    v.viewProj = v.proj * v.view;
    // Keeps the depth range from being empty: near 0 and far 0 become 0.01 and 0.02.
    v.nearZ = std::max(cam.nearClipPlane, 0.01f);
    v.farZ = std::max(cam.farClipPlane, v.nearZ + 0.01f);
    // Frustum planes (pointing inward) straight from the combined matrix.
    const Matrix4x4& m = v.viewProj;
    auto row = [&](int r) { return Vector4{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)}; };
    Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    auto add = [](Vector4 a, Vector4 b, float s) { return Vector4{a.x + b.x * s, a.y + b.y * s, a.z + b.z * s, a.w + b.w * s}; };
    // A point is in view when -w <= x <= w in clip space, and likewise for y and z. w + x >= 0 is
    // a dot product with r3 + r0, and w - x >= 0 one with r3 - r0, so each axis gives a pair of
    // planes. They are not normalised: the sign tells the side, but the value is not a distance in
    // metres.
    v.planes[0] = add(r3, r0, 1), v.planes[1] = add(r3, r0, -1);
    v.planes[2] = add(r3, r1, 1), v.planes[3] = add(r3, r1, -1);
    v.planes[4] = add(r3, r2, 1), v.planes[5] = add(r3, r2, -1);
    return v;
}

// Draws three vertices without any vertex buffer, so the vertex shader has to make the positions
// itself. The program parameter is ignored: the caller must already have it in use. A core context
// still needs a vertex array bound, hence the empty one.
void RenderPipeline::Impl::fullscreen(GlProgram&) {
    glBindVertexArray(device.emptyVao());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
}

void RenderPipeline::Impl::drawInterface(Scene* scene, bool canvases, int width, int height,
                                         const std::function<void(Draw2D&)>& hook) {
    draw2D.Begin(width, height);
    if (scene && canvases) interface.Draw(*scene, draw2D);
    if (hook) hook(draw2D);
    // Returns before touching any GL state when there is nothing to draw.
    if (draw2D.batches().empty()) return;
    // The cameras may have left another framebuffer bound.
    glBindFramebuffer(GL_FRAMEBUFFER, outFbo);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque frame stays opaque: 0.5 drawn over 1 gives 0.5 +
    // 1 * 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    GlProgram& p = device.program("2d", glsl::k2DVS, glsl::k2DFS, "");
    p.use();
    glUniform2f(p.loc("uScreen"), float(width), float(height));
    glUniform1i(p.loc("uTex"), 0);
    glBindVertexArray(vao2D);
    glBindBuffer(GL_ARRAY_BUFFER, vbo2D);
    const auto& verts = draw2D.vertices();
    // Replaces the whole storage each time, so the driver need not wait for draws that still read
    // the old vertices.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(Vertex2D)), verts.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    for (const auto& b : draw2D.batches()) {
        glBindTexture(GL_TEXTURE_2D, b.texture ? device.texture(*b.texture) : device.whiteTexture());
        if (b.clip) {
            glEnable(GL_SCISSOR_TEST);
            // The clip is passed on as it is, so it must be in GL window coordinates, counted from
            // the bottom left. A negative size is a GL error, so it becomes 0, which draws
            // nothing.
            glScissor(GLint(b.clip->x), GLint(b.clip->y), GLsizei(std::max(0.0f, b.clip->width)),
                      GLsizei(std::max(0.0f, b.clip->height)));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glDrawArrays(GL_TRIANGLES, GLint(b.first), GLsizei(b.count));
        ++stats.drawCalls;
    }
    // The scissor also cuts glClear and blits, so leaving it on would clip the next frame.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void RenderPipeline::Present(int w, int h) {
    Impl& d = *impl_;
    if (!d.device.ok() || !d.haveFrame) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.frame.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Copies colour only, and stretches the frame without smoothing if the window's size differs.
    glBlitFramebuffer(0, 0, d.frame.width, d.frame.height, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

namespace {
void readFbo(GLuint fbo, int w, int h, std::vector<uint8_t>& out) {
    std::vector<uint8_t> raw(size_t(w) * size_t(h) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Waits until the GPU has finished drawing, and delivers the bottom row first.
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    out.resize(raw.size());
    size_t rowBytes = size_t(w) * 4;
    // Turns the picture the right way up: with h = 3, output row 0 comes from raw row 2.
    for (int y = 0; y < h; ++y)
        std::copy_n(&raw[size_t(h - 1 - y) * rowBytes], rowBytes, &out[size_t(y) * rowBytes]);
}
}  // namespace

// Reads whichever framebuffer the last frame went to, the off-screen one or the window's. On
// false, the arguments are left unchanged.
bool RenderPipeline::ReadPixels(std::vector<uint8_t>& rgba, int& w, int& h) {
    Impl& d = *impl_;
    if (!d.device.ok() || !d.haveFrame) return false;
    w = d.outW, h = d.outH;
    readFbo(d.outFbo, w, h, rgba);
    return true;
}

bool RenderPipeline::ReadRenderTexture(const RenderTexture& rt, std::vector<uint8_t>& rgba) {
    Impl& d = *impl_;
    if (!d.device.ok()) return false;
    readFbo(d.device.renderTarget(rt).fbo, rt.width(), rt.height(), rgba);
    return true;
}

bool RenderPipeline::SaveScreenshot(const std::string& path) {
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    if (!ReadPixels(px, w, h)) {
        Log::Error("no frame has been drawn yet, so there is no screenshot for " + path);
        return false;
    }
    return WritePng(path, w, h, px);
}

bool WritePng(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba) {
    // stb reads w * h * 4 bytes without knowing the vector's length, so a short buffer would be
    // read past its end. A 2 x 2 picture needs exactly 16 bytes.
    if (w <= 0 || h <= 0 || rgba.size() != size_t(w) * size_t(h) * 4) {
        Log::Error("screenshot " + path + ": the picture has the wrong size");
        return false;
    }
    if (!stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4)) {
        Log::Error("cannot write the screenshot " + path);
        return false;
    }
    return true;
}

}  // namespace hh
