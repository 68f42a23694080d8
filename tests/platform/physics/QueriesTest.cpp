/*
 * Asks the physics world about rays, segments and spheres and checks which collider answers, at
 * what distance and with what normal. Most tests use unit directions along z from z = 0, so a
 * hit's distance is also the z of the face that was met and can be worked out from a box's centre
 * and depth. Several tests move, disable or relayer an object and query again without a step,
 * because a query has to see the scene as it is at that moment. Others compare two ray methods on
 * one world, or feed in bad geometry and check that good colliders still answer.
 */
#include <algorithm>
#include <cmath>
#include <functional>

#include "PhysicsFixture.h"
#include "RayAgreement.h"

namespace hh::test {
namespace {

// Trigger and near wall get layers of their own so that a mask can drop either one; the far wall
// stays on layer 0.
constexpr int kTriggerLayer = 7;
constexpr int kWallLayer = 8;

// Three boxes in a row along z, each 1 m deep. With centres at 3, 5 and 10, their near faces are
// at 2.5, 4.5 and 9.5, which are the distances expected of a ray from z = 0.
class CorridorTest : public PhysicsTest {
protected:
    CorridorTest() {
        Box("Trigger", {0, 1, 3}, {2, 2, 1}, kTriggerLayer, true);
        Box("NearWall", {0, 1, 5}, {2, 2, 1}, kWallLayer);
        Box("FarWall", {0, 1, 10}, {2, 2, 1}, 0);
    }
};

struct MaskCase {
    const char* what;
    int mask;
    const char* expected;  // null: no hit
    float distance;
};

TEST_F(CorridorTest, a_ray_along_the_corridor_hits_the_nearest_collider_its_mask_lets_through) {
    const MaskCase cases[] = {
        {"everything: the trigger on the way", LayerMask::kEverything, "Trigger", 2.5f},
        {"trigger masked out: the near wall", ~LayerMask::Layer(kTriggerLayer), "NearWall", 4.5f},
        {"trigger and near wall masked out: the far wall",
         ~(LayerMask::Layer(kTriggerLayer) | LayerMask::Layer(kWallLayer)), "FarWall", 9.5f},
        {"only the wall layer", LayerMask::Layer(kWallLayer), "NearWall", 4.5f},
        {"nothing", LayerMask::kNothing, nullptr, 0},
    };
    for (const MaskCase& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        bool got = Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 100, c.mask);
        // Stops the test on a mismatch, so the checks below never read a hit that was not filled
        // in.
        ASSERT_EQ(got, c.expected != nullptr);
        if (!got) continue;
        ASSERT_NE(hit.gameObject(), nullptr);
        EXPECT_EQ(hit.gameObject()->name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3);
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3);
        EXPECT_NEAR(hit.normal.z, -1, 1e-3);
        EXPECT_EQ(hit.rigidbody(), nullptr);
    }
}

TEST_F(CorridorTest, a_ray_shorter_than_the_way_to_the_wall_hits_nothing) {
    RaycastHit hit;
    // The near wall's face is at 4.5: a ray of 4.4 ends just short of it and one of 4.6 just
    // reaches it.
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 4.4f, ~LayerMask::Layer(kTriggerLayer)));
    EXPECT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 4.6f, ~LayerMask::Layer(kTriggerLayer)));
    // The length is the ray's, whatever the length of the direction it was given.
    EXPECT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 0.001f}, hit, 4.6f, ~LayerMask::Layer(kTriggerLayer)));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3);
}

TEST_F(CorridorTest, a_linecast_sees_only_what_lies_between_its_two_points) {
    RaycastHit hit;
    const int noTrigger = ~LayerMask::Layer(kTriggerLayer);
    // The segment ends at z = 4, half a metre before the near wall.
    EXPECT_FALSE(Physics::Linecast({0, 1, 0}, {0, 1, 4}, hit, noTrigger));
    ASSERT_TRUE(Physics::Linecast({0, 1, 0}, {0, 1, 6}, hit, noTrigger));
    EXPECT_EQ(hit.gameObject()->name(), "NearWall");
    // From the far side it meets the far wall's back first.
    ASSERT_TRUE(Physics::Linecast({0, 1, 12}, {0, 1, 0}, hit, noTrigger));
    EXPECT_EQ(hit.gameObject()->name(), "FarWall");
    EXPECT_NEAR(hit.point.z, 10.5f, 1e-3);
    // A segment of no length has no direction and reports no hit.
    EXPECT_FALSE(Physics::Linecast({0, 1, 0}, {0, 1, 0}, hit, noTrigger));
}

TEST_F(CorridorTest, raycast_all_returns_every_collider_on_the_ray_nearest_first) {
    auto hits = Physics::RaycastAll({0, 1, 0}, {0, 0, 1}, 100, LayerMask::kEverything);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject()->name(), "Trigger");
    EXPECT_EQ(hits[1].gameObject()->name(), "NearWall");
    EXPECT_EQ(hits[2].gameObject()->name(), "FarWall");
    EXPECT_NEAR(hits[2].distance, 9.5f, 1e-3);
    EXPECT_EQ(Physics::RaycastAll({0, 1, 0}, {0, 0, 1}, 100, LayerMask::Layer(kWallLayer)).size(), 1u);
}

TEST_F(CorridorTest, the_default_mask_leaves_out_the_ignore_raycast_layer) {
    // With the trigger moved to that layer, a ray given no mask passes it and meets the near wall
    // behind.
    scene->Find("Trigger")->setLayer(Physics::kIgnoreRaycastLayer);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "NearWall");
}

TEST_F(CorridorTest, a_query_sees_objects_where_they_are_now) {
    RaycastHit hit;
    const int walls = ~LayerMask::Layer(kTriggerLayer);
    GameObject* near = scene->Find("NearWall");

    near->transform().setPosition({0, 1, 7});  // moved, no step in between
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 100, walls));
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3);

    // A parent moving carries its child's collider along.
    GameObject* holder = scene->CreateObject("Holder");
    near->transform().SetParent(&holder->transform());
    // The holder was at the origin when the wall joined it, so moving it by -2 takes the wall from
    // z = 7 to 5 and its face to 4.5.
    holder->transform().setPosition({0, 0, -2});
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 100, walls));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3);

    // Scaled up, it is thicker.
    near->transform().setLocalScale({1, 1, 3});
    // Three times as deep, the wall reaches 1.5 m each way from its centre at 5, so its face comes
    // forward to 3.5.
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 100, walls));
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3);

    // A wall that changes layer drops out of a mask that leaves the new layer out.
    near->setLayer(9);
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 100, walls & ~LayerMask::Layer(9)));
    EXPECT_EQ(hit.gameObject()->name(), "FarWall");
}

// Queries sync only what moved since the last one: whatever way a collider is carried, a ray must
// find it where it is now.
TEST_F(PhysicsTest, a_collider_is_found_where_it_is_however_it_was_moved) {
    GameObject* grand = scene->CreateObject("Grand");
    GameObject* parent = scene->CreateObject("Parent", grand);
    GameObject* wall = Box("Wall", {0, 1, 5}, {2, 2, 1});
    wall->transform().SetParent(&parent->transform());
    GameObject* other = scene->CreateObject("Other");
    // Hangs under the wall's first parent. By the time it is destroyed the wall belongs to another
    // object, so the loss must not disturb where the wall is found.
    GameObject* bystander = scene->CreateObject("Bystander", parent);
    struct Case {
        const char* what;
        std::function<void()> move;
        float distance;  // to the wall's near face
    } cases[] = {
        {"its own transform", [&] { wall->transform().setPosition({0, 1, 7}); }, 6.5f},
        {"its parent", [&] { parent->transform().setPosition({0, 0, -2}); }, 4.5f},
        {"its grandparent", [&] { grand->transform().setPosition({0, 0, 1}); }, 5.5f},
        {"a new parent after moving house", [&] {
             wall->transform().SetParent(&other->transform());
             other->transform().setPosition({0, 0, 2});
         }, 7.5f},
        {"a parent that then loses a child", [&] {
             other->transform().setPosition({0, 0, 1});
             scene->Destroy(bystander);
         }, 6.5f},
        {"scaled by its parent", [&] { other->transform().setLocalScale({1, 1, 3}); }, 17.5f},
    };
    // The cases build on each other and depend on their order. The wall's centre goes 7, 5, 6, 8,
    // 7. The last scaling by 3 is about the parent at z = 1, so the wall's offset of 6 becomes 18:
    // centre 19, half depth 1.5, face at 17.5.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        k.move();
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit));
        EXPECT_EQ(hit.gameObject(), wall);
        EXPECT_NEAR(hit.distance, k.distance, 1e-3);
        Steps(1);  // and the same after a step, where the world syncs itself
        ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit));
        EXPECT_NEAR(hit.distance, k.distance, 1e-3);
    }
}

// Boxes that stand alone answer rays through an exact ray-box test; Bullet's general ray test is
// the yardstick. Turned and scaled boxes, rays from inside, along a face and past an edge.
TEST_F(PhysicsTest, boxes_answer_rays_as_bullets_general_ray_test_does) {
    Box("Plain", {0, 1, 5}, {2, 2, 1});
    GameObject* turned = Box("Turned", {6, 1, 5}, {2, 2, 1});
    turned->transform().setEulerAngles({20, 35, -10});
    GameObject* scaled = Box("Scaled", {12, 1, 5}, {1, 1, 1});
    scaled->transform().setLocalScale({3, 0.5f, 2});
    // A 4 m cube from z = 3 to 7, used for a ray going in and for one starting at its centre,
    // which must report nothing.
    Box("Zone", {18, 1, 5}, {4, 4, 4}, 0, true);
    struct Ray {
        const char* what;
        Vector3 from, dir;
        float length;
        // Whether the ray meets any box at all, not just the one it is named after. The ray along
        // a face passes 0.1 m in front of Plain, then goes on to hit Turned. The one past an edge
        // misses Plain by 0.05 m.
        bool hits;
    } rays[] = {
        {"head on", {0, 1, 0}, {0, 0, 1}, 10, true},
        {"slanted", {-2, 0.2f, 0}, {0.4f, 0.2f, 1}, 10, true},
        {"from the far side", {0.5f, 1.5f, 9}, {0, 0, -1}, 10, true},
        {"from inside", {0, 1, 5}, {0, 0, 1}, 10, false},
        {"along a face, outside", {-3, 1, 4.4f}, {1, 0, 0}, 10, true},
        {"past an edge", {1.05f, 1, 0}, {0, 0, 1}, 10, false},
        {"too short", {0, 1, 0}, {0, 0, 1}, 4, false},
        {"at the turned box", {5.5f, 1.2f, 0}, {0.1f, 0, 1}, 10, true},
        {"at the turned box from above", {6, 6, 5}, {0, -1, 0.05f}, 10, true},
        {"at the scaled box", {11, 1.1f, 0}, {0, 0, 1}, 10, true},
        {"into the trigger", {18, 1, 0}, {0, 0, 1}, 10, true},
        {"out of the trigger", {18, 1, 5}, {0, 0, 1}, 10, false},
    };
    for (const Ray& r : rays) {
        SCOPED_TRACE(r.what);
        RaycastHit exact, general;
        // Both methods run on the same world, one after the other, so a difference can come only
        // from the method. The switch has to be set before each pair of queries.
        world().setExactBoxRays(true);
        const bool a = world().Raycast(r.from, r.dir, exact, r.length, LayerMask::kEverything);
        const auto allExact = world().RaycastAll(r.from, r.dir, r.length, LayerMask::kEverything);
        world().setExactBoxRays(false);
        const bool b = world().Raycast(r.from, r.dir, general, r.length, LayerMask::kEverything);
        const auto allGeneral = world().RaycastAll(r.from, r.dir, r.length, LayerMask::kEverything);
        EXPECT_EQ(a, r.hits);
        // An empty text means the two results agree; otherwise the failure shows what differs.
        EXPECT_EQ(Disagreement(r.dir, a, exact, b, general), "");
        // Equal counts are required first, since the loop below indexes both lists together.
        ASSERT_EQ(allExact.size(), allGeneral.size());
        for (size_t i = 0; i < allExact.size(); ++i)
            EXPECT_EQ(Disagreement(r.dir, true, allExact[i], true, allGeneral[i]), "") << "hit " << i;
        if (a) {
            // The exact hit lies on the box's surface.
            const Vector3 local = exact.transform()->InverseTransformPoint(exact.point);
            // The point was brought into the box's own space, which undoes rotation and scale, so
            // it is measured against the unscaled size.
            const Vector3 half = exact.gameObject()->GetComponent<BoxCollider>()->size() * 0.5f;
            // Each coordinate is taken as a share of its half extent. A largest share of 1 means
            // the point is on a face and beyond none. For the scaled box, the hit at (11, 1.1, 4)
            // is (-0.33, 0.2, -0.5) locally, giving shares of 0.67, 0.4 and 1.
            EXPECT_NEAR(std::max({std::fabs(local.x / half.x), std::fabs(local.y / half.y), std::fabs(local.z / half.z)}), 1,
                        1e-4f);
        }
    }
}

TEST_F(CorridorTest, colliders_out_of_the_world_are_not_hit_and_come_back_when_restored) {
    RaycastHit hit;
    const int walls = ~LayerMask::Layer(kTriggerLayer);
    GameObject* near = scene->Find("NearWall");
    auto* box = near->GetComponent<BoxCollider>();

    // Disabling the collider and deactivating its object must both show in the next query with no
    // step between, and both must be reversible.
    box->setEnabled(false);
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 100, walls));
    EXPECT_EQ(hit.gameObject()->name(), "FarWall");
    box->setEnabled(true);
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 100, walls));
    EXPECT_EQ(hit.gameObject()->name(), "NearWall");

    near->SetActive(false);
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 100, walls));
    EXPECT_EQ(hit.gameObject()->name(), "FarWall");
    near->SetActive(true);
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 100, walls));
    EXPECT_EQ(hit.gameObject()->name(), "NearWall");

    scene->Destroy(near);
    // The destroyed wall is checked after a step, and its pointer is not used again.
    Steps(1);
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 100, walls));
    EXPECT_EQ(hit.gameObject()->name(), "FarWall");
}

TEST_F(PhysicsTest, every_collider_shape_is_hit_on_its_surface) {
    GameObject* s = scene->CreateObject("Sphere");
    s->transform().setPosition({0, 0, 5});
    s->AddComponent<SphereCollider>()->setRadius(1);
    GameObject* c = scene->CreateObject("Capsule");
    c->transform().setPosition({3, 0, 5});
    c->AddComponent<CapsuleCollider>()->setRadius(0.5f);
    GameObject* m = scene->CreateObject("Mesh");
    m->transform().setPosition({6, 0, 5});
    // A flat square of two triangles sharing the diagonal from corner 0 to corner 2. The test's
    // rays go through the middle, exactly on that shared edge, so they also check that no gap
    // opens there.
    m->AddComponent<MeshCollider>()->SetMesh({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}}, {0, 1, 2, 0, 2, 3});
    GameObject* centred = Box("Centred", {9, 0, 5}, {1, 1, 1});
    // The offset moves the box, not its object: its centre is at z = 6 and its face at 5.5.
    centred->GetComponent<BoxCollider>()->setCenter({0, 0, 1});

    // Each object stands in its own column of x, so one ray meets one shape. The sphere's face is
    // 5 - 1 = 4 and the capsule's side 5 - 0.5 = 4.5.
    struct Case {
        float x;
        const char* name;
        float distance;
    } cases[] = {{0, "Sphere", 4}, {3, "Capsule", 4.5f}, {6, "Mesh", 5}, {9, "Centred", 5.5f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({k.x, 0, 0}, {0, 0, 1}, hit));
        EXPECT_EQ(hit.gameObject()->name(), k.name);
        EXPECT_NEAR(hit.distance, k.distance, 2e-3);
        EXPECT_NEAR(hit.normal.z, -1, 1e-3);
    }
    // The mesh is hit from behind too, with the normal facing the ray.
    RaycastHit back;
    ASSERT_TRUE(Physics::Raycast({6, 0, 10}, {0, 0, -1}, back));
    EXPECT_EQ(back.gameObject()->name(), "Mesh");
    EXPECT_NEAR(back.normal.z, 1, 1e-3);
}

TEST_F(PhysicsTest, colliders_of_a_rigid_body_are_told_apart_by_their_own_layers) {
    GameObject* body = scene->CreateObject("Body");
    body->transform().setPosition({0, 0, 5});
    // Kinematic, so that the body stays where it is put.
    Body(body, true);
    GameObject* head = Box("Head", {0, 2, 5}, {1, 1, 1}, 8);
    head->transform().SetParent(&body->transform());
    GameObject* chest = Box("Chest", {0, 0, 5}, {1, 1, 1}, 9);
    chest->transform().SetParent(&body->transform());

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 2, 0}, {0, 0, 1}, hit, 100, LayerMask::Layer(8)));
    EXPECT_EQ(hit.gameObject()->name(), "Head");
    // The hit names the child whose collider was met, while the body is the one on the parent.
    EXPECT_EQ(hit.rigidbody(), body->GetComponent<Rigidbody>());
    // The head is on this ray but masked out, and the chest is in the mask but lies 2 m lower, so
    // neither answers.
    EXPECT_FALSE(Physics::Raycast({0, 2, 0}, {0, 0, 1}, hit, 100, LayerMask::Layer(9)));
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, LayerMask::Layer(9)));
    EXPECT_EQ(hit.gameObject()->name(), "Chest");
    // Moving the body moves both.
    body->transform().setPosition({0, 0, 7});
    ASSERT_TRUE(Physics::Raycast({0, 2, 0}, {0, 0, 1}, hit, 100, LayerMask::kEverything));
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3);
}

TEST_F(PhysicsTest, a_ray_in_a_scene_that_is_not_active_uses_that_scene) {
    // Never made the active scene. The overload that takes a scene finds its wall, while the plain
    // call looks in the active scene, which is empty.
    Scene other("Other");
    GameObject* w = other.CreateObject("Wall");
    w->transform().setPosition({0, 0, 3});
    w->AddComponent<BoxCollider>();
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast(other, {0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
}

TEST_F(PhysicsTest, bad_geometry_is_refused_with_a_message_and_the_world_goes_on) {
    LogCapture log;
    Floor();
    GameObject* good = Box("Good", {0, 1, 5}, {1, 1, 1});

    auto* zero = scene->CreateObject("Zero")->AddComponent<BoxCollider>();
    EXPECT_FALSE(zero->setSize({0, 1, 1}));
    EXPECT_FALSE(zero->setSize({1, -1, 1}));
    EXPECT_FALSE(zero->setSize({1, NAN, 1}));
    // Refused sizes leave the collider as it was, here at its starting size of one.
    EXPECT_EQ(zero->size(), Vector3::one());
    EXPECT_TRUE(log.saw("not a positive finite size"));

    EXPECT_FALSE(scene->CreateObject("Ball")->AddComponent<SphereCollider>()->setRadius(0));
    auto* mesh = scene->CreateObject("BadMesh")->AddComponent<MeshCollider>();
    // Three ways for a mesh to be unusable: an index past the two vertices, three points on one
    // line that span no area, and a vertex that is not a number.
    EXPECT_FALSE(mesh->SetMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1, 2}));
    EXPECT_FALSE(mesh->SetMesh({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {0, 1, 2}));
    EXPECT_FALSE(mesh->SetMesh({{0, 0, 0}, {1, NAN, 0}, {2, 0, 0}}, {0, 1, 2}));

    // Zero scale squashes a box to nothing: it stays out of the world.
    GameObject* flat = Box("Flat", {2, 1, 5}, {1, 1, 1});
    flat->transform().setLocalScale({1, 0, 1});

    const float bad[] = {NAN, INFINITY, -INFINITY};
    // For each bad value one static box and one body are given a position that is not finite, and
    // the body is also asked to take such a velocity and force. They stay in the scene, so the
    // steps below run with them present.
    for (float b : bad) {
        GameObject* o = Box("Bad", {b, 0, 0}, {1, 1, 1});
        Rigidbody* rb = Body(Box("BadBody", {0, b, 0}, {1, 1, 1}));
        EXPECT_FALSE(rb->setVelocity({b, 0, 0}));
        EXPECT_FALSE(rb->AddForce({0, b, 0}));
        EXPECT_NE(o, nullptr);
    }
    RaycastHit hit;
    // A non-finite origin, a non-finite direction and a zero direction all count as no hit.
    EXPECT_FALSE(Physics::Raycast({NAN, 0, 0}, {0, 0, 1}, hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, INFINITY, 1}, hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit));

    Steps(10);
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject(), good);
    // The ray passes through the place of the flattened box and finds nothing there.
    EXPECT_FALSE(Physics::Raycast({2, 1, 0}, {0, 0, 1}, hit));
    EXPECT_TRUE(log.saw("non-finite position"));
    EXPECT_TRUE(log.saw("no volume"));
    EXPECT_TRUE(log.saw("refused"));

    // Put right, a bad one joins the world.
    GameObject* fixed = scene->FindAllByName("Bad")[0];
    // A finite position is enough to bring the box in: the next ray finds it with no step run and
    // no collider added again.
    fixed->transform().setPosition({4, 1, 5});
    ASSERT_TRUE(Physics::Raycast({4, 1, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject(), fixed);
}

}  // namespace
}  // namespace hh::test

namespace hh::test {
namespace {

TEST_F(CorridorTest, overlap_sphere_finds_what_touches_it_triggers_too_unless_masked) {
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs) out.push_back(c->gameObject().name());
        // Sorted so that the comparison does not depend on the order in which the overlap reports
        // colliders.
        std::sort(out.begin(), out.end());
        return out;
    };
    // The sphere spans z = 3 to 5. The trigger's back is at 3.5 and the near wall's front at 4.5,
    // so both are half a metre inside its reach.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 1, 4}, 1.0f)), (std::vector<std::string>{"NearWall", "Trigger"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 1, 4}, 1.0f, ~LayerMask::Layer(kTriggerLayer))),
              (std::vector<std::string>{"NearWall"}));
    // Between the walls, 2 m from either face, a radius of 1 touches nothing.
    EXPECT_TRUE(Physics::OverlapSphere({0, 1, 7.5f}, 1.0f).empty());
    EXPECT_TRUE(Physics::OverlapSphere({0, 1, 4}, 0).empty());
    EXPECT_TRUE(Physics::OverlapSphere({NAN, 1, 4}, 1).empty());
    // A body's collider on a child is found and knows its body.
    GameObject* body = scene->CreateObject("Body");
    body->transform().setPosition({5, 1, 0});
    Body(body, true);
    GameObject* part = Box("Part", {5, 1, 0}, {1, 1, 1});
    part->transform().SetParent(&body->transform());
    // The sphere reaches down to z = 0.4 and the part's face is at 0.5, so they overlap by 0.1 m
    // although the centre is outside. The body's own object has no collider, which leaves one
    // result.
    auto found = Physics::OverlapSphere({5, 1, 0.9f}, 0.5f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->gameObject().name(), "Part");
    EXPECT_EQ(found[0]->attachedRigidbody(), body->GetComponent<Rigidbody>());
}

}  // namespace
}  // namespace hh::test
