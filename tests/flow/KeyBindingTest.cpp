/*
 * Checks how a key-binding file read at scene start overrides the bindings held by KeyControll,
 * then checks the file helpers and key table used with it. The fixture points StreamingAssets at a
 * scratch folder. A test puts a GameKeyManager file there and calls StartScene, which sets known
 * bindings, attaches a JsonFileManeger and runs a step; the test then compares the bindings. The
 * file has to be in place before StartScene. The assets path is static state, so it is set again
 * when a test ends.
 */
#include <string>

#include "FlowTestSupport.h"
#include "flow/GameDateFile.h"
#include "flow/JsonFileManeger.h"
#include "flow/Key.h"
#include "flow/KeyControll.h"
#include "platform/store/Files.h"

using namespace hh;
using namespace hh::game;

namespace {

struct KeyBindingTest : test::FlowScene {
    test::ScratchFolder folder;
    // Null until StartScene fills it, so ExpectSceneBindings may run only after that.
    KeyControll* keys = nullptr;

    void SetUp() override {
        FlowScene::SetUp();
        StreamingAssets::SetPath(folder.path());
    }
    void TearDown() override {
        StreamingAssets::SetPath("");
        FlowScene::TearDown();
    }

    // The scene's own bindings, all distinct from what the files below carry.
    JsonFileManeger* StartScene() {
        GameObject* o = scene->CreateObject("GameControll");
        keys = o->AddComponent<KeyControll>();
        keys->Grap = 1;
        keys->Restart = 2;
        keys->Option = 3;
        keys->Shoot = 4;
        keys->MapSize = 5;
        keys->DropItem = 6;
        keys->Crouching = 7;
        keys->Interaction = 8;
        keys->Hide = 9;
        keys->Start = 10;
        keys->Lighter = 11;
        auto* loader = o->AddComponent<JsonFileManeger>();
        loader->KeyControll = keys;
        Step();
        return loader;
    }
    void ExpectSceneBindings() {
        // Listed in the order StartScene numbers them, so slot i must hold i + 1: Shoot sits in
        // slot 3 and was given 4.
        const int got[] = {keys->Grap,      keys->Restart,     keys->Option, keys->Shoot, keys->MapSize, keys->DropItem,
                           keys->Crouching, keys->Interaction, keys->Hide,   keys->Start, keys->Lighter};
        for (int i = 0; i < 11; ++i) EXPECT_EQ(got[i], i + 1) << "binding " << i;
    }
};

// Members without the enclosing braces, so that a test can put its own CustomKey in front. Grap is
// absent, and no value here falls within the scene's 1 to 11.
const char* kBindings =
    R"("Shoot": 323, "Restart": 114, "Option": 27, "MapSize": 306, "DropItem": 113, "Crouching": 99,
       "Interaction": 101, "Hide": 102, "Start": 13, "Lighter": 108)";

TEST_F(KeyBindingTest, custom_keys_replace_every_binding_but_grap) {
    folder.Write("GameKeyManager", std::string(R"({"CustomKey": true, )") + kBindings + "}");
    StartScene();
    EXPECT_EQ(keys->Grap, 1);
    EXPECT_EQ(keys->Shoot, 323);
    EXPECT_EQ(keys->Restart, 114);
    EXPECT_EQ(keys->Option, 27);
    EXPECT_EQ(keys->MapSize, 306);
    EXPECT_EQ(keys->DropItem, 113);
    EXPECT_EQ(keys->Crouching, 99);
    EXPECT_EQ(keys->Interaction, 101);
    EXPECT_EQ(keys->Hide, 102);
    EXPECT_EQ(keys->Start, 13);
    EXPECT_EQ(keys->Lighter, 108);
}

TEST_F(KeyBindingTest, a_file_without_custom_keys_changes_nothing_though_it_lists_bindings) {
    folder.Write("GameKeyManager", std::string(R"({"CustomKey": false, )") + kBindings + "}");
    auto* loader = StartScene();
    ExpectSceneBindings();
    EXPECT_EQ(loader->GameKeyManager.Shoot, 323);  // the record is kept all the same
}

TEST_F(KeyBindingTest, a_custom_file_missing_a_member_leaves_that_binding_zero) {
    folder.Write("GameKeyManager", R"({"CustomKey": true, "Shoot": 323})");
    StartScene();
    EXPECT_EQ(keys->Shoot, 323);
    // The scene had 9 here. The absent member reads as 0 and is copied over it, so a custom file
    // is not merged with the scene's bindings.
    EXPECT_EQ(keys->Hide, 0);
    EXPECT_EQ(keys->Grap, 1);
}

// Kept as an array so that sizeof gives its true length: the first byte is NUL, and a conversion
// from a plain pointer would stop there.
const char kGarbage[] = "\x00\xFF\xFE{{\x80\x81 not json";

// Files the game cannot use: the scene's bindings stay and the player is told why.
TEST_F(KeyBindingTest, a_missing_unreadable_or_invalid_file_leaves_the_scene_bindings) {
    // 71680 spaces, which must exceed the read cap. If the cap grew past this, the object behind
    // them would parse as a custom file and zero the bindings.
    const std::string big(70 * 1024, ' ');
    // A custom file whose only useful part lies past the cap, cut inside a three-byte character.
    std::string cut = R"({"CustomKey": true, "Name": ")";
    while ((GameDateFile::kReadCap - cut.size()) % 3 == 0) cut += 'a';  // so that a character straddles the cap
    while (cut.size() < GameDateFile::kReadCap) cut += "\xE5\xAE\xB6";  // 家
    // The loops above leave the last character one or two bytes over the cap: with 6 bytes to go,
    // one 'a' leaves 5, and two characters take 6. Read whole, this would be a valid custom file.
    cut += std::string(R"(", )") + kBindings + "}";
    struct Case {
        const char* what;
        std::string bytes;
        bool write;
    } cases[] = {
        {"missing", "", false},
        {"empty", "", true},
        {"garbage", std::string(kGarbage, sizeof kGarbage - 1), true},
        {"not an object", "[1, 2, 3]", true},
        {"truncated object", R"({"CustomKey": true, "Shoot": 32)", true},
        {"cut inside a character at the cap", cut, true},
        {"whitespace past the cap", big + R"({"CustomKey": true})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the previous case's file; removing one that does not exist is no error.
        std::filesystem::remove(folder.path() + "/GameKeyManager");
        if (c.write) folder.Write("GameKeyManager", c.bytes);
        test::LogCapture log;
        // Each case gets a fresh scene, and the fixture's pointer must follow it because
        // StartScene builds in it.
        engine.SetActiveScene(std::make_unique<Scene>("Game", 1));
        scene = engine.activeScene();
        StartScene();
        ExpectSceneBindings();
        EXPECT_FALSE(log.messages.empty());
    }
}

TEST_F(KeyBindingTest, a_folder_in_place_of_the_file_is_refused) {
    std::filesystem::create_directory(folder.path() + "/GameKeyManager");
    test::LogCapture log;
    StartScene();
    ExpectSceneBindings();
    EXPECT_FALSE(log.messages.empty());
}

TEST_F(KeyBindingTest, broken_bytes_inside_a_string_do_not_stop_the_bindings) {
    // C3 opens a two-byte character that the space cuts short, and FF is never valid UTF-8. Shoot
    // comes after them, so reading it proves that parsing went on.
    folder.Write("GameKeyManager", "{\"Note\": \"caf\xC3 \xFF\", \"CustomKey\": true, \"Shoot\": 324}");
    StartScene();
    EXPECT_EQ(keys->Shoot, 324);
}

TEST(GameDateFile, writes_only_replace_a_file_that_exists) {
    test::ScratchFolder folder;
    StreamingAssets::SetPath(folder.path());
    EXPECT_FALSE(GameDateFile::WriteTXT("notes", "hello"));
    EXPECT_FALSE(StreamingAssets::FileExists("notes"));
    EXPECT_TRUE(GameDateFile::CreateFileInPersistentData("notes", "hello"));
    EXPECT_EQ(GameDateFile::LoadTXTtoString("notes"), "hello");
    EXPECT_TRUE(GameDateFile::WriteTXT("notes", "again"));
    EXPECT_EQ(GameDateFile::LoadTXTtoString("notes"), "again");
    std::string error;
    EXPECT_EQ(GameDateFile::LoadTXTtoString("../outside", &error), "");
    EXPECT_FALSE(error.empty());
    StreamingAssets::SetPath("");
}

TEST(KeyTable, has_the_94_codes_of_the_input_layer) {
    const Key key;
    auto fields = Key::Fields();
    EXPECT_EQ(fields.size(), 94u);
    // Compares each default, read through its member pointer, with the code that the input layer
    // gives for the same name.
    for (const auto& f : fields) EXPECT_EQ(key.*(f.field), KeyCodes::FromName(std::string(f.name))) << f.name;
    EXPECT_EQ(key.F15, 296);
    EXPECT_EQ(key.Z, 122);
    EXPECT_EQ(key.MidMouse, 325);
}

TEST(KeyTable, the_shipped_binding_file_is_a_valid_record_that_keeps_the_scene_bindings) {
    StreamingAssets::SetPath("");
    std::string error;
    auto record = ReadJsonRecord<GameKeyManager>(GameDateFile::LoadTXTtoString("GameKeyManager", &error), &error);
    ASSERT_TRUE(record) << error;
    EXPECT_FALSE(record->CustomKey);
    // CustomKey is false in the shipped file, so its values are not applied; these two are still
    // held to the component's defaults.
    const KeyControll defaults;
    EXPECT_EQ(record->Option, defaults.Option);
    EXPECT_EQ(record->MapSize, defaults.MapSize);
}

}  // namespace
