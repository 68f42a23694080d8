/*
 * Checks build settings, picks the folder for cached meshes and passes point queries on to the
 * NavMeshWorld of a scene. It holds no mesh itself; its only state is the cache folder override,
 * shared by the whole process.
 */
#include "platform/nav/NavMesh.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/nav/NavMeshWorld.h"

namespace hh {

namespace {
// Unset and empty differ: unset falls back to the environment, while an empty path is returned as
// it is and turns the cache off.
std::optional<std::string>& cacheOverride() {
    static std::optional<std::string> dir;
    return dir;
}

bool finitePositive(float v) { return std::isfinite(v) && v > 0; }
}  // namespace

std::string NavMeshBuildSettings::Problem() const {
    // Reports the first problem only. The finite checks matter because NaN would slip through a
    // plain range test, every comparison with it being false.
    if (!finitePositive(agentRadius)) return "the agent radius must be a positive finite number of metres";
    if (!finitePositive(agentHeight)) return "the agent height must be a positive finite number of metres";
    if (!std::isfinite(agentMaxClimb) || agentMaxClimb < 0) return "the agent climb must be 0 m or more";
    if (!std::isfinite(agentMaxSlope) || agentMaxSlope < 0 || agentMaxSlope > 89)
        return "the agent slope must be 0 to 89 degrees";
    if (!finitePositive(cellSize) || !finitePositive(cellHeight)) return "the cell size and height must be positive";
    if (cellSize < 0.01f || cellHeight < 0.01f) return "cells smaller than 1 cm would take forever to build";
    if (tileSize < 16 || tileSize > 255) return "the tile size must be 16 to 255 cells";
    return {};
}

void NavMesh::SetCacheDirectory(const std::string& path) { cacheOverride() = path; }

std::string NavMesh::CacheDirectory() {
    if (cacheOverride()) return *cacheOverride();
    namespace fs = std::filesystem;
    // A relative XDG_CACHE_HOME is skipped and HOME is tried next.
    if (const char* x = std::getenv("XDG_CACHE_HOME"); x && *x && fs::path(x).is_absolute())
        return (fs::path(x) / "hushhouse" / "nav").string();
    if (const char* h = std::getenv("HOME"); h && *h) return (fs::path(h) / ".cache" / "hushhouse" / "nav").string();
    return {};  // nowhere sensible: no cache
}

bool NavMesh::SamplePosition(Scene& scene, const Vector3& position, NavMeshHit& hit, float maxDistance) {
    NavMeshWorld* w = scene.findSystem<NavMeshWorld>();
    // Cleared before the query, so a scene without a mesh world leaves no stale result in the
    // caller's hit.
    hit = NavMeshHit{};
    return w && w->SamplePosition(position, hit, maxDistance);
}

bool NavMesh::SamplePosition(const Vector3& position, NavMeshHit& hit, float maxDistance) {
    Scene* s = ActiveScene();
    hit = NavMeshHit{};
    return s && SamplePosition(*s, position, hit, maxDistance);
}

}  // namespace hh
