// The renderer's OpenGL side (internal to the render module): programs,
// buffers, textures and framebuffers made on demand for CPU resources.
// Needs a current OpenGL 3.3 core context.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace hh {

class Mesh;
class Texture;
class RenderTexture;

struct GlProgram {
    GLuint id = 0;
    std::unordered_map<std::string, GLint> locations;
    uint64_t viewStamp = 0;  // which view's shared uniforms it holds
    GLint loc(const char* name);
    void use() const { glUseProgram(id); }
};

/// A framebuffer of the renderer's own (scene buffers, effect ping-pong).
struct GlTarget {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    bool depthIsTexture = false;
    /// (Re)makes the buffers when the size or kind changes. `depth`: none, renderbuffer or texture.
    enum class Depth { None, Buffer, Texture };
    void ensure(int w, int h, Depth depth, bool nearestFilter = false);
    void release();
    ~GlTarget() = default;
};

class GlDevice {
public:
    GlDevice();
    ~GlDevice();
    GlDevice(const GlDevice&) = delete;
    GlDevice& operator=(const GlDevice&) = delete;

    uint64_t id() const { return id_; }
    bool ok() const { return ok_; }
    /// Fragment shaders can read the pixel they are about to write
    /// (GL_EXT_shader_framebuffer_fetch), so a pass can change a picture in place.
    bool framebufferFetch() const { return framebufferFetch_; }

    /// Compiles (once) a program from a vertex and fragment source with `defines` put first.
    GlProgram& program(const std::string& key, const char* vs, const char* fs, const std::string& defines);

    /// The vertex array of a mesh (uploaded when its data changed); 0 for an invalid mesh.
    GLuint meshVao(const Mesh& m, GLsizei& indexCount);
    /// Points the instance attributes (3-6) of the bound vertex array at `byteOffset` of the instance buffer.
    void bindInstances(size_t byteOffset);
    /// Uploads this frame's instance data (the buffer is orphaned first, no stall).
    void uploadInstances(const std::vector<float>& data);

    GLuint texture(const Texture& t);
    /// Framebuffer, colour texture and depth of a render texture.
    struct RtNames {
        GLuint fbo = 0, color = 0;
    };
    RtNames renderTarget(const RenderTexture& rt);

    GLuint emptyVao() const { return emptyVao_; }
    GLuint whiteTexture();

    /// Frees GL objects of resources that died since the last call.
    void DrainReleases();

private:
    uint64_t id_;
    bool ok_ = false;
    bool framebufferFetch_ = false;
    std::unordered_map<std::string, GlProgram> programs_;
    GLuint instanceVbo_ = 0;
    size_t instanceCapacity_ = 0;
    GLuint emptyVao_ = 0;
};

}  // namespace hh
