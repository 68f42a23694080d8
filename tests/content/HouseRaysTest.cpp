// Rays in the real house: the exact ray-box test that answers static boxes must find what
// Bullet's general ray test finds, ray for ray.
#include <random>

#include "content/HouseFixture.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RayAgreement.h"

namespace hh::content::test {

using hh::test::Disagreement;
using hh::test::NearABoxEdge;

TEST_F(HouseTest, rays_through_every_room_hit_the_same_with_the_exact_box_test_as_without) {
    ASSERT_TRUE(built);
    Step(1.0f / 60);
    PhysicsWorld& world = scene().system<PhysicsWorld>();
    std::mt19937 rng(99);
    std::uniform_real_distribution<float> unit(0, 1), d(-1, 1);
    int rays = 0, hits = 0, nearEdges = 0;
    for (const HouseRoom& room : house().rooms) {
        const HouseStorey* storey = house().storey(room.storey);
        if (!storey || room.x1 - room.x0 < 0.8f || room.z1 - room.z0 < 0.8f) continue;
        for (int i = 0; i < 150; ++i) {
            const Vector3 from{room.x0 + 0.4f + unit(rng) * (room.x1 - room.x0 - 0.8f),
                               storey->y + 0.2f + unit(rng) * (storey->height - 0.5f),
                               room.z0 + 0.4f + unit(rng) * (room.z1 - room.z0 - 0.8f)};
            const Vector3 dir{d(rng), d(rng), d(rng)};
            if (dir.sqrMagnitude() < 0.01f) continue;
            // Every layer, triggers and the player's own included, as the hunters' widest rays.
            RaycastHit exact, general;
            world.setExactBoxRays(true);
            const bool a = world.Raycast(from, dir, exact, 10, LayerMask::kEverything);
            world.setExactBoxRays(false);
            const bool b = world.Raycast(from, dir, general, 10, LayerMask::kEverything);
            ++rays;
            hits += a;
            nearEdges += a && NearABoxEdge(exact.collider(), exact.point);
            EXPECT_EQ(Disagreement(dir, a, exact, b, general), "")
                << room.name << ": from " << from.x << ", " << from.y << ", " << from.z << " along " << dir.x << ", "
                << dir.y << ", " << dir.z << (a ? " on " + exact.gameObject()->path() + " at " + std::to_string(exact.distance) : std::string())
                << (b ? " (Bullet: " + general.gameObject()->path() + " at " + std::to_string(general.distance) + ")"
                      : std::string(" (Bullet: nothing)"));
        }
    }
    world.setExactBoxRays(true);
    EXPECT_GT(rays, 2000);
    EXPECT_GT(hits, rays / 2);
    // Where the two may part (near an edge) stays a small share of what is hit.
    EXPECT_LT(nearEdges, hits / 10);
}

}  // namespace hh::content::test
