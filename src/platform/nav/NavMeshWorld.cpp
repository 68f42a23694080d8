/*
 * Builds or loads a scene's mesh and runs the crowd and the carving obstacles on it. Build
 * prepares everything in locals, swaps the mesh in and calls resetCrowd, which places the
 * registered agents again. Each fixed step carves first, then places agents, steps the crowd and
 * lets the agents follow. Agents and obstacles are held as raw pointers and point back through
 * world_, so each must be removed before it is destroyed.
 */
#include "platform/nav/NavMeshWorld.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>

#include <algorithm>
#include <chrono>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshObstacle.h"

namespace hh {

using namespace nav_detail;

namespace {
// Widest agent the crowd plans for; agents are placed on the mesh within twice this.
constexpr float kMaxAgentRadius = 1.0f;
// Carving requests applied per step: enough that a door shut this step carves this step.
constexpr int kTileUpdatesPerStep = 64;
// Meshes kept in the cache folder: every scene of the game with room for a few old builds.
constexpr size_t kCachedMeshes = 16;
}  // namespace

NavMeshWorld::NavMeshWorld(Scene& scene) : scene_(scene) {}

// Components may outlive the world. With world_ cleared, an obstacle disabled or destroyed later
// does not call back into it.
NavMeshWorld::~NavMeshWorld() {
    for (NavMeshAgent* a : agents_) {
        a->world_ = nullptr;
        a->crowdIndex_ = -1;
    }
    for (NavMeshObstacle* o : obstacles_) {
        o->world_ = nullptr;
        o->ref_ = 0;
    }
    // Freed in the body because the crowd works on the mesh, and mesh_ is destroyed only after the
    // body has run.
    dtFreeCrowd(crowd_);
}

int NavMeshWorld::polygonCount() const { return mesh_ ? mesh_->polyCount : 0; }

bool NavMeshWorld::Build(const NavMeshBuildSettings& s) {
    if (std::string why = s.Problem(); !why.empty()) {
        Log::Error("navigation mesh of scene \"" + scene_.name() + "\" not built: " + why);
        return false;
    }
    Geometry g = CollectGeometry(scene_, s.layerMask);
    if (g.empty()) {
        Log::Error("navigation mesh of scene \"" + scene_.name() +
                   "\" not built: no walkable static box or mesh collider on its layers");
        return false;
    }
    const uint64_t hash = HashOf(g, s);
    const std::string dir = s.useCache ? NavMesh::CacheDirectory() : std::string();
    // An empty path, from useCache off or an empty cache directory, turns off both loading and
    // saving below.
    const std::string path = dir.empty() ? std::string() : CachePath(dir, hash);
    TileData tiles;
    bool cached = !path.empty() && LoadCache(path, hash, tiles);
    if (!cached) {
        if (!BuildTiles(g, s, tiles)) {
            Log::Error("navigation mesh of scene \"" + scene_.name() + "\" could not be built; kept the previous one");
            return false;
        }
        // Old files are pruned only once a new one was written; a mesh that was loaded is marked
        // as used instead, so it ranks as recent.
        if (!path.empty() && SaveCache(path, hash, tiles)) PruneCache(dir, kCachedMeshes);
    } else {
        MarkCacheUsed(path);
    }
    std::unique_ptr<MeshData> m = MakeMesh(tiles, s);
    if (!m && cached) {
        // A cache that Detour refuses is as good as none.
        Log::Warning("navigation cache " + path + " did not make a mesh; building it again");
        cached = false;
        if (BuildTiles(g, s, tiles)) {
            m = MakeMesh(tiles, s);
            if (m) SaveCache(path, hash, tiles);
        }
    }
    // Up to here no member has changed, so every failed build leaves the previous mesh and crowd
    // running.
    if (!m) return false;
    // With ref_ at 0 the next updateObstacles carves each wanted box into the new tile cache.
    for (NavMeshObstacle* o : obstacles_) o->ref_ = 0;  // they belonged to the old tile cache
    // Indices belong to the old crowd. Left in place, they would make Place remove a stranger's
    // slot from the new one.
    for (NavMeshAgent* a : agents_) Unplace(*a);
    mesh_ = std::move(m);
    fromCache_ = cached;
    // Needs the new mesh_ in place, since the crowd is initialised on it.
    resetCrowd();
    return true;
}

// Agents and obstacles stay registered, so a later Build picks them up again. The crowd goes
// before the mesh it works on, and its null pointer makes OnFixedStep return early.
void NavMeshWorld::Clear() {
    for (NavMeshAgent* a : agents_) Unplace(*a);
    for (NavMeshObstacle* o : obstacles_) o->ref_ = 0;
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    mesh_.reset();
}

void NavMeshWorld::resetCrowd() {
    dtFreeCrowd(crowd_);
    crowd_ = dtAllocCrowd();
    if (!crowd_ || !crowd_->init(kMaxAgents, kMaxAgentRadius, mesh_->mesh)) {
        Log::Error("navigation crowd could not be set up; agents will stand");
        dtFreeCrowd(crowd_);
        crowd_ = nullptr;
        return;
    }
    // An agent newly added to a crowd has no move target, so one that was under way must have its
    // destination requested again.
    for (NavMeshAgent* a : agents_)
        if (Place(*a) && a->wantsPath_) a->destinationDirty_ = true;
}

bool NavMeshWorld::SamplePosition(const Vector3& p, NavMeshHit& hit, float maxDistance) const {
    hit = NavMeshHit{};
    // The negated comparison also refuses NaN, for which every ordered comparison is false.
    if (!mesh_ || !p.isFinite() || !(maxDistance >= 0) || !std::isfinite(maxDistance)) return false;
    const float ext[3] = {maxDistance, maxDistance, maxDistance};
    dtQueryFilter filter;
    dtPolyRef ref = 0;
    float nearest[3];
    const float pos[3] = {p.x, p.y, p.z};
    // Detour reports success with a zero ref when no polygon lies in the box, so both are checked.
    if (dtStatusFailed(mesh_->query->findNearestPoly(pos, ext, &filter, &ref, nearest)) || !ref) return false;
    const Vector3 n{nearest[0], nearest[1], nearest[2]};
    const float d = Vector3::Distance(n, p);
    // The search covers a cube, whose corners lie farther off than maxDistance. With maxDistance
    // 1, a point 0.8 away along both x and z is inside the cube but about 1.13 away, and is
    // refused.
    if (d > maxDistance) return false;
    hit = {n, d, true};
    return true;
}

// ---- agents -----------------------------------------------------------------------------

void NavMeshWorld::AddAgent(NavMeshAgent& a) {
    // Keeps each agent in the list once. It stays listed even when Place fails, so that
    // OnFixedStep can try again.
    if (a.world_ == this) return;
    a.world_ = this;
    agents_.push_back(&a);
    Place(a);
}

void NavMeshWorld::RemoveAgent(NavMeshAgent& a) {
    if (a.world_ != this) return;
    Unplace(a);
    agents_.erase(std::remove(agents_.begin(), agents_.end(), &a), agents_.end());
    a.world_ = nullptr;
}

// Also serves to put an agent already in the crowd back at its transform, as it is taken out
// first. The transform's version is noted before anything can fail, so OnFixedStep does not retry
// until the object has changed.
bool NavMeshWorld::Place(NavMeshAgent& a) {
    Unplace(a);
    a.syncedVersion_ = a.transform().version();
    if (!crowd_) return false;
    // The crowd works with the point on the ground: an object at height 1.5 with baseOffset 0.5 is
    // added at height 1.
    const Vector3 p = a.transform().position() - Vector3::up() * a.baseOffset;
    if (!p.isFinite()) return false;
    dtCrowdAgentParams params{};
    a.fillParams(params);
    const float pos[3] = {p.x, p.y, p.z};
    int idx = crowd_->addAgent(pos, &params);
    if (idx < 0) {
        if (!crowdFullReported_)
            Log::Warning("navigation crowd of scene \"" + scene_.name() + "\" holds " + std::to_string(kMaxAgents) +
                         " agents; \"" + a.gameObject().path() + "\" stands until one leaves");
        crowdFullReported_ = true;
        return false;
    }
    if (crowd_->getAgent(idx)->state == DT_CROWDAGENT_STATE_INVALID) {
        // No mesh near where it stands: it waits until it is moved somewhere walkable.
        crowd_->removeAgent(idx);
        return false;
    }
    a.crowdIndex_ = idx;
    return true;
}

void NavMeshWorld::Unplace(NavMeshAgent& a) {
    if (a.crowdIndex_ >= 0 && crowd_) crowd_->removeAgent(a.crowdIndex_);
    a.crowdIndex_ = -1;
}

// ---- obstacles --------------------------------------------------------------------------

void NavMeshWorld::AddObstacle(NavMeshObstacle& o) {
    // Only registers the box; the carving is requested by the next updateObstacles.
    if (o.world_ == this) return;
    o.world_ = this;
    o.ref_ = 0;
    obstacles_.push_back(&o);
}

void NavMeshWorld::RemoveObstacle(NavMeshObstacle& o) {
    if (o.world_ != this) return;
    if (o.ref_ && mesh_) {
        // Kept for the next step should the request queue be full now.
        if (dtStatusFailed(mesh_->tileCache->removeObstacle(o.ref_))) staleObstacles_.push_back(o.ref_);
        // removeObstacle merely queues a request. The hole is filled by later tile cache updates,
        // which run only while this flag is set.
        carvingPending_ = true;
    }
    o.ref_ = 0;
    obstacles_.erase(std::remove(obstacles_.begin(), obstacles_.end(), &o), obstacles_.end());
    o.world_ = nullptr;
}

// Compares each obstacle with what was last carved, queues removals and additions, then lets the
// tile cache rebuild a limited number of tiles. Needs a mesh, which OnFixedStep checks.
void NavMeshWorld::updateObstacles(float dt) {
    dtTileCache* tc = mesh_->tileCache;
    for (size_t i = 0; i < staleObstacles_.size();) {
        if (dtStatusSucceed(tc->removeObstacle(staleObstacles_[i]))) {
            // The last entry takes the freed place, so the index stays put to examine it next;
            // order does not matter here.
            staleObstacles_[i] = staleObstacles_.back();
            staleObstacles_.pop_back();
        } else {
            ++i;
        }
    }
    for (NavMeshObstacle* o : obstacles_) {
        const bool want = o->carving && o->isActiveAndEnabled();
        const Transform& t = o->transform();
        const Vector3 c = t.TransformPoint(o->center);
        const Vector3 s = t.lossyScale();
        // Half extents, made positive for mirrored scales: size 2 at scale -1.5 gives 1.5.
        const Vector3 half{std::fabs(o->size.x * s.x) * 0.5f, std::fabs(o->size.y * s.y) * 0.5f,
                           std::fabs(o->size.z * s.z) * 0.5f};
        const float yaw = t.eulerAngles().y * kDeg2Rad;
        if (o->ref_) {
            // An obstacle no longer wanted counts as moved, so it takes the same removal path.
            // Distance is measured from the last carved place, so slow drift adds up: at 0.04 a
            // step, a threshold of 0.1 is passed on the third step. Turning counts from one
            // degree.
            const bool moved = !want || Vector3::Distance(c, o->carvedAt_) > o->carvingMoveThreshold ||
                               std::fabs(Mathf::DeltaAngle(o->carvedYaw_ * kRad2Deg, yaw * kRad2Deg)) > 1.0f;
            if (!moved) continue;
            if (dtStatusFailed(tc->removeObstacle(o->ref_))) continue;  // queue full: next step
            o->ref_ = 0;
            carvingPending_ = true;
        }
        if (!want) continue;
        if (!c.isFinite() || !half.isFinite() || !(half.x > 0) || !(half.y > 0) || !(half.z > 0) ||
            !std::isfinite(yaw)) {
            if (!o->badReported_)
                Log::Error("navigation obstacle of \"" + o->gameObject().path() +
                           "\" has a non-finite or empty box; it carves nothing");
            o->badReported_ = true;
            continue;
        }
        o->badReported_ = false;
        const float cc[3] = {c.x, c.y, c.z}, hh[3] = {half.x, half.y, half.z};
        dtObstacleRef ref = 0;
        const dtStatus st = tc->addBoxObstacle(cc, hh, yaw, &ref);
        if (dtStatusFailed(st)) {
            if (!(st & DT_BUFFER_TOO_SMALL) && !o->badReported_) {
                Log::Error("navigation obstacle of \"" + o->gameObject().path() +
                           "\" could not carve: too many obstacles at once");
                o->badReported_ = true;
            }
            // ref_ is still 0, so the next step asks for this box again.
            continue;
        }
        o->ref_ = ref;
        o->carvedAt_ = c;
        o->carvedYaw_ = yaw;
        carvingPending_ = true;
    }
    if (!carvingPending_) return;
    bool upToDate = false;
    // Each update rebuilds at most one tile, so a large change may spread over several steps.
    for (int i = 0; i < kTileUpdatesPerStep && !upToDate; ++i) tc->update(dt, mesh_->mesh, &upToDate);
    // Stale removals are not in the tile cache's queue yet, so it can call itself up to date while
    // they still wait.
    carvingPending_ = !upToDate || !staleObstacles_.empty();
}

// ---- the step ---------------------------------------------------------------------------

void NavMeshWorld::OnFixedStep(float dt) {
    if (!mesh_ || !crowd_) return;
    updateObstacles(dt);
    for (size_t i = 0; i < agents_.size(); ++i) {
        NavMeshAgent& a = *agents_[i];
        if (a.crowdIndex_ < 0) {
            // Off the mesh: try again once it has been moved.
            if (a.transform().version() != a.syncedVersion_ && Place(a) && a.wantsPath_) a.destinationDirty_ = true;
            // An agent that Place has just put back goes on to beforeStep in this same step.
            if (a.crowdIndex_ < 0) continue;
        } else if (crowd_->getAgent(a.crowdIndex_)->state == DT_CROWDAGENT_STATE_INVALID) {
            // Its ground was carved away under it: it takes the nearest ground left.
            const bool going = a.wantsPath_;
            // After a failed Place the index is -1, and the agent waits for its transform to
            // change.
            if (!Place(a)) continue;
            if (going) a.destinationDirty_ = true;
        }
        a.beforeStep();
    }
    // The crowd moves all its agents in one call, so every beforeStep has to come before it and
    // every afterStep after it. At dt 0 nobody walks, but afterStep still runs.
    if (dt > 0) crowd_->update(dt, nullptr);
    for (size_t i = 0; i < agents_.size(); ++i)
        if (agents_[i]->crowdIndex_ >= 0) agents_[i]->afterStep(dt);
}

}  // namespace hh
