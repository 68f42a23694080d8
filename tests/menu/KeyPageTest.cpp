// The key page writes the player's own key-binding file, which the game
// reads when it starts; a failed write keeps the bindings that were there.
#include <fstream>

#include "MenuTestSupport.h"
#include "flow/JsonFileManeger.h"
#include "flow/KeyControll.h"
#include "menu/KeyBindingPage.h"
#include "platform/store/Files.h"
#include "platform/ui/Button.h"

namespace hh::test {
namespace {

class KeyPage : public MenuScene {
protected:
    void SetUp() override {
        MenuScene::SetUp();
        // A settings file on disk, so the bindings go beside it.
        SettingsStore::SetCurrent(SettingsStore::OpenFile(folder.path() + "/settings.db"));
    }
    /// The menu on its key page.
    void OpenKeys() {
        Open();
        menu->ChangePage(int(game::MenuControll::Page::Keys));
        Run(0.3);
    }
    game::KeyBindingPage* Page() { return scene->FindObjectOfType<game::KeyBindingPage>(true); }
    std::string UserFile() const { return folder.path() + "/GameKeyManager"; }
    /// The bindings a game scene's key controller ends up with when it starts.
    game::KeyControll GameKeys() {
        Scene game("Game", 1);
        GameObject* o = game.CreateObject("GameControll");
        auto* keys = o->AddComponent<game::KeyControll>();
        auto* loader = o->AddComponent<game::JsonFileManeger>();
        loader->KeyControll = keys;
        loader->LoadKeys();
        return *keys;
    }
    ScratchFolder folder;
    LogCapture log;
};

TEST_F(KeyPage, a_row_takes_the_next_key_and_the_game_then_starts_with_it) {
    OpenKeys();
    game::KeyBindingPage* page = Page();
    ASSERT_NE(page, nullptr);
    page->Rows[0]->Press();  // "Interaction"
    EXPECT_EQ(page->Listening, 0);
    EXPECT_TRUE(page->Prompt->activeSelf());
    Press('x');
    EXPECT_EQ(page->Listening, -1);
    EXPECT_FALSE(page->Prompt->activeSelf());
    EXPECT_EQ(page->RowLabels[0]->text, "Pick up / use: X");
    ASSERT_TRUE(Files::FileExists(UserFile()));
    auto record = ReadJsonRecord<game::GameKeyManager>(*Files::ReadAllText(UserFile()));
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->CustomKey);
    EXPECT_EQ(record->Interaction, 'x');
    EXPECT_EQ(record->DropItem, 'q');  // the others keep the game's keys

    const game::KeyControll keys = GameKeys();
    EXPECT_EQ(keys.Interaction, 'x');
    EXPECT_EQ(keys.DropItem, 'q');
}

TEST_F(KeyPage, escape_keeps_the_old_key_and_the_key_that_chose_the_row_is_not_taken) {
    OpenKeys();
    game::KeyBindingPage* page = Page();
    // The row chosen with Enter, in the frame Enter went down.
    Step([&] {
        Input::SetKey(KeyCodes::Return, true);
        page->Rows[1]->Press();
    });
    EXPECT_EQ(page->Listening, 1);
    Step([&] { Input::SetKey(KeyCodes::Return, false); });
    Press(KeyCodes::Escape);
    EXPECT_EQ(page->Listening, -1);
    EXPECT_EQ(page->RowLabels[1]->text, "Drop the item: Q");
    EXPECT_FALSE(Files::FileExists(UserFile()));
}

TEST_F(KeyPage, default_keys_turn_the_players_bindings_off) {
    OpenKeys();
    game::KeyBindingPage* page = Page();
    page->Listen(2);
    Press('z');
    EXPECT_EQ(GameKeys().Crouching, 'z');
    page->ResetButton->Press();
    auto record = ReadJsonRecord<game::GameKeyManager>(*Files::ReadAllText(UserFile()));
    ASSERT_TRUE(record);
    EXPECT_FALSE(record->CustomKey);
    EXPECT_EQ(GameKeys().Crouching, 'c');
    EXPECT_EQ(page->RowLabels[2]->text, "Crouch: C");
}

TEST_F(KeyPage, a_write_that_fails_is_reported_and_the_page_shows_the_bindings_the_game_will_use) {
    OpenKeys();
    game::KeyBindingPage* page = Page();
    page->Listen(0);
    Press('x');
    ASSERT_EQ(GameKeys().Interaction, 'x');
    // A folder where the file should be: the next write cannot land.
    std::filesystem::remove(UserFile());
    std::filesystem::create_directory(UserFile());
    std::ofstream(UserFile() + "/keep") << "x";
    page->Listen(0);
    Press('y');
    EXPECT_NE(page->Status->text.find("Could not save"), std::string::npos) << page->Status->text;
    EXPECT_FALSE(log.messages.empty());
    // The page shows what the game will use, not the key that was not saved.
    EXPECT_EQ(page->RowLabels[0]->text.find(": Y"), std::string::npos) << page->RowLabels[0]->text;
    EXPECT_NE(GameKeys().Interaction, 'y');
}

TEST_F(KeyPage, without_a_settings_file_the_bindings_hold_for_the_run) {
    SettingsStore::SetCurrent(SettingsStore::OpenInMemory());
    OpenKeys();
    Page()->Listen(3);
    Press('h');
    EXPECT_EQ(GameKeys().Hide, 'h');
    EXPECT_FALSE(Files::FileExists(UserFile()));
}

}  // namespace
}  // namespace hh::test
