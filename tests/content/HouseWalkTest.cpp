// The house as a body moves through it: the player's capsule walks from the
// bed to the main door, and every door leaf and drawer really moves, collider
// and all, clear of its frame.
#include <cmath>

#include "content/HouseFixture.h"
#include "content/house/HouseDoor.h"
#include "content/house/HouseLayers.h"
#include "platform/anim/Animation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"

namespace hh::content::test {

namespace {

GameObject* First(Scene& s, const std::string& name) {
    auto& all = s.FindAllByName(name);
    return all.empty() ? nullptr : all[0];
}

void OpenEveryDoor(HouseIndex& house) {
    for (auto& d : house.doors)
        if (auto* a = d->GetComponent<Animation>()) a->Play(d->GetComponent<HouseDoor>()->Anima[0]);
}

}  // namespace

TEST_F(HouseTest, the_players_capsule_walks_from_the_bed_to_the_main_door) {
    OpenEveryDoor(house());
    Step(1.0f);
    GameObject* start = First(scene(), "PlayerStart");
    GameObject* door = First(scene(), "MainDoor");
    ASSERT_TRUE(start && door);
    GameObject* player = scene().CreateObject("Player");
    player->setTag("Player");
    player->setLayer(layers::Player);
    player->transform().setPosition(start->transform().position() + Vector3{0, 0.95f, 0});
    auto* cc = player->AddComponent<CharacterController>();
    cc->setRadius(0.3f);
    cc->setHeight(1.8f);
    cc->setStepOffset(0.3f);

    // the way a player takes: out of the bedroom, along the corridor past the stairwell,
    // down the stairs, through the hall to the front door
    const std::vector<Vector3> route = {
        {5.5f, 3, 3}, {7.0f, 3, 3}, {9.5f, 3, 3}, {9.5f, 3, 11.5f}, {8.0f, 3, 11.5f},
        {8.0f, 0, 6.0f}, {8.4f, 0, 3.0f}, {9.5f, 0, 0.6f}};
    const float dt = 1.0f / 60, speed = 3.0f;
    float vertical = 0, stuck = 0;
    for (size_t leg = 0; leg < route.size(); ++leg) {
        const Vector3 goal = route[leg];
        float best = 1e9f;
        stuck = 0;
        for (int f = 0; f < 60 * 40; ++f) {
            Vector3 at = player->transform().position();
            Vector3 to{goal.x - at.x, 0, goal.z - at.z};
            const float dist = std::hypot(to.x, to.z);
            if (dist < 0.25f) break;
            to = to * (1.0f / dist);
            vertical = cc->isGrounded() ? -1.0f : vertical - 9.81f * dt;
            cc->Move(to * (speed * dt) + Vector3{0, vertical * dt, 0});
            engine->Frame(dt);
            if (dist < best - 0.01f) {
                best = dist, stuck = 0;
            } else {
                stuck += dt;
            }
            ASSERT_LT(stuck, 3.0f) << "stuck at (" << at.x << ", " << at.y << ", " << at.z << ") on the way to leg " << leg
                                   << " (" << goal.x << ", " << goal.y << ", " << goal.z << ")";
        }
        EXPECT_NEAR(player->transform().position().y - 0.9f - cc->skinWidth(), goal.y, 0.35f)
            << "on the wrong storey at leg " << leg;
    }
    Vector3 end = player->transform().position(), d = door->transform().position();
    EXPECT_LT(std::hypot(end.x - d.x, end.z - d.z), 1.0f) << "did not reach the main door";
}

// Leaf corners in the frame's space: the frame's forward (+z) is the side the door opens to,
// and the wall occupies |z| < wall / 2. A leaf that swings clear stays on the open side.
TEST_F(HouseTest, every_door_leaf_swings_clear_of_its_frame_and_takes_its_collider_along) {
    ASSERT_FALSE(house().doors.empty());
    for (auto& ref : house().doors) {
        GameObject* door = ref.get();
        auto* setup = door->GetComponent<HouseDoor>();
        auto* box = door->GetComponent<BoxCollider>();
        auto* anim = door->GetComponent<Animation>();
        ASSERT_TRUE(setup && box && anim) << door->path();
        if (setup->state == "Open") continue;
        Transform& frame = door->parent()->transform();
        const Vector3 size = box->size(), c = box->center();
        // a ray from the open side toward the doorway's middle hits the closed leaf
        const Vector3 mid = frame.TransformPoint({0, c.y, 0});
        const Vector3 fwd = frame.TransformDirection({0, 0, 1});
        RaycastHit hit;
        auto probe = [&](const Vector3& at) {
            return Physics::Raycast(scene(), at + fwd * 0.6f, fwd * -1.0f, hit, 0.9f, ~0) && hit.gameObject() == door;
        };
        if (setup->kind == "swing") {
            EXPECT_TRUE(probe(mid)) << door->path() << ": the closed leaf does not fill its doorway";
        }

        ASSERT_TRUE(anim->Play(setup->Anima[0])) << door->path();
        const int frames = int(setup->clipLength * 60) + 3;
        for (int f = 0; f < frames; ++f) {
            engine->Frame(1.0f / 60);
            if (setup->kind != "swing") continue;
            for (float sx : {-0.5f, 0.5f})
                for (float sy : {-0.5f, 0.5f})
                    for (float sz : {-0.5f, 0.5f}) {
                        Vector3 corner = frame.InverseTransformPoint(
                            door->transform().TransformPoint(c + Vector3{size.x * sx, size.y * sy, size.z * sz}));
                        ASSERT_GT(corner.z, -1e-3f) << door->path() << ": the leaf cuts into its frame at frame " << f;
                    }
        }
        if (setup->kind == "swing") {
            // the doorway is clear but for the leaf's own thickness by the hinge
            const float w = size.x;
            for (float x : {-0.3f * w, 0.0f, 0.3f * w}) {
                for (float y : {0.3f, c.y, size.y - 0.3f}) {
                    EXPECT_FALSE(probe(frame.TransformPoint({x, y, 0}))) << door->path() << ": still in the doorway";
                }
            }
        } else {
            const Vector3 moved = frame.InverseTransformPoint(door->transform().position());
            EXPECT_GT(moved.z, 0.3f) << door->path() << ": the drawer did not come out";
            EXPECT_TRUE(Physics::Raycast(scene(), frame.TransformPoint({0, c.y, moved.z + 0.5f}), fwd * -1.0f, hit, 0.6f, ~0) &&
                        hit.gameObject() == door)
                << door->path() << ": the drawer's collider stayed behind";
        }
    }
}

}  // namespace hh::content::test
