// Navigation for the game's walkers: a navigation mesh built from the walkable
// static geometry of a scene, agents that walk it in a crowd, and box
// obstacles that carve holes in it while they are switched on.
//
// Built on Recast (the mesh), Detour (paths), DetourCrowd (agents) and
// DetourTileCache (carving). Each scene has its own NavMeshWorld; a
// NavMeshSurface component (or NavMeshWorld::Build) makes its mesh.
//
// The geometry is every enabled, active, static, solid box and mesh collider
// on a layer the build's layer mask names (spheres and capsules are left out:
// nobody walks on them). A built mesh is cached on disk under a hash of that
// geometry and the build settings; a scene that has not changed loads its
// mesh without a rebuild.
#pragma once

#include <string>

#include "platform/core/Math.h"

namespace hh {

class Scene;

/// How a mesh is built. Changing any of these makes a new cache entry.
struct NavMeshBuildSettings {
    /// Colliders on these layers are walkable geometry (bit per layer).
    int layerMask = ~(1 << 2);
    /// Radius of the widest walker: the mesh keeps this far from walls. [Units: m] [Limit: > 0]
    float agentRadius = 0.4f;
    /// Height of the tallest walker: lower gaps are not walkable. [Units: m] [Limit: > 0]
    float agentHeight = 1.8f;
    /// Tallest step walkers take. On stairs whose treads are about two cells deep a tread
    /// may come out one cell deep, and the cell on it then has the treads below and above as
    /// neighbours: unless this covers two rises and a cell of rounding, that cell is cut away
    /// as a ledge and the flight breaks. 0.45 m holds for the house's 0.2 m rises.
    /// [Units: m] [Limit: >= 0]
    float agentMaxClimb = 0.45f;
    /// Steepest walkable slope. [Units: degrees] [Limit: 0 to 89]
    float agentMaxSlope = 45.0f;
    /// Size of one cell across. [Units: m] [Limit: > 0]
    float cellSize = 0.15f;
    /// Size of one cell upwards; fine enough that rounding a tread's height costs little of the
    /// climb. [Units: m] [Limit: > 0]
    float cellHeight = 0.05f;
    /// Cells along the side of one tile. [Limit: 16 to 255]
    int tileSize = 48;
    /// Read and write the cache on disk.
    bool useCache = true;

    /// Empty when usable; otherwise why not.
    std::string Problem() const;
};

/// A point found on the mesh.
struct NavMeshHit {
    Vector3 position;
    /// From the asked point. [Units: m]
    float distance = 0;
    bool hit = false;
};

class NavMesh {
public:
    /// Where built meshes are cached. Default: $XDG_CACHE_HOME/hushhouse/nav/, else
    /// ~/.cache/hushhouse/nav/. An empty path turns the cache off. The folder keeps the 16
    /// meshes most recently built or loaded.
    static void SetCacheDirectory(const std::string& path);
    static std::string CacheDirectory();

    /// The nearest point on the scene's mesh within `maxDistance` of `position`. [Units: m]
    static bool SamplePosition(Scene& scene, const Vector3& position, NavMeshHit& hit, float maxDistance);
    /// The same on the active scene.
    static bool SamplePosition(const Vector3& position, NavMeshHit& hit, float maxDistance);
};

}  // namespace hh
