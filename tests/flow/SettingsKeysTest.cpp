/*
 * Checks the table of setting keys and the defaults written on a first run, both in the current
 * settings store and in a file whose disk fails partway. Creating a MenuControll on an active
 * object fills in the defaults at once, so these tests read Settings without stepping the scene.
 * Defaults are filled key by key, and stored values are kept. The disk test calls
 * WriteFirstRunDefaults directly and reopens the file to see what survived.
 */
#include <string>

#include "FlowTestSupport.h"
#include "platform/store/FaultyDisk.h"
#include "flow/SettingsKeys.h"
#include "menu/MenuControll.h"

using namespace hh;
using namespace hh::game;

namespace {

struct FirstRunTest : test::FlowScene {
    void CreateMenuController() { scene->CreateObject("GameControll")->AddComponent<MenuControll>(); }
};

TEST(SettingsKeys, the_first_run_writes_the_ten_values_in_the_listed_order) {
    const char* order[] = {"Seed", "Size", "TTVolume", "BGM", "2", "Fov", "FPS", "Quality", "FPSLimitied", "MouseSen"};
    auto values = FirstRunValues();
    // Stops the test on a mismatch, since the loop below indexes order by the size of values.
    ASSERT_EQ(values.size(), std::size(order));
    for (size_t i = 0; i < values.size(); ++i) EXPECT_EQ(values[i].name, order[i]) << i;
}

TEST(SettingsKeys, every_key_has_one_entry_and_first_run_values_match_the_table) {
    for (const SettingKey& k : AllSettingKeys()) {
        int seen = 0;
        for (const SettingKey& other : AllSettingKeys()) seen += other.name == k.name;
        // The inner loop also meets the key itself, so 1 means that no other entry shares the
        // name.
        EXPECT_EQ(seen, 1) << k.name;
    }
    for (const FirstRunValue& v : FirstRunValues()) {
        const SettingKey* k = FindSettingKey(v.name);
        ASSERT_NE(k, nullptr) << v.name;
        EXPECT_EQ(k->type, v.type) << v.name;
        // The seed is drawn at random, so it has no fixed value to compare with the table.
        if (!v.randomSeed) {
            EXPECT_EQ(k->defaultValue, v.value) << v.name;
        }
    }
    EXPECT_EQ(FindSettingKey("Seed")->type, SettingType::Int);
    EXPECT_EQ(FindSettingKey("MouseSen")->type, SettingType::Float);
    EXPECT_EQ(FindSettingKey("diff"), nullptr);  // keys are case-sensitive
}

TEST_F(FirstRunTest, an_empty_store_gets_exactly_the_ten_defaults_and_nothing_else) {
    CreateMenuController();
    EXPECT_EQ(Settings::GetInt("2"), 1);
    EXPECT_FLOAT_EQ(Settings::GetFloat("Size"), 35);
    EXPECT_FLOAT_EQ(Settings::GetFloat("TTVolume"), 1);
    EXPECT_FLOAT_EQ(Settings::GetFloat("BGM"), 1);
    EXPECT_EQ(Settings::GetInt("Fov"), 1);
    EXPECT_EQ(Settings::GetInt("FPS"), 1);
    EXPECT_EQ(Settings::GetInt("Quality"), 4);
    EXPECT_EQ(Settings::GetInt("FPSLimitied"), 4);
    EXPECT_FLOAT_EQ(Settings::GetFloat("MouseSen"), 0.3f);
    const int seed = Settings::GetInt("Seed");
    EXPECT_GE(seed, 0);
    EXPECT_LT(seed, kFirstRunSeedRange);

    // Every other key is still the implicit 0: Easy, English, default theme, both hunters Normal.
    for (const SettingKey& k : AllSettingKeys()) {
        bool firstRun = false;
        for (const FirstRunValue& v : FirstRunValues()) firstRun |= v.name == k.name;
        if (!firstRun) {
            // HasKey is needed here because GetInt reads 0 for a missing key as well as for a
            // stored 0.
            EXPECT_FALSE(Settings::HasKey(std::string(k.name))) << k.name;
        }
    }
}

TEST_F(FirstRunTest, a_second_start_keeps_changed_keys_and_fills_in_lost_ones) {
    CreateMenuController();
    Settings::SetFloat("Size", 50);
    SettingsStore::Current().DeleteKey("Fov");
    SettingsStore::Current().DeleteKey("MouseSen");
    const int seed = Settings::GetInt("Seed");

    scene->CreateObject("AnotherMenu")->AddComponent<MenuControll>();
    EXPECT_FLOAT_EQ(Settings::GetFloat("Size"), 50);
    EXPECT_EQ(Settings::GetInt("Fov"), 1);
    EXPECT_FLOAT_EQ(Settings::GetFloat("MouseSen"), 0.3f);
    EXPECT_EQ(Settings::GetInt("Seed"), seed);
    // FirstRun stays false although this controller has just restored two deleted keys, so the
    // flag does not tell whether defaults were written.
    EXPECT_FALSE(scene->Find("AnotherMenu")->GetComponent<MenuControll>()->FirstRun);
}

TEST_F(FirstRunTest, a_marker_left_set_by_an_old_half_written_first_run_gets_the_missing_defaults) {
    Settings::SetInt("2", 1);
    // Differs from the default of 1, so the check below can tell a kept value from a rewritten
    // one. The marker "2" must not stop the other keys from being filled in.
    Settings::SetInt("Fov", 5);
    CreateMenuController();
    EXPECT_EQ(Settings::GetInt("Fov"), 5);
    EXPECT_FLOAT_EQ(Settings::GetFloat("MouseSen"), 0.3f);
    EXPECT_EQ(Settings::GetInt("Quality"), 4);
    EXPECT_TRUE(Settings::HasKey("Seed"));
}

// The disk dies after a given number of writes, at every point of the first
// run in turn: on the next start the file holds all ten defaults or none.
TEST(FirstRunOnDisk, a_power_cut_during_the_first_run_leaves_all_ten_defaults_or_none) {
    test::ScratchFolder folder;
    int cutsInside = 0;
    // The write budget grows by one each pass, and each pass uses its own file, so no data carries
    // over from an earlier cut.
    for (int writes = 0; writes < 60; ++writes) {
        SCOPED_TRACE("the disk dies after " + std::to_string(writes) + " writes");
        const std::string path = folder.path() + "/cut" + std::to_string(writes) + ".db";
        {
            // Lives only in this inner block, so the faults are gone by the time the file is
            // reopened below.
            test::FaultyDisk disk;
            disk.faults.under = path;
            test::LogCapture quiet;
            SettingsStore::SetCurrent(SettingsStore::OpenFile(path));
            // A store held in memory would refuse no writes, and the loop would end at once
            // without testing a cut.
            ASSERT_FALSE(SettingsStore::Current().isInMemory());
            // Set after the store is open, so that the budget is spent on the first run and not on
            // opening the file.
            disk.faults.writesLeft = writes;
            WriteFirstRunDefaults();
            // Lets go of the store while the faults still apply, so any write made in closing it
            // falls under the same budget.
            SettingsStore::SetCurrent(nullptr);
            if (disk.refusedWrites == 0) break;  // the first run got through whole: every cut is covered
        }
        auto reopened = SettingsStore::OpenFile(path);
        int present = 0;
        for (const FirstRunValue& v : FirstRunValues()) present += reopened->HasKey(std::string(v.name));
        EXPECT_TRUE(present == 0 || present == int(FirstRunValues().size())) << present << " of ten";
        cutsInside += present == 0;
    }
    // Without this the test would pass even if the first budget, 0 writes, met no refusal and
    // ended the loop before anything was checked.
    EXPECT_GT(cutsInside, 0) << "no cut landed inside the first run";
}

TEST_F(FirstRunTest, a_disabled_controller_still_runs_its_creation_step) {
    GameObject* o = scene->CreateObject("GameControll");
    o->SetActive(false);
    auto* menu = o->AddComponent<MenuControll>();
    // Creation depends on the object becoming active, not on the component being enabled: the
    // defaults appear at SetActive although the controller stays disabled.
    menu->setEnabled(false);
    EXPECT_EQ(Settings::GetInt("2"), 0);  // not created yet: its object has never been active
    o->SetActive(true);
    EXPECT_TRUE(menu->FirstRun);
    EXPECT_EQ(Settings::GetInt("2"), 1);
}

}  // namespace
