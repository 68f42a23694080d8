// The menu's rules between options, the seed controls, the extra features,
// the themes on the set, and the page and camera changes.
#include "MenuTestSupport.h"
#include "menu/All_UI_Button.h"
#include "platform/anim/Animation.h"
#include "menu/ChangerNightmareTexture.h"
#include "menu/Feature.h"
#include "menu/ThemeObj.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"

namespace hh::test {
namespace {

// These tests open the whole menu scene on a store with chosen values, work its controls and
// compare settings, labels and scene state. Open writes the first-run defaults, lays the given
// values over them, loads the scene and steps a few frames; rows are then found by their settings
// key. A control writes its setting at once, while models and feature rows catch up in the next
// frame, and page and camera moves take a fraction of a second. Tests that open the menu
// repeatedly replace the store for each case and drop the scene after it.
class MenuRules : public MenuScene {};

struct ExtremeCase {
    int diff;
    const char* hunterHome;  // the hunter row set to None before
};

TEST_F(MenuRules, extreme_and_impossible_bring_every_hunter_home_in_the_dark_with_extra_locks_locked_on) {
    for (const ExtremeCase c : {ExtremeCase{3, "Vovuvad"}, ExtremeCase{4, "Vethra"}, ExtremeCase{3, "Vethra"}}) {
        SCOPED_TRACE(std::to_string(c.diff) + " " + c.hunterHome);
        // The fixture makes one store per test, so each case needs its own; otherwise the
        // difficulty and locks of the last case would carry over.
        SettingsStore::SetCurrent(SettingsStore::OpenInMemory());
        Open();
        SliderOf(c.hunterHome)->SetValue(2);
        ASSERT_EQ(Settings::GetInt(c.hunterHome), 2);
        EXPECT_FALSE(RenderSettings::fog);

        SliderOf("Diff")->SetValue(float(c.diff));
        // The slider's new maximum of 1 would on its own allow a 1 here, but the hunter must go
        // from 2 all the way back to 0.
        EXPECT_EQ(Settings::GetInt(c.hunterHome), 0);
        EXPECT_EQ(SliderOf("Vethra")->maxValue(), 1);
        EXPECT_EQ(SliderOf("Vovuvad")->maxValue(), 1);
        EXPECT_EQ(Settings::GetInt("ExtraLocks"), 1);
        EXPECT_TRUE(ToggleOf("ExtraLocks")->isOn());
        EXPECT_FALSE(ToggleOf("ExtraLocks")->interactable);
        // The lock is for the extra locks row; this toggle stays free at the same difficulty.
        EXPECT_TRUE(ToggleOf("Rat")->interactable);
        EXPECT_EQ(Settings::GetInt("Dark"), 1);
        EXPECT_TRUE(RenderSettings::fog);
        EXPECT_EQ(Label("Dark"), "Darkness: (On)");

        // Back at Hard: the locks may be taken off again, but they stay on until the player does.
        SliderOf("Diff")->SetValue(2);
        EXPECT_TRUE(ToggleOf("ExtraLocks")->interactable);
        EXPECT_EQ(Settings::GetInt("ExtraLocks"), 1);
        // The third position is offered again. The darkness below is like the locks: leaving the
        // high difficulty lifts the limits but does not undo the values.
        EXPECT_EQ(SliderOf("Vovuvad")->maxValue(), 2);
        EXPECT_EQ(Settings::GetInt("Dark"), 1);
        engine.SetActiveScene(nullptr);
    }
}

TEST_F(MenuRules, the_grappling_gun_sets_dithering_to_0_and_locks_its_row_until_it_is_off_again) {
    Open({{"UnLockGun", 1}, {"Stylizer", 1}, {"Dithering", 3}});
    EXPECT_TRUE(SliderOf("Dithering")->interactable);
    EXPECT_FALSE(menu->DitheringNote->activeSelf());
    ToggleOf("Gun")->SetIsOn(true);
    EXPECT_EQ(Settings::GetInt("Gun"), 1);
    EXPECT_EQ(Settings::GetInt("Dithering"), 0);
    EXPECT_EQ(SliderOf("Dithering")->value(), 0);
    EXPECT_FALSE(SliderOf("Dithering")->interactable);
    EXPECT_TRUE(menu->DitheringNote->activeSelf());
    EXPECT_FALSE(menu->DitherOn);
    EXPECT_EQ(Label("Dithering"), "Dithering: (None)");

    // The far corner of the slider's own rectangle is where a drag would ask for the highest
    // value, so an ignored drag shows clearly as 0.
    SliderOf("Dithering")->OnDrag(ScreenRectOf(SliderOf("Dithering")->gameObject()).max());  // a finger cannot move it
    EXPECT_EQ(Settings::GetInt("Dithering"), 0);
    ToggleOf("Gun")->SetIsOn(false);
    EXPECT_TRUE(SliderOf("Dithering")->interactable);
    // The earlier 3 is not remembered: switching the gun off frees the row but leaves the value at
    // 0.
    EXPECT_EQ(Settings::GetInt("Dithering"), 0);
    EXPECT_FALSE(menu->DitheringNote->activeSelf());
}

TEST_F(MenuRules, fresh_writes_a_seed_below_a_million_and_shows_it) {
    // A fixed generator state makes the 40 draws the same on every run, so the count of distinct
    // seeds below cannot vary.
    Random::InitState(99);
    Open({{"RSeed", 1}, {"Seed", 7}});
    ShowPage(game::MenuControll::Page::Option);
    auto* fresh = Object("Fresh")->GetComponent<Button>();
    ASSERT_NE(fresh, nullptr);
    InputField* field = Row("Seed")->Text.get();
    std::set<int> seen;
    for (int i = 0; i < 40; ++i) {
        fresh->Press();
        const int seed = Settings::GetInt("Seed");
        EXPECT_GE(seed, 0);
        EXPECT_LT(seed, 1000000);
        EXPECT_EQ(field->text(), std::to_string(seed));
        seen.insert(seed);
    }
    // Repeats are allowed, as the draws are independent; at least 31 different seeds out of 40 are
    // asked for.
    EXPECT_GT(seen.size(), 30u);
}

TEST_F(MenuRules, a_seed_field_that_does_not_hold_an_integer_writes_nothing) {
    Open({{"RSeed", 1}, {"Seed", 4242}});
    game::OptionUI* row = Row("Seed");
    // The whole text has to be an integer that fits: "12a" must not pass as 12, the spaces are not
    // skipped, and 2147483648 is one more than a 32-bit int can hold.
    for (const char* text : {"", "-", "12a", " 7", "7 ", "1.5", "2147483648", "0x10"}) {
        row->InputFieldChange(text);
        EXPECT_EQ(Settings::GetInt("Seed"), 4242) << '"' << text << '"';
    }
    row->InputFieldChange("-13");
    EXPECT_EQ(Settings::GetInt("Seed"), -13);
    // Typing writes on every change of the field; emptying it keeps the last seed typed.
    InputField* field = row->Text.get();
    // Goes through the field rather than calling the row, so the link between them is covered. The
    // stored seed goes from -13 to 5 and then 51, and the empty texts leave it alone.
    field->SetText("");
    field->SetText("5");
    field->SetText("51");
    EXPECT_EQ(Settings::GetInt("Seed"), 51);
    field->SetText("");
    EXPECT_EQ(Settings::GetInt("Seed"), 51);
}

TEST_F(MenuRules, rows_write_their_key_as_the_keys_type_and_integer_rows_truncate_toward_zero) {
    Open();
    Row("ItemsPreset")->SliderChange(2.7f);
    EXPECT_EQ(Settings::GetInt("ItemsPreset"), 2);
    EXPECT_EQ(Label("ItemsPreset"), "ItemsPreset: (P2)");
    // Truncation gives 0 here, where rounding down would give -1.
    Row("ItemsPreset")->SliderChange(-0.5f);
    EXPECT_EQ(Settings::GetInt("ItemsPreset"), 0);
    SliderOf("BGM")->SetValue(0.37f);
    // This key holds a float, so the fraction survives, and the music volume follows without a
    // frame in between.
    EXPECT_FLOAT_EQ(Settings::GetFloat("BGM"), 0.37f);
    EXPECT_FLOAT_EQ(menu->BGM_InMenu->volume, 0.37f);
    ToggleOf("Mirror")->SetIsOn(true);
    EXPECT_EQ(Settings::GetInt("Mirror"), 1);
    EXPECT_TRUE(menu->menuCamera()->mirror);
    ToggleOf("Mirror")->SetIsOn(false);
    EXPECT_EQ(Settings::GetInt("Mirror"), 0);
    // The slider holds a position, not an angle: at 7 both the camera and the label must show 95.
    SliderOf("Fov")->SetValue(7);
    EXPECT_EQ(menu->menuCamera()->fieldOfView, 95);
    EXPECT_EQ(Label("Fov"), "Camera FOV: 95");
}

struct FeatureCase {
    const char* row;
    // Written to all three unlock keys at once, so the same table can serve any of the rows.
    int unlock;
    bool dithering;
    bool toggle, lock, must;
};

TEST_F(MenuRules, a_feature_row_is_locked_until_its_key_is_1_and_the_gun_row_gives_way_to_dithering) {
    // For the gun row, dithering matters only once it is unlocked: with 1 the toggle gives way to
    // the third object, while 0 and 2 show the lock. The speed row at 1 keeps its toggle under
    // dithering.
    const FeatureCase cases[] = {
        {"GunRow", 0, false, false, true, false},       {"GunRow", 1, false, true, false, false},
        {"GunRow", 1, true, false, false, true},        {"GunRow", 2, false, false, true, false},
        {"SuperSpeedYRow", 0, false, false, true, false}, {"SuperSpeedYRow", 1, true, true, false, false},
        {"SuperSpeedYRow", 2, false, false, false, false},  // never written by the game: neither shows
        {"RemakeVethraRow", 1, false, true, false, false},
    };
    for (const FeatureCase& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " unlock " + std::to_string(c.unlock) + (c.dithering ? " dithering" : ""));
        SettingsStore::SetCurrent(SettingsStore::OpenInMemory());
        Open({{"UnLockGun", c.unlock}, {"UnLockSpeed", c.unlock}, {"UnLockVethra", c.unlock},
              {"Stylizer", c.dithering ? 1 : 0}, {"Dithering", c.dithering ? 2 : 0}});
        ShowPage(game::MenuControll::Page::ExtraFeature);
        auto* f = Object(c.row)->GetComponent<game::Feature>();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Toggle->activeSelf(), c.toggle);
        EXPECT_EQ(f->Lock->activeSelf(), c.lock);
        // Not every row needs to have this object, so it is checked only where it is set.
        if (f->Must) {
            EXPECT_EQ(f->Must->activeSelf(), c.must);
        }
        engine.SetActiveScene(nullptr);
    }
}

TEST_F(MenuRules, switching_dithering_off_shows_the_gun_toggle_in_the_next_frame) {
    Open({{"UnLockGun", 1}, {"Stylizer", 1}, {"Dithering", 1}});
    ShowPage(game::MenuControll::Page::ExtraFeature);
    auto* f = Object("GunRow")->GetComponent<game::Feature>();
    EXPECT_TRUE(f->Must->activeSelf());
    SliderOf("Dithering")->SetValue(0);
    // The row looks at the setting again during a frame, so the change is checked after one and
    // not right after the slider moves.
    Step();
    EXPECT_FALSE(f->Must->activeSelf());
    EXPECT_TRUE(f->Toggle->activeSelf());
}

TEST_F(MenuRules, choosing_the_nightmare_theme_dresses_every_model_in_the_frame_after) {
    Open();
    // Hidden models are included in the list, and the loops below sort them out by their active
    // state.
    auto switchers = scene->FindObjectsOfType<game::ChangerNightmareTexture>(true);
    // Keeps the loops from passing on an empty or nearly empty list.
    ASSERT_GE(switchers.size(), 6u);
    for (auto* s : switchers) {
        if (s->gameObject().activeInHierarchy()) {
            EXPECT_EQ(s->Renderer->material()->mainTexture(), s->NightMare_Or);
        }
    }
    SliderOf("Snow")->SetValue(3);
    Step();
    for (auto* s : switchers) {
        if (!s->gameObject().activeInHierarchy()) continue;  // a hidden model dresses when it shows
        EXPECT_EQ(s->Renderer->material()->mainTexture(), s->NightMare) << s->gameObject().name();
    }
    SliderOf("Snow")->SetValue(1);
    Step();
    // The theme goes straight from 3 to 1 without passing 0, so a model already dressed must be
    // able to change again.
    for (auto* s : switchers) {
        if (s->gameObject().activeInHierarchy()) {
            EXPECT_EQ(s->Renderer->material()->mainTexture(), s->Christmas);
        }
    }
    EXPECT_TRUE(Active("Christmas"));
    EXPECT_EQ(RenderSettings::skybox, menu->All_SkyBox[1]);
}

struct HandItemCase {
    int vethra, theme;
    bool bat, broom;
};

TEST_F(MenuRules, the_hunters_hand_items_follow_the_theme_and_the_variant) {
    // The bat shows for variant 0 with any theme here but 2, when the broom takes its place;
    // variant 1 carries neither.
    const HandItemCase cases[] = {
        {0, 0, true, false}, {0, 2, false, true}, {1, 2, false, false}, {1, 0, false, false}, {0, 1, true, false},
    };
    for (const HandItemCase& c : cases) {
        SCOPED_TRACE("Vethra " + std::to_string(c.vethra) + " theme " + std::to_string(c.theme));
        SettingsStore::SetCurrent(SettingsStore::OpenInMemory());
        Open({{"Vethra", c.vethra}, {"Snow", c.theme}});
        // The items are switched by their renderers, so the objects are looked up by name and the
        // enabled flag is read.
        EXPECT_EQ(Object("VethraBat")->GetComponent<MeshRenderer>()->enabled(), c.bat);
        EXPECT_EQ(Object("VethraBroom")->GetComponent<MeshRenderer>()->enabled(), c.broom);
        // Depends on the theme alone: it shows for theme 2 with either variant.
        EXPECT_EQ(Object("DoorPumpkin")->GetComponent<MeshRenderer>()->enabled(), c.theme == 2);
        engine.SetActiveScene(nullptr);
    }
}

TEST_F(MenuRules, the_remake_toggle_swaps_the_yard_models_and_renames_the_hunter_row) {
    Open({{"UnLockVethra", 1}, {"Vethra", 1}});
    EXPECT_EQ(Label("Vethra"), "Vethra: (Dynimate)");
    ToggleOf("RemakeVethra")->SetIsOn(true);
    EXPECT_EQ(Settings::GetInt("RemakeVethra"), 1);
    EXPECT_TRUE(Active("RemakeVethra"));
    EXPECT_FALSE(Active("VethraParent"));
    EXPECT_EQ(Label("Vethra"), "Re - Vethra: (Tomato)");
    // The toggle clears the mark on every switcher at once, hidden ones included. The frame after
    // sets it again on those that are active, which is why the second search leaves the hidden
    // ones out.
    for (auto* s : scene->FindObjectsOfType<game::ChangerNightmareTexture>(true)) EXPECT_FALSE(s->ChangeOnce);
    Step();
    for (auto* s : scene->FindObjectsOfType<game::ChangerNightmareTexture>())  // the shown ones dressed again
        EXPECT_TRUE(s->ChangeOnce) << s->gameObject().name();
}

TEST_F(MenuRules, a_page_change_flashes_black_and_swaps_the_pages_behind_it) {
    Open();
    menu->ChangePage(2);
    EXPECT_TRUE(menu->BlackScreen->GetComponent<Animation>()->IsPlaying("PageChange"));
    Step();  // 1/60 s
    EXPECT_TRUE(menu->AllPage[0]->activeSelf());
    // Three more frames, about 0.07 s after the change: the old page is gone and the new one is
    // not there yet. Nine further frames, at about 0.22 s, bring page 2.
    Run(0.05);
    for (auto& p : menu->AllPage) EXPECT_FALSE(p->activeSelf());
    Run(0.15);
    EXPECT_TRUE(menu->AllPage[2]->activeSelf());
    menu->ChangePage(7);  // there is no page 7
    // Eighteen frames, longer than the 13 the real change was given, so a page swap would have
    // happened by now.
    Run(0.3);
    EXPECT_TRUE(menu->AllPage[2]->activeSelf());
}

TEST_F(MenuRules, the_camera_goes_to_the_yard_and_back_to_the_house_after_a_moment) {
    Open();
    // The rig is a reference and shows the current position; the two stations are copied as fixed
    // values to compare with.
    Transform& rig = menu->CameraMoveHolder->transform();
    const Vector3 house = menu->CameraPos[0]->transform().position();
    const Vector3 yard = menu->CameraPos[1]->transform().position();
    // The argument is not the index of the station: 0 goes to the yard at CameraPos[1], and 1 goes
    // back to the house at CameraPos[0].
    menu->CamMove(0);
    Run(0.1);
    EXPECT_NE(rig.position(), yard);
    // Six frames were not enough to arrive, but after twelve the rig must stand exactly on the
    // station, as the comparison has no tolerance.
    Run(0.1);
    EXPECT_EQ(rig.position(), yard);
    menu->CamMove(1);
    Run(0.2);
    EXPECT_EQ(rig.position(), house);
    menu->CamMove(5);  // neither station
    Run(0.2);
    EXPECT_EQ(rig.position(), house);
}

}  // namespace
}  // namespace hh::test
