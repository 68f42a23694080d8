// The version gate holds the menu for a second, reads the latest version
// from the streaming assets and opens the menu unless this build is older;
// without a file or a number in it the menu opens all the same.
#include "MenuTestSupport.h"
#include "platform/core/Log.h"
#include "platform/store/Files.h"
#include "platform/ui/TextMesh.h"

namespace hh::test {
namespace {

class VersionGate : public MenuScene {
protected:
    void SetUp() override {
        MenuScene::SetUp();
        game::CheckUpdate::IsCheck = false;
        Application::quitRequested() = false;
        StreamingAssets::SetPath(folder.path());
    }
    void TearDown() override {
        StreamingAssets::SetPath("");
        Application::quitRequested() = false;
        MenuScene::TearDown();
    }
    game::CheckUpdate* gate() const { return scene->FindObjectOfType<game::CheckUpdate>(true); }
    bool opened() const { return menu->enabled() && gate()->MainButton->activeSelf() && !gate()->VersionControll->activeSelf(); }

    ScratchFolder folder;
    LogCapture log;
};

struct GateCase {
    const char* file;  // null: no file
    bool opens;
};

TEST_F(VersionGate, the_menu_opens_a_second_in_unless_the_file_names_a_newer_version) {
    // This build reads as 0.1 (from the program's version "0.1.x").
    const GateCase cases[] = {
        {nullptr, true}, {"", true},      {"not a number", true}, {"nan", true}, {"inf", true},
        {"0.1", true},   {" 0.05\n", true}, {"0.2", false},       {"12", false},
    };
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.file ? std::string("\"") + c.file + "\"" : std::string("no file"));
        game::CheckUpdate::IsCheck = false;
        Application::quitRequested() = false;
        std::filesystem::remove(folder.path() + "/LatestVersion");
        if (c.file) folder.Write("LatestVersion", c.file);
        Open({}, 1);
        EXPECT_FLOAT_EQ(gate()->nowVer, 0.1f);
        Run(0.9);
        EXPECT_FALSE(menu->enabled()) << "the check waits a second";
        EXPECT_TRUE(gate()->VersionControll->activeSelf());
        Run(0.2);
        EXPECT_EQ(opened(), c.opens);
        EXPECT_EQ(game::CheckUpdate::IsCheck, c.opens);
        if (!c.opens) {
            EXPECT_TRUE(gate()->YouVersionIsLow->activeSelf());
            EXPECT_FALSE(gate()->Checking->activeSelf());
            Run(2.8);
            EXPECT_FALSE(Application::quitRequested());
            Run(0.3);
            EXPECT_TRUE(Application::quitRequested()) << "an outdated build quits 3 s after the notice";
            EXPECT_FALSE(menu->enabled());
        }
        engine.SetActiveScene(nullptr);
    }
}

TEST_F(VersionGate, a_version_object_in_the_scene_is_read_first_and_shrunk_away) {
    folder.Write("LatestVersion", "0.1");
    Open({}, 1);
    GameObject* label = scene->CreateObject(game::CheckUpdate::kVersionObject);
    label->AddComponent<TextMesh>()->text = "3.5";
    Run(1.1);
    EXPECT_FALSE(opened());
    EXPECT_FLOAT_EQ(gate()->LastestVer, 3.5f);
    EXPECT_EQ(label->transform().localScale(), Vector3(0, 0, 0));
}

TEST_F(VersionGate, once_passed_the_gate_lets_every_later_visit_straight_through) {
    Open({}, 1);
    Run(1.1);
    ASSERT_TRUE(opened());
    engine.SetActiveScene(nullptr);
    folder.Write("LatestVersion", "99");  // even a newer version is not looked for again in this run
    Open({}, 2);
    EXPECT_TRUE(opened());
    EXPECT_FALSE(Application::quitRequested());
}

}  // namespace
}  // namespace hh::test
