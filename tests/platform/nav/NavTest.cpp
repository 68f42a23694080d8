#include <DetourNavMeshQuery.h>

#include <chrono>
#include <cmath>
#include <fstream>

#include "NavFixture.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshNotWalkable.h"
#include "nav/HouseFixture.h"

namespace hh::test {
namespace {

class LogCapture {
public:
    LogCapture() {
        Log::SetSink([this](LogLevel, const std::string& m) { messages.push_back(m); });
    }
    ~LogCapture() { Log::SetSink(nullptr); }
    bool saw(const std::string& part) const {
        for (const auto& m : messages)
            if (m.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> messages;
};

float flatDistance(const Vector3& a, const Vector3& b) { return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }

struct ArriveCase {
    const char* what;
    float stoppingDistance;
};

TEST_F(NavTest, an_agent_walks_through_the_doorway_and_stops_at_rest_within_its_stopping_distance) {
    TwoRooms();
    ASSERT_TRUE(Build());
    const ArriveCase cases[] = {{"to the spot", 0}, {"short of it", 1.5f}};
    for (const ArriveCase& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshAgent* a = Walker({-6, 0, 3});
        a->stoppingDistance = c.stoppingDistance;
        const Vector3 goal{6, 0, 3};
        ASSERT_TRUE(a->SetDestination(goal));
        float zAtDoor = 99;
        const int steps = StepsUntil(
            [&] {
                const Vector3 p = a->transform().position();
                if (std::fabs(p.x) < 0.25f) zAtDoor = p.z;
                return a->remainingDistance() <= c.stoppingDistance + 0.06f && AtRest(*a) && !a->pathPending();
            },
            1500);
        EXPECT_LT(steps, 1500);
        EXPECT_LT(std::fabs(zAtDoor), 0.8f);  // it went through the doorway, not through the wall
        const Vector3 p = a->transform().position();
        EXPECT_LE(flatDistance(p, goal), c.stoppingDistance + 0.1f);
        EXPECT_GE(flatDistance(p, goal), c.stoppingDistance - 0.3f);
        // Exactly zero, and it stays put.
        EXPECT_EQ(a->velocity(), Vector3::zero());
        Steps(50);
        EXPECT_EQ(a->velocity(), Vector3::zero());
        EXPECT_LT(Vector3::Distance(a->transform().position(), p), 1e-4f);
        scene->Destroy(&a->gameObject());
        Steps(1);
    }
}

TEST_F(NavTest, held_at_speed_zero_or_stopped_mid_way_it_comes_to_rest_and_reports_zero) {
    TwoRooms();
    ASSERT_TRUE(Build());
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way == 0 ? "speed 0" : "isStopped");
        NavMeshAgent* a = Walker({-6, 0, 3});
        a->SetDestination({6, 0, 3});
        Steps(60);
        ASSERT_GT(a->velocity().sqrMagnitude(), 1.0f);
        if (way == 0)
            a->speed = 0;
        else
            a->setIsStopped(true);
        const int steps = StepsUntil([&] { return AtRest(*a); }, 200);
        EXPECT_LT(steps, 200);
        EXPECT_EQ(a->velocity(), Vector3::zero());
        const Vector3 p = a->transform().position();
        Steps(50);
        EXPECT_EQ(a->velocity(), Vector3::zero());
        EXPECT_LT(Vector3::Distance(a->transform().position(), p), 1e-4f);
        EXPECT_LT(p.x, 0);  // it stopped on its way
        // Let go, it walks on and arrives.
        a->speed = 3.5f;
        a->setIsStopped(false);
        StepsUntil([&] { return a->remainingDistance() < 0.1f && AtRest(*a); }, 1500);
        EXPECT_LT(flatDistance(a->transform().position(), {6, 0, 3}), 0.1f);
        scene->Destroy(&a->gameObject());
        Steps(1);
    }
}

TEST_F(NavTest, setting_the_same_destination_every_step_is_no_new_request) {
    TwoRooms();
    ASSERT_TRUE(Build());
    NavMeshAgent* a = Walker({-6, 0, 3});
    a->SetDestination({6, 0, 3});
    Steps(5);
    ASSERT_FALSE(a->pathPending());
    int steps = 0;
    for (; steps < 1500; ++steps) {
        a->SetDestination({6, 0, 3});
        EXPECT_FALSE(a->pathPending());
        engine.Frame(0.02f);
        if (AtRest(*a) && a->remainingDistance() < 0.1f) break;
    }
    EXPECT_LT(steps, 1500);
    // Sent again after arriving, it stays at rest.
    a->SetDestination({6, 0, 3});
    Steps(10);
    EXPECT_EQ(a->velocity(), Vector3::zero());
}

TEST_F(NavTest, a_carving_obstacle_in_the_only_doorway_makes_it_stop_short) {
    TwoRooms();
    ASSERT_TRUE(Build());
    GameObject* door = scene->CreateObject("Door");
    door->transform().setPosition({0, 1, 0});
    auto* ob = door->AddComponent<NavMeshObstacle>();
    ob->size = {0.6f, 2, 2};
    ob->carving = true;
    Steps(2);
    NavMeshAgent* a = Walker({-6, 0, 3});
    a->SetDestination({6, 0, 3});
    StepsUntil([&] { return AtRest(*a) && !a->pathPending() && a->transform().position().x > -5.5f; }, 1500);
    Steps(20);
    EXPECT_EQ(a->velocity(), Vector3::zero());
    EXPECT_LT(a->transform().position().x, -0.2f);  // still in its own room
    // The door opens: it walks on through.
    ob->carving = false;
    a->SetDestination({6, 0, 2.9f});
    StepsUntil([&] { return a->transform().position().x > 5; }, 1500);
    EXPECT_GT(a->transform().position().x, 5);
}

TEST_F(NavTest, a_carving_obstacle_switched_on_in_one_doorway_sends_it_round_by_the_other) {
    TwoRooms({-3.0f, 3.0f});
    ASSERT_TRUE(Build());
    GameObject* door = scene->CreateObject("Door");
    door->transform().setPosition({0, 1, 3});
    auto* ob = door->AddComponent<NavMeshObstacle>();
    ob->size = {0.6f, 2, 2};
    NavMeshAgent* a = Walker({-6, 0, 3});
    a->SetDestination({6, 0, 3});
    Steps(20);
    ob->carving = true;  // shut while it walks towards it
    float zAtWall = 99;
    StepsUntil(
        [&] {
            const Vector3 p = a->transform().position();
            if (std::fabs(p.x) < 0.25f) zAtWall = p.z;
            return a->remainingDistance() < 0.1f && AtRest(*a);
        },
        2000);
    EXPECT_LT(flatDistance(a->transform().position(), {6, 0, 3}), 0.1f);
    EXPECT_NEAR(zAtWall, -3, 0.8f);  // through the open doorway
}

TEST_F(NavTest, a_destination_off_the_mesh_goes_to_the_nearest_point_and_no_path_means_standing) {
    TwoRooms();
    Block("Island", {30, -1, -2}, {34, 0, 2});  // a floor nobody can walk to
    ASSERT_TRUE(Build());
    struct Case {
        const char* what;
        Vector3 target;
        Vector3 expect;  // where it ends up, near enough
    } cases[] = {
        {"high above the floor", {-3, 12, 2}, {-3, 0, 2}},
        {"beyond the edge of the floor", {-3, 0, 9}, {-3, 0, 4.6f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshAgent* a = Walker({-6, 0, 0});
        EXPECT_TRUE(a->SetDestination(c.target));
        StepsUntil([&] { return a->remainingDistance() < 0.1f && AtRest(*a); }, 1000);
        EXPECT_LT(flatDistance(a->transform().position(), c.expect), 0.3f);
        EXPECT_EQ(a->velocity(), Vector3::zero());
        scene->Destroy(&a->gameObject());
        Steps(1);
    }
    // The island is on the mesh, but there is no way there: it goes as near as it can and stands.
    NavMeshAgent* a = Walker({-6, 0, 0});
    a->SetDestination({32, 0, 0});
    StepsUntil([&] { return !a->pathPending() && a->remainingDistance() < 0.1f && AtRest(*a); }, 1500);
    Steps(20);
    EXPECT_EQ(a->velocity(), Vector3::zero());
    EXPECT_LT(a->transform().position().x, 10.1f);
    // Nowhere near any mesh: refused, and it stands.
    EXPECT_FALSE(a->SetDestination({500, 0, 500}));
    EXPECT_FALSE(a->SetDestination({NAN, 0, 0}));
    Steps(20);
    EXPECT_EQ(a->velocity(), Vector3::zero());
}

TEST_F(NavTest, a_disabled_agent_keeps_its_place_and_enabled_again_stands_on_the_mesh_where_it_is) {
    TwoRooms();
    ASSERT_TRUE(Build());
    NavMeshAgent* a = Walker({-6, 0, 3});
    a->SetDestination({6, 0, 3});
    Steps(40);
    a->setEnabled(false);
    EXPECT_EQ(a->velocity(), Vector3::zero());
    EXPECT_FALSE(a->isOnNavMesh());
    const Vector3 p = a->transform().position();
    Steps(30);
    EXPECT_EQ(a->transform().position(), p);
    // Carried elsewhere while disabled (a little above the floor), it joins the mesh there.
    a->transform().setPosition({4, 0.3f, -3});
    a->setEnabled(true);
    Steps(1);
    EXPECT_TRUE(a->isOnNavMesh());
    EXPECT_NEAR(a->transform().position().y, 0, 0.15f);
    EXPECT_NEAR(a->transform().position().x, 4, 0.05f);
    EXPECT_EQ(a->velocity(), Vector3::zero());  // it forgot where it was going
    a->SetDestination({6, 0, 3});
    StepsUntil([&] { return a->remainingDistance() < 0.1f && AtRest(*a); }, 1000);
    EXPECT_LT(flatDistance(a->transform().position(), {6, 0, 3}), 0.1f);
}

TEST_F(NavTest, warp_and_moving_the_transform_put_it_where_it_is_sent) {
    TwoRooms();
    ASSERT_TRUE(Build());
    NavMeshAgent* a = Walker({-6, 0, 3});
    ASSERT_TRUE(a->Warp({5, 0, -2}));
    EXPECT_NEAR(a->transform().position().x, 5, 0.05f);
    a->transform().setPosition({-4, 0, -4});
    a->SetDestination({-4, 0, 4});
    StepsUntil([&] { return a->remainingDistance() < 0.1f && AtRest(*a); }, 1000);
    EXPECT_LT(flatDistance(a->transform().position(), {-4, 0, 4}), 0.1f);
    EXPECT_FALSE(a->Warp({NAN, 0, 0}));
}

TEST_F(NavTest, turned_by_hand_on_the_way_it_walks_on_at_its_speed) {
    TwoRooms();
    ASSERT_TRUE(Build());
    NavMeshAgent* a = Walker({-6, 0, 3});
    ASSERT_TRUE(a->SetDestination({6, 0, 3}));  // through the doorway: a long way
    Steps(40);
    const float cruising = a->velocity().magnitude();
    ASSERT_GT(cruising, 0.9f * a->speed);
    // Something else keeps turning it (a hunter's back eye toward the player) every step.
    for (int i = 0; i < 30; ++i) {
        a->transform().setRotation(Quaternion::Euler(0, float(37 * i), 0));
        Steps(1);
    }
    EXPECT_GT(a->velocity().magnitude(), 0.9f * cruising);
}

TEST_F(NavTest, agents_walk_up_stairs_to_the_floor_above) {
    Block("Ground", {-10, -1, -3}, {10, 0, 3});
    // Ten steps of 0.2 m, 0.3 m deep, up to a landing at 2 m.
    for (int i = 0; i < 10; ++i)
        Block("Step" + std::to_string(i), {float(i) * 0.3f, 0, -1}, {float(i + 1) * 0.3f, 0.2f * float(i + 1), 1});
    Block("Landing", {3, 1.8f, -3}, {10, 2, 3});
    ASSERT_TRUE(Build());
    NavMeshAgent* a = Walker({-6, 0, 0});
    a->SetDestination({7, 2, 0});
    StepsUntil([&] { return a->remainingDistance() < 0.1f && AtRest(*a); }, 2000);
    EXPECT_NEAR(a->transform().position().y, 2, 0.15f);
    EXPECT_LT(flatDistance(a->transform().position(), {7, 2, 0}), 0.15f);
}

// True when the mesh joins `a` and `b` with a path that reaches `b`'s polygon.
bool Joined(NavMeshWorld& nav, const Vector3& a, const Vector3& b) {
    dtNavMeshQuery* q = nav.mesh()->query;
    dtQueryFilter filter;
    const float ext[3] = {0.5f, 1.0f, 0.5f};
    const float pa[3] = {a.x, a.y, a.z}, pb[3] = {b.x, b.y, b.z};
    float na[3], nb[3];
    dtPolyRef ra = 0, rb = 0;
    q->findNearestPoly(pa, ext, &filter, &ra, na);
    q->findNearestPoly(pb, ext, &filter, &rb, nb);
    if (!ra || !rb) return false;
    dtPolyRef path[512];
    int n = 0;
    return dtStatusSucceed(q->findPath(ra, rb, na, nb, &filter, path, &n, 512)) && n > 0 && path[n - 1] == rb;
}

struct StairCase {
    const char* what;
    float rise, run;
};

// Fifteen solid steps up to a floor, its slab open over the flight. A tread that the cells cut
// down to one cell has a tread below and one above as neighbours, two rises apart plus
// rounding; that cell must not be taken for a ledge, or the gap it leaves grows by the agent's
// radius on both sides. Where the risers fall against the cells decides which treads shrink,
// so each flight is tried at shifts across one cell.
TEST_F(NavTest, a_staircase_joins_its_floors_wherever_its_risers_fall_on_the_cells) {
    const StairCase cases[] = {
        {"the house's stairs", 0.2f, 0.3f},
        {"a steep cottage stair", 0.21f, 0.25f},
    };
    for (const StairCase& c : cases) {
        for (int k = 0; k < 6; ++k) {
            const float shift = 0.025f * float(k);
            SCOPED_TRACE(std::string(c.what) + ", shifted " + std::to_string(shift) + " m");
            auto fresh = std::make_unique<Scene>("Stairs");
            scene = fresh.get();
            engine.SetActiveScene(std::move(fresh));
            const float foot = 2.0f + shift, top = foot + 15 * c.run, up = 15 * c.rise;
            Block("Ground", {-3, -0.2f, -3}, {4, 0, 12});
            for (int i = 0; i < 15; ++i)
                Block("Stair", {0, 0, foot + c.run * float(i)}, {1.4f, c.rise * float(i + 1), foot + c.run * float(i + 1)});
            Block("Upper", {-3, up - 0.2f, top}, {4, up, 12});
            Block("UpperBeside", {1.4f, up - 0.2f, -3}, {4, up, top});
            Block("UpperBefore", {-3, up - 0.2f, -3}, {0, up, top});
            NavMeshBuildSettings s;
            s.agentRadius = 0.3f;  // as the house's mesh is built
            s.useCache = false;
            ASSERT_TRUE(Build(s));
            EXPECT_TRUE(Joined(nav(), {0.7f, 0, 0}, {0.7f, up, top + 2}));
        }
    }
}

TEST_F(NavTest, an_unchanged_scene_loads_its_mesh_from_the_cache) {
    TwoRooms();
    ASSERT_TRUE(Build());
    EXPECT_FALSE(nav().loadedFromCache());
    const int polys = nav().polygonCount();
    EXPECT_GT(polys, 0);
    ASSERT_TRUE(Build());
    EXPECT_TRUE(nav().loadedFromCache());
    EXPECT_EQ(nav().polygonCount(), polys);
    // Moved geometry is new geometry.
    scene->Find("Wall0")->transform().setPosition({0, 1.5f, -2.5f});
    ASSERT_TRUE(Build());
    EXPECT_FALSE(nav().loadedFromCache());
    // So are other settings.
    NavMeshBuildSettings wide;
    wide.agentRadius = 0.6f;
    ASSERT_TRUE(Build(wide));
    EXPECT_FALSE(nav().loadedFromCache());
    NavMeshBuildSettings off;
    off.useCache = false;
    ASSERT_TRUE(Build(off));
    EXPECT_FALSE(nav().loadedFromCache());
}

// A low room under a slab whose top nobody can reach: the slab still keeps the mesh under it low
// enough to duck through, but its top must not become a walkable island of its own.
TEST_F(NavTest, a_slab_marked_not_walkable_blocks_but_its_top_holds_no_mesh) {
    Block("Floor", {-6, -1, -6}, {6, 0, 6});
    GameObject* slab = Block("Slab", {-4, 2.4f, -4}, {4, 2.6f, 4});
    ASSERT_TRUE(Build());
    NavMeshHit hit;
    const Vector3 onTop{0, 2.6f, 0};
    ASSERT_TRUE(nav().SamplePosition(onTop, hit, 0.2f)) << "the top of a bare slab is walkable";

    slab->AddComponent<NavMeshNotWalkable>();
    ASSERT_TRUE(Build());
    EXPECT_FALSE(nav().loadedFromCache()) << "the mark is part of the geometry the cache is keyed by";
    EXPECT_FALSE(nav().SamplePosition(onTop, hit, 0.2f)) << "found " << hit.position.y;
    EXPECT_TRUE(nav().SamplePosition({0, 0, 0}, hit, 0.2f)) << "the floor under the slab is walked as before";
    // Marked on a parent, it covers the children.
    GameObject* roof = scene->CreateObject("Roof");
    roof->AddComponent<NavMeshNotWalkable>();
    slab->GetComponent<NavMeshNotWalkable>()->setEnabled(false);
    slab->transform().SetParent(&roof->transform());
    ASSERT_TRUE(Build());
    EXPECT_FALSE(nav().SamplePosition(onTop, hit, 0.2f));
}

size_t CacheFiles(const std::string& dir) {
    size_t n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".navtiles") ++n;
    return n;
}

// A scene loaded again is made anew: its objects get other handles, and may come in another
// order or with other names ("Wall (Clone)"). The same walls must still find the same mesh.
TEST_F(NavTest, the_same_geometry_built_again_in_another_order_and_with_other_names_hits_the_cache) {
    struct Piece {
        Vector3 lo, hi;
    };
    const Piece pieces[] = {{{-10, -1, -5}, {10, 0, 5}}, {{-0.2f, 0, -5}, {0.2f, 3, -0.8f}},
                            {{-0.2f, 0, 0.8f}, {0.2f, 3, 5}}, {{4, 0, -1}, {5, 1, 1}}};
    auto load = [&](bool reversed, const std::string& suffix) {
        auto fresh = std::make_unique<Scene>("Nav");
        scene = fresh.get();
        engine.SetActiveScene(std::move(fresh));
        // Objects made and dropped before shift every handle after them.
        for (int i = 0; i < 7; ++i) scene->Destroy(scene->CreateObject("Scratch"));
        engine.Frame(0.02f);
        const int n = int(std::size(pieces));
        for (int k = 0; k < n; ++k) {
            const int i = reversed ? n - 1 - k : k;
            Block(i == 0 ? "Floor" : "Wall" + suffix, pieces[i].lo, pieces[i].hi);
        }
        engine.Frame(0.02f);
        return nav_detail::HashOf(nav_detail::CollectGeometry(*scene, NavMeshBuildSettings{}.layerMask), {});
    };
    const uint64_t first = load(false, "");
    ASSERT_TRUE(Build());
    EXPECT_FALSE(nav().loadedFromCache());
    const int polys = nav().polygonCount();
    for (int again = 0; again < 3; ++again) {
        SCOPED_TRACE("load " + std::to_string(again + 2));
        EXPECT_EQ(load(again % 2 == 0, again == 2 ? " (Clone)" : ""), first);
        ASSERT_TRUE(Build());
        EXPECT_TRUE(nav().loadedFromCache());
        EXPECT_EQ(nav().polygonCount(), polys);
    }
    EXPECT_EQ(CacheFiles(cacheDir), 1u);
}

// The folder keeps the newest meshes, counting a mesh loaded from it as new.
TEST_F(NavTest, the_cache_folder_keeps_the_most_recently_used_meshes_and_drops_the_rest) {
    namespace fs = std::filesystem;
    TwoRooms();
    ASSERT_TRUE(Build());
    fs::path ours;
    for (const auto& e : fs::directory_iterator(cacheDir)) ours = e.path();
    const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(24);
    fs::last_write_time(ours, longAgo);
    // Old meshes of other scenes, each a minute newer than the last; ours is the oldest file.
    for (int i = 0; i < 30; ++i) {
        const fs::path p = fs::path(cacheDir) / ("old" + std::to_string(i) + ".navtiles");
        std::ofstream(p) << "an old mesh";
        fs::last_write_time(p, longAgo + std::chrono::minutes(i + 1));
    }
    std::ofstream(fs::path(cacheDir) / "notes.txt") << "not a mesh";
    ASSERT_TRUE(Build());  // a hit: ours is the newest now
    EXPECT_TRUE(nav().loadedFromCache());
    scene->Find("Wall0")->transform().setPosition({0, 1.5f, -2.6f});
    ASSERT_TRUE(Build());  // new geometry: a second file of ours, and the folder is pruned
    EXPECT_FALSE(nav().loadedFromCache());
    EXPECT_EQ(CacheFiles(cacheDir), 16u);
    EXPECT_TRUE(fs::exists(ours));
    EXPECT_TRUE(fs::exists(fs::path(cacheDir) / "old29.navtiles"));
    EXPECT_FALSE(fs::exists(fs::path(cacheDir) / "old15.navtiles"));
    EXPECT_TRUE(fs::exists(fs::path(cacheDir) / "notes.txt"));
}

TEST_F(NavTest, a_damaged_cache_is_reported_and_rebuilt) {
    TwoRooms();
    ASSERT_TRUE(Build());
    const int polys = nav().polygonCount();
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(cacheDir)) files.push_back(e.path());
    ASSERT_EQ(files.size(), 1u);
    const auto size = std::filesystem::file_size(files[0]);
    struct Damage {
        const char* what;
        std::function<void()> spoil;
    } damages[] = {
        {"cut short", [&] { std::filesystem::resize_file(files[0], size / 2); }},
        {"overwritten in the middle",
         [&] {
             std::fstream f(files[0], std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(std::streamoff(60));
             const std::string junk(200, '\xff');
             f.write(junk.data(), std::streamsize(junk.size()));
         }},
        {"empty", [&] { std::ofstream(files[0], std::ios::trunc); }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        d.spoil();
        LogCapture log;
        ASSERT_TRUE(Build());
        EXPECT_FALSE(nav().loadedFromCache());
        EXPECT_EQ(nav().polygonCount(), polys);
        EXPECT_TRUE(log.saw("navigation cache"));
        ASSERT_TRUE(Build());  // and it wrote a good one again
        EXPECT_TRUE(nav().loadedFromCache());
    }
}

TEST_F(NavTest, a_cache_folder_that_cannot_be_written_only_costs_the_cache) {
    TwoRooms();
    NavMesh::SetCacheDirectory("/proc/hushhouse-cannot-write-here");
    LogCapture log;
    ASSERT_TRUE(Build());
    EXPECT_TRUE(log.saw("could not be written"));
    NavMeshAgent* a = Walker({-6, 0, 3});
    a->SetDestination({6, 0, 3});
    StepsUntil([&] { return a->remainingDistance() < 0.1f && AtRest(*a); }, 1500);
    EXPECT_LT(flatDistance(a->transform().position(), {6, 0, 3}), 0.1f);
}

TEST_F(NavTest, nothing_walkable_or_unusable_settings_build_nothing_and_keep_what_was_there) {
    LogCapture log;
    EXPECT_FALSE(Build());
    EXPECT_TRUE(log.saw("no walkable"));
    TwoRooms();
    NavMeshAgent* a = Walker({-6, 0, 3});
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_FALSE(a->SetDestination({6, 0, 3}));  // no mesh yet: it waits
    ASSERT_TRUE(Build());
    EXPECT_TRUE(a->isOnNavMesh());
    NavMeshBuildSettings bad;
    bad.cellSize = 0;
    EXPECT_FALSE(Build(bad));
    bad = {};
    bad.agentRadius = NAN;
    EXPECT_FALSE(Build(bad));
    EXPECT_TRUE(nav().hasMesh());
    // The destination it was given before the mesh came is walked to.
    StepsUntil([&] { return a->remainingDistance() < 0.1f && AtRest(*a); }, 1500);
    EXPECT_LT(flatDistance(a->transform().position(), {6, 0, 3}), 0.1f);
}

TEST_F(NavTest, two_agents_walking_at_each_other_step_aside_and_both_arrive) {
    TwoRooms();
    ASSERT_TRUE(Build());
    NavMeshAgent* a = Walker({1.5f, 0, 0}, "A");
    NavMeshAgent* b = Walker({8.5f, 0, 0}, "B");
    a->SetDestination({8.5f, 0, 0});
    b->SetDestination({1.5f, 0, 0});
    float closest = 99;
    StepsUntil(
        [&] {
            closest = std::min(closest, flatDistance(a->transform().position(), b->transform().position()));
            return AtRest(*a) && AtRest(*b) && a->remainingDistance() < 0.1f && b->remainingDistance() < 0.1f;
        },
        3000);
    EXPECT_LT(flatDistance(a->transform().position(), {8.5f, 0, 0}), 0.1f);
    EXPECT_LT(flatDistance(b->transform().position(), {1.5f, 0, 0}), 0.1f);
    EXPECT_GT(closest, 0.6f);  // they went round each other, not through
}

TEST_F(NavTest, in_the_three_storey_house_an_agent_climbs_both_staircases_to_the_top_room) {
    for (const bench::BoxSpec& b : bench::HouseBoxes()) Block("Box", b.lo, b.hi);
    ASSERT_TRUE(Build());
    NavMeshAgent* a = Walker({-15, 0, 15});
    a->speed = 6;
    ASSERT_TRUE(a->SetDestination({-15, 6, 15}));
    StepsUntil([&] { return !a->pathPending() && a->remainingDistance() < 0.1f && AtRest(*a); }, 6000);
    EXPECT_NEAR(a->transform().position().y, 6, 0.15f);
    EXPECT_LT(flatDistance(a->transform().position(), {-15, 6, 15}), 0.15f);
}

}  // namespace
}  // namespace hh::test
