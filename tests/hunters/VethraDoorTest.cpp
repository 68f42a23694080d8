// Hunters at the house's doors: the real door controllers in the doorways of
// the fixture's wall, Vethra walking at them, and the shared door table on
// its own for the other hunters' rows.
#include "HunterTestSupport.h"
#include "hunters/HunterDoors.h"
#include "platform/core/Time.h"

namespace hh::test {
namespace {

// Walks a simulated hunter into doors and reads back what she and the door do: the clip that
// plays, the door's name, her flags, her agent and the seconds since her ray met the door. The
// scene tests share one path: place her, step until OpenDoorTime leaves zero, take that moment as
// the origin, then sample every step until the awaited clip starts. The last test skips her
// altogether and calls the door table on a small hunter of its own, so each row can be judged by
// its return flags. Cases in a loop share one scene, so each must undo what the one before left on
// the door or the hunter.
Animation* DoorClips(GameObject* door) { return door->GetComponent<Animation>(); }

struct OpenCase {
    const char* what;
    float x;
    const char* openClip;
    const char* openName;
    // Seconds from the first step with OpenDoorTime above zero until the open clip is playing.
    double wait;
    bool flagsKept;  // the last group's doors: she stands with her agent off
};

class DoorScene : public HunterScene {
protected:
    /// She walks from south of the wall through the doorway at `x`.
    void Through(float x) { WalkFrom({x, 0, 2}, {x, 0, 10}); }
    /// Steps until her ray first meets the door (the door time starts counting).
    double UntilAtDoor(double max = 5) { return RunUntil([&] { return vethra->OpenDoorTime > 0; }, max); }
};

TEST_F(DoorScene, a_walking_hunter_stops_idles_opens_the_door_by_its_clip_and_walks_on) {
    // The 0.66 s of the window door fits a door time that advances twice a step: with steps of
    // 0.02 s, 1.3 / 0.04 = 32.5, so the 33rd step opens it, and 33 * 0.02 = 0.66.
    const OpenCase cases[] = {
        {"house door", -8, "HouseDoorOpen_2", "HouseDoor_Open", 1.3, false},
        {"window door, counted twice", -4, "HouseDoorOpen_1", "DoorVind_Open", 0.66, true},
        {"cellar door", 8, "HouseDoorOpen_0", "DoorCellar_Open", 1.3, true},
    };
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* door = DoorAt(c.x);
        Through(c.x);
        ASSERT_GT(UntilAtDoor(), 0);
        const double arrived = Now();
        // `stood` and `idled` need one matching step, while `flagsKept` and `agentOff` start true
        // and are lost by a single step that disagrees.
        bool stood = false, idled = false, flagsKept = true, agentOff = true;
        double opened = -1;
        // If the clip does not start within 3 s, `opened` stays -1 and the comparison with the
        // wait below fails.
        while (Now() - arrived < 3 && opened < 0) {
            Step();
            if (Stopped()) stood = true;
            if (Stopped() && Playing("idle") && Now() - arrived > 0.6) idled = true;
            // The opening step goes to this branch and is left out of the flag samples, because
            // the flags are judged for the time of waiting. The first 0.1 s is left out too, while
            // she settles in front of the door.
            if (DoorClips(door)->IsPlaying(c.openClip)) {
                opened = Now() - arrived;
            } else if (Now() - arrived > 0.1) {
                flagsKept = flagsKept && vethra->SeeDoor;
                agentOff = agentOff && !agent->enabled();
            }
        }
        EXPECT_NEAR(opened, c.wait, 0.05);
        EXPECT_TRUE(stood);
        // Idle is looked for after 0.6 s, and the window door opens at 0.66 s, which leaves almost
        // no steps to see it; that case is therefore excused.
        EXPECT_TRUE(idled || c.wait < 1);
        EXPECT_EQ(flagsKept, c.flagsKept) << "whether the door flags outlive the step";
        EXPECT_EQ(agentOff, c.flagsKept) << "held by a switched-off agent rather than by speed 0";

        // The door renames itself; the ray lets go and she walks on at walking speed.
        EXPECT_EQ(door->name(), "Untagged");
        // The open name arrives some time after the clip starts, so it is read half a second after
        // the passing "Untagged".
        Run(0.5);
        EXPECT_EQ(door->name(), c.openName);
        EXPECT_EQ(vethra->OpenDoorTime, 0);
        EXPECT_FALSE(vethra->SeeDoor);
        EXPECT_TRUE(agent->enabled());
        // Being 1 m beyond the wall proves that she went through the doorway and did not just
        // regain her speed in front of it.
        ASSERT_GT(RunUntil([&] { return vethra->transform().position().z > kWallZ + 1; }, 5), 0);
        EXPECT_EQ(agent->speed, vethra->WalkSpeed);
        EXPECT_TRUE(Playing("Walk"));
    }
}

struct SecurityCase {
    const char* what;
    bool chasing;
};

TEST_F(DoorScene, the_security_door_is_rattled_2_s_forced_at_4_s_and_shut_3_s_later_unless_she_chases) {
    for (const SecurityCase& c : {SecurityCase{"searching", false}, SecurityCase{"chasing", true}}) {
        SCOPED_TRACE(c.what);
        vethra->ResetAllDate();
        GameObject* door = DoorAt(0);
        game::MainDoorControll* ctl = DoorController(0);
        // Both cases use the door at x 0, and the first leaves it forced. Rotation, name and the
        // controller's two flags are put back before she walks, or the second case would meet a
        // door that is no longer locked.
        door->transform().setRotation(Quaternion::identity());
        door->setName("DoorHouseSecurity");
        ctl->Opened = false;
        ctl->Locked = true;
        Run(0.1);
        Through(0);
        ASSERT_GT(UntilAtDoor(), 0);
        const double arrived = Now();
        double lastRattle = -1, forced = -1;
        bool heldOff = true;
        while (forced < 0 && Now() - arrived < 5) {
            Step();
            // Overwritten on each step the clip plays, so it ends as the last moment a rattle was
            // seen, not the moment one began. A clip started at 2.0 s can therefore still be seen
            // at 2.3 s.
            if (DoorClips(door)->IsPlaying("HouseDoorLocked_1")) lastRattle = Now() - arrived;
            // Tested before the hold check, so the step that forces the door is not counted
            // against `heldOff`: by then SeeLockedDoor may already be clear.
            if (DoorClips(door)->IsPlaying("HouseDoorOpen_2"))
                forced = Now() - arrived;
            else if (Now() - arrived > 0.1 && (agent->enabled() || !vethra->SeeLockedDoor))
                heldOff = false;
        }
        EXPECT_NEAR(forced, 4.0, 0.05);
        EXPECT_TRUE(heldOff) << "the security door keeps her flags: her agent is off while she waits";
        // The rattle clip is 0.3 s long: the last one starts by 2 s.
        EXPECT_LE(lastRattle, 2.0 + 0.3 + 0.05);
        EXPECT_GE(lastRattle, 1.9);
        EXPECT_TRUE(vethra->StopSeeLockedDoor) << "forced once a visit";
        EXPECT_FALSE(vethra->SeeLockedDoor);
        EXPECT_EQ(vethra->OpenDoorTime, 0);
        Step();
        EXPECT_EQ(door->name(), "Untagged") << "the forced door goes nameless while it moves";

        // The chase begins after the door has been forced, so both cases share the same 4 s wait.
        // What differs is the closing, which must therefore take account of a chase that started
        // after the opening.
        if (c.chasing) {
            player->transform().setPosition({0, 0, 13});
            vethra->FollowPlayer = true;
        }
        // Counted from the forcing at about 4 s, so a limit of 4 s leaves one second to spare over
        // the 3 s expected.
        const double shut = RunUntil([&] { return DoorClips(door)->IsPlaying("HouseDoorClose_2"); }, 4);
        if (c.chasing) {
            // A negative result means the limit ran out without the closing clip, which is the
            // wanted outcome for a chase.
            EXPECT_LT(shut, 0);
            EXPECT_EQ(door->name(), "HouseDoor_Open");
        } else {
            EXPECT_GT(shut, 0);
            EXPECT_NEAR(Now() - arrived, 4.0 + 3.0, 0.06);
        }
    }
}

TEST_F(DoorScene, a_locked_door_is_rattled_while_she_stands_there_and_opened_at_once_when_it_is_unlocked) {
    GameObject* door = DoorAt(4);
    Through(4);
    ASSERT_GT(UntilAtDoor(), 0);
    int rattles = 0;
    bool wasRattling = false;
    for (int i = 0; i < int(2 / kDt); ++i) {
        Step();
        const bool rattling = DoorClips(door)->IsPlaying("HouseDoorLocked_1");
        // Counts the starts of the clip, not the steps it plays: a rattle is added when this step
        // plays it and the one before did not.
        if (rattling && !wasRattling) ++rattles;
        wasRattling = rattling;
    }
    EXPECT_GE(rattles, 2) << "rattled again and again while she stands there";
    EXPECT_TRUE(Stopped());
    EXPECT_TRUE(agent->enabled()) << "a locked door of the second group holds her by speed 0";
    EXPECT_EQ(door->name(), "HouseDoor_Locked");
    // The door time keeps growing while the lock holds, and this stored time is what lets the door
    // open without a new wait below.
    EXPECT_GT(vethra->OpenDoorTime, 1.9f);

    // The lock drops off: the time she stood counts, so the door opens in the next step.
    DoorController(4)->UnlockDoor();
    const double opened = RunUntil([&] { return DoorClips(door)->IsPlaying("HouseDoorOpen_2"); }, 1);
    EXPECT_GT(opened, 0);
    // A door time restarted by the unlocking would need its whole wait again and miss this limit.
    EXPECT_LT(opened, 0.05);
}

struct SeeingCase {
    const char* what;
    float x;
    bool held;
};

TEST_F(DoorScene, a_hunter_that_sees_the_player_runs_through_doors_of_the_first_groups_but_waits_at_the_last) {
    const SeeingCase cases[] = {
        {"house door", -8, false},
        {"locked house door", 4, false},
        {"window door, also in the last group", -4, true},
        {"cellar door", 8, true},
    };
    for (const SeeingCase& c : cases) {
        SCOPED_TRACE(c.what);
        vethra->ResetAllDate();
        vethra->OpenDoorTime = 0;  // nothing else resets it after a door passed without opening
        pm->UseWindow = true;      // only the doors are watched, no catch
        player->transform().setPosition({c.x, 0, 13});
        // Start and goal are the same point, so she has no walk of her own; the sighting set next
        // is what draws her to the player at z 13, beyond the wall.
        WalkFrom({c.x, 0, 1}, {c.x, 0, 1});
        vethra->SeePlayer = true;
        ASSERT_GT(UntilAtDoor(), 0);
        float slowest = 1e9f;
        bool agentOff = false, rattled = false;
        for (int i = 0; i < 20; ++i) {
            Step();
            // Speed and agent are sampled while the door time runs, so steps after she has left
            // the door behind do not affect the result.
            if (vethra->OpenDoorTime > 0) {
                slowest = std::min(slowest, Speed());
                if (!agent->enabled()) agentOff = true;
            }
            rattled = rattled || DoorClips(DoorAt(c.x))->IsPlaying("HouseDoorLocked_1");
        }
        EXPECT_EQ(agentOff, c.held);
        EXPECT_FALSE(rattled) << "no rattling while she sees the player";
        // A held case has its agent switched off and is judged by that instead. The others must
        // stay above half of RunSpeed in the slowest sampled step.
        EXPECT_TRUE(c.held || slowest > 0.5f * vethra->RunSpeed) << "slowest " << slowest;
    }
}

TEST_F(DoorScene, no_doors_are_handled_while_she_throws) {
    Through(-8);
    ASSERT_GT(UntilAtDoor(), 0);
    vethra->DropingDymanite = true;
    const float before = vethra->OpenDoorTime;
    // Two seconds are longer than the 1.3 s this door takes, so a door time that still ran would
    // have opened it. The equality below also shows that the time is frozen, not reset.
    Run(2);
    EXPECT_EQ(vethra->OpenDoorTime, before);
    EXPECT_EQ(DoorAt(-8)->name(), "HouseDoor_Close");
    vethra->DropingDymanite = false;
    EXPECT_GT(RunUntil([&] { return DoorClips(DoorAt(-8))->IsPlaying("HouseDoorOpen_2"); }, 2), 0);
}

// ---- the shared table on its own ----

/// A hunter reduced to what the door table needs.
class TableHunter : public game::DoorHunter {
public:
    // DoorOpen has to write through to these members: the test does not set SeeDoor itself, yet
    // expects to find it true after the calls.
    bool SeeDoor = false, SeeLockedDoor = false, StopSeeLockedDoor = false;
    float OpenDoorTime = 0;
    bool SeePlayer = false, FollowPlayer = false, FindPlayerHideOnCloset = false;
    GameObject* ray = nullptr;
    NavMeshAgent* agent = nullptr;
    Animation* clips = nullptr;
    // Counts calls in place of a real music change, so the test can tell one call from a call on
    // each step.
    int musicRules = 0, shuts = 0;

    State doorState() override {
        return {SeeDoor, SeeLockedDoor, StopSeeLockedDoor, OpenDoorTime, SeePlayer, FollowPlayer, false, false,
                FindPlayerHideOnCloset, 1.3f, 3.5f};
    }
    NavMeshAgent* doorAgent() override { return agent; }
    Animation* doorClips() override { return clips; }
    GameObject* doorRayOrigin() override { return ray; }
    int doorMask() override { return 1; }
    void doorMusicRule() override { ++musicRules; }
    void doorShutLater(GameObject*, const std::string&) override { ++shuts; }
};

struct TableCase {
    const char* what;
    const game::HunterDoors* doors;
    const char* door;
    bool closet;
    // Whether SeeDoor is true after each single DoorOpen call, not just after the last.
    bool flagsKept;
    bool opens;
};

TEST_F(DoorScene, each_hunters_row_of_the_door_table_decides_which_doors_keep_the_flags) {
    const TableCase cases[] = {
        {"Vethra, backyard door", &game::HunterDoors::Vethra(), "BackyardBurDoor_Close", false, false, true},
        {"Vovuvad, backyard door", &game::HunterDoors::Vovuvad(), "BackyardBurDoor_Close", false, true, true},
        {"Remake, backyard door", &game::HunterDoors::RemakeVethra(), "BackyardBurDoor_Close", false, false, true},
        {"locker, player not seen in it", &game::HunterDoors::Vethra(), "HideLockerDoor_Close", false, false, false},
        {"locker, player seen in it", &game::HunterDoors::Vethra(), "HideLockerDoor_Close", true, true, true},
        {"shower cabin", &game::HunterDoors::Vovuvad(), "DuschKabinDoorR_Close", false, true, true},
        {"a name of no door", &game::HunterDoors::Vethra(), "Wall", false, false, false},
    };
    // The door is given all three clips in every case, so whichever one a row asks for exists and
    // can be seen playing.
    const char* openClips[] = {"HouseDoorOpen", "GarderobOpen", "DCdoorRopen"};
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* door = DoorAt(-8);
        // One door in the scene stands for every kind: the name is what changes between the cases,
        // and with it the row that applies.
        door->setName(c.door);
        Animation* doorAnim = DoorClips(door);
        for (const char* clip : openClips) doorAnim->AddClip(std::make_shared<AnimationClip>(clip, 0.5f));
        // A new hunter for each case starts the door time at zero. Its agent and clips stay null,
        // so the table has to work without either.
        TableHunter h;
        h.ray = scene->CreateObject("TableRay");
        h.ray->transform().setPosition({-8, 1, kWallZ - 1});
        h.FindPlayerHideOnCloset = c.closet;
        bool opened = false, kept = true;
        Time::state().inFixedStep = true;  // the step time is the fixed step
        // 70 steps of 0.02 s are 1.4 s, just past the 1.3 s wait.
        for (int i = 0; i < 70; ++i) {     // 1.4 s of steps
            c.doors->DoorOpen(h);
            kept = kept && h.SeeDoor;
            for (const char* clip : openClips) opened = opened || doorAnim->IsPlaying(clip);
        }
        // The time state is shared by the whole program, so the flag must be down again before
        // anything else reads the step time.
        Time::state().inFixedStep = false;
        EXPECT_EQ(kept, c.flagsKept);
        EXPECT_EQ(opened, c.opens);
        // Exactly one call over all 70 steps: the rule belongs to the opening and is not repeated
        // while the door stays in front of her.
        EXPECT_EQ(h.musicRules, c.opens ? 1 : 0) << "the hunter's own music rule after a door, when not chasing";
        // Without this, a clip from one case could still be playing in the next; the locker that
        // must stay shut follows a door that opened and would be reported as opened.
        doorAnim->Stop();
        scene->Destroy(h.ray);
    }
    EXPECT_FALSE(game::HunterDoors::Vethra().Handles(true));
    EXPECT_FALSE(game::HunterDoors::Vovuvad().Handles(true));
    EXPECT_TRUE(game::HunterDoors::RemakeVethra().Handles(true));
    EXPECT_EQ(game::HunterDoors::Vovuvad().table().idle, "idle_3");
    EXPECT_EQ(game::HunterDoors::Vovuvad().table().walk, "walk_1");
    EXPECT_EQ(game::HunterDoors::Vovuvad().table().look, "search");
}

}  // namespace
}  // namespace hh::test
