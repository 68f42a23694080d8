// Building the navigation mesh: the walkable geometry of a scene, its hash,
// the tile layers Recast makes of it, the disk cache of those layers, and the
// tile cache and mesh Detour makes of them. For the nav module only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/nav/NavMesh.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtTileCache;
struct dtTileCacheAlloc;
struct dtTileCacheCompressor;
struct dtTileCacheMeshProcess;

namespace hh {

class Scene;

namespace nav_detail {

/// Triangles in world space, three indices each.
struct Geometry {
    std::vector<float> verts;
    std::vector<int> tris;
    /// Per triangle: 0 where it blocks walkers but is never walked on (NavMeshNotWalkable).
    std::vector<unsigned char> walkable;
    float bmin[3] = {0, 0, 0}, bmax[3] = {0, 0, 0};
    bool empty() const { return tris.empty(); }
};

/// The static geometry of the scene that walkers stand on or keep clear of.
Geometry CollectGeometry(Scene& scene, int layerMask);

/// A hash of the geometry and the settings that shape the mesh.
uint64_t HashOf(const Geometry& g, const NavMeshBuildSettings& s);

/// What Recast makes of the geometry: one compressed layer per tile and storey.
struct TileData {
    float orig[3] = {0, 0, 0};
    float ymin = 0, ymax = 0;
    int tilesX = 0, tilesZ = 0;
    std::vector<std::vector<unsigned char>> layers;
};

bool BuildTiles(const Geometry& g, const NavMeshBuildSettings& s, TileData& out);

/// The cache file for a hash in a directory.
std::string CachePath(const std::string& dir, uint64_t hash);
/// False (quietly when there is no file; with a message when it is damaged) if unusable.
bool LoadCache(const std::string& path, uint64_t hash, TileData& out);
/// Writes atomically; false (with a message) when it cannot.
bool SaveCache(const std::string& path, uint64_t hash, const TileData& data);
/// Keeps the `keep` most recently written or used meshes in `dir` and deletes the older ones.
void PruneCache(const std::string& dir, size_t keep);
/// Counts a cache file as just used, so that pruning keeps it.
void MarkCacheUsed(const std::string& path);

/// A ready mesh: the tile cache (for carving), the mesh and a query on it.
struct MeshData {
    MeshData();
    ~MeshData();
    MeshData(const MeshData&) = delete;
    MeshData& operator=(const MeshData&) = delete;

    dtNavMesh* mesh = nullptr;
    dtTileCache* tileCache = nullptr;
    dtNavMeshQuery* query = nullptr;
    std::unique_ptr<dtTileCacheAlloc> alloc;
    std::unique_ptr<dtTileCacheCompressor> compressor;
    std::unique_ptr<dtTileCacheMeshProcess> process;
    NavMeshBuildSettings settings;
    int polyCount = 0;
};

/// Makes the tile cache and mesh of built (or loaded) tiles; null (with a message) on failure.
std::unique_ptr<MeshData> MakeMesh(const TileData& data, const NavMeshBuildSettings& s);

}  // namespace nav_detail
}  // namespace hh
