// The nosferatu monster on the flat floor: when it may eat the player, how
// long a roar and a hit reaction hold it, how it gives up a chase, and the
// day reset that puts it back whatever the day left it doing.
#include <memory>

#include "NosRatTestSupport.h"
#include "creatures/AI_NosMonster.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Synth.h"
#include "platform/nav/NavMeshAgent.h"

namespace hh::test {

namespace {

using game::AI_NosMonster;
using game::NosStata;

// The tests time the monster against these same lengths. The two hit reactions differ so that
// playing the wrong one shows up in the timing.
constexpr float kRoarLength = 1.0f, kHit1Length = 0.5f, kHit2Length = 0.7f;

// Adds the monster to the flat floor and its player. The tests steer it by writing its public
// flags, stepping frames and reading back its state, so which flag is set before which frame
// matters.
class NosMonster : public NosRatScene {
protected:
    void SetUp() override {
        NosRatScene::SetUp();
        GameObject* m = Point("Nosferatu", {0, 0, 0});
        agent = m->AddComponent<NavMeshAgent>();
        agent->radius = 0.3f;
        m->AddComponent<AudioSource>();
        GameObject* body = Point("NosMonster", {}, m);
        animator = body->AddComponent<Animator>();
        // These four loop, while the death, the roar and the two hit reactions below play once and
        // come to an end.
        for (const char* loop : {"Idle", "Walk", "Run", "BitePlayer"})
            animator->AddState(std::make_shared<AnimationClip>(loop, 1.0f, WrapMode::Loop));
        animator->AddState(std::make_shared<AnimationClip>("Dead", 1.0f));
        animator->AddState(std::make_shared<AnimationClip>("Roar", kRoarLength));
        animator->AddState(std::make_shared<AnimationClip>("GetHit1", kHit1Length));
        animator->AddState(std::make_shared<AnimationClip>("GetHit2", kHit2Length));

        nos = m->AddComponent<AI_NosMonster>();
        // Away from the origin, where the tests put the monster, so that a reset shows as a real
        // change of place.
        nos->ReStartPos = Point("NosReStartPos", {2, 0, 6});
        // Both points hang on the player, whose origin is 1 m above the floor, so -1 brings them
        // down to it. With an unturned player at (0, 1, 3), NosPos is at (0, 0, 4.2).
        nos->NosPos = Point("NosPos", {0, -1, 1.2f}, player);
        nos->NosLookat = Point("NosLookat", {0, -1, 0}, player);
        nos->Tavik_Helper = helper;
        nos->GameControll = gc;
        nos->PlayerManager = pm;
        nos->PlayerLastPos = lastPos;
        nos->All_SearchPos = {Point("NosSearch0", {8, 0, 8}), Point("NosSearch1", {-8, 0, 8})};
        nos->Roar = Synth::Clip("Roar", Synth::Sine(2.0f, 110, 0.5f));
        nos->GetHurtS = Synth::Clip("GetHurtS", Synth::Sine(0.5f, 700, 0.5f));
        gc->NosMonster = nos;
        // Lets the monster start before a test writes its flags.
        Step();
    }

    /// The monster put at `at`, the player `metres` ahead of it along +Z.
    void Face(Vector3 at, float metres) {
        // Off during the move, so that the agent starts again from the new place instead of
        // holding the old one.
        agent->setEnabled(false);
        nos->transform().setPosition(at);
        agent->setEnabled(true);
        player->transform().setPosition(at + Vector3{0, 1, metres});
    }
    // A disabled agent counts as standing still. The limit is on the squared speed, so 1e-6 means
    // 1 mm/s.
    bool Moving() const { return agent->enabled() && agent->velocity().sqrMagnitude() > 1e-6f; }

    AI_NosMonster* nos = nullptr;
    NavMeshAgent* agent = nullptr;
    Animator* animator = nullptr;
};

}  // namespace

TEST_F(NosMonster, it_eats_only_a_player_it_sees_while_following_unhurt_within_four_metres) {
    // The first row meets the conditions for a meal, and each later row changes exactly one of
    // them, so a failing row names the condition that broke.
    struct Case {
        const char* name;
        bool following, sees, hurt, window;
        float metres;
        bool eats;
    } cases[] = {
        {"seen while following, 3 m", true, true, false, false, 3, true},
        {"hurt by a shot", true, true, true, false, 3, false},
        {"seen but not yet following: its distance is 100", false, true, false, false, 3, false},
        {"following but out of sight", true, false, false, false, 3, false},
        {"4.5 m away", true, true, false, false, 4.5f, false},
        {"climbing through a window", true, true, false, true, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one monster, so a meal from the row before must be undone, along with the
        // player's death and the forced look.
        nos->ResetAllDate();
        pm->Die = pm->UseWindow = false;
        gc->LookatNos = false;
        Face({0, 0, 0}, c.metres);
        // One frame to take the chase as it stands, so the distance is measured (or not).
        nos->FollowPlayer = c.following;
        Step();
        // Sight, hurt and window come after the measuring frame, so the next frame is the one that
        // decides. In the third row nothing was measured, and the distance still stands at 100
        // although the player is 3 m away.
        nos->SeePlayer = c.sees;
        nos->GetHurt = c.hurt;
        pm->UseWindow = c.window;
        Step();
        EXPECT_EQ(nos->Eating(), c.eats);
        EXPECT_EQ(pm->Die, c.eats);
        EXPECT_EQ(gc->LookatNos, c.eats);
        if (c.eats) {
            // Put in front of the player's face, facing them, and still.
            EXPECT_NEAR((nos->transform().position() - nos->NosPos->transform().position()).magnitude(), 0, 1e-4f);
            // The meal begins in the frame before; the state and the agent are checked one frame
            // later.
            Step();
            EXPECT_EQ(nos->CurrentStata, NosStata::BitePlayer);
            EXPECT_FALSE(agent->enabled());
        }
    }
}

TEST_F(NosMonster, the_first_sighting_roars_once_and_when_the_roar_has_played_it_runs_at_the_player) {
    // Well beyond the four metres at which it eats, so the sighting leads to a roar and a chase.
    Face({0, 0, 0}, 10);
    nos->SeePlayer = true;
    Step();
    EXPECT_TRUE(nos->isRoar);
    EXPECT_TRUE(nos->FollowPlayer);
    EXPECT_EQ(nos->CurrentStata, NosStata::Roar);
    EXPECT_EQ(AudioSource::PlayCount("Roar"), 1);
    EXPECT_FALSE(agent->enabled());

    // Brackets the end of the roar: still on after 0.9 s, over within about 0.2 s more. RunUntil
    // gives -1 if it does not end in time, which fails the check for more than 0.
    Run(kRoarLength * 0.9f);
    EXPECT_TRUE(nos->isRoar) << "the roar is cut short";
    EXPECT_GT(RunUntil([&] { return !nos->isRoar; }, kRoarLength * 0.2f), 0);
    Run(0.3);
    EXPECT_EQ(nos->CurrentStata, NosStata::Run);
    EXPECT_TRUE(Moving());
    EXPECT_EQ(AudioSource::PlayCount("Roar"), 1) << "a chase roars only at its start";
}

TEST_F(NosMonster, a_shot_holds_it_for_its_hit_reaction_and_then_it_eats_the_player_after_all) {
    struct Case {
        int hurtType;
        NosStata state;
        // HurtType 0 selects the first reaction with 0.5 s, 1 the second with 0.7 s.
        float length;
    } cases[] = {{0, NosStata::GetHit1, kHit1Length}, {1, NosStata::GetHit2, kHit2Length}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hurtType);
        nos->ResetAllDate();
        pm->Die = false;
        gc->LookatNos = false;
        // At 3 m, followed and seen, the hurt is what keeps it from eating, so the meal has to
        // follow once the reaction is over.
        Face({0, 0, 0}, 3);
        nos->FollowPlayer = true;
        nos->SeePlayer = true;
        nos->GetHurt = true;
        nos->HurtType = c.hurtType;
        Step();
        EXPECT_EQ(nos->CurrentStata, c.state);
        // For the first reaction this is 0.45 s, after which the meal must come within another
        // 0.15 s; for the second it is 0.63 s and 0.21 s.
        Run(c.length * 0.9f);
        EXPECT_TRUE(nos->GetHurt);
        EXPECT_FALSE(pm->Die) << "it ate while hurt";
        EXPECT_GT(RunUntil([&] { return pm->Die; }, c.length * 0.3f), 0) << "one shot froze it";
        EXPECT_FALSE(nos->GetHurt);
        EXPECT_TRUE(nos->Eating());
    }
}

TEST_F(NosMonster, out_of_sight_it_gives_up_after_eight_seconds_and_searches_again_twelve_after_the_last_sight) {
    // At 6 m it is too far away to eat, so the chase is not cut short by a meal.
    Face({0, 0, 0}, 6);
    nos->FollowPlayer = true;
    nos->SeePlayer = true;
    Step();
    nos->SeePlayer = false;
    // Measured from the last frame with the player in sight. The limit of 9 s leaves a second of
    // slack, and a chase that goes on yields -1 and fails.
    const double given = RunUntil([&] { return !nos->FollowPlayer; }, 9);
    EXPECT_NEAR(given, 8, 0.05);
    Run(0.2);
    EXPECT_FALSE(Moving()) << "it stands and looks";
    // The clock runs twice as fast in the frame the chase ends, so the search comes a frame early.
    const double searching = RunUntil([&] { return Moving(); }, 5);
    EXPECT_GT(searching, 0);
    // Adds up the phases since the last sight: 8 s of chase, the 0.2 s run above and about 3.8 s
    // of standing make 12.
    EXPECT_NEAR(given + 0.2 + searching, 12, 0.2);
    EXPECT_EQ(nos->CurrentStata, NosStata::Walk);
}

TEST_F(NosMonster, the_day_reset_puts_it_back_at_its_restart_point_with_a_meal_a_roar_and_a_shot_forgotten) {
    Face({0, 0, 0}, 3);
    nos->FollowPlayer = nos->SeePlayer = true;
    Step();
    Step();
    // Stops here if no meal is under way, since the reset would then have nothing to undo.
    ASSERT_TRUE(nos->Eating());
    // Forced on top of the meal, so that one reset has to clear all three at once.
    nos->isRoar = nos->GetHurt = true;

    // Goes through the game controller, which knows the monster from SetUp, and not straight to
    // ResetAllDate as the tests above do.
    gc->ResetEnmeyDate();
    pm->Die = false;  // the player's own reset comes with it
    nos->SeePlayer = false;
    EXPECT_FALSE(nos->Eating());
    EXPECT_FALSE(nos->isRoar || nos->GetHurt || nos->FollowPlayer || nos->HearObj);
    EXPECT_NEAR((nos->transform().position() - nos->ReStartPos->transform().position()).magnitude(), 0, 0.05f);
    // 100 is the distance it reports while it follows nobody.
    EXPECT_EQ(nos->Distance(), 100);

    Run(1);
    EXPECT_TRUE(Moving()) << "the next day it walks its search points again";
    EXPECT_EQ(nos->CurrentStata, NosStata::Walk);
}

}  // namespace hh::test
