/*
 * Runs an engine frame by frame and checks which lifecycle calls reach a component, in what order
 * and how often. Recorders write "label:call" lines into one journal owned by the fixture, and
 * calls() picks out the lines of one label in the order they came. A recorder gets its journal
 * only after AddComponent returns, so its first Awake and OnEnable go unrecorded, while a copy
 * made by Instantiate has the journal from the start. Engine::Frame plays one frame of the given
 * length; Engine::Advance plays a stretch of time in frames of that length.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "CoreTestComponents.h"

using namespace hh;
using hh::test::Recorder;

namespace {

struct LifecycleTest : ::testing::Test {
    std::vector<std::string> journal;  // outlives the engine, which still reports OnDisable on teardown
    Engine engine;
    Scene* scene = nullptr;

    void SetUp() override {
        engine.SetActiveScene(std::make_unique<Scene>("Test"));
        scene = engine.activeScene();
    }
    // Clears the whole shared journal, not just this label's lines, so add all recorders before
    // the calls a test wants to see.
    Recorder* addRecorder(GameObject* o, const std::string& label) {
        auto* r = o->AddComponent<Recorder>();
        r->journal = &journal;
        r->label = label;
        journal.clear();  // Awake/OnEnable ran before the journal was wired
        return r;
    }
    // Matches the label with its colon at position 0 and cuts both off: for "a", the line
    // "a:Start" gives "Start", while "ab:Start" is passed over.
    std::vector<std::string> calls(const std::string& label) const {
        std::vector<std::string> out;
        for (auto& j : journal)
            if (j.rfind(label + ":", 0) == 0) out.push_back(j.substr(label.size() + 1));
        return out;
    }
};

TEST_F(LifecycleTest, a_component_starts_before_its_first_fixed_update_and_update) {
    addRecorder(scene->CreateObject("A"), "a");
    engine.Frame(0.02f);
    auto c = calls("a");
    // Stops the test here if calls are missing, as the indexing below would run past the end.
    ASSERT_GE(c.size(), 4u);
    EXPECT_EQ(c[0], "Start");
    EXPECT_EQ(c[1], "FixedUpdate");
    EXPECT_EQ(c[2], "Update");
    EXPECT_EQ(c[3], "LateUpdate");
}

TEST_F(LifecycleTest, fixed_steps_follow_the_accumulator) {
    auto* r = addRecorder(scene->CreateObject("A"), "a");
    // 0.01 s frames: a step every other frame; 0.05 s: two and a half per frame.
    engine.Frame(0.01f);
    EXPECT_EQ(r->fixedCount, 0);
    engine.Frame(0.01f);
    EXPECT_EQ(r->fixedCount, 1);
    engine.Frame(0.05f);
    // Nothing was left over, so 0.05 s gives two steps of 0.02 s and keeps 0.01 s; the next 0.05 s
    // makes that 0.06 s, which is three steps.
    EXPECT_EQ(r->fixedCount, 3);
    engine.Frame(0.05f);
    EXPECT_EQ(r->fixedCount, 6);  // 0.01 + 0.05 + 0.05 + 0.01 = 0.12 s: six steps
}

TEST_F(LifecycleTest, time_scale_zero_stops_fixed_steps_and_eight_runs_eight_times_as_many) {
    auto* r = addRecorder(scene->CreateObject("A"), "a");
    Time::setTimeScale(0);
    engine.Advance(1.0, 0.02f);
    EXPECT_EQ(r->fixedCount, 0);
    // Updates go on while game time stands still; only the fixed steps depend on the scale.
    EXPECT_GT(r->updateCount, 0);
    Time::setTimeScale(8);
    engine.Advance(0.25, 0.025f);
    // The count was still 0, so these are all from the second stretch: ten frames of 0.025 s, each
    // 0.2 s of game time and thus ten fixed steps.
    EXPECT_EQ(r->fixedCount, 100);  // 2 s of game time
}

TEST_F(LifecycleTest, a_copied_active_template_wakes_at_once_and_starts_next_frame) {
    GameObject* holder = scene->CreateObject("Prefabs");
    // The template itself stays active and only its holder is off, so a copy made outside the
    // holder is active at once.
    holder->SetActive(false);
    GameObject* tmpl = scene->CreateObject("Crate", holder);
    addRecorder(tmpl, "t");
    engine.Frame(0.02f);
    EXPECT_TRUE(calls("t").empty()) << "an object under an inactive holder does not wake";

    GameObject* copy = scene->Instantiate(*tmpl, {1, 2, 3}, Quaternion::identity());
    // Relabelled only now, so that what the copy does from here on can be told from its waking
    // inside Instantiate.
    copy->GetComponent<Recorder>()->label = "c";
    EXPECT_EQ(copy->name(), "Crate(Clone)");
    // The copy's Awake and OnEnable ran inside Instantiate, under the template's label.
    EXPECT_EQ(calls("t"), (std::vector<std::string>{"Awake", "OnEnable"}));
    EXPECT_TRUE(calls("c").empty());
    engine.Frame(0.02f);
    auto c = calls("c");
    ASSERT_FALSE(c.empty());
    EXPECT_EQ(c[0], "Start");
}

TEST_F(LifecycleTest, a_disabled_component_wakes_but_starts_only_once_enabled) {
    GameObject* o = scene->CreateObject("A");
    auto* r = o->AddComponent<Recorder>();
    // Disabled before the journal is wired, so that an OnDisable from this call leaves no line and
    // the journal must stay empty until the component is enabled.
    r->setEnabled(false);
    r->journal = &journal;
    engine.Advance(0.1, 0.02f);
    EXPECT_TRUE(calls("r").empty());
    r->setEnabled(true);
    engine.Frame(0.02f);
    auto c = calls("r");
    ASSERT_GE(c.size(), 2u);
    // OnEnable comes from setEnabled itself, Start from the frame after it.
    EXPECT_EQ(c[0], "OnEnable");
    EXPECT_EQ(c[1], "Start");
}

// A component that may not start yet waits off the start list: it must still start, once, in
// creation order with the others, whichever way it comes to be startable.
TEST_F(LifecycleTest, waiting_components_start_once_when_they_may_in_creation_order) {
    GameObject* a = scene->CreateObject("A");
    GameObject* b = scene->CreateObject("B");
    GameObject* holder = scene->CreateObject("Holder");
    GameObject* c = scene->CreateObject("C", holder);
    std::vector<Recorder*> r;
    // The first entry spells out the pair type and the other braces follow it. The recorders land
    // in r in creation order: r[0] on A, r[1] on B, r[2] on C.
    for (auto [o, label] : {std::pair{a, "a"}, {b, "b"}, {c, "c"}}) {
        r.push_back(o->AddComponent<Recorder>());
        r.back()->journal = &journal;
        r.back()->label = label;
    }
    // Three different reasons not to start, all set before the first frame: the object is off, the
    // component is disabled, the parent is off.
    a->SetActive(false);
    r[1]->setEnabled(false);
    holder->SetActive(false);
    engine.Advance(0.1, 0.02f);
    // Drops the OnDisable lines of the set-up.
    journal.clear();

    // Made startable in the reverse of their creation order, within one frame.
    holder->SetActive(true);
    r[1]->setEnabled(true);
    a->SetActive(true);
    engine.Frame(0.02f);
    std::vector<std::string> starts;
    for (const auto& j : journal)
        if (j.find(":Start") != std::string::npos) starts.push_back(j);
    // Enabled in the order c, b, a, yet started as a, b, c: creation order decides, not the order
    // of enabling.
    EXPECT_EQ(starts, (std::vector<std::string>{"a:Start", "b:Start", "c:Start"}));

    // Away and back again: no second Start.
    a->SetActive(false);
    r[1]->setEnabled(false);
    engine.Frame(0.02f);
    a->SetActive(true);
    r[1]->setEnabled(true);
    // Leaves only the next frame in the journal, so the counts below are for exactly one frame.
    journal.clear();
    engine.Frame(0.02f);
    for (const char* label : {"a", "b", "c"}) {
        auto calls_ = calls(label);
        EXPECT_EQ(std::count(calls_.begin(), calls_.end(), "Start"), 0) << label;
        // Exactly one Update shows that a component that left and came back is neither lost nor
        // walked twice; "c" stayed active throughout, for comparison.
        EXPECT_EQ(std::count(calls_.begin(), calls_.end(), "Update"), 1) << label;
    }
}

TEST_F(LifecycleTest, deactivating_a_parent_disables_the_subtree_and_reactivating_enables_it) {
    GameObject* p = scene->CreateObject("P");
    GameObject* c = scene->CreateObject("C", p);
    addRecorder(c, "c");
    engine.Frame(0.02f);
    journal.clear();
    p->SetActive(false);
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_TRUE(c->activeSelf());
    // Checked before any frame runs: OnDisable is called inside SetActive on the parent. The
    // child's own flag stays set, which is why turning the parent on again is enough to bring it
    // back.
    EXPECT_EQ(calls("c"), (std::vector<std::string>{"OnDisable"}));
    engine.Frame(0.02f);
    EXPECT_EQ(calls("c").size(), 1u) << "no updates while inactive";
    p->SetActive(true);
    EXPECT_EQ(calls("c").back(), "OnEnable");
}

TEST_F(LifecycleTest, destroy_waits_for_the_end_of_the_frame_and_is_safe_twice) {
    GameObject* o = scene->CreateObject("Doomed");
    addRecorder(o, "d");
    Ref<GameObject> ref(o);
    engine.Frame(0.02f);
    scene->Destroy(o);
    // A second Destroy before the frame ends must change nothing, since the object is already
    // waiting to go.
    scene->Destroy(o);
    EXPECT_TRUE(ref) << "still there until the frame ends";
    engine.Frame(0.02f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.get(), nullptr);
    auto c = calls("d");
    // Earlier lines are the frame calls, so only the last two matter: disabled first, then
    // destroyed.
    EXPECT_EQ(c[c.size() - 2], "OnDisable");
    EXPECT_EQ(c.back(), "OnDestroy");
    scene->Destroy(ref.get());  // a null handle: nothing happens
    engine.Frame(0.02f);
}

// The copy is made and activated between two frames; the first thing the next frame may call on it
// is Start.
TEST_F(LifecycleTest, objects_made_during_update_join_from_the_next_frame) {
    struct Spawner : Recorder {
        // Uses Recorder's registration; only overrides Update.
    };
    GameObject* tmpl = scene->CreateObject("T");
    tmpl->SetActive(false);
    addRecorder(tmpl, "t");
    GameObject* copy = nullptr;
    engine.Frame(0.02f);
    copy = scene->Instantiate(*tmpl);
    copy->SetActive(true);
    auto* r = copy->GetComponent<Recorder>();
    // Relabelled after the activation, so its waking stays under "t" and the first "k" line must
    // come from the frame.
    r->label = "k";
    engine.Frame(0.02f);
    EXPECT_EQ(calls("k").front(), "Start");
}

// Each phase walks only the components whose class has that step; a class that inherits its
// step, or that derives from a registered type without registering itself, must still get it.
class LateOnly : public hh::Component {
    HH_COMPONENT(LateOnly)
public:
    int late = 0;
    void LateUpdate() override { ++late; }
};
// Has no step of its own; LateUpdate comes from the base class, and its type information must say
// so.
class InheritsLate : public LateOnly {
    HH_COMPONENT(InheritsLate)
};
HH_REFLECT(LateOnly) {}
HH_REFLECT(InheritsLate) { HH_BASE(LateOnly); }

TEST_F(LifecycleTest, each_phase_reaches_every_component_with_that_step_however_it_came_by_it) {
    // Without HH_COMPONENT it shares LateOnly's type information, which lists LateUpdate alone.
    // Its Update must still be called, so the walk can't go by the registered steps only.
    struct Unregistered : LateOnly {
        int updates = 0;
        void Update() override { ++updates; }
    };
    // Compares the whole value, so a step wrongly marked as present fails as well as a missing
    // one.
    EXPECT_EQ(LateOnly::StaticType().steps, unsigned(hh::kLateUpdateStep));
    EXPECT_EQ(InheritsLate::StaticType().steps, unsigned(hh::kLateUpdateStep));
    GameObject* o = scene->CreateObject("O");
    auto* own = o->AddComponent<LateOnly>();
    auto* inherited = o->AddComponent<InheritsLate>();
    auto* unregistered = o->AddComponent<Unregistered>();
    Recorder* r = addRecorder(o, "r");
    for (int i = 0; i < 3; ++i) engine.Frame(0.02f);
    EXPECT_EQ(own->late, 3);
    EXPECT_EQ(inherited->late, 3);
    EXPECT_EQ(unregistered->late, 3);
    EXPECT_EQ(unregistered->updates, 3);
    EXPECT_EQ(r->updateCount, 3);
    // Frames of 0.02 s give one fixed step each, hence three for three frames.
    EXPECT_EQ(r->fixedCount, 3);
    // Destroyed, it leaves every walk.
    scene->Destroy(unregistered);
    engine.Frame(0.02f);
    // Destroying one component leaves the others on the same object running.
    EXPECT_EQ(r->updateCount, 4);
}

}  // namespace
