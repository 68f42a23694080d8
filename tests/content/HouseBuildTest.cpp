/*
 * Builds the house from its default layout and from deliberately faulty ones, and checks what is
 * left standing. A faulty layout goes in through a temporary file or directly as text, is built
 * into a scene of its own, and is judged by three things together: BuildHouse's result, the
 * problems listed in the scene's HouseIndex and the objects that were made all the same. The
 * fixture-based tests use the default house instead. The bad-layout tests silence the log at their
 * start and turn it back on at their end.
 */
#include <cstdio>
#include <fstream>

#include "content/house/HouseDoor.h"
#include "content/HouseFixture.h"

namespace hh::content::test {

TEST_F(HouseTest, the_default_layout_builds_without_a_fault) {
    // Each problem becomes a failure of its own, so one run lists every fault of the layout and
    // not only the first.
    for (auto& p : house().problems) ADD_FAILURE() << p;
    EXPECT_TRUE(built);
    EXPECT_GE(house().storeys.size(), 4u);
    EXPECT_GE(house().doors.size(), 20u);
    // When HH_DUMP_NAMES holds a file path, every object is written there as a line of name, path,
    // tag and layer split by tabs. The test's result does not depend on it.
    if (const char* dump = std::getenv("HH_DUMP_NAMES")) {
        std::ofstream out(dump);
        for (auto* r : scene().roots()) {
            std::vector<GameObject*> stack{r};
            while (!stack.empty()) {
                GameObject* o = stack.back();
                stack.pop_back();
                out << o->name() << "\t" << o->path() << "\t" << o->tag() << "\t" << o->layer() << "\n";
                // Children are pushed in order and popped from the back, so siblings appear in the
                // dump last first.
                for (auto* c : o->children()) stack.push_back(c);
            }
        }
    }
}

}  // namespace hh::content::test

namespace hh::content::test {

namespace {
std::string WriteTemp(const std::string& name, const std::string& text) {
    std::string path = ::testing::TempDir() + "/" + name;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the builder opens it. A file already there under the same name is overwritten,
    // so loops can reuse one name.
    std::ofstream(path) << text;
    return path;
}
}  // namespace

TEST(HouseBadLayoutTest, a_layout_that_is_not_json_leaves_a_bare_yard_and_says_why) {
    Log::SetQuiet(true);
    // "[1, 2]" is valid JSON with an array at its root, so a successful parse alone must not count
    // as a layout.
    for (const std::string text : {"{ not json", "[1, 2]", ""}) {
        Scene s("Game");
        HouseBuildOptions o;
        o.layoutPath = WriteTemp("bad_layout.json", text);
        EXPECT_FALSE(BuildHouse(s, o)) << text;
        EXPECT_FALSE(s.system<HouseIndex>().problems.empty());
        EXPECT_FALSE(s.FindAllByName("Backyard").empty()) << "nothing to stand on";
    }
    Scene missing("Game");
    HouseBuildOptions o;
    o.layoutPath = ::testing::TempDir() + "/no_such_layout.json";
    EXPECT_FALSE(BuildHouse(missing, o));
    Log::SetQuiet(false);
}

TEST(HouseBadLayoutTest, a_faulty_node_is_skipped_by_name_and_the_rest_is_built) {
    Log::SetQuiet(true);
    // Two of the four nodes are at fault: BadDoor asks for a family while doorFamilies is empty,
    // and BadPos has a string as a coordinate. Good stands before them and AlsoGood after, which
    // shows that building goes on past a fault.
    const std::string text = R"({
      "materials": {"wall": [0.5, 0.5, 0.5], "floor": [0.4, 0.3, 0.2]}, "doorFamilies": {}, "storeys": [{"name": "Ground", "y": 0}],
      "rooms": [{"name": "Room", "storey": "Ground", "rect": [0, 0, 4, 4]}], "walls": [], "stairs": [],
      "groups": [{"storey": "Ground", "nodes": [
        {"name": "Good", "pos": [1, 0, 1], "box": [1, 1, 1], "mat": "wall"},
        {"name": "BadDoor", "pos": [2, 0, 0], "door": {"family": "NoSuchFamily"}},
        {"name": "BadPos", "pos": [1, "x", 0]},
        {"name": "AlsoGood", "pos": [3, 0, 3]}]}]})";
    Scene s("Game");
    HouseBuildOptions o;
    o.layoutPath = WriteTemp("faulty_layout.json", text);
    EXPECT_FALSE(BuildHouse(s, o));
    auto& problems = s.system<HouseIndex>().problems;
    // ASSERT stops the test here on a wrong count, since the next lines index the problems. They
    // are expected in the order of the nodes.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("NoSuchFamily"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("BadPos"), std::string::npos) << problems[1];
    EXPECT_NE(s.FindByPath("House"), nullptr);
    EXPECT_FALSE(s.FindAllByName("Good").empty());
    EXPECT_FALSE(s.FindAllByName("AlsoGood").empty());
    Log::SetQuiet(false);
}

}  // namespace hh::content::test

#include <filesystem>

#include "content/house/HouseMaps.h"

namespace hh::content::test {

namespace {
// A one-room house whose Ground group holds `nodes` (JSON text) and whose stairs are `stairs`.
std::string SmallHouse(const std::string& nodes, const std::string& stairs = "[]") {
    // `nodes` goes between brackets that are already here, while `stairs` must bring its own. An
    // empty `nodes` therefore gives an empty group, but `stairs` needs at least "[]".
    return R"({"materials": {"wall": [0.5, 0.5, 0.5], "floor": [0.4, 0.3, 0.2], "stair": [0.3, 0.3, 0.3]},
      "doorFamilies": {}, "storeys": [{"name": "Ground", "y": 0}],
      "rooms": [{"name": "Room", "storey": "Ground", "rect": [0, 0, 4, 4]}], "walls": [], "stairs": )" +
           stairs + R"(, "groups": [{"storey": "Ground", "nodes": [)" + nodes + "]}]}";
}
}  // namespace

TEST(HouseBadLayoutTest, a_number_outside_its_range_is_refused_with_its_name_and_the_node_is_skipped) {
    Log::SetQuiet(true);
    struct Case {
        const char* key;
        const char* members;
    };
    // The values probe both ends and the type: layer 32 is one past the 32 layers 0 to 31, 2.5 is
    // a fraction and "8" a string. Values such as 1e20 fit no int, and converting them to one is
    // undefined in C++, so the range has to be checked on the number as it was read.
    const Case cases[] = {
        {"layer", R"("layer": 1e20)"},  {"layer", R"("layer": 32)"},
        {"layer", R"("layer": -1)"},    {"layer", R"("layer": 2.5)"},
        {"layer", R"("layer": "8")"},   {"index", R"("list": "L", "index": 20000000)"},
        {"index", R"("list": "L", "index": 1e20)"}, {"index", R"("list": "L", "index": -2)"},
        {"item", R"("item": 1e20)"},    {"item", R"("item": 27)"},
        {"item", R"("item": -5)"},      {"item", R"("item": -1e300)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.members);
        Scene s("Game");
        HouseBuildOptions o;
        // The first case yields the nodes {"name": "Bad", "layer": 1e20} and {"name": "Good",
        // "pos": [1, 0, 1]}.
        o.layoutPath = WriteTemp("number_layout.json", SmallHouse(std::string(R"({"name": "Bad", )") + c.members +
                                                                  R"(}, {"name": "Good", "pos": [1, 0, 1]})"));
        EXPECT_FALSE(BuildHouse(s, o));
        const auto& problems = s.system<HouseIndex>().problems;
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find("Bad"), std::string::npos) << problems[0];
        // Looking for "layer expects" and not just "layer" ties the message to the refused member.
        EXPECT_NE(problems[0].find(std::string(c.key) + " expects"), std::string::npos) << problems[0];
        EXPECT_FALSE(s.FindAllByName("Good").empty());
    }
    // The counts are spliced in as raw text, so each reaches the parser as written. 0 and 61 are
    // refused as well as the wild values, so a flight has both a lower and an upper limit.
    for (const char* steps : {"1e20", "0", "61", "-3", "7.5"}) {
        SCOPED_TRACE(std::string("steps ") + steps);
        Scene s("Game");
        HouseBuildOptions o;
        o.layoutPath = WriteTemp("steps_layout.json",
                                 SmallHouse("", std::string(R"([{"name": "Flight", "from": [0, 0, 0], "steps": )") +
                                                    steps + "}]"));
        EXPECT_FALSE(BuildHouse(s, o));
        const auto& problems = s.system<HouseIndex>().problems;
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find("steps"), std::string::npos) << problems[0];
    }
    Log::SetQuiet(false);
}

TEST(HouseBadLayoutTest, children_nested_without_end_are_refused_before_the_stack_runs_out) {
    Log::SetQuiet(true);
    constexpr int kLevels = 120000;  // about 3 MB, under the layout's size cap
    std::string nodes;
    // A level opens with 27 characters and closes with 2, so its 29 fit the 30 reserved and the
    // string does not grow on the way.
    nodes.reserve(kLevels * 30);
    for (int i = 0; i < kLevels; ++i) nodes += R"({"name": "n", "children": [)";
    for (int i = 0; i < kLevels; ++i) nodes += "]}";
    Scene s("Game");
    EXPECT_FALSE(BuildHouseFromText(s, SmallHouse(nodes + R"(, {"name": "Good"})"), "deep"));
    const auto& problems = s.system<HouseIndex>().problems;
    // One problem for 120000 levels: the refusal ends the descent instead of being repeated at
    // each level.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("nest deeper"), std::string::npos) << problems[0];
    EXPECT_FALSE(s.FindAllByName("Good").empty());
    Log::SetQuiet(false);
}

TEST(HouseBadLayoutTest, a_gap_in_a_list_is_one_fault_however_wide) {
    Log::SetQuiet(true);
    Scene s("Game");
    HouseBuildOptions o;
    // Indices 0, 1000 and 1001 leave 1 to 999 unfilled, which must be reported as one range and
    // not as 999 faults.
    o.layoutPath = WriteTemp("gap_layout.json", SmallHouse(R"({"name": "First", "list": "L", "index": 0},
        {"name": "Far", "list": "L", "index": 1000}, {"name": "Next", "list": "L", "index": 1001})"));
    EXPECT_FALSE(BuildHouse(s, o));
    const auto& house = s.system<HouseIndex>();
    ASSERT_EQ(house.problems.size(), 1u);
    EXPECT_NE(house.problems[0].find("indices 1 to 999"), std::string::npos) << house.problems[0];
    // The size is the highest index plus one, 1001 + 1. The gap keeps its slots, so "Far" stays at
    // 1000 and does not slide down to 1.
    ASSERT_EQ(house.list("L").size(), 1002u);
    EXPECT_EQ(house.list("L")[1000]->name(), "Far");
    Log::SetQuiet(false);
}

TEST_F(HouseTest, the_plans_are_one_picture_per_storey_and_one_of_the_yard) {
    const std::string dir = ::testing::TempDir() + "/house_maps";
    // Pictures from an earlier run would otherwise satisfy the size check below.
    std::filesystem::remove_all(dir);
    EXPECT_EQ(WriteHouseMaps(scene(), dir), 5);
    for (const char* s : {"Cellar", "Ground", "First", "Attic", "Outside"})
        EXPECT_GT(std::filesystem::file_size(dir + "/house_" + s + ".png"), 1000u) << s;
}

}  // namespace hh::content::test
