// A door lock hung on a door: it locks the door's name for the difficulty's
// time and then falls off as an item, never while the door moves; taken
// back from a still door it opens the door's name again.
#include "ItemsTestSupport.h"
#include "content/player/PlayerContent.h"
#include "platform/anim/Animation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/SettingsStore.h"
#include "player/DoorLock.h"
#include "player/ItemNum.h"
#include "player/MainDoorControll.h"

namespace hh::test {
namespace {

using game::Id;
using game::ItemsID;

// Builds one door by hand for the lock tests. The lock position is a child of the door, so a
// hanging lock is found by searching down from the door, while one that fell off has another
// parent.
class DoorLocks : public ItemsScene {
protected:
    // A closed house door whose lock position faces the player, 1.5 m ahead at eye height.
    void SetUp() override {
        ItemsScene::SetUp();
        const Vector3 lockAt = pm->P_Cam->transform().position() + Vector3{0, 0, 1.5f};
        door = scene->CreateObject("HouseDoor_Close");
        // The offset subtracted here is the one LockPos gets as its local position below, so with
        // an unrotated door the two cancel: x is -1.05 + 1.05 = 0, and the lock position ends
        // exactly at lockAt.
        door->transform().setPosition(lockAt - Vector3{1.05f, 1.0f, -0.06f});
        lockPos = scene->CreateObject("LockPos", door);
        lockPos->transform().setLocalPosition({1.05f, 1.0f, -0.06f});
        GameObject* spot = scene->CreateObject("DoorLockPosCollider", lockPos);
        spot->setTag("DoorLockPos");
        spot->setLayer(game::ItemsManager::kLockPosHidden);
        auto* box = spot->AddComponent<BoxCollider>();
        box->setSize({0.18f, 0.22f, 0.08f});
        box->setIsTrigger(true);
        auto* leaf = door->AddComponent<BoxCollider>();
        leaf->setSize({1.2f, 2.2f, 0.06f});
        leaf->setCenter({0.6f, 1.1f, 0});
        clips = door->AddComponent<Animation>();
        clips->playAutomatically = false;
        for (const char* c : {"HouseDoorOpen_2", "HouseDoorClose_2", "HouseDoorLocked_1"})
            clips->AddClip(std::make_shared<AnimationClip>(c, 0.8f));
        clips->AddClip(std::make_shared<AnimationClip>("Shake", 2.0f));
        ASSERT_TRUE(content::AttachDoorController(*door));
        im->All_LockPos.push_back(spot);
    }

    // Needs two taps: the one inside Hold takes the lock, the second hangs it on the position
    // ahead. A failed assertion in Hold returns from Hold alone, so this method would still go on
    // to its own tap.
    void HangLock() {
        Hold(Id(ItemsID::DoorLock));
        EXPECT_EQ(im->All_LockPos[0]->layer(), game::ItemsManager::kLockPosReachable)
            << "a lock in the hand brings the lock positions in reach";
        TapHand();
    }
    GameObject* Hanging() {
        // The hanging lock goes by its display name once it starts.
        auto* lock = door->GetComponentInChildren<game::DoorLock>();
        // A lock already marked for destruction counts as gone, although the search can still find
        // its object.
        return lock && !lock->gameObject().destroyPending() ? &lock->gameObject() : nullptr;
    }
    /// The door-lock items in the world that do not hang on the door.
    size_t LooseLocks() {
        size_t n = 0;
        for (GameObject* o : WorldCopies(Id(ItemsID::DoorLock))) n += o->parent() != door;
        return n;
    }

    GameObject* door = nullptr;
    GameObject* lockPos = nullptr;
    Animation* clips = nullptr;
};

TEST_F(DoorLocks, a_hung_lock_gives_the_door_its_locked_name_and_empties_the_hand) {
    HangLock();
    EXPECT_EQ(door->name(), "HouseDoor_Locked");
    ASSERT_TRUE(Hanging());
    EXPECT_EQ(Hanging()->tag(), "Items");
    EXPECT_EQ(Hanging()->GetComponent<game::ItemNum>()->ItemID, Id(ItemsID::DoorLock));
    EXPECT_FALSE(lockPos->activeSelf());
    EXPECT_EQ(im->HandItem(), -1);
    EXPECT_EQ(Obj("Drop"), nullptr);
    EXPECT_EQ(im->All_LockPos[0]->layer(), game::ItemsManager::kLockPosHidden);
}

TEST_F(DoorLocks, a_lock_position_without_a_lock_in_hand_does_nothing) {
    // Set by hand because no lock is held: on the hidden layer the position would be out of reach,
    // and the tap would prove nothing about the wrench.
    im->All_LockPos[0]->setLayer(game::ItemsManager::kLockPosReachable);
    Hold(Id(ItemsID::Wrench));
    TapHand();
    EXPECT_EQ(door->name(), "HouseDoor_Close");
    EXPECT_EQ(Message(), "") << "not even a message";
    EXPECT_TRUE(im->Holds(ItemsID::Wrench));
}

// Shares its name with the fixture's Hold method. At namespace scope it means this pair; inside a
// test body of the fixture, Hold finds the method.
struct Hold {
    int diff;
    float seconds;
};
// googletest finds this function by the argument's type and uses it to print a failing case.
void PrintTo(const Hold& h, std::ostream* os) { *os << "Diff " << h.diff << ": " << h.seconds << " s"; }
class LockTime : public DoorLocks, public ::testing::WithParamInterface<Hold> {};

TEST_P(LockTime, a_hung_lock_drops_after_the_difficultys_time) {
    Settings::SetInt("Diff", GetParam().diff);
    HangLock();
    // Looks 0.15 s before and 0.15 s after the expected moment: with difficulty 4 the lock must
    // still hang at 9.85 s and have fallen by 10.15 s.
    Run(GetParam().seconds - 0.15);
    EXPECT_EQ(door->name(), "HouseDoor_Locked");
    EXPECT_EQ(LooseLocks(), 0u);
    Run(0.3);
    EXPECT_EQ(door->name(), "HouseDoor_Close");
    EXPECT_FALSE(Hanging());
    EXPECT_TRUE(lockPos->activeSelf()) << "the lock position is back";
    ASSERT_EQ(LooseLocks(), 1u) << "the lock fell off as an item";
    for (GameObject* o : WorldCopies(Id(ItemsID::DoorLock)))
        EXPECT_FALSE(o->GetComponent<Rigidbody>()->isKinematic()) << "it falls to the floor";
}

INSTANTIATE_TEST_SUITE_P(Difficulties, LockTime,
                         ::testing::Values(Hold{0, 25}, Hold{1, 25}, Hold{2, 20}, Hold{3, 12}, Hold{4, 10}));

TEST_F(DoorLocks, a_lock_whose_time_is_up_waits_for_its_door_to_stand_still) {
    Settings::SetInt("Diff", 4);
    HangLock();
    Run(9.5);
    // The 2 s clip starts at 9.5 s and ends at 11.5 s, so the 10 s of difficulty 4 run out while
    // the door shakes. The check at 10.7 s still finds the lock, the one at 11.7 s finds it
    // fallen.
    clips->Play("Shake");
    Run(1.2);
    EXPECT_EQ(door->name(), "HouseDoor_Locked") << "the door is still shaking";
    EXPECT_TRUE(Hanging());
    Run(1.0);
    EXPECT_EQ(door->name(), "HouseDoor_Close");
    EXPECT_EQ(LooseLocks(), 1u);
}

TEST_F(DoorLocks, a_lock_taken_off_a_still_door_opens_its_name_and_not_while_it_moves) {
    HangLock();
    Run(0.1);
    clips->Play("Shake");
    TapHand();
    EXPECT_FALSE(im->Holds(ItemsID::DoorLock)) << "not while the door moves";
    EXPECT_TRUE(Hanging());
    // Outlasts the 2 s clip, so the same tap now meets a still door.
    Run(2.1);
    TapHand();
    EXPECT_TRUE(im->Holds(ItemsID::DoorLock));
    EXPECT_EQ(door->name(), "HouseDoor_Close");
    EXPECT_TRUE(lockPos->activeSelf());
    EXPECT_EQ(im->All_LockPos[0]->layer(), game::ItemsManager::kLockPosReachable);
    Run(0.05);
    EXPECT_FALSE(Hanging());
}

}  // namespace
}  // namespace hh::test
