// Navigation over the whole house: one mesh over every storey and the yard.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cmath>
#include <filesystem>

#include "content/HouseFixture.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"

namespace hh::content::test {

namespace {

// True when the mesh joins `a` and `b` with a complete path (not one that stops short).
bool PathExists(NavMeshWorld& nav, const Vector3& a, const Vector3& b, std::string& why) {
    dtNavMeshQuery* q = nav.mesh()->query;
    dtQueryFilter filter;
    const float ext[3] = {1.0f, 2.0f, 1.0f};
    float pa[3] = {a.x, a.y, a.z}, pb[3] = {b.x, b.y, b.z}, na[3], nb[3];
    dtPolyRef ra = 0, rb = 0;
    q->findNearestPoly(pa, ext, &filter, &ra, na);
    q->findNearestPoly(pb, ext, &filter, &rb, nb);
    if (!ra || !rb) {
        why = !ra ? "the start is off the mesh" : "the goal is off the mesh";
        return false;
    }
    dtPolyRef path[2048];
    int n = 0;
    dtStatus st = q->findPath(ra, rb, na, nb, &filter, path, &n, 2048);
    if (dtStatusFailed(st) || n == 0 || path[n - 1] != rb) {
        why = "no complete path";
        return false;
    }
    return true;
}

}  // namespace

class HouseNavTest : public HouseTest {
protected:
    void SetUp() override {
        HouseTest::SetUp();
        NavMesh::SetCacheDirectory(::testing::TempDir() + "/house_nav_cache");
        NavMeshBuildSettings s;
        s.agentRadius = 0.3f;
        ASSERT_TRUE(scene().system<NavMeshWorld>().Build(s));
    }
    Vector3 at(const std::string& name) {
        auto& all = scene().FindAllByName(name);
        EXPECT_FALSE(all.empty()) << name;
        return all.empty() ? Vector3{} : all[0]->transform().position();
    }
};

TEST_F(HouseNavTest, a_hunter_finds_a_way_from_the_players_start_to_every_search_position) {
    auto& nav = scene().system<NavMeshWorld>();
    const Vector3 start = at("PlayerStart");
    for (const char* list : {"AI_Vethra.AllSearchPos", "AI_Vovuvad.AllSearchPos"}) {
        const auto& points = house().list(list);
        for (size_t i = 0; i < points.size(); ++i) {
            std::string why;
            EXPECT_TRUE(PathExists(nav, start, points[i]->transform().position(), why)) << list << "[" << i << "] "
                                                                                      << points[i]->name() << ": " << why;
        }
    }
}

// The mesh used to break on each flight where a tread came out one cell deep: the cell on it saw
// the treads below and above, two rises apart, and was cut away as a ledge.
TEST_F(HouseNavTest, every_tread_of_every_staircase_is_on_the_mesh) {
    dtNavMeshQuery* q = scene().system<NavMeshWorld>().mesh()->query;
    dtQueryFilter filter;
    const auto& treads = scene().FindAllByName("Stair");
    ASSERT_GE(treads.size(), 45u);
    for (GameObject* t : treads) {
        // A step is a solid block from the floor up: its tread is the top face's middle.
        const auto* box = t->GetComponent<BoxCollider>();
        ASSERT_NE(box, nullptr);
        const Vector3 tread = t->transform().TransformPoint({0, box->size().y * 0.5f, 0});
        // Straight above or below it: the next tread's polygon is only a step away sideways.
        // The mesh's heights are its polygons' (a flight's foot may sit some 0.3 m off).
        const float p[3] = {tread.x, tread.y, tread.z}, ext[3] = {0.02f, 0.5f, 0.02f};
        float nearest[3];
        dtPolyRef ref = 0;
        q->findNearestPoly(p, ext, &filter, &ref, nearest);
        EXPECT_NE(ref, 0u) << t->transform().parent()->gameObject().name() << ": the tread at " << tread.x << ", "
                           << tread.y << ", " << tread.z << " is off the mesh";
    }
}

// The attic's ceiling once carried a walkable island of 213 m² under the roof, and the range's
// shed roof one of its own: a hunter sent to the nearest point of the mesh could be sent there.
TEST_F(HouseNavTest, no_walkable_polygon_lies_on_a_ceiling_or_a_roof) {
    const dtNavMesh& mesh = *scene().system<NavMeshWorld>().mesh()->mesh;
    int polys = 0;
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        if (!tile || !tile->header) continue;
        for (int i = 0; i < tile->header->polyCount; ++i) {
            const dtPoly& p = tile->polys[i];
            if (p.getType() != DT_POLYTYPE_GROUND) continue;
            ++polys;
            Vector3 c;
            for (int k = 0; k < p.vertCount; ++k) {
                const float* v = &tile->verts[p.verts[k] * 3];
                c = c + Vector3{v[0], v[1], v[2]} / float(p.vertCount);
            }
            RaycastHit hit;
            if (!Physics::Raycast(scene(), c + Vector3{0, 0.3f, 0}, Vector3::down(), hit, 1.0f, 1)) continue;
            const std::string& under = hit.gameObject()->name();
            EXPECT_TRUE(under.find("Ceiling") == std::string::npos && under.find("Roof") == std::string::npos)
                << "a walkable polygon at " << c.x << ", " << c.y << ", " << c.z << " lies on " << hit.gameObject()->path();
        }
    }
    EXPECT_GT(polys, 100);
}

TEST_F(HouseNavTest, one_mesh_covers_every_storey_and_the_yard) {
    auto& nav = scene().system<NavMeshWorld>();
    for (const char* p : {"VethraSearch12", "VethraSearch0", "VethraSearch9", "VethraSearch16", "VethraSearch17"}) {
        NavMeshHit hit;
        EXPECT_TRUE(nav.SamplePosition(at(p), hit, 0.5f)) << p << " is off the mesh";
    }
}

TEST_F(HouseNavTest, the_cellar_reaches_the_attic_and_the_backyard) {
    auto& nav = scene().system<NavMeshWorld>();
    const Vector3 cellar = at("VethraSearch12");
    for (const char* goal : {"VethraSearch16", "VethraSearch17", "BabySearch2"}) {
        std::string why;
        EXPECT_TRUE(PathExists(nav, cellar, at(goal), why)) << goal << ": " << why;
    }
}

// Each load of the game makes every object anew; the mesh of the first is found by the rest.
TEST_F(HouseNavTest, loading_the_house_again_finds_its_mesh_in_the_cache) {
    namespace fs = std::filesystem;
    const std::string dir = ::testing::TempDir() + "/house_nav_reload_cache";
    std::error_code ec;
    fs::remove_all(dir, ec);
    NavMesh::SetCacheDirectory(dir);
    for (int load = 0; load < 3; ++load) {
        SCOPED_TRACE("load " + std::to_string(load + 1));
        Engine other;
        auto s = std::make_unique<Scene>("Game", 1);
        s->BeginBuilding();
        ASSERT_TRUE(BuildHouse(*s));
        s->MarkLoaded();
        Scene* game = s.get();
        other.SetActiveScene(std::move(s));
        other.Frame(1.0f / 60);
        NavMeshBuildSettings settings;
        settings.agentRadius = 0.3f;
        ASSERT_TRUE(game->system<NavMeshWorld>().Build(settings));
        EXPECT_EQ(game->system<NavMeshWorld>().loadedFromCache(), load > 0);
    }
    size_t files = 0;
    for (const auto& e : fs::directory_iterator(dir)) files += e.path().extension() == ".navtiles";
    EXPECT_EQ(files, 1u);
    fs::remove_all(dir, ec);
}

}  // namespace hh::content::test
