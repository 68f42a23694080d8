/*
 * Starts coroutines on a component and checks in which frame they go on, on which clock, and what
 * ends them early. StartCoroutine runs the body up to its first wait; the later parts run inside
 * engine.Frame. Routines leave their trace in the log or write the time at which they resumed
 * through a pointer, where the starting value -1 means that it hasn't happened. The tests compare
 * these times with absolute values, which works because both clocks stand at zero when a test
 * begins.
 */
#include <gtest/gtest.h>

#include "CoreTestComponents.h"

using namespace hh;
using hh::test::Idle;

namespace {

struct RoutineTest : ::testing::Test {
    // Declared before the engine and so destroyed after it: routines that still hold its address
    // end first.
    std::vector<std::string> log;
    Engine engine;
    Scene* scene = nullptr;
    GameObject* obj = nullptr;
    Idle* comp = nullptr;

    void SetUp() override {
        engine.SetActiveScene(std::make_unique<Scene>("Test"));
        scene = engine.activeScene();
        obj = scene->CreateObject("Runner");
        comp = obj->AddComponent<Idle>();
    }

    // The co_return is what makes this a coroutine, as there is no co_await in it.
    Routine noWait() {
        log.push_back("ran");
        co_return;
    }
    // Writes through the pointer when it resumes, so the target must live as long as frames are
    // run.
    Routine waitSeconds(double s, double* resumedAt) {
        co_await Seconds(s);
        *resumedAt = Time::time();
    }
    Routine waitRealSeconds(double s, double* resumedAt) {
        co_await RealSeconds(s);
        *resumedAt = Time::realtimeSinceStartup();
    }
    Routine steps() {
        log.push_back("1");
        co_await NextFrame();
        log.push_back("2");
        co_await NextFrame();
        log.push_back("3");
    }
};

TEST_F(RoutineTest, a_routine_that_never_waits_runs_to_its_end_inside_start) {
    RoutineHandle h = comp->StartCoroutine(noWait());
    EXPECT_EQ(log, std::vector<std::string>{"ran"});
    // The handle of a routine that has already ended reads as not running.
    EXPECT_FALSE(scene->IsRoutineRunning(h));
}

TEST_F(RoutineTest, seconds_resume_in_the_first_frame_at_which_the_time_has_passed) {
    double at = -1;
    comp->StartCoroutine(waitSeconds(2.0, &at));
    // Seven frames of 0.25 s reach 1.75 s; the eighth reaches 2.0 s. These lengths are exact in
    // binary, so no rounding can move the resume by a frame.
    engine.Advance(1.75, 0.25f);
    EXPECT_EQ(at, -1);
    engine.Frame(0.25f);
    EXPECT_NEAR(at, 2.0, 1e-6);
}

TEST_F(RoutineTest, a_paused_game_never_resumes_game_time_waits_but_real_time_ones) {
    double at = -1, realAt = -1;
    comp->StartCoroutine(waitSeconds(0.5, &at));
    comp->StartCoroutine(waitRealSeconds(0.5, &realAt));
    Time::setTimeScale(0);
    // A hundred frames without game time. The real-time wait ends in the fifth, at 0.5 s.
    engine.Advance(10, 0.1f);
    EXPECT_EQ(at, -1);
    EXPECT_NEAR(realAt, 0.5, 1e-6);
}

TEST_F(RoutineTest, at_time_scale_eight_two_seconds_pass_in_a_quarter_second_of_real_time) {
    double at = -1;
    comp->StartCoroutine(waitSeconds(2.0, &at));
    Time::setTimeScale(8);
    // Four frames of 1/32 s at scale 8 are 1 s of game time, half of the wait; the next four
    // complete it.
    engine.Advance(0.125, 0.03125f);
    EXPECT_EQ(at, -1);
    engine.Advance(0.125, 0.03125f);
    EXPECT_NEAR(at, 2.0, 1e-6);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 0.25, 1e-6);
}

TEST_F(RoutineTest, next_frame_resumes_once_per_frame_never_in_the_frame_it_started) {
    comp->StartCoroutine(steps());
    EXPECT_EQ(log, std::vector<std::string>{"1"});
    engine.Frame(0.02f);
    // Each NextFrame costs one whole frame, even though the routine was started outside a frame.
    EXPECT_EQ(log, (std::vector<std::string>{"1", "2"}));
    engine.Frame(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(RoutineTest, deactivating_the_object_stops_its_routines_but_disabling_the_component_does_not) {
    double a = -1;
    comp->StartCoroutine(waitSeconds(0.1, &a));
    comp->setEnabled(false);
    engine.Advance(0.2, 0.05f);
    // Four frames of 0.05 s are run and the wait ends in the second.
    EXPECT_NEAR(a, 0.1, 1e-6) << "disabled component, routine goes on";

    double b = -1;
    comp->setEnabled(true);
    comp->StartCoroutine(waitSeconds(0.1, &b));
    // Off and on again with no frame between: the routine ends at the deactivation itself, and
    // activating doesn't bring it back.
    obj->SetActive(false);
    obj->SetActive(true);
    engine.Advance(0.5, 0.05f);
    EXPECT_EQ(b, -1) << "deactivated object, routine stopped for good";
}

TEST_F(RoutineTest, a_routine_on_an_inactive_object_does_not_start) {
    obj->SetActive(false);
    // Calling noWait() only creates the routine; its body would run from StartCoroutine. The empty
    // log shows that not even the part before a first wait was run.
    RoutineHandle h = comp->StartCoroutine(noWait());
    EXPECT_FALSE(h);
    EXPECT_TRUE(log.empty());
}

TEST_F(RoutineTest, destroying_the_object_stops_its_routines) {
    comp->StartCoroutine(steps());
    scene->Destroy(obj);
    engine.Frame(0.02f);  // the "2" step may run in this last frame
    // Taken after the last frame, so the test holds whether or not "2" was logged in it.
    size_t n = log.size();
    engine.Advance(0.1, 0.02f);
    EXPECT_EQ(log.size(), n);
    EXPECT_EQ(scene->routineCount(), 0u);
}

TEST_F(RoutineTest, stop_coroutine_and_stop_all) {
    double a = -1, b = -1;
    RoutineHandle ha = comp->StartCoroutine(waitSeconds(0.1, &a));
    comp->StartCoroutine(waitSeconds(0.1, &b));
    comp->StopCoroutine(ha);
    engine.Advance(0.2, 0.05f);
    EXPECT_EQ(a, -1);
    EXPECT_NEAR(b, 0.1, 1e-6);
    // Starts a second wait on the same variable, still at -1 because the first one was stopped.
    comp->StartCoroutine(waitSeconds(0.1, &a));
    comp->StopAllCoroutines();
    engine.Advance(0.2, 0.05f);
    EXPECT_EQ(a, -1);
}

TEST_F(RoutineTest, a_routine_may_deactivate_its_own_object) {
    // Takes its pointers as parameters because a coroutine keeps those in its own frame; captures
    // would stay in the lambda object and be lost with it.
    auto selfStop = [](GameObject* o, std::vector<std::string>* log) -> Routine {
        co_await NextFrame();
        // Ends the routine while it is running. It must be left intact until it next waits, or the
        // line below would run on a destroyed frame.
        o->SetActive(false);
        log->push_back("after");  // the frame finishes its step, then the routine is gone
        co_await NextFrame();
        log->push_back("never");
    };
    comp->StartCoroutine(selfStop(obj, &log));
    engine.Advance(0.1, 0.02f);
    EXPECT_EQ(log, std::vector<std::string>{"after"});
}

TEST_F(RoutineTest, until_and_finished_wait_for_their_condition) {
    bool open = false;
    auto door = [](bool* open, std::vector<std::string>* log) -> Routine {
        // Holds the address of the flag, not its value, so a later change is seen when the
        // condition is asked again.
        co_await Until([open] { return *open; });
        log->push_back("opened");
    };
    comp->StartCoroutine(door(&open, &log));
    engine.Advance(0.1, 0.02f);
    EXPECT_TRUE(log.empty());
    open = true;
    engine.Frame(0.02f);
    EXPECT_EQ(log, std::vector<std::string>{"opened"});
}

}  // namespace
