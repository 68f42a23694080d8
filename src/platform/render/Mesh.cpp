/*
 * Checks and finishes mesh arrays for drawing, and generates the primitives and subdivided boxes
 * that callers share. A Builder collects vertices and triangles and turns each triangle to match
 * its normals; Apply then works out the bounds and the flat-normal flag before the mesh is handed
 * out as const. Primitives and even grids stay in their caches for good, while boxes with free
 * cuts sit in a list ordered by last use that drops its oldest entries. A box with nothing to
 * split falls back to the plain cube.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <list>
#include <map>
#include <unordered_map>
#include <utility>

#include "platform/core/Log.h"

namespace hh {

bool Mesh::Apply() {
    // Cleared before the checks, so an early return leaves the mesh marked as not drawable even if
    // it was valid before the edit.
    valid_ = false;
    markChanged();
    size_t n = vertices.size();
    if (!normals.empty() && normals.size() != n) {
        Log::Error("mesh '" + name + "': " + std::to_string(normals.size()) + " normals for " + std::to_string(n) +
                   " vertices; it will not be drawn");
        return false;
    }
    if (!uv.empty() && uv.size() != n) {
        Log::Error("mesh '" + name + "': uv count does not match the vertices; it will not be drawn");
        return false;
    }
    if (triangles.size() % 3 != 0) {
        Log::Error("mesh '" + name + "': the index count is not a multiple of 3; it will not be drawn");
        return false;
    }
    // The flat-normal test further down reads normals by these indices unchecked, so each has to
    // be known in range by then.
    for (uint32_t i : triangles)
        if (i >= n) {
            Log::Error("mesh '" + name + "': index " + std::to_string(i) + " past the " + std::to_string(n) +
                       " vertices; it will not be drawn");
            return false;
        }
    if (normals.empty()) RecalculateNormals();
    // Starts inside out, so the first vertex replaces both corners; with no vertices the pair is
    // dropped for a default Bounds.
    Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (const auto& v : vertices) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    bounds_ = n ? Bounds{(lo + hi) * 0.5f, (hi - lo) * 0.5f} : Bounds{};
    // Compared exactly, component by component, stopping at the first triangle that differs. A
    // mesh without triangles counts as flat.
    flatNormals_ = true;
    for (size_t t = 0; t + 2 < triangles.size() && flatNormals_; t += 3) {
        const Vector3 &a = normals[triangles[t]], &b = normals[triangles[t + 1]], &c = normals[triangles[t + 2]];
        flatNormals_ = a.x == b.x && a.y == b.y && a.z == b.z && a.x == c.x && a.y == c.y && a.z == c.z;
    }
    valid_ = true;
    return true;
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3{});
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        uint32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        // This may be called before Apply has checked the indices, so triangles pointing past the
        // vertices are passed over.
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        // Left unnormalized: its length is twice the triangle's area, which is what gives a large
        // triangle more weight in the sums.
        Vector3 n = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n, normals[b] += n, normals[c] += n;
    }
    // A vertex that no triangle uses, or whose sums cancel out, has no direction to normalize and
    // gets up instead.
    for (auto& n : normals) n = n.sqrMagnitude() > 0 ? n.normalized() : Vector3::up();
    markChanged();
}

namespace {

// Builds primitives; each triangle is turned to face along its vertices'
// normals, so the generators below need not track winding by hand.
struct Builder {
    Mesh m;
    // Appends to all three arrays together, which keeps their lengths equal as Apply demands, and
    // returns the new vertex's index.
    uint32_t vert(Vector3 p, Vector3 n, Vector2 t) {
        m.vertices.push_back(p);
        m.normals.push_back(n);
        m.uv.push_back(t);
        return uint32_t(m.vertices.size() - 1);
    }
    void tri(uint32_t a, uint32_t b, uint32_t c) {
        const auto& v = m.vertices;
        Vector3 face = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
        Vector3 n = m.normals[a] + m.normals[b] + m.normals[c];
        // Swapping two corners reverses the cross product. Corners (0,0), (0,1), (1,0) in XY with
        // +Z normals give a cross of (0,0,-1) and a dot of -3, so b and c change places.
        if (Vector3::Dot(face, n) < 0) std::swap(b, c);
        m.triangles.insert(m.triangles.end(), {a, b, c});
    }
    // The corners must go round the edge in order, as the shared diagonal runs from a to c. Either
    // direction will do, since tri sets the winding.
    void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        tri(a, b, c);
        tri(a, c, d);
    }
    // A flat face centred at c with outward normal n, half sizes along r and u.
    void face(Vector3 c, Vector3 n, Vector3 r, Vector3 u) {
        uint32_t a = vert(c - r + u, n, {0, 1}), b = vert(c + r + u, n, {1, 1});
        uint32_t d = vert(c + r - u, n, {1, 0}), e = vert(c - r - u, n, {0, 0});
        quad(a, b, d, e);
    }
    // The same face split into cells at rs along r and us along u (each from 0 to 1
    // across the face, rising), with the same texture mapping.
    void gridFace(Vector3 c, Vector3 n, Vector3 r, Vector3 u, const std::vector<float>& rs, const std::vector<float>& us) {
        const uint32_t first = uint32_t(m.vertices.size()), row = uint32_t(rs.size());
        // Positions from 0 to 1 become -1 to 1 about the centre: a cut at 0.25 with a half side of
        // 0.5 lands at -0.25, with texture coordinate 0.25.
        for (float t : us)
            for (float s : rs) vert(c + r * (2 * s - 1) + u * (2 * t - 1), n, {s, t});
        for (uint32_t j = 0; j + 1 < us.size(); ++j)
            for (uint32_t i = 0; i + 1 < row; ++i) {
                const uint32_t a = first + j * row + i;
                quad(a, a + 1, a + row + 1, a + row);
            }
    }
    // The six faces of the unit box, those in `faces` cut at xs, ys and zs (from 0 to 1), the others whole.
    void cutBox(const std::vector<float>& xs, const std::vector<float>& ys, const std::vector<float>& zs, unsigned faces) {
        const float h = 0.5f;
        const std::vector<float> whole = {0, 1};
        auto along = [&](int face, const std::vector<float>& cuts) -> const std::vector<float>& {
            return faces & (1u << face) ? cuts : whole;
        };
        // The number passed to `along` is the bit tested in `faces`, so it has to keep to the
        // order that facesFacing in LitGrid.cpp uses too.
        gridFace({0, 0, h}, {0, 0, 1}, {h, 0, 0}, {0, h, 0}, along(0, xs), along(0, ys));
        gridFace({0, 0, -h}, {0, 0, -1}, {h, 0, 0}, {0, h, 0}, along(1, xs), along(1, ys));
        gridFace({h, 0, 0}, {1, 0, 0}, {0, 0, h}, {0, h, 0}, along(2, zs), along(2, ys));
        gridFace({-h, 0, 0}, {-1, 0, 0}, {0, 0, h}, {0, h, 0}, along(3, zs), along(3, ys));
        gridFace({0, h, 0}, {0, 1, 0}, {h, 0, 0}, {0, 0, h}, along(4, xs), along(4, zs));
        gridFace({0, -h, 0}, {0, -1, 0}, {h, 0, 0}, {0, 0, h}, along(5, xs), along(5, zs));
    }
    // A latitude-longitude surface of revolution about Y: `profile(t)` gives
    // (radius, height, normal radial part, normal y) for t from 0 (bottom) to 1 (top).
    template <class F>
    void revolve(int rings, int segments, F profile) {
        uint32_t base = uint32_t(m.vertices.size());
        for (int i = 0; i <= rings; ++i) {
            float t = float(i) / float(rings);
            auto [rad, y, nr, ny] = profile(t);
            if (rad < 1e-5f) rad = 0;  // poles: one point, so the degenerate test below sees it
            // Goes one past the last segment: the seam has two columns of vertices, with u 0 and u
            // 1, so the texture does not run backwards across the last segment.
            for (int j = 0; j <= segments; ++j) {
                float a = float(j) / float(segments) * 2 * kPi;
                float cx = std::sin(a), cz = std::cos(a);
                vert({cx * rad, y, cz * rad}, Vector3{cx * nr, ny, cz * nr}.normalized(), {float(j) / float(segments), t});
            }
        }
        uint32_t row = uint32_t(segments + 1);
        for (int i = 0; i < rings; ++i)
            for (int j = 0; j < segments; ++j) {
                uint32_t a = base + uint32_t(i) * row + uint32_t(j);
                uint32_t b = a + 1, c = a + row + 1, d = a + row;
                // Rings of zero radius (the poles) make degenerate triangles; skip them.
                if (m.vertices[a] == m.vertices[b]) {
                    tri(a, c, d);
                } else if (m.vertices[c] == m.vertices[d]) {
                    tri(a, b, c);
                } else {
                    quad(a, b, c, d);
                }
            }
    }
    // A fan about a centre vertex, with vertices of its own so the rim against a curved side stays
    // sharp. The sign of ny picks the side it faces, through tri.
    void disc(float y, float r, float ny, int segments) {
        uint32_t centre = vert({0, y, 0}, {0, ny, 0}, {0.5f, 0.5f});
        uint32_t first = uint32_t(m.vertices.size());
        for (int j = 0; j <= segments; ++j) {
            float a = float(j) / float(segments) * 2 * kPi;
            vert({std::sin(a) * r, y, std::cos(a) * r}, {0, ny, 0}, {0.5f + std::sin(a) * 0.5f, 0.5f + std::cos(a) * 0.5f});
        }
        for (int j = 0; j < segments; ++j) tri(centre, first + uint32_t(j), first + uint32_t(j) + 1);
    }
};

struct Ring {
    float r, y, nr, ny;
};

std::shared_ptr<Mesh> build(PrimitiveType type) {
    Builder b;
    const float h = 0.5f;
    switch (type) {
    case PrimitiveType::Cube:
        b.m.name = "Cube";
        b.face({0, 0, h}, {0, 0, 1}, {h, 0, 0}, {0, h, 0});
        b.face({0, 0, -h}, {0, 0, -1}, {h, 0, 0}, {0, h, 0});
        b.face({h, 0, 0}, {1, 0, 0}, {0, 0, h}, {0, h, 0});
        b.face({-h, 0, 0}, {-1, 0, 0}, {0, 0, h}, {0, h, 0});
        b.face({0, h, 0}, {0, 1, 0}, {h, 0, 0}, {0, 0, h});
        b.face({0, -h, 0}, {0, -1, 0}, {h, 0, 0}, {0, 0, h});
        break;
    case PrimitiveType::Quad:
        b.m.name = "Quad";
        // Seen from -Z (the default camera side) u runs left to right.
        b.face({0, 0, 0}, {0, 0, -1}, {h, 0, 0}, {0, h, 0});
        break;
    case PrimitiveType::Plane:
        b.m.name = "Plane";
        b.face({0, 0, 0}, {0, 1, 0}, {5, 0, 0}, {0, 0, 5});
        break;
    case PrimitiveType::Sphere:
        b.m.name = "Sphere";
        b.revolve(12, 20, [](float t) {
            float a = (t - 0.5f) * kPi;
            return Ring{std::cos(a) * 0.5f, std::sin(a) * 0.5f, std::cos(a), std::sin(a)};
        });
        break;
    case PrimitiveType::Cylinder:
        b.m.name = "Cylinder";
        b.revolve(1, 20, [](float t) { return Ring{0.5f, t * 2 - 1, 1, 0}; });
        b.disc(1, 0.5f, 1, 20);
        b.disc(-1, 0.5f, -1, 20);
        break;
    case PrimitiveType::Capsule:
        b.m.name = "Capsule";
        // Two half spheres of radius 0.5 joined by a 1 m tube: rings 0-7 make
        // the lower cap, 8-15 the upper one, and the band between is the tube.
        b.revolve(15, 20, [](float t) {
            // t arrives as i / 15, so rounding recovers the ring number. Rings 7 and 8 both get
            // angle 0, at heights -0.5 and 0.5, which leaves the straight tube between them.
            int i = int(std::lround(t * 15));
            bool upper = i >= 8;
            float a = upper ? float(i - 8) / 7.0f * kPi * 0.5f : (float(i) / 7.0f - 1.0f) * kPi * 0.5f;
            float y = std::sin(a) * 0.5f + (upper ? 0.5f : -0.5f);
            return Ring{std::cos(a) * 0.5f, y, std::cos(a), std::sin(a)};
        });
        break;
    }
    b.m.Apply();
    return std::make_shared<Mesh>(std::move(b.m));
}

}  // namespace

namespace {
// n cells need n + 1 positions: 4 gives 0, 0.25, 0.5, 0.75 and 1.
std::vector<float> evenCuts(int n) {
    std::vector<float> at(size_t(n) + 1);
    for (int i = 0; i <= n; ++i) at[size_t(i)] = float(i) / float(n);
    return at;
}

// Turns the set bits into rising positions with both ends added, so bit 64 alone gives 0, 0.25 and
// 1.
std::vector<float> cutsOf(const Mesh::AxisCuts& bits) {
    std::vector<float> at = {0};
    for (int k = 1; k < Mesh::kCutSteps; ++k)
        if (bits[size_t(k)]) at.push_back(float(k) / float(Mesh::kCutSteps));
    at.push_back(1);
    return at;
}

// The cut boxes, most recently asked for first, and where each sits in that list.
struct CutKey {
    std::array<Mesh::AxisCuts, 3> cuts;
    unsigned faces;
    bool operator==(const CutKey&) const = default;
};
struct CutKeyHash {
    size_t operator()(const CutKey& k) const {
        std::hash<Mesh::AxisCuts> h;
        return ((h(k.cuts[0]) * 31 + h(k.cuts[1])) * 31 + h(k.cuts[2])) * 31 + k.faces;
    }
};
// The map holds list iterators, which stay valid while other entries are moved, added or removed.
// The two have to change together, one map entry for each list entry.
struct CutCache {
    std::list<std::pair<CutKey, std::shared_ptr<const Mesh>>> recent;
    std::unordered_map<CutKey, decltype(recent)::iterator, CutKeyHash> where;
};
CutCache& cutCache() {
    static auto* cache = new CutCache;  // kept past exit, as the primitives are
    return *cache;
}
}  // namespace

std::shared_ptr<const Mesh> Mesh::GridBox(int nx, int ny, int nz, unsigned faces) {
    // Clamped before the key is made, so counts out of range share the mesh of the nearest allowed
    // count.
    nx = std::clamp(nx, 1, 256), ny = std::clamp(ny, 1, 256), nz = std::clamp(nz, 1, 256);
    faces &= kAllFaces;
    if ((nx == 1 && ny == 1 && nz == 1) || !faces) return Box();
    // Kept past exit, as the primitives are.
    static auto* cache = new std::map<std::array<int, 4>, std::shared_ptr<const Mesh>>;
    auto& slot = (*cache)[{nx, ny, nz, int(faces)}];
    if (slot) return slot;
    Builder b;
    b.m.name = "GridBox";
    b.cutBox(evenCuts(nx), evenCuts(ny), evenCuts(nz), faces);
    b.m.Apply();
    slot = std::make_shared<Mesh>(std::move(b.m));
    return slot;
}

std::shared_ptr<const Mesh> Mesh::CutBox(const std::array<AxisCuts, 3>& cuts, unsigned faces) {
    faces &= kAllFaces;
    CutKey key = {cuts, faces};
    // Cleared before the lookup, or two requests differing only in this ignored bit would be built
    // and kept twice.
    for (auto& axis : key.cuts) axis.reset(0);  // the box's end
    if (!faces || (key.cuts[0].none() && key.cuts[1].none() && key.cuts[2].none())) return Box();
    CutCache& c = cutCache();
    if (auto at = c.where.find(key); at != c.where.end()) {
        // Moves the entry to the front without copying it, so the iterator in `where` still holds.
        c.recent.splice(c.recent.begin(), c.recent, at->second);
        return at->second->second;
    }
    Builder b;
    b.m.name = "CutBox";
    b.cutBox(cutsOf(key.cuts[0]), cutsOf(key.cuts[1]), cutsOf(key.cuts[2]), faces);
    b.m.Apply();
    auto mesh = std::make_shared<const Mesh>(std::move(b.m));
    c.recent.emplace_front(key, mesh);
    c.where[key] = c.recent.begin();
    // The map entry goes first, as its key is read from the list node that pop_back destroys. The
    // new mesh is at the front and outlasts this trim, and a caller still holding a dropped mesh
    // keeps it alive through its shared_ptr.
    while (c.recent.size() > kCutBoxesKept) {
        c.where.erase(c.recent.back().first);
        c.recent.pop_back();
    }
    return mesh;
}

size_t Mesh::CutBoxesKept() { return cutCache().recent.size(); }

std::shared_ptr<const Mesh> Mesh::Primitive(PrimitiveType type) {
    // Kept past exit on purpose (see GpuResource.cpp): no teardown-order trouble.
    static auto* cache = new std::shared_ptr<Mesh>[6];
    // The enum value is the index, so the array must have a slot for each PrimitiveType; a
    // primitive is built when first asked for.
    auto& slot = cache[int(type)];
    if (!slot) slot = build(type);
    return slot;
}

}  // namespace hh
