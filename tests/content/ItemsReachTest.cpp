// Every thing of the house the hand or the door ray is used on can be
// reached by a player standing beside it: from some free spot on the floor
// in front of it or behind it (its forward axis, not its ends), the
// player's eyes see it first along the ray, within the ray's reach. Lock
// positions are taken as a door lock in the hand puts them; what lies behind
// a lid or a door is looked at once everything is open.
#include <cmath>
#include <set>

#include "ItemsGameFixture.h"
#include "content/house/HouseLayers.h"
#include "flow/Tavik_Helper.h"
#include "platform/anim/Animation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "player/DoorRay.h"
#include "player/ItemsManager.h"
#include "player/ItemsSpawnManager.h"
#include "player/PickUp.h"
#include "player/PlayerManager.h"

namespace hh::content::test {

namespace {

const std::set<std::string> kHandTargets = {"ShootTaser",
                                            "Taser Gun Arrow",
                                            "Radio",
                                            "Ammo",
                                            "SafeDoor",
                                            "WoodenboxLock",
                                            "ScrewBackyard",
                                            "PlankaMainDoor",
                                            "PadlockMainDoor",
                                            "BackyardPlate",
                                            "ExtraLock1Screw",
                                            "Lab_FuseHolder",
                                            "ExtremeExtraLockKeyPlace",
                                            "Rotor_Broken_1",
                                            "HandWheelInPlace",
                                            "HandWheelCollider",
                                            "HandleMainDoorCollider",
                                            "HandtagMainDoor",
                                            "RattCollider",
                                            "SparkPlugCollider",
                                            "Kabel_Hel",
                                            "PadlockKloak",
                                            "WeaponDoorLocker",
                                            "KloakLockerSpak",
                                            "PaintingPuzzle",
                                            "AmmoSpawn",
                                            "lockSoplucka",
                                            "FuelTankCollider",
                                            "HeliFuelCollider"};
const std::set<std::string> kDoorRayTargets = {"DoorCellar_Open",
                                               "DoorCellar_Close",
                                               "DoorCellar_Locked",
                                               "VindDoor_Open",
                                               "VindDoor_Close",
                                               "VindDoor_Locked",
                                               "HouseDoor_Open",
                                               "HouseDoor_Close",
                                               "HouseDoor_Locked",
                                               "Soplucka_Lock",
                                               "DoorHouseSecurity",
                                               "HouseDoor2_Open",
                                               "HouseDoor2_Close",
                                               "HouseDoor2_Locked",
                                               "KitchenDoor_Close",
                                               "KitchenDoor_Open",
                                               "CabinettDoor_Close",
                                               "CabinettDoor_Open",
                                               "WardrobeDoor_Close",
                                               "WardrobeDoor_Open",
                                               "DrawerLoda_Close",
                                               "DrawerLoda_Open",
                                               "HurtsLoda_Close",
                                               "HurtsLoda_Open",
                                               "DuschKabinDoorR_Close",
                                               "DuschKabinDoorR_Open",
                                               "DuschKabinDoorL_Close",
                                               "DuschKabinDoorL_Open",
                                               "Lader",
                                               "HideLockerDoor_Close",
                                               "HideLockerDoor_Open",
                                               "DoorVind_Close",
                                               "DoorVind_Open",
                                               "DoorVind_Locked",
                                               "PianoLucka",
                                               "PresentSanta_Fade",
                                               "GranatboxLock",
                                               "Soplucka",
                                               "BackyardBurDoor_Close",
                                               "BackyardBurDoor_Open",
                                               "PlayCollider",
                                               "MicroDoor",
                                               "KloakLockerDoor_Close",
                                               "KlockaLucka",
                                               "BadrumsSkopDoor",
                                               "Diary",
                                               "CamButton",
                                               "Lab_Bom",
                                               "CameChangeButton",
                                               "LitenDoorBom",
                                               "Window",
                                               "Soplucka_Trigger",
                                               "SpakTortytubCollider",
                                               "BackyardClock"};

/// The eyes of the player standing on a floor. [Units: m]
constexpr float kEyeHeight = 1.6f;
/// The capsule's radius. [Units: m]
constexpr float kBodyRadius = 0.3f;

/// Where a player aims at the target: the middle of its box.
Vector3 aimPoint(GameObject& target) {
    if (auto* box = target.GetComponent<BoxCollider>()) return target.transform().TransformPoint(box->center());
    return target.transform().position();
}

/// A floor, a stair or the ground outside, as the footsteps know them (not a table or a stool).
bool walkable(const GameObject& ground) {
    for (const char* tag : {"golv", "glov2", "Dirty"})
        if (ground.CompareTag(tag)) return true;
    const std::string& n = ground.name();
    return n == "Backyard" || n == "Snow" || n == "Bunker";
}

/// A free place for the player's body with its feet at `feet`.
bool roomToStand(const Vector3& feet) {
    for (float h : {0.45f, 1.0f, 1.55f})
        for (Collider* c : Physics::OverlapSphere(feet + Vector3{0, h, 0}, kBodyRadius)) {
            if (c->isTrigger() || !Physics::LayersCollide(c->gameObject().layer(), layers::Player)) continue;
            return false;
        }
    return true;
}

/// True when from some free spot on the floor around `target` (in front of it or behind it when
/// `facing`) the player's eyes see it first along a ray of `reach`; `why` tells how many spots there were.
bool reachable(GameObject& target, float reach, int mask, std::string& why, bool facing = true) {
    const Vector3 middle = aimPoint(target);
    int spots = 0;
    std::string blocker;
    for (float r : {0.7f, 1.1f, 1.6f, 2.2f, 3.0f})
        for (int k = 0; k < 16; ++k) {
            const float a = float(k) * 3.14159265f / 8;
            const Vector3 above{middle.x + r * std::cos(a), middle.y + 0.5f, middle.z + r * std::sin(a)};
            // In front of it or behind it, not at its ends: where a player faces it.
            const Vector3 local = target.transform().InverseTransformDirection(above - middle);
            if (facing && std::abs(local.z) < std::abs(local.x)) continue;
            RaycastHit floor;
            if (!Physics::Raycast(above, {0, -1, 0}, floor, 3.0f, 1) || !walkable(*floor.gameObject())) continue;
            const Vector3 feet = floor.point + Vector3{0, 0.02f, 0};
            if (!roomToStand(feet)) continue;
            ++spots;
            const Vector3 eye = feet + Vector3{0, kEyeHeight, 0};
            RaycastHit hit;
            const bool any = Physics::Raycast(eye, middle - eye, hit, reach, mask);
            if (any && hit.gameObject() == &target) return true;
            if (spots == 1) blocker = any ? hit.gameObject()->path() : "nothing";
        }
    why = std::to_string(spots) + " free spots around it; from the first the ray meets " + blocker;
    return false;
}

/// Opens every lid, door, drawer and locker of the house, moves the bookshelf aside and lets their clips
/// run out; returns what moved.
std::set<GameObject*> openEverything(ItemsGame& g) {
    std::set<GameObject*> opened;
    for (Animation* a : g.scene().FindObjectsOfType<Animation>(false))
        for (const AnimationState& state : a->player().states())
            if (const std::string& n = state.name();
                (n.find("pen") != std::string::npos || n.find("Move") != std::string::npos) &&
                n.find("Box") == std::string::npos) {
                if (a->Play(n)) opened.insert(&a->gameObject());
                break;
            }
    g.Run(3.5f);
    return opened;
}

}  // namespace

TEST(ItemsInTheGame, every_target_of_the_hand_and_of_the_door_ray_is_reached_from_beside_it) {
    // Every extra lock in the house, so their screws and places are looked at too.
    ItemsGame g({{"Diff", 3}, {"ExtraLocks", 1}, {"Vovuvad", 2}});
    Scene& s = g.scene();
    const int mask = s.FindObjectOfType<game::Tavik_Helper>(true)->InteractionMask;
    ASSERT_NE(mask, 0);
    // The player stands aside, out of the way.
    s.FindObjectOfType<game::PlayerManager>(true)->transform().setPosition({-40, 50, -40});
    for (GameObject* lock : s.FindGameObjectsWithTag("DoorLockPos")) lock->setLayer(0);

    // First everything as the house starts; what is out of reach then must be behind something the
    // player opens first (and must not itself be such a cover).
    int checked = 0;
    std::set<std::string> seen;
    std::vector<std::pair<GameObject*, float>> hidden;
    auto check = [&](GameObject& o, float reach) {
        if (!o.activeInHierarchy() || !o.GetComponent<Collider>()) return;
        ++checked;
        seen.insert(o.name());
        std::string why;
        if (!reachable(o, reach, mask, why)) hidden.push_back({&o, reach});
    };
    for (const auto* names : {&kHandTargets, &kDoorRayTargets})
        for (const std::string& name : *names)
            for (GameObject* o : s.FindAllByName(name))
                check(*o, names == &kHandTargets ? game::PickUp::kReach : game::DoorRay::kReach);
    for (const char* tag : {"Chain", "DoorLockPos"})
        for (GameObject* o : s.FindGameObjectsWithTag(tag)) check(*o, game::PickUp::kReach);

    const std::set<GameObject*> opened = openEverything(g);
    for (auto [o, reach] : hidden) {
        std::string why = "it opens itself and is closed out of reach";
        const bool ok = !opened.count(o) && reachable(*o, reach, mask, why);
        EXPECT_TRUE(ok) << o->path() << " is out of reach (" << why << ")";
    }
    EXPECT_GT(checked, 60);
    for (const char* must : {"PianoLucka", "PlayCollider", "SafeDoor", "PaintingPuzzle", "DoorHouseSecurity"})
        EXPECT_TRUE(seen.count(must)) << must << " was not in the house to look at";
}

TEST(ItemsInTheGame, every_place_an_item_can_lie_is_in_reach_once_the_house_is_open) {
    ItemsGame g({{"Diff", 3}, {"ExtraLocks", 1}, {"Vovuvad", 2}, {"ItemsPreset", 1}});
    Scene& s = g.scene();
    const int mask = s.FindObjectOfType<game::Tavik_Helper>(true)->InteractionMask;
    auto* spawn = s.FindObjectOfType<game::ItemsSpawnManager>(true);
    auto* im = s.FindObjectOfType<game::ItemsManager>(true);
    s.FindObjectOfType<game::PlayerManager>(true)->transform().setPosition({-40, 50, -40});
    openEverything(g);

    auto expectReach = [&](GameObject* item, const std::string& what) {
        ASSERT_TRUE(item) << what;
        std::string why;
        EXPECT_TRUE(reachable(*item, game::PickUp::kReach, mask, why, false))
            << what << " at " << item->parent()->path() << " is out of reach (" << why << ")";
    };
    // The layouts one at a time: they share their places.
    for (auto* layout :
         {&spawn->P1, &spawn->P2, &spawn->P3, &spawn->P4, &spawn->P5, &spawn->All_SecurityKey, &spawn->All_ExtraKey}) {
        game::Tavik_Helper::ArraySetActive(*layout, false);
    }
    int n = 0;
    for (auto* layout : {&spawn->P1, &spawn->P2, &spawn->P3, &spawn->P4, &spawn->P5}) {
        ++n;
        for (const auto& item : *layout) {
            item->SetActive(true);
            expectReach(item.get(), "P" + std::to_string(n) + " " + item->name());
            item->SetActive(false);
        }
    }
    for (auto* keys : {&spawn->All_SecurityKey, &spawn->All_ExtraKey})
        for (const auto& key : *keys) {
            key->SetActive(true);
            expectReach(key.get(), key->name());
            key->SetActive(false);
        }
    // A key laid at every place the seeded placement and the meat use, with the preset's meat gone.
    for (GameObject* copy : im->SpanwPos->children()) copy->SetActive(false);
    const Ref<GameObject> probe = im->All_Spanw_Obj[size_t(game::Id(game::ItemsID::CellarKey))];
    for (auto* places : {&spawn->All_SPRandomPos, &spawn->All_RandomPos, &spawn->All_RandomSpawnSecurityPos,
                         &spawn->All_RandomSpawnExtraLockKeyPos, &spawn->AllMeatSpawn})
        for (const auto& place : *places) {
            Ref<GameObject> copy = im->SpawnObjWithObj(probe, place, false, true);
            copy->transform().SetParent(&place->transform(), true);
            expectReach(copy.get(), "a key");
            copy->SetActive(false);
        }
    for (GameObject* item : {spawn->Vas.get(), spawn->ShotGun.get(), spawn->Lighter.get()}) {
        item->SetActive(true);
        expectReach(item, item->name());
    }
}

}  // namespace hh::content::test
