/*
 * Makes OpenGL objects for CPU-side meshes and textures when they are first asked for, and keeps
 * their names in the resource itself together with the device id and the uploaded version. A
 * matching id and version means the object is reused; a newer version of a mesh or plain texture
 * is uploaded again under the same names. Programs are cached by key in the device. Resources that
 * die leave their names in a queue, which DrainReleases empties while the context is current.
 */
#include "platform/render/GlDevice.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/GlShaders.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace hh {

namespace {
// Counts up and is not reset, so names left by an earlier device do not match a later one.
uint64_t g_nextDevice = 1;

// A failed compile is logged and the shader returned all the same; the link in `program` then
// fails and is logged too.
GLuint compile(GLenum kind, const std::string& src, const std::string& key) {
    GLuint s = glCreateShader(kind);
    const char* p = src.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error("shader '" + key + "' does not compile: " + log);
    }
    return s;
}

// GLSL wants #version first, and the defines must precede the source whose #ifdefs test them. Each
// tag is replaced at its first occurrence; a source without the tag is left as it is.
std::string expand(const char* src, const std::string& defines) {
    std::string s = std::string("#version 330 core\n") + defines + src;
    auto put = [&](const std::string& tag, const char* code) {
        size_t at = s.find(tag);
        if (at != std::string::npos) s.replace(at, tag.size(), code);
    };
    put("LIGHTING_CODE", glsl::kLighting);
    put("FOG_CODE", glsl::kFog);
    put("PALETTE_CODE", glsl::kPaletteMap);
    return s;
}
}  // namespace

GLint GlProgram::loc(const char* name) {
    auto it = locations.find(name);
    if (it != locations.end()) return it->second;
    GLint l = glGetUniformLocation(id, name);
    // A missing uniform is cached as -1, which glUniform calls silently ignore, so callers can set
    // uniforms that a variant lacks.
    locations.emplace(name, l);
    return l;
}

void GlTarget::ensure(int w, int h, Depth d, bool nearest) {
    w = std::max(w, 1), h = std::max(h, 1);
    bool wantTex = d == Depth::Texture;
    bool haveDepth = depth != 0;
    // A match returns with the GL bindings untouched; a remake leaves the new framebuffer bound.
    if (fbo && width == w && height == h && haveDepth == (d != Depth::None) && depthIsTexture == wantTex) return;
    // Must come before depthIsTexture changes: release reads the old value to tell whether `depth`
    // names a texture or a renderbuffer.
    release();
    width = w, height = h, depthIsTexture = wantTex;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenTextures(1, &color);
    glBindTexture(GL_TEXTURE_2D, color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    // A renderbuffer serves depth testing only; a pass that samples the depth in a shader needs
    // the texture kind.
    if (d == Depth::Buffer) {
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    } else if (d == Depth::Texture) {
        glGenTextures(1, &depth);
        glBindTexture(GL_TEXTURE_2D, depth);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, w, h, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("an off-screen buffer of " + std::to_string(w) + "x" + std::to_string(h) + " is incomplete");
}

void GlTarget::release() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (color) glDeleteTextures(1, &color);
    if (depth) {
        if (depthIsTexture) {
            glDeleteTextures(1, &depth);
        } else {
            glDeleteRenderbuffers(1, &depth);
        }
    }
    // Zeroed names make a second release harmless and force the next ensure to build again.
    fbo = color = depth = 0;
    width = height = 0;
}

GlDevice::GlDevice() : id_(g_nextDevice++) {
    // epoxy gives the version as major * 10 + minor, so 3.3 reads as 33. Below that no GL objects
    // are made, and the destructor skips the zero names.
    ok_ = epoxy_gl_version() >= 33;
    if (!ok_) {
        Log::Error("OpenGL 3.3 is needed; this context offers " + std::to_string(epoxy_gl_version() / 10) + "." +
                   std::to_string(epoxy_gl_version() % 10));
        return;
    }
    glGenBuffers(1, &instanceVbo_);
    // A core context needs a vertex array bound even for draws without attributes, such as the
    // full-screen triangle built from gl_VertexID.
    glGenVertexArrays(1, &emptyVao_);
    framebufferFetch_ = epoxy_has_gl_extension("GL_EXT_shader_framebuffer_fetch");
}

GlDevice::~GlDevice() {
    for (auto& [k, p] : programs_) glDeleteProgram(p.id);
    if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    DrainReleases();
    // GL objects of resources still alive die with the context; their names
    // carry this device's id, so a later device will not trust them.
}

GlProgram& GlDevice::program(const std::string& key, const char* vs, const char* fs, const std::string& defines) {
    // On a hit the sources and defines are not looked at, so each combination of them needs its
    // own key. The returned reference stays valid as programs are added, since unordered_map does
    // not move its elements.
    auto it = programs_.find(key);
    if (it != programs_.end()) return it->second;
    GlProgram p;
    GLuint v = compile(GL_VERTEX_SHADER, expand(vs, defines), key);
    GLuint f = compile(GL_FRAGMENT_SHADER, expand(fs, defines), key);
    p.id = glCreateProgram();
    glAttachShader(p.id, v);
    glAttachShader(p.id, f);
    glLinkProgram(p.id);
    // Attached shaders are only marked for deletion; they go when the program does.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
        Log::Error("shader '" + key + "' does not link: " + log);
    }
    return programs_.emplace(key, std::move(p)).first->second;
}

GLuint GlDevice::meshVao(const Mesh& m, GLsizei& indexCount) {
    indexCount = GLsizei(m.triangles.size());
    if (!m.valid() || m.triangles.empty()) return 0;
    GpuNames& g = m.gpu();
    // Names from another device mean nothing in this context, so they are forgotten, not deleted.
    if (g.device != id_) g = GpuNames{0, 0, 0, 0, id_, 0};
    // Returns without binding; the caller binds the array before it draws or calls bindInstances.
    if (g.a && g.uploaded == m.version()) return g.a;
    if (!g.a) {
        glGenVertexArrays(1, &g.a);
        glGenBuffers(1, &g.b);
        glGenBuffers(1, &g.c);
    }
    size_t n = m.vertices.size();
    // Eight floats per vertex: position, normal, texture coordinates. That is 32 bytes, with the
    // parts at byte 0, 12 and 24 as the pointers below say. Vertex 2 starts at float 16.
    std::vector<float> v(n * 8);
    for (size_t i = 0; i < n; ++i) {
        float* p = &v[i * 8];
        p[0] = m.vertices[i].x, p[1] = m.vertices[i].y, p[2] = m.vertices[i].z;
        // A mesh may have fewer normals or texture coordinates than vertices; the rest get an
        // upward normal and (0, 0).
        Vector3 nn = i < m.normals.size() ? m.normals[i] : Vector3::up();
        p[3] = nn.x, p[4] = nn.y, p[5] = nn.z;
        Vector2 t = i < m.uv.size() ? m.uv[i] : Vector2{};
        p[6] = t.x, p[7] = t.y;
    }
    glBindVertexArray(g.a);
    glBindBuffer(GL_ARRAY_BUFFER, g.b);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(24));
    // The index buffer binding is stored in the bound vertex array, so this has to follow
    // glBindVertexArray.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.c);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m.triangles.size() * 4), m.triangles.data(), GL_STATIC_DRAW);
    // Attributes 3 to 5 are the world matrix rows and 6 the colour. Divisor 1 steps them once per
    // instance instead of per vertex; bindInstances sets where they read from.
    for (GLuint a = 3; a <= 6; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    g.uploaded = m.version();
    return g.a;
}

void GlDevice::uploadInstances(const std::vector<float>& data) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    size_t bytes = data.size() * sizeof(float);
    // Grows to at least double, so slowly rising counts rarely change the size: from 1000 bytes a
    // need of 1200 gives 2000, a need of 5000 gives 5000.
    if (bytes > instanceCapacity_) instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), data.data());
}

// One instance is four vec4s, 64 bytes, so an offset of 128 starts at the third instance. The
// pointers go into whichever vertex array is bound, so bind the mesh's first.
void GlDevice::bindInstances(size_t off) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    for (GLuint a = 0; a < 4; ++a)
        glVertexAttribPointer(3 + a, 4, GL_FLOAT, GL_FALSE, 64, reinterpret_cast<void*>(off + a * 16));
}

namespace {
// Acts on the texture bound to GL_TEXTURE_2D. `mipmaps` must be false when no levels were made, or
// a mipmap filter would leave the texture incomplete.
void applySampler(const Texture& t, bool mipmaps) {
    GLint wrap = t.wrapMode == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    bool point = t.filterMode == FilterMode::Point;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    point ? GL_NEAREST : (mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR));
}
}  // namespace

GLuint GlDevice::texture(const Texture& t) {
    // A render texture is sampled through its colour attachment. Anything else is taken to be a
    // Texture2D by the unchecked cast below.
    if (auto* rt = dynamic_cast<const RenderTexture*>(&t)) return renderTarget(*rt).color;
    const auto& tex = static_cast<const Texture2D&>(t);
    GpuNames& g = t.gpu();
    if (g.device != id_) g = GpuNames{0, 0, 0, 0, id_, 0};
    if (g.a && g.uploaded == t.version()) return g.a;
    if (!g.a) glGenTextures(1, &g.a);
    glBindTexture(GL_TEXTURE_2D, g.a);
    // Alpha8 rows are one byte per pixel. With GL's default alignment of 4, a row 5 pixels wide
    // would be read as 8 bytes and the picture would skew.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    bool alpha = tex.format() == TextureFormat::Alpha8;
    glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, t.width(), t.height(), 0, alpha ? GL_RED : GL_RGBA,
                 GL_UNSIGNED_BYTE, tex.data().data());
    if (alpha) {
        // Glyph atlases read as white with the coverage in alpha.
        GLint swz[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swz);
    }
    // Point filtering never reads smaller levels, and a 1x1 texture has none.
    bool mips = !alpha && t.filterMode != FilterMode::Point && (t.width() > 1 || t.height() > 1);
    if (mips) glGenerateMipmap(GL_TEXTURE_2D);
    applySampler(t, mips);
    g.uploaded = t.version();
    return g.a;
}

GlDevice::RtNames GlDevice::renderTarget(const RenderTexture& rt) {
    GpuNames& g = rt.gpu();
    if (g.device != id_) g = GpuNames{0, 0, 0, 0, id_, 0};
    // Here the names are framebuffer, colour texture and depth renderbuffer, in that order;
    // DrainReleases relies on the same order.
    if (!g.a) {
        glGenFramebuffers(1, &g.a);
        glBindFramebuffer(GL_FRAMEBUFFER, g.a);
        glGenTextures(1, &g.b);
        glBindTexture(GL_TEXTURE_2D, g.b);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rt.width(), rt.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        applySampler(rt, false);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.b, 0);
        if (rt.depth()) {
            glGenRenderbuffers(1, &g.c);
            glBindRenderbuffer(GL_RENDERBUFFER, g.c);
            // 16 asks for 16-bit depth; any other non-zero value gets 24.
            glRenderbufferStorage(GL_RENDERBUFFER, rt.depth() == 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24,
                                  rt.width(), rt.height());
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g.c);
        }
        // Start black rather than with whatever the driver left there.
        glClearColor(0, 0, 0, 1);
        // Clears the new framebuffer, still bound from above. It happens only on creation, so
        // later calls keep what was drawn.
        glClear(GL_COLOR_BUFFER_BIT);
        g.uploaded = rt.version();
    }
    return {g.a, g.b};
}

GLuint GlDevice::whiteTexture() { return texture(*Texture2D::White()); }

// Deleting needs a current context, which a dying resource may not have, so the names wait in the
// queue until this call.
void GlDevice::DrainReleases() {
    for (const auto& e : GpuReleaseQueue::Take()) {
        // The same number may name a live object in this context, so another device's names are
        // skipped.
        if (e.names.device != id_) continue;
        GpuNames n = e.names;
        // What each name refers to depends on the kind, and each sort of object has its own delete
        // call.
        switch (e.kind) {
        case GpuResource::Kind::Mesh:
            if (n.a) glDeleteVertexArrays(1, &n.a);
            if (n.b) glDeleteBuffers(1, &n.b);
            if (n.c) glDeleteBuffers(1, &n.c);
            break;
        case GpuResource::Kind::Texture:
            if (n.a) glDeleteTextures(1, &n.a);
            break;
        case GpuResource::Kind::RenderTarget:
            if (n.a) glDeleteFramebuffers(1, &n.a);
            if (n.b) glDeleteTextures(1, &n.b);
            if (n.c) glDeleteRenderbuffers(1, &n.c);
            break;
        }
    }
}

}  // namespace hh
