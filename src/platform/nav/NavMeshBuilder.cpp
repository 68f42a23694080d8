/*
 * Turns a scene's unmoving box and mesh colliders into a tiled Detour navigation mesh and can keep
 * the costly Recast stage on disk. CollectGeometry gathers world-space triangles in a repeatable
 * order, and HashOf reduces them and the settings to the key that names and guards a cache file.
 * BuildTiles computes the compressed layers of each tile as TileData; SaveCache and LoadCache move
 * that same TileData to and from disk, so MakeMesh takes it from either source. The settings given
 * to HashOf, BuildTiles and MakeMesh must be the same, because the cache file stores only their
 * hash, not their values.
 */
#include "platform/nav/NavMeshBuilder.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavMeshNotWalkable.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"

namespace hh::nav_detail {

namespace {

// Sizes one pool shared by the whole mesh: MakeMesh multiplies it by the tile count, so 10 tiles
// ask for 40 slots, rounded up to 64.
constexpr int kLayersPerTile = 4;  // storeys a tile may hold before its layers are dropped
// Bounds the layers buildTile stores for one tile and the layer index LoadCache accepts, so the
// two sides must share it.
constexpr int kMaxLayers = 32;
constexpr int kMaxObstacles = 128;
constexpr uint32_t kCacheMagic = 0x564E4848;  // "HHNV"
// Goes into the hash as well as the file header, so raising it changes the file names too. Raise
// it whenever the file layout or the way tiles are built changes.
constexpr uint32_t kCacheVersion = 1;
// Caps what a length field read from a file can make LoadCache allocate (16 MiB).
constexpr uint32_t kMaxLayerBytes = 16u << 20;

// Layers are stored as they come: they are small, and a load is a copy.
struct CopyCompressor : dtTileCacheCompressor {
    // Detour sizes its output buffer from this; a plain copy never grows, so the input size is
    // enough.
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override {
        if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(compressed, buffer, size_t(bufferSize));
        *compressedSize = bufferSize;
        return DT_SUCCESS;
    }
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override {
        if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(buffer, compressed, size_t(compressedSize));
        *bufferSize = compressedSize;
        return DT_SUCCESS;
    }
};

// Every walkable polygon may be walked by every agent.
struct WalkableProcess : dtTileCacheMeshProcess {
    // Detour's default query filter passes a polygon only if it shares a flag bit with the filter,
    // so flag 0 closes a polygon to paths and flag 1 opens it.
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override {
        for (int i = 0; i < params->polyCount; ++i) polyFlags[i] = polyAreas[i] == DT_TILECACHE_WALKABLE_AREA ? 1 : 0;
    }
};

void addBox(Geometry& g, const BoxCollider& box) {
    const Transform& t = box.transform();
    const Vector3 half = box.size() * 0.5f;
    const Vector3 c = box.center();
    const int base = int(g.verts.size() / 3);
    // The bits of i choose the side on each axis: bit 0 is x, bit 1 is y, bit 2 is z, so corner 5
    // is +x, -y, +z. The face table below depends on this numbering.
    for (int i = 0; i < 8; ++i) {
        Vector3 local{c.x + ((i & 1) ? half.x : -half.x), c.y + ((i & 2) ? half.y : -half.y),
                      c.z + ((i & 4) ? half.z : -half.z)};
        Vector3 w = t.TransformPoint(local);
        g.verts.insert(g.verts.end(), {w.x, w.y, w.z});
    }
    // Two triangles per face, each wound so that Recast sees its outside as its front.
    static const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    // The box is convex, so the direction from its centre to a corner tells which way is outward
    // for each face that corner belongs to.
    const Vector3 centre = t.TransformPoint(c);
    for (const auto& f : faces) {
        const int quad[2][3] = {{f[0], f[1], f[2]}, {f[0], f[2], f[3]}};
        for (const auto& tri : quad) {
            int a = base + tri[0], b = base + tri[1], d = base + tri[2];
            auto v = [&](int i) { return Vector3{g.verts[size_t(i) * 3], g.verts[size_t(i) * 3 + 1], g.verts[size_t(i) * 3 + 2]}; };
            const Vector3 n = Vector3::Cross(v(b) - v(a), v(d) - v(a));
            // Swapping two corners reverses the winding. On an unrotated box the first top
            // triangle, corners 2, 3, 7, has its normal pointing down, so it becomes 2, 7, 3.
            // Testing in world space also handles transforms that mirror the box.
            if (Vector3::Dot(n, v(a) - centre) < 0) std::swap(b, d);
            g.tris.insert(g.tris.end(), {a, b, d});
        }
    }
}

void addMesh(Geometry& g, const MeshCollider& mesh) {
    const Transform& t = mesh.transform();
    // Mesh indices count from the mesh's own first vertex, so they are shifted by the vertices
    // already in g.
    const int base = int(g.verts.size() / 3);
    for (const Vector3& v : mesh.vertices()) {
        Vector3 w = t.TransformPoint(v);
        g.verts.insert(g.verts.end(), {w.x, w.y, w.z});
    }
    const auto& idx = mesh.indices();
    // Written as i + 2 < size so that an empty list ends at once and one or two leftover indices
    // are ignored.
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        // Meshes are walkable from whichever side faces up: add the triangle both ways.
        g.tris.insert(g.tris.end(), {base + idx[i], base + idx[i + 1], base + idx[i + 2]});
        // Both copies rasterize into the same spans, and Recast keeps the higher area when it
        // merges spans of about equal height, so the downward copy does not undo the upward one.
        g.tris.insert(g.tris.end(), {base + idx[i], base + idx[i + 2], base + idx[i + 1]});
    }
}

// An infinite coordinate would stretch the bounds of the whole mesh, and a NaN would break the
// strict ordering that the sort in CollectGeometry needs.
bool finiteVerts(const std::vector<float>& v, size_t from) {
    for (size_t i = from; i < v.size(); ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

// 64-bit FNV-1a. The state h is carried from call to call, so the order of calls is part of the
// result.
void fnv(uint64_t& h, const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 0x100000001B3ull;
    }
}

// Owns the Recast intermediates, so each early return in buildTile frees whatever was allocated by
// then. Recast's free functions accept null.
struct RecastTile {
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* chf = nullptr;
    rcHeightfieldLayerSet* lset = nullptr;
    ~RecastTile() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(chf);
        rcFreeHeightfieldLayerSet(lset);
    }
};

// Compares bounding rectangles in x and z only; y is left out because a tile spans the full height
// of the geometry. Triangles that merely touch the edge count, and rasterizing clips whatever lies
// outside.
bool triangleInBox(const Geometry& g, size_t t, const float* bmin, const float* bmax) {
    float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
    for (int k = 0; k < 3; ++k) {
        const float* v = &g.verts[size_t(g.tris[t * 3 + size_t(k)]) * 3];
        for (int a = 0; a < 3; ++a) {
            lo[a] = std::min(lo[a], v[a]);
            hi[a] = std::max(hi[a], v[a]);
        }
    }
    return lo[0] <= bmax[0] && hi[0] >= bmin[0] && lo[2] <= bmax[2] && hi[2] >= bmin[2];
}

// One tile: rasterize what touches it, keep what agents can stand in, split it into storeys.
bool buildTile(rcContext& ctx, const Geometry& g, const rcConfig& base, int tx, int tz, float tileWorld,
               dtTileCacheCompressor& comp, std::vector<std::vector<unsigned char>>& out) {
    rcConfig cfg = base;
    // Each tile is built with a margin of its neighbours' geometry, so filters and erosion see
    // past its edge. With 0.1 m cells, 48-cell tiles and a border of 8, tile 1 covers 4.8 to 9.6 m
    // from the origin but rasterizes 4.0 to 10.4 m.
    cfg.bmin[0] = g.bmin[0] + float(tx) * tileWorld - float(cfg.borderSize) * cfg.cs;
    cfg.bmin[1] = g.bmin[1];
    cfg.bmin[2] = g.bmin[2] + float(tz) * tileWorld - float(cfg.borderSize) * cfg.cs;
    cfg.bmax[0] = g.bmin[0] + float(tx + 1) * tileWorld + float(cfg.borderSize) * cfg.cs;
    cfg.bmax[1] = g.bmax[1];
    cfg.bmax[2] = g.bmin[2] + float(tz + 1) * tileWorld + float(cfg.borderSize) * cfg.cs;

    std::vector<int> tris;
    std::vector<unsigned char> walkable;
    // Only the triangle list is narrowed to the tile. Vertices stay shared, so the indices remain
    // valid into g.verts.
    for (size_t t = 0; t < g.tris.size() / 3; ++t)
        if (triangleInBox(g, t, cfg.bmin, cfg.bmax)) {
            tris.insert(tris.end(), &g.tris[t * 3], &g.tris[t * 3] + 3);
            // A triangle without an entry in g.walkable counts as walkable.
            walkable.push_back(t < g.walkable.size() ? g.walkable[t] : 1);
        }
    // A tile with nothing in it is a success that adds no layer.
    if (tris.empty()) return true;
    const int nt = int(tris.size() / 3);
    const int nv = int(g.verts.size() / 3);

    RecastTile rt;
    rt.solid = rcAllocHeightfield();
    if (!rt.solid || !rcCreateHeightfield(&ctx, *rt.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return false;
    std::vector<unsigned char> areas(size_t(nt), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, g.verts.data(), nv, tris.data(), nt, areas.data());
    // This must follow the slope marking, which would set these triangles walkable again. They are
    // still rasterized below, so they block space even though nobody may stand on them.
    for (int t = 0; t < nt; ++t)
        if (!walkable[size_t(t)]) areas[size_t(t)] = RC_NULL_AREA;
    if (!rcRasterizeTriangles(&ctx, g.verts.data(), nv, tris.data(), areas.data(), nt, *rt.solid, cfg.walkableClimb))
        return false;
    // The first filter can make low obstacles walkable, while the next two only take walkability
    // away at ledges and under low ceilings. Running it later could give back what they removed.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *rt.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *rt.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *rt.solid);
    rt.chf = rcAllocCompactHeightfield();
    if (!rt.chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *rt.solid, *rt.chf))
        return false;
    // Pulls walkable ground back from walls and edges by the agent's radius, so pathfinding can
    // treat the agent as a point. It comes before the split because the layers carry these areas
    // with them.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *rt.chf)) return false;
    rt.lset = rcAllocHeightfieldLayerSet();
    // Passing the border size makes Recast leave the margin out, so a layer covers just the tile's
    // own cells.
    if (!rt.lset || !rcBuildHeightfieldLayers(&ctx, *rt.chf, cfg.borderSize, cfg.walkableHeight, *rt.lset)) return false;

    // Layers past the cap are left out and the tile still counts as built.
    for (int i = 0; i < std::min(rt.lset->nlayers, kMaxLayers); ++i) {
        const rcHeightfieldLayer& layer = rt.lset->layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        // The tile grid's second axis is called y in Detour but runs along world z.
        header.ty = tz;
        header.tlayer = i;
        dtVcopy(header.bmin, layer.bmin);
        dtVcopy(header.bmax, layer.bmax);
        // These fields are one byte each, so the tile size must not exceed 255 cells.
        header.width = (unsigned char)layer.width;
        header.height = (unsigned char)layer.height;
        header.minx = (unsigned char)layer.minx;
        header.maxx = (unsigned char)layer.maxx;
        header.miny = (unsigned char)layer.miny;
        header.maxy = (unsigned char)layer.maxy;
        header.hmin = (unsigned short)layer.hmin;
        header.hmax = (unsigned short)layer.hmax;
        unsigned char* data = nullptr;
        int size = 0;
        if (dtStatusFailed(dtBuildTileCacheLayer(&comp, &header, layer.heights, layer.areas, layer.cons, &data, &size)))
            return false;
        // Detour allocated the buffer, so its bytes are copied out and the buffer goes back
        // through dtFree.
        out.emplace_back(data, data + size);
        dtFree(data);
    }
    return true;
}

// Metres to whole cells. A size meant to be a whole number of cells comes out of the division
// a hair short or long (0.45 / 0.05 is 8.99999), so it is forgiven a thousandth of a cell.
int cellsDown(float metres, float cell) { return int(std::floor(metres / cell + 1e-3f)); }
int cellsUp(float metres, float cell) { return int(std::ceil(metres / cell - 1e-3f)); }

// Copies the top bit into every lower bit and adds one: 40 becomes 39, then 63, then 64. The first
// decrement keeps exact powers as they are, so 64 stays 64.
unsigned nextPow2(unsigned v) {
    v--;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return v + 1;
}

// Rounds down: 64 gives 6, and both 0 and 1 give 0.
unsigned ilog2(unsigned v) {
    unsigned r = 0;
    while (v >>= 1) ++r;
    return r;
}

}  // namespace

// ---- geometry ---------------------------------------------------------------------------

Geometry CollectGeometry(Scene& scene, int layerMask) {
    Geometry g;
    PhysicsWorld* world = scene.findSystem<PhysicsWorld>();
    // Without a physics world the result is empty, which BuildTiles refuses.
    if (!world) return g;
    world->SyncTransforms();
    // Each collider on its own first: the world lists them in the order they came, and object
    // handles and names differ from one load of a scene to the next, so neither may order them.
    // Put in order by their world-space triangles alone, equal geometry hashes equal.
    std::vector<Geometry> pieces;
    for (Collider* c : world->colliders()) {
        // The mesh describes fixed ground only: triggers block nothing, and a collider on a
        // rigidbody may move after the build.
        if (!c->inWorld() || c->isTrigger() || c->attachedRigidbody()) continue;
        // The mask has one bit per layer, so layer 3 is taken when bit value 8 is set.
        if (!(layerMask & (1 << c->gameObject().layer()))) continue;
        Geometry one;
        if (auto* box = dynamic_cast<BoxCollider*>(c))
            addBox(one, *box);
        else if (auto* mesh = dynamic_cast<MeshCollider*>(c))
            addMesh(one, *mesh);
        // A collider that is neither a box nor a mesh added nothing above and drops out here. One
        // bad vertex drops its whole collider, not just the triangle.
        if (one.empty() || !finiteVerts(one.verts, 0)) continue;
        for (float& v : one.verts) v += 0.0f;  // -0 is 0: the hash reads the bytes
        one.walkable.assign(one.tris.size() / 3, NavMeshNotWalkable::Covers(c->gameObject()) ? 0 : 1);
        pieces.push_back(std::move(one));
    }
    // The comparison covers the same three arrays that HashOf reads, so pieces that tie are
    // identical and their order cannot change the hash.
    std::sort(pieces.begin(), pieces.end(), [](const Geometry& a, const Geometry& b) {
        if (a.verts != b.verts) return a.verts < b.verts;
        if (a.tris != b.tris) return a.tris < b.tris;
        return a.walkable < b.walkable;
    });
    for (const Geometry& one : pieces) {
        // Indices were local to the piece. After a first box of 8 vertices, index 3 of the second
        // becomes 11.
        const int base = int(g.verts.size() / 3);
        g.verts.insert(g.verts.end(), one.verts.begin(), one.verts.end());
        for (int t : one.tris) g.tris.push_back(base + t);
        g.walkable.insert(g.walkable.end(), one.walkable.begin(), one.walkable.end());
    }
    // The bounds start inside out so that the first vertex sets both. With no vertices they stay
    // that way, so test empty() before using them.
    for (int a = 0; a < 3; ++a) {
        g.bmin[a] = 1e30f;
        g.bmax[a] = -1e30f;
    }
    for (size_t i = 0; i < g.verts.size(); ++i) {
        g.bmin[i % 3] = std::min(g.bmin[i % 3], g.verts[i]);
        g.bmax[i % 3] = std::max(g.bmax[i % 3], g.verts[i]);
    }
    return g;
}

uint64_t HashOf(const Geometry& g, const NavMeshBuildSettings& s) {
    uint64_t h = 0xCBF29CE484222325ull;
    // Settings go in field by field, which keeps struct padding out of the hash. A new setting
    // that affects the build must be added here, or a cache made with another value would be
    // accepted.
    fnv(h, &kCacheVersion, sizeof kCacheVersion);
    const float f[] = {s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope, s.cellSize, s.cellHeight};
    fnv(h, f, sizeof f);
    fnv(h, &s.tileSize, sizeof s.tileSize);
    fnv(h, g.verts.data(), g.verts.size() * sizeof(float));
    fnv(h, g.tris.data(), g.tris.size() * sizeof(int));
    fnv(h, g.walkable.data(), g.walkable.size());
    return h;
}

// ---- Recast -----------------------------------------------------------------------------

bool BuildTiles(const Geometry& g, const NavMeshBuildSettings& s, TileData& out) {
    // Old contents go first, but a failure further down can leave the layers built so far in out,
    // so go by the return value.
    out = TileData{};
    if (g.empty()) return false;
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so rounding does not let an agent through
    // where it would not fit or up a step it cannot climb.
    cfg.walkableHeight = cellsUp(s.agentHeight, cfg.ch);
    cfg.walkableClimb = cellsDown(s.agentMaxClimb, cfg.ch);
    cfg.walkableRadius = cellsUp(s.agentRadius, cfg.cs);
    cfg.maxEdgeLen = int(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.tileSize = s.tileSize;
    // Erosion also eats inward from the rim of the rasterized field. A border wider than the
    // radius keeps that loss inside the margin that is thrown away.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    cfg.detailSampleDist = 6 * cfg.cs;
    cfg.detailSampleMaxError = cfg.ch;

    const float tileWorld = float(s.tileSize) * s.cellSize;
    // A part tile counts as a whole one: 10 m over 4.8 m tiles gives 3. Geometry with no extent on
    // an axis still gets one tile.
    out.tilesX = std::max(1, int(std::ceil((g.bmax[0] - g.bmin[0]) / tileWorld)));
    out.tilesZ = std::max(1, int(std::ceil((g.bmax[2] - g.bmin[2]) / tileWorld)));
    // MakeMesh depends on this limit too: 4096 tiles times 4 layers is 16384 slots, which takes
    // exactly the 14 tile bits it allows for.
    if (out.tilesX * out.tilesZ > 4096) {
        Log::Error("navigation geometry spans " + std::to_string(out.tilesX) + " x " + std::to_string(out.tilesZ) +
                   " tiles; more than 4096 is not built (is something far away?)");
        return false;
    }
    // The tile origin must be the corner buildTile measured from, or MakeMesh would place the
    // tiles elsewhere.
    dtVcopy(out.orig, g.bmin);
    out.ymin = g.bmin[1];
    out.ymax = g.bmax[1];
    rcContext ctx(false);
    CopyCompressor comp;
    for (int tz = 0; tz < out.tilesZ; ++tz)
        for (int tx = 0; tx < out.tilesX; ++tx)
            if (!buildTile(ctx, g, cfg, tx, tz, tileWorld, comp, out.layers)) {
                Log::Error("navigation tile " + std::to_string(tx) + ", " + std::to_string(tz) + " could not be built");
                return false;
            }
    return true;
}

// ---- cache ------------------------------------------------------------------------------

std::string CachePath(const std::string& dir, uint64_t hash) {
    char name[32];
    // Sixteen hex digits, the extension and the terminator take 26 of the 32 bytes. PruneCache
    // finds its files by this extension, so change both together.
    std::snprintf(name, sizeof name, "%016llx.navtiles", static_cast<unsigned long long>(hash));
    return (std::filesystem::path(dir) / name).string();
}

namespace {
// Written and read as raw bytes, so field order and sizes are the file format. After it, each
// layer follows as a 32-bit length and that many bytes.
struct CacheHeader {
    uint32_t magic, version;
    uint64_t hash;
    float orig[3];
    float ymin, ymax;
    int32_t tilesX, tilesZ;
    uint32_t layerCount;
};
}  // namespace

bool LoadCache(const std::string& path, uint64_t hash, TileData& out) {
    std::error_code ec;
    // A missing file is an ordinary miss and logs nothing; the later failures warn.
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    auto damaged = [&](const char* why) {
        Log::Warning("navigation cache " + path + " is " + why + "; building the mesh again");
        return false;
    };
    CacheHeader h{};
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return damaged("cut short");
    if (h.magic != kCacheMagic || h.version != kCacheVersion) return damaged("not a cache of this version");
    // The name already holds the hash, but a file that was copied or renamed would otherwise pass
    // for the wrong scene.
    if (h.hash != hash) return damaged("for other geometry");
    if (h.tilesX <= 0 || h.tilesZ <= 0 || h.tilesX * h.tilesZ > 4096 ||
        h.layerCount > uint32_t(h.tilesX * h.tilesZ * kMaxLayers))
        return damaged("damaged");
    // Filled on the side and moved to out only at the end, so a failed load leaves out untouched.
    TileData d;
    std::memcpy(d.orig, h.orig, sizeof d.orig);
    d.ymin = h.ymin;
    d.ymax = h.ymax;
    d.tilesX = h.tilesX;
    d.tilesZ = h.tilesZ;
    const auto fileSize = std::filesystem::file_size(path, ec);
    uint64_t total = sizeof h;
    for (uint32_t i = 0; i < h.layerCount; ++i) {
        uint32_t n = 0;
        if (!in.read(reinterpret_cast<char*>(&n), sizeof n)) return damaged("cut short");
        total += sizeof n + n;
        // Checked before allocating: a layer must at least hold its header, and the lengths so far
        // must not add up to more than the file.
        if (n < sizeof(dtTileCacheLayerHeader) || n > kMaxLayerBytes || total > fileSize) return damaged("damaged");
        std::vector<unsigned char> layer(n);
        if (!in.read(reinterpret_cast<char*>(layer.data()), n)) return damaged("cut short");
        dtTileCacheLayerHeader lh;
        std::memcpy(&lh, layer.data(), sizeof lh);
        // These place the layer in the tile grid, so they must lie within the grid the file header
        // declared.
        if (lh.magic != DT_TILECACHE_MAGIC || lh.version != DT_TILECACHE_VERSION || lh.tx < 0 || lh.tx >= d.tilesX ||
            lh.ty < 0 || lh.ty >= d.tilesZ || lh.tlayer < 0 || lh.tlayer >= kMaxLayers)
            return damaged("damaged");
        // A layer holds its header, then heights, areas and connections of width x height cells.
        if (n < sizeof lh + 3u * lh.width * lh.height || lh.minx > lh.maxx || lh.maxx >= lh.width ||
            lh.miny > lh.maxy || lh.maxy >= lh.height)
            return damaged("damaged");
        d.layers.push_back(std::move(layer));
    }
    out = std::move(d);
    return true;
}

bool SaveCache(const std::string& path, uint64_t hash, const TileData& data) {
    std::error_code ec;
    const std::filesystem::path p(path);
    std::filesystem::create_directories(p.parent_path(), ec);
    // Written beside the target and renamed at the end, so a reader sees the old file or the
    // complete new one. The process id keeps two processes from writing the same temporary file,
    // and its extension keeps PruneCache from counting it.
    const std::string tmp = path + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
        CacheHeader h{};
        h.magic = kCacheMagic;
        h.version = kCacheVersion;
        h.hash = hash;
        std::memcpy(h.orig, data.orig, sizeof h.orig);
        h.ymin = data.ymin;
        h.ymax = data.ymax;
        h.tilesX = data.tilesX;
        h.tilesZ = data.tilesZ;
        h.layerCount = uint32_t(data.layers.size());
        o.write(reinterpret_cast<const char*>(&h), sizeof h);
        for (const auto& l : data.layers) {
            const uint32_t n = uint32_t(l.size());
            o.write(reinterpret_cast<const char*>(&n), sizeof n);
            o.write(reinterpret_cast<const char*>(l.data()), std::streamsize(n));
        }
        // Pushes buffered bytes out so that a full disk shows in the stream state before the
        // rename. The enclosing block then closes the file.
        o.flush();
        if (!o) {
            std::filesystem::remove(tmp, ec);
            Log::Warning("navigation cache " + path + " could not be written; the mesh is built each time");
            return false;
        }
    }
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        Log::Warning("navigation cache " + path + " could not be written; the mesh is built each time");
        return false;
    }
    return true;
}

// Keeps the `keep` most recently modified cache files and deletes the rest. With keep at 4 and six
// files, the two oldest go; a directory that cannot be opened counts as empty.
void PruneCache(const std::string& dir, size_t keep) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<std::pair<fs::file_time_type, fs::path>> files;
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const fs::path& p = it->path();
        if (p.extension() != ".navtiles" || !it->is_regular_file(ec)) continue;
        const auto t = fs::last_write_time(p, ec);
        // A file whose time cannot be read is neither counted nor deleted.
        if (!ec) files.emplace_back(t, p);
    }
    if (files.size() <= keep) return;
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (size_t i = keep; i < files.size(); ++i) fs::remove(files[i].second, ec);
}

// Sets the modification time to now, which makes PruneCache drop the least recently used files
// rather than the earliest written.
void MarkCacheUsed(const std::string& path) {
    std::error_code ec;
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now(), ec);
}

// ---- Detour -----------------------------------------------------------------------------

MeshData::MeshData() = default;

MeshData::~MeshData() {
    // The query points into the mesh, so it goes first. MakeMesh's early returns also end here
    // with some of these still unset, and Detour's free functions accept null.
    dtFreeNavMeshQuery(query);
    dtFreeTileCache(tileCache);
    dtFreeNavMesh(mesh);
}

std::unique_ptr<MeshData> MakeMesh(const TileData& data, const NavMeshBuildSettings& s) {
    auto m = std::make_unique<MeshData>();
    m->settings = s;
    // The tile cache keeps plain pointers to these three helpers, so MeshData must own them for as
    // long as the cache lives.
    m->alloc = std::make_unique<dtTileCacheAlloc>();
    m->compressor = std::make_unique<CopyCompressor>();
    m->process = std::make_unique<WalkableProcess>();

    // Each layer becomes a mesh tile of its own, so the tile cache and the mesh both get this
    // count. It is a power of two because slot numbers are packed into bits of a reference.
    const int maxTiles = int(nextPow2(unsigned(data.tilesX * data.tilesZ * kLayersPerTile)));
    dtTileCacheParams tcp{};
    dtVcopy(tcp.orig, data.orig);
    tcp.cs = s.cellSize;
    tcp.ch = s.cellHeight;
    tcp.width = s.tileSize;
    tcp.height = s.tileSize;
    tcp.walkableHeight = s.agentHeight;
    tcp.walkableRadius = s.agentRadius;
    // The tile cache cuts this to whole cells again; give it the same count Recast had.
    tcp.walkableClimb = (float(cellsDown(s.agentMaxClimb, s.cellHeight)) + 0.01f) * s.cellHeight;
    tcp.maxSimplificationError = 1.3f;
    tcp.maxTiles = maxTiles;
    tcp.maxObstacles = kMaxObstacles;
    m->tileCache = dtAllocTileCache();
    if (!m->tileCache ||
        dtStatusFailed(m->tileCache->init(&tcp, m->alloc.get(), m->compressor.get(), m->process.get()))) {
        Log::Error("navigation tile cache could not be set up");
        return nullptr;
    }

    dtNavMeshParams np{};
    dtVcopy(np.orig, data.orig);
    np.tileWidth = float(s.tileSize) * s.cellSize;
    np.tileHeight = float(s.tileSize) * s.cellSize;
    np.maxTiles = maxTiles;
    // Tile and polygon numbers share 22 bits of a 32-bit reference, leaving 10 for Detour's salt.
    // With 64 slots, 6 bits go to tiles and 65536 polygons fit in each; with 16384 slots, only 256
    // do.
    np.maxPolys = 1 << (22 - std::min(14u, ilog2(unsigned(maxTiles))));
    m->mesh = dtAllocNavMesh();
    if (!m->mesh || dtStatusFailed(m->mesh->init(&np))) {
        Log::Error("navigation mesh could not be set up");
        return nullptr;
    }

    for (const auto& layer : data.layers) {
        // The tile cache keeps its own copy, freed with it.
        auto* copy = static_cast<unsigned char*>(dtAlloc(layer.size(), DT_ALLOC_PERM));
        std::memcpy(copy, layer.data(), layer.size());
        // The flag hands the buffer over only if the call succeeds; after a refusal it is still
        // ours and is freed below. The remaining layers are added all the same.
        dtStatus st = m->tileCache->addTile(copy, int(layer.size()), DT_COMPRESSEDTILE_FREE_DATA, nullptr);
        if (dtStatusFailed(st)) {
            dtFree(copy);
            Log::Error("navigation tile layer refused by the tile cache; the mesh has a hole there");
        }
    }
    // Runs after the layers are in, since each call builds whatever layers the cache holds at that
    // grid position. Positions without layers add nothing.
    for (int tz = 0; tz < data.tilesZ; ++tz)
        for (int tx = 0; tx < data.tilesX; ++tx) m->tileCache->buildNavMeshTilesAt(tx, tz, m->mesh);

    m->query = dtAllocNavMeshQuery();
    // 4096 is the size of the search's node pool, which limits how much of the mesh one path
    // search can explore.
    if (!m->query || dtStatusFailed(m->query->init(m->mesh, 4096))) {
        Log::Error("navigation query could not be set up");
        return nullptr;
    }
    // Only the const overload of getTile is public, so the mesh is read through a const pointer.
    // Slots without a header are unused and add no polygons.
    const dtNavMesh* cm = m->mesh;
    for (int i = 0; i < cm->getMaxTiles(); ++i)
        if (const dtMeshTile* t = cm->getTile(i); t && t->header) m->polyCount += t->header->polyCount;
    return m;
}

}  // namespace hh::nav_detail
