// The scenario runner on a fixture room of its own: what a script's names,
// values and inputs reach, and that a run leaves the user's files alone.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/app/ScenarioRunner.h"
#include "platform/app/SceneManager.h"
#include "platform/core/Core.h"
#include "platform/core/ReflectionRef.h"
#include "platform/input/Input.h"
#include "platform/store/Files.h"

using namespace hh;

namespace {

/// Remembers what its operations were given and what the input showed it.
class Aimer : public Component {
    HH_COMPONENT(Aimer)
public:
    Ref<GameObject> aimedAt;
    Ref<Aimer> partner;
    std::string said;
    std::vector<Ref<GameObject>> gathered;
    // Keeps the highest count of any frame, because a touch is in its Began phase only briefly and
    // the tests look after the run has ended.
    int mostTouchesBegunInOneFrame = 0;
    float speed = 1;
    std::string fileSeenAtStart;

    // The parameter's type decides how a script's text is read: here it becomes an object, in Pair
    // a component, and in Say it stays a text.
    void Aim(Ref<GameObject> at) { aimedAt = at; }
    void Pair(Ref<Aimer> other) { partner = other; }
    void Say(std::string words) { said = words; }
    void Gather(std::vector<Ref<GameObject>> all) { gathered = all; }
    float twiceSpeed() const { return 2 * speed; }

    // Reads the file in Start, so the script's own files have to be in place before the room
    // begins to run.
    void Start() override {
        if (auto text = StreamingAssets::ReadAllText("Notes")) fileSeenAtStart = *text;
    }
    void Update() override {
        int begun = 0;
        for (const Touch& t : Input::touches()) begun += t.phase == TouchPhase::Began ? 1 : 0;
        mostTouchesBegunInOneFrame = std::max(mostTouchesBegunInOneFrame, begun);
    }
};
HH_REFLECT(Aimer) {
    HH_FIELD(aimedAt);
    HH_FIELD(partner);
    HH_FIELD(said);
    HH_FIELD(speed);
    HH_FIELD(mostTouchesBegunInOneFrame);
    HH_FIELD(fileSeenAtStart);
    // Registered with a getter alone, which makes it readable but not settable from a script.
    r.property("twiceSpeed", &Aimer::twiceSpeed);
    HH_OP(Aim);
    HH_OP(Pair);
    HH_OP(Say);
    HH_OP(Gather);
}

/// A second component type, found only on the hidden "Shelf".
class Marker : public Component {
    HH_COMPONENT(Marker)
};
HH_REFLECT(Marker) {}

// Room: "Aimer" (Aimer), "Target", "Box/Lid", the hidden "Shelf" (Marker, and an Aimer of its own).
void buildRoom(Scene& s) {
    // Two Aimers exist, this one and another on the hidden shelf, so the tests can tell whether a
    // name reached the right one.
    s.CreateObject("Aimer")->AddComponent<Aimer>();
    s.CreateObject("Target")->transform().setPosition({1, 2, 3});
    GameObject* box = s.CreateObject("Box");
    s.CreateObject("Lid", box);
    GameObject* shelf = s.CreateObject("Shelf");
    shelf->AddComponent<Marker>();
    shelf->AddComponent<Aimer>();
    // Hidden last, after its components are added; scripts must still be able to reach it and
    // them.
    shelf->SetActive(false);
}

struct ScenarioRunnerTest : ::testing::Test {
    Engine engine;
    std::ostringstream out;

    void SetUp() override {
        SceneManager::Register("RunnerRoom", -1, buildRoom);
        SceneManager::Attach(engine);
    }
    void TearDown() override {
        SceneManager::Reset();
        engine.SetActiveScene(nullptr);
    }
    // Wraps the steps into a whole script and returns the runner's result: 0 when all steps pass,
    // 2 when the script itself is at fault. The top text is pasted right after the scene's name,
    // so it has to begin with a comma. The output is emptied first, so a message found in it
    // belongs to this run.
    int run(const std::string& steps, const std::string& top = "") {
        out.str("");
        ScenarioRunner runner(engine, out);
        return runner.RunText("{\"scene\": \"RunnerRoom\"" + top + ", \"steps\": [" + steps + "]}");
    }
    // Looks the component up on every call, since a reference kept from one run may not belong to
    // the room of the next. It needs an active scene that holds the object.
    Aimer& aimer() { return *engine.activeScene()->Find("Aimer")->GetComponent<Aimer>(); }
};

// "Marker" is no object's name, so it is resolved as a component type and leads to the shelf,
// which also shows that inactive objects are searched.
TEST_F(ScenarioRunnerTest, an_object_argument_may_be_given_by_name_path_type_or_as_an_inactive_object) {
    struct Case {
        const char* given;
        const char* reaches;
    };
    for (const Case& c : {Case{"Target", "Target"}, Case{"Box/Lid", "Lid"}, Case{"Marker", "Shelf"},
                          Case{"Shelf", "Shelf"}}) {
        ASSERT_EQ(run(std::string(R"({"call": "Aimer:Aimer.Aim", "args": [")") + c.given + "\"]}"), 0) << out.str();
        ASSERT_TRUE(aimer().aimedAt) << c.given;
        EXPECT_EQ(aimer().aimedAt->name(), c.reaches) << c.given;
    }
}

// "Shelf" names an object, but Pair takes an Aimer, so the shelf's Aimer is passed. In the second
// call "Aimer" is both an object and a type, and must reach the visible object's component and not
// the shelf's own.
TEST_F(ScenarioRunnerTest, a_component_argument_named_by_its_object_or_type_is_that_component) {
    ASSERT_EQ(run(R"({"call": "Aimer:Aimer.Pair", "args": ["Shelf"]})"), 0) << out.str();
    Aimer* shelfs = engine.activeScene()->FindByPath("Shelf")->GetComponent<Aimer>();
    EXPECT_EQ(aimer().partner.get(), shelfs);
    ASSERT_EQ(run(R"({"call": "Shelf:Aimer.Pair", "args": ["Aimer"]})"), 0) << out.str();
    EXPECT_EQ(engine.activeScene()->FindByPath("Shelf")->GetComponent<Aimer>()->partner.get(), &aimer());
}

// "Target" is also an object's name, yet Say receives the plain text because its parameter is a
// text. In the list, null keeps its place as an empty reference, so three entries arrive and the
// third is unset.
TEST_F(ScenarioRunnerTest, texts_stay_texts_where_the_operation_takes_a_text_and_lists_of_names_become_objects) {
    ASSERT_EQ(run(R"({"call": "Aimer:Aimer.Say", "args": ["Target"]},
                     {"call": "Aimer:Aimer.Gather", "args": [["Target", "Box/Lid", null]]})"),
              0)
        << out.str();
    EXPECT_EQ(aimer().said, "Target");
    ASSERT_EQ(aimer().gathered.size(), 3u);
    EXPECT_EQ(aimer().gathered[0]->name(), "Target");
    EXPECT_EQ(aimer().gathered[1]->name(), "Lid");
    EXPECT_FALSE(aimer().gathered[2]);
}

TEST_F(ScenarioRunnerTest, a_reference_field_is_set_by_name_and_an_unknown_name_is_the_scripts_mistake) {
    // A reference is compared by its object's name, so a field set through the path "Box/Lid"
    // reads back as "Lid". An unknown name gives result 2, and the message counts steps from 0.
    ASSERT_EQ(run(R"({"set": {"field": "Aimer:Aimer.aimedAt", "to": "Box/Lid"}},
                     {"expect": {"field": "Aimer:Aimer.aimedAt", "eq": "Lid"}})"),
              0)
        << out.str();
    EXPECT_EQ(run(R"({"set": {"field": "Aimer:Aimer.aimedAt", "to": "Nowhere"}})"), 2);
    EXPECT_NE(out.str().find("step 0: there is no object \"Nowhere\""), std::string::npos) << out.str();
    EXPECT_EQ(run(R"({"call": "Aimer:Aimer.Aim", "args": ["Box/Nothing"]})"), 2);
    EXPECT_NE(out.str().find("there is no object \"Box/Nothing\""), std::string::npos) << out.str();
}

// The Aimer does not register enabled itself, so the runner's answer comes from what every
// component has. Setting speed to 4 makes twiceSpeed 2 * 4 = 8, which shows the property is worked
// out when it is read.
TEST_F(ScenarioRunnerTest, every_component_answers_enabled_and_a_property_without_setter_is_read_only) {
    ASSERT_EQ(run(R"({"set": {"field": "Aimer:Aimer.enabled", "to": false}},
                     {"expect": {"field": "Aimer:Aimer.enabled", "eq": false}},
                     {"set": {"field": "Aimer:Aimer.speed", "to": 4}},
                     {"expect": {"field": "Aimer:Aimer.twiceSpeed", "eq": 8}})"),
              0)
        << out.str();
    EXPECT_FALSE(aimer().enabled());
    EXPECT_EQ(run(R"({"set": {"field": "Aimer.twiceSpeed", "to": 1}})"), 2);
    EXPECT_NE(out.str().find("\"Aimer.twiceSpeed\" can be read, not set"), std::string::npos) << out.str();
}

// The advance counts unscaled seconds: one second at a scale of 0.5 moves Time.time by 0.5. The
// tolerance leaves room for whole frames.
TEST_F(ScenarioRunnerTest, engine_wide_values_are_read_and_set_like_fields) {
    ASSERT_EQ(run(R"({"set": {"field": "Time.timeScale", "to": 0.5}},
                     {"expect": {"field": "Time.timeScale", "eq": 0.5}},
                     {"advance": 1},
                     {"expect": {"field": "Time.time", "near": 0.5, "tol": 0.02}})"),
              0)
        << out.str();
    // The scale is held by Time and not by this fixture, so it is put back for the tests that
    // follow.
    Time::setTimeScale(1);
}

// Tap, drag and hold each begin a touch. Run one after another, no frame would see more than one
// begin; a count of 3 means all began in the same frame.
TEST_F(ScenarioRunnerTest, steps_of_a_together_act_in_the_same_frames) {
    ASSERT_EQ(run(R"({"together": [{"tap": [100, 100]}, {"drag": [1, 0], "from": [900, 300], "frames": 3},
                                   {"hold": [500, 500], "finger": 4, "for": 0.1}]})"),
              0)
        << out.str();
    EXPECT_EQ(aimer().mostTouchesBegunInOneFrame, 3);
}

TEST_F(ScenarioRunnerTest, a_scripts_files_stand_in_for_the_streaming_folder_and_the_users_stay_untouched) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time out of each other's folder.
    // The path is taken before TMPDIR is changed below, as temp_directory_path follows that
    // variable.
    const fs::path shipped = fs::temp_directory_path() / ("hh-runner-test-" + std::to_string(::getpid()));
    fs::create_directories(shipped);
    ASSERT_TRUE(Files::WriteAllText((shipped / "Notes").string(), "the user's notes"));
    ASSERT_TRUE(Files::WriteAllText((shipped / "Other").string(), "shipped"));
    StreamingAssets::SetPath(shipped.string());

    const fs::path scratch = shipped / "tmp";
    fs::create_directories(scratch);
    const char* oldTmp = std::getenv("TMPDIR");
    // Copied into a string because setenv may invalidate the text that getenv pointed to.
    const std::string keptTmp = oldTmp ? oldTmp : "";
    // Points temporary files at an empty folder, so anything the run leaves behind can be seen
    // there.
    setenv("TMPDIR", scratch.c_str(), 1);

    ASSERT_EQ(run(R"({"frames": 1}, {"expect": {"field": "Aimer.fileSeenAtStart", "eq": "from the script"}})",
                  R"(, "files": {"Notes": "from the script"})"),
              0)
        << out.str();
    EXPECT_EQ(StreamingAssets::Path(), shipped.string()) << "the folder is the user's again after the run";
    EXPECT_EQ(Files::ReadAllText((shipped / "Notes").string()).value_or(""), "the user's notes");
    EXPECT_TRUE(fs::is_empty(scratch)) << "the script's own folder is gone after the run";

    // A number is no valid file content. The refused script must leave things as a good one does:
    // the streaming path unchanged and no scratch folder left over.
    EXPECT_EQ(run(R"({"frames": 1})", R"(, "files": {"Notes": 42})"), 2) << "a file is a text, an object or a list";
    EXPECT_EQ(StreamingAssets::Path(), shipped.string());
    EXPECT_TRUE(fs::is_empty(scratch));
    // A variable that was not set before is removed, since an empty TMPDIR is not the same as
    // none.
    if (oldTmp)
        setenv("TMPDIR", keptTmp.c_str(), 1);
    else
        unsetenv("TMPDIR");
    // The path is let go before the folder it names is deleted.
    StreamingAssets::SetPath("");
    fs::remove_all(shipped);
}

// The first step uses 90 of the 100 frames, and the 10 left are too few for a second of game time.
// The budget therefore runs out in step 1, with result 2 as for any faulty script.
TEST_F(ScenarioRunnerTest, a_run_past_its_frame_budget_stops_as_a_bad_script) {
    out.str("");
    // Built here and not through run, because the budget has to be set on the runner before the
    // script starts.
    ScenarioRunner runner(engine, out);
    runner.setFrameBudget(100);
    EXPECT_EQ(runner.RunText(R"({"scene": "RunnerRoom", "steps": [{"frames": 90}, {"advance": 1}]})"), 2);
    EXPECT_NE(out.str().find("step 1: the script runs past its budget of 100 frames"), std::string::npos) << out.str();
}

}  // namespace
