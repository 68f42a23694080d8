// CPU-side resources (meshes, textures, render targets) carry the names of
// the OpenGL objects the renderer made for them. The renderer owns those GL
// objects; a resource only remembers them so it can hand them back when it
// dies. Everything here works without a GL context: nothing is made on the
// GPU until a frame is drawn.
#pragma once

#include <cstdint>
#include <vector>

namespace hh {

/// GL object names kept on a resource by the renderer (0 = none yet).
struct GpuNames {
    uint32_t a = 0, b = 0, c = 0, d = 0;
    uint64_t device = 0;         // which GL context made them
    uint64_t uploaded = 0;       // the resource version they hold
};

class GpuResource {
public:
    /// Which kind of GL objects `gpu()` holds, so they are released the right way.
    enum class Kind : uint8_t { Mesh, Texture, RenderTarget };

    explicit GpuResource(Kind kind) : kind_(kind) {}
    /// A copy has its own GPU objects, made when it is first drawn.
    GpuResource(const GpuResource& o) : kind_(o.kind_) {}
    GpuResource& operator=(const GpuResource&) {
        ++version_;
        return *this;
    }
    virtual ~GpuResource();

    /// Bumped whenever the CPU data changes, so the renderer uploads it again.
    uint64_t version() const { return version_; }
    void markChanged() { ++version_; }

    /// For the renderer only.
    GpuNames& gpu() const { return gpu_; }
    Kind gpuKind() const { return kind_; }

private:
    Kind kind_;
    uint64_t version_ = 1;
    mutable GpuNames gpu_;
};

/// The renderer's side: releases queued by dying resources, drained on the GL thread.
namespace GpuReleaseQueue {
void Push(GpuResource::Kind kind, const GpuNames& names);
struct Entry {
    GpuResource::Kind kind;
    GpuNames names;
};
/// Takes every queued release out of the queue.
std::vector<Entry> Take();
}  // namespace GpuReleaseQueue

}  // namespace hh
