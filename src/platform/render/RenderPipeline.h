// The renderer: draws the active scene through every enabled camera, then
// the interface on top, into an off-screen frame the window shows (or a
// screenshot reads). Cameras with a render texture draw first (so monitors
// and the minimap show this frame's picture), then the screen cameras by
// depth. Per camera: sky or clear colour, opaque surfaces front to back in
// instanced batches, transparent ones back to front, then its outlines,
// post-processing profile and retro stylizer.
//
// Needs a current OpenGL 3.3 core context (see Window); build one per context.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Draw2D.h"

namespace hh {

class Scene;
class RenderTexture;

class RenderPipeline {
public:
    RenderPipeline();
    ~RenderPipeline();
    RenderPipeline(const RenderPipeline&) = delete;
    RenderPipeline& operator=(const RenderPipeline&) = delete;

    /// False when the context cannot run the renderer (too old a GL).
    bool ok() const;

    /// Draws one frame of `scene` (null: just the interface on black) at
    /// `width` x `height` pixels into the renderer's own off-screen frame. [Units: pixels]
    void Render(Scene* scene, int width, int height);
    /// Copies the last off-screen frame to the window's back buffer (framebuffer 0).
    void Present(int drawableWidth, int drawableHeight);
    /// Draws one frame straight into the window's back buffer, sized as the drawable:
    /// the frame players see, without the copy Render and Present make. ReadPixels and
    /// SaveScreenshot read it until the buffers are swapped.
    void RenderToWindow(Scene* scene, int drawableWidth, int drawableHeight);

    /// Draw the scene's interface canvases (Canvas, Image, RawImage, Text) over the cameras.
    bool drawCanvases = true;
    /// More 2D drawing after the canvases (debug overlays), called every frame.
    std::function<void(Draw2D&)> interfaceHook;

    /// The last frame as RGBA bytes, top row first. False before the first frame.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);
    /// A render texture's picture as RGBA bytes, top row first.
    bool ReadRenderTexture(const RenderTexture& rt, std::vector<uint8_t>& rgba);
    /// Writes the last frame as a PNG. False (and a message) when it cannot.
    bool SaveScreenshot(const std::string& path);

    struct Stats {
        int cameras = 0, drawCalls = 0, instances = 0, lights = 0;
    };
    const Stats& stats() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

/// Writes RGBA bytes (top row first) as a PNG; false with a message on failure.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace hh
