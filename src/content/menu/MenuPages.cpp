/*
 * Builds every page of the menu under one canvas and collects the controls that other code must
 * reach in a MenuPages. Each page function makes a full-screen root, usually with a shaded panel,
 * and fills it from the top with a Column that hands out the next free place. Rows and buttons are
 * known by their object names, so those names matter as much as the labels. BuildMenuPages runs
 * the page functions in a fixed order and leaves only the title page active.
 */
#include "content/menu/MenuPages.h"

#include "content/menu/KeysPage.h"
#include "menu/All_UI_Button.h"
#include "menu/Feature.h"
#include "menu/FeatureUI.h"
#include "menu/MenuControll.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace hh::content::menu {

namespace {

using UIID = game::OptionUI::UIID;

// Shared by the pages here, so panels, titles and notes change colour together.
const Color kShade{0.02f, 0.02f, 0.03f, 0.78f};
const Color kTitle{0.80f, 0.12f, 0.10f, 1};
const Color kNote{0.95f, 0.75f, 0.30f, 1};

constexpr float kPanelWidth = 600;

/// A page: a full-screen holder with a shaded panel on the left and a title.
struct Page {
    // The object to switch on or off for the whole page.
    GameObject* root;
    // The parent for the page's rows, which are placed from its top left corner.
    GameObject* panel;
};

// The root takes the plain page name and the panel the name with "Panel" added. The title is
// centred from the width: 600 puts a 560 wide box at x 300, so a wider page needs no other change.
Page page(RowContext& c, GameObject* canvas, const std::string& name, const Tr& title, float x = 30,
          float width = kPanelWidth) {
    GameObject* root = FullScreen(c.scene, name, canvas);
    GameObject* panel = Panel(c.scene, name + "Panel", root, {0, 1}, {x, -20}, {width, 680}, kShade, {0, 1});
    Text* t = FixedLabel(c, name + "Title", panel, {0, 1}, {width * 0.5f, -30}, {width - 40, 44}, title, 32);
    t->color = kTitle;
    return {root, panel};
}

// Starts at 64, just below the title, whose box ends 30 + 22 = 52 down. The Column is returned by
// value and acts as a cursor: a copy goes on from the same place without moving the first.
Column column(GameObject* panel, float y = 64, float width = kPanelWidth - 40) {
    Column col{panel, 20, y};
    col.width = width;
    col.rowHeight = 34;
    col.gap = 5;
    return col;
}

/// A group of rows shown and hidden together; the rows keep the column's layout.
GameObject* group(RowContext& c, const std::string& name, GameObject* panel) { return FullScreen(c.scene, name, panel); }

/// Buttons side by side in the next place of a column.
void buttonRow(RowContext& c, Column& col, const std::vector<std::pair<std::string, Tr>>& buttons) {
    // The gaps are taken off before the width is shared: five buttons in 560 get (560 - 4 * 8) / 5
    // = 105.6 each. The list must hold at least one button, since its size is the divisor.
    const float h = 44, gap = 8;
    const Vector2 at = col.Next(h);
    const float w = (col.width - gap * float(buttons.size() - 1)) / float(buttons.size());
    for (size_t i = 0; i < buttons.size(); ++i) {
        GameObject* b = MenuButton(c, buttons[i].first, col.parent, {0, 1},
                                   {at.x + (w + gap) * float(i) + w * 0.5f, at.y - h * 0.5f}, {w, h}, buttons[i].second);
        // Smaller type, because a button in a row is much narrower than one that fills the column.
        if (Text* t = b->GetComponentInChildren<Text>()) t->fontSize = 18;
    }
}

// A missing row gives null instead of a crash, and so does a row that holds no slider; users of
// the MenuPages pointers must allow for that.
Slider* sliderOf(game::OptionUI* row) { return row ? row->Slider.get() : nullptr; }
Toggle* toggleOf(game::OptionUI* row) { return row ? row->Toggle.get() : nullptr; }

// ---- the title page ----

GameObject* titlePage(RowContext& c, GameObject* canvas, MenuPages& out) {
    GameObject* root = FullScreen(c.scene, "MenuPage", canvas);
    GameObject* title = UiObject(c.scene, "Title", root, {0.5f, 0.72f}, {0, 0}, {900, 120});
    AddLabel(*title, "HUSHHOUSE", 80)->color = kTitle;
    FixedLabel(c, "Subtitle", root, {0.5f, 0.62f}, {0, 0}, {900, 40},
               {"Five days to get out", "五天之内逃出去", "五日以内に脱出せよ"}, 26);
    // Play and Quit have a holder of their own, so they can be hidden while the title and subtitle
    // stay in view.
    GameObject* buttons = FullScreen(c.scene, "MainButton", root);
    MenuButton(c, "PlayButton", buttons, {0.5f, 0.42f}, {0, 0}, {320, 64}, {"Play", "开始", "プレイ"}, true);
    MenuButton(c, "QuitButton", buttons, {0.5f, 0.30f}, {0, 0}, {320, 64}, {"Quit", "退出", "終了"});
    buttons->SetActive(false);  // the version gate shows them
    out.mainButtons = buttons;
    return root;
}

// ---- the game setup ----

GameObject* setupPage(RowContext& c, GameObject* canvas, MenuPages& out) {
    Page p = page(c, canvas, "OptionPage", {"Game setup", "游戏设置", "ゲーム設定"});
    Column col = column(p.panel);
    // The range 0 to 4 must match the five difficulty texts further down.
    game::OptionUI* diff = SliderRow(c, col, {"Diff", UIID::Diff, {}, 0, 4});
    game::OptionUI* dark = SliderRow(c, col, {"Dark", UIID::Dark, {}, 0, 1});
    game::OptionUI* vethra = SliderRow(c, col, {"Vethra", UIID::Vethra, {}, 0, 2});
    game::OptionUI* vovuvad = SliderRow(c, col, {"Vovuvad", UIID::Vovuvad, {}, 0, 2});
    game::OptionUI* rat = ToggleRow(c, col, {"Rat", UIID::Rat, {"Evil rat", "邪恶老鼠", "邪悪なネズミ"}});
    game::OptionUI* locks =
        ToggleRow(c, col, {"ExtraLocks", UIID::None, {"Extra locks", "额外的锁", "追加の鍵"}});
    SliderRow(c, col, {"Snow", UIID::Theme, {}, 0, 3});
    ToggleRow(c, col, {"SpeedUp", UIID::None, {"Fast wake-up", "快速起床", "早起き"}});
    ToggleRow(c, col, {"RSeed", UIID::Seed, {"Seeded house", "按种子生成房屋", "シードで配置"}});

    // The seed and the presets take the same place; "RSeed" says which shows.
    GameObject* seeds = group(c, "SeedSysten", p.panel);
    GameObject* presets = group(c, "ItemPreset", p.panel);
    // Both copies start where the shared rows end, so the two groups lie over each other and each
    // moves its own cursor.
    Column seedCol = col, presetCol = col;
    // Only the parent changes; the group fills the panel, so the column's coordinates still hold
    // inside it.
    seedCol.parent = seeds;
    presetCol.parent = presets;
    game::OptionUI* seed = FieldRow(c, seedCol, {"Seed", UIID::None, {"Seed", "种子", "シード"}});
    GameObject* fresh = ColumnButton(c, seedCol, "Fresh", {"New seed", "新种子", "新しいシード"});
    // The button gets the field it is to fill with a new seed.
    if (auto* b = fresh->GetComponent<game::All_UI_Button>()) b->Seed = seed->Text;
    SliderRow(c, presetCol, {"ItemsPreset", UIID::ItemsPreset, {}, 0, 5});
    SliderRow(c, presetCol, {"PaintingPreset", UIID::PaintingPreset, {}, 0, 3});
    // y grows downwards, so the larger value is the bottom of the taller group. Whatever follows
    // clears both, whichever one is showing.
    col.y = std::max(seedCol.y, presetCol.y);

    // One text per difficulty, in the order of the slider's values.
    static const Tr kDiffText[5] = {
        {"Slow hunters, doors that hold you a long time.", "猎人行动缓慢，门能挡住很久。", "ハンターは遅く、ドアは長く持ちこたえる。"},
        {"Hunters walk faster and see further.", "猎人走得更快，看得更远。", "ハンターはより速く歩き、より遠くを見る。"},
        {"Quick hunters; locks on more doors.", "猎人很快；更多的门上了锁。", "素早いハンター。鍵のかかったドアが増える。"},
        {"In the dark, with every hunter home and extra locks.", "在黑暗中，所有猎人都在家，还有额外的锁。",
         "暗闇の中、ハンターは全員在宅、鍵も追加される。"},
        {"They run faster than you. Good luck.", "他们跑得比你快。祝你好运。", "彼らはあなたより速く走る。幸運を。"},
    };
    const Vector2 at = col.Next(48);
    // All five texts are laid in the same 48 high slot and start hidden, so no more than one
    // should be shown at a time.
    for (int i = 0; i < 5; ++i) {
        Text* t = FixedLabel(c, "DiffText" + std::to_string(i), p.panel, {0, 1}, {at.x + col.width * 0.5f, at.y - 24},
                             {col.width, 48}, kDiffText[i], 17);
        t->color = kNote;
        t->gameObject().SetActive(false);
        // Pushed in loop order, so diffTexts[2] is the text for difficulty 2.
        out.diffTexts.push_back(&t->gameObject());
    }
    buttonRow(c, col,
              {{"Back", {"Back", "返回", "戻る"}},
               {"More", {"Settings", "设置", "設定"}},
               {"Visuals", {"Visuals", "视觉", "ビジュアル"}},
               {"ExtraItem", {"Extras", "额外", "エクストラ"}},
               {"Next", {"Next", "下一步", "次へ"}}});

    // MenuPages gets plain pointers to controls that the scene's objects own; they hold only as
    // long as those objects live.
    out.darkness = sliderOf(dark);
    out.vethra = sliderOf(vethra);
    out.vovuvad = sliderOf(vovuvad);
    out.rat = toggleOf(rat);
    out.extraLock = toggleOf(locks);
    out.seedField = seed->Text.get();
    out.seedSystem = seeds;
    out.itemPreset = presets;
    (void)diff;
    return p.root;
}

// ---- the settings ----

GameObject* settingsPage(RowContext& c, GameObject* canvas) {
    // The wide panel takes two columns of 570: the left from 20 to 590, the right from 630 to
    // 1200, which leaves 40 between them and 20 at either edge.
    Page p = page(c, canvas, "MorePage", {"Settings", "设置", "設定"}, 30, 1220);
    Column left = column(p.panel, 64, 570);
    SliderRow(c, left, {"Quality", UIID::Quality, {}, 0, 4});
    SliderRow(c, left, {"FPSLimitied", UIID::FPS_Limited, {}, 0, 6});
    ToggleRow(c, left, {"FPS", UIID::FPS, {"Frame counter", "显示帧率", "FPS表示"}});
    SliderRow(c, left, {"Fov", UIID::Fov, {}, 0, 7});
    ToggleRow(c, left, {"Mirror", UIID::Mirror, {"Mirrored view", "镜像画面", "ミラー表示"}});
    ToggleRow(c, left, {"Water2", UIID::Water2, {"Second water", "第二种水面", "別の水面"}});
    SliderRow(c, left, {"Outline", UIID::Outline, {}, 0, 5});
    ToggleRow(c, left, {"MiniMap", UIID::None, {"Minimap", "小地图", "ミニマップ"}});
    ToggleRow(c, left, {"Timer", UIID::None, {"Stopwatch", "计时器", "タイマー"}});
    SliderRow(c, left, {"Lan", UIID::Lan, {}, 0, 2});

    // A fresh column, not a copy of the left one, so it starts at the top again.
    Column right = column(p.panel, 64, 570);
    right.x = 630;
    SliderRow(c, right, {"TTVolume", UIID::TTVolume, {"Master volume", "主音量", "マスター音量"}, 0, 1, true});
    SliderRow(c, right, {"BGM", UIID::BGM, {"Music volume", "音乐音量", "音楽の音量"}, 0, 1, true});
    // The slider stops at 0.05 and not at 0, so it cannot be dragged down to no sensitivity at
    // all.
    SliderRow(c, right,
              {"MouseSen", UIID::MouseSensitivity, {"Look sensitivity", "视角灵敏度", "視点感度"}, 0.05f, 1, true});
    SliderRow(c, right, {"MouseX", UIID::None, {"Look speed across", "水平灵敏度", "横方向の感度"}, 0.25f, 2, true});
    SliderRow(c, right, {"MouseY", UIID::None, {"Look speed up and down", "垂直灵敏度", "縦方向の感度"}, 0.25f, 2, true});
    ToggleRow(c, right, {"InvertX", UIID::None, {"Invert looking across", "反转水平视角", "横方向を反転"}});
    ToggleRow(c, right, {"InvertY", UIID::None, {"Invert looking up and down", "反转垂直视角", "縦方向を反転"}});
    ToggleRow(c, right, {"FullScreen", UIID::None, {"Full screen", "全屏", "フルスクリーン"}});
    ToggleRow(c, right, {"Captions", UIID::None, {"Captions for sounds", "声音字幕", "効果音の字幕"}});
    // The button row sits in the right column but must clear the longer of the two, so the cursor
    // first drops to the lower end plus 10.
    right.y = std::max(left.y, right.y) + 10;
    buttonRow(c, right,
              {{"Keys", {"Keys", "按键", "キー"}},
               {"Visuals", {"Visuals", "视觉", "ビジュアル"}},
               {"Back2", {"Back", "返回", "戻る"}}});
    return p.root;
}

// ---- the image effects ----

GameObject* visualsPage(RowContext& c, GameObject* canvas, MenuPages& out) {
    Page p = page(c, canvas, "VisualsPage", {"Visuals", "视觉效果", "ビジュアル"});
    Column col = column(p.panel);
    ToggleRow(c, col, {"Stylizer", UIID::Stylizer, {"Retro stylizer", "复古滤镜", "レトロフィルター"}});
    GameObject* sub = group(c, "StylizerSetting", p.panel);
    // The sub-rows carry on from the column's place but belong to the group, so one switch hides
    // them and the note together.
    Column subCol = col;
    subCol.parent = sub;
    game::OptionUI* dithering = SliderRow(c, subCol, {"Dithering", UIID::Dithering, {}, 0, 3});
    SliderRow(c, subCol, {"Pixelation", UIID::Pixelation, {}, 0, 4});
    const Vector2 at = subCol.Next(30);
    Text* note = FixedLabel(c, "DitheringNote", sub, {0, 1}, {at.x + subCol.width * 0.5f, at.y - 15}, {subCol.width, 30},
                            {"No dithering while the grappling gun is on.", "启用抓钩枪时不能使用画面抖动。",
                             "グラップリングガン使用中はディザを使えない。"},
                            17);
    note->color = kNote;
    // The main column skips the group's space whether or not it is shown, so the rows below never
    // jump when the stylizer is toggled.
    col.y = subCol.y;
    ToggleRow(c, col, {"Grain", UIID::Grain, {"Film grain", "胶片颗粒", "フィルムグレイン"}});
    ToggleRow(c, col, {"ColorGrading", UIID::ColorGrading, {"Colour grading", "色彩分级", "カラーグレーディング"}});
    ToggleRow(c, col,
              {"AmbientOcclusion", UIID::AmbientOcclusion, {"Ambient occlusion", "环境光遮蔽", "アンビエントオクルージョン"}});
    ToggleRow(c, col, {"Bloom", UIID::Bloom, {"Bloom", "泛光", "ブルーム"}});
    ToggleRow(c, col, {"Sharpen", UIID::Sharpen, {"Sharpen", "锐化", "シャープ"}});
    ToggleRow(c, col, {"RBW", UIID::RBW, {"Posterize and edges", "色调分离与描边", "ポスタライズと輪郭"}});
    ToggleRow(c, col, {"MotionBlur", UIID::MotionBlur, {"Motion blur", "动态模糊", "モーションブラー"}});
    col.y += 10;
    buttonRow(c, col, {{"Back2", {"Back", "返回", "戻る"}}});
    // The group and the note are passed out separately because each is shown on its own condition.
    out.stylizerSetting = sub;
    out.ditheringNote = &note->gameObject();
    out.dithering = sliderOf(dithering);
    return p.root;
}

// ---- the tip before the game ----

GameObject* tipPage(RowContext& c, GameObject* canvas) {
    Page p = page(c, canvas, "TipPage", {"Before you go in", "进入之前", "入る前に"});
    // The box is centred 250 down and is 300 high, so it covers 100 to 400 below the panel's top.
    Text* tip = FixedLabel(
        c, "TipText", p.panel, {0, 1}, {kPanelWidth * 0.5f, -250}, {kPanelWidth - 60, 300},
        {"You wake in a locked house with five days to get out. Keep quiet: a dropped item is heard across the "
         "house. Hide in a bed or a closet when she comes. Find the keys, the tools and the fuel, and leave by the "
         "front door, the boat or the helicopter.",
         "你在一座上锁的房子里醒来，有五天时间逃出去。保持安静：掉落的物品整座房子都能听到。她来的时候躲进床下或衣柜里。"
         "找到钥匙、工具和燃料，从前门、小船或直升机离开。",
         "鍵のかかった家で目を覚ます。脱出までの猶予は五日。静かに。落とした物の音は家中に響く。彼女が来たらベッドか"
         "クローゼットに隠れよう。鍵と道具と燃料を見つけ、玄関、ボート、ヘリコプターのどれかで逃げ出せ。"},
        21, TextAnchor::UpperLeft);
    // The text is one long string without line breaks, so it needs wrapping to stay inside the
    // box.
    tip->wrap = true;
    // The column begins at 560, well under the tip, because it only has to place the buttons.
    Column col = column(p.panel, 560);
    buttonRow(c, col, {{"Back2", {"Back", "返回", "戻る"}}, {"Load", {"Go in", "进入房子", "家に入る"}}});
    // buttonRow returns nothing, so the button is looked up by name among the panel's children.
    // Renaming "Load" in the row above without changing it here would silently leave the flag
    // unset.
    if (Transform* load = p.panel->transform().Find("Load"))
        if (auto* b = load->gameObject().GetComponent<game::All_UI_Button>()) b->IsMainButtonClick = true;
    return p.root;
}

// ---- the unlockable extras ----

struct FeatureSpec {
    // Names the toggle row.
    const char* key;
    UIID id;
    // Passed to Feature as UnlockName, apart from the row's own key: "SuperSpeedY" goes with
    // "UnLockSpeed".
    const char* unlock;
    // The row's caption, the condition shown while it is locked, and the description shown on
    // hover.
    Tr label, locked, hover;
    // True for a feature that needs dithering off; its row gets a second note that says so.
    bool must;
};

GameObject* extrasPage(RowContext& c, GameObject* canvas) {
    Page p = page(c, canvas, "ExtraFeaturePage", {"Extras", "额外功能", "エクストラ"});
    Column col = column(p.panel);
    col.rowHeight = 40;
    // One description box serves all the rows: each FeatureUI is given the same Text and puts its
    // own words and colour there.
    GameObject* hoverText = UiObject(c.scene, "FeatureText", p.panel, {0, 1}, {kPanelWidth * 0.5f, -420},
                                     {kPanelWidth - 60, 80});
    Text* hover = AddLabel(*hoverText, "", 19);
    const FeatureSpec features[] = {
        {"Gun", UIID::Gun, "UnLockGun", {"Grappling gun", "抓钩枪", "グラップリングガン"},
         {"Escape on Hard or harder with all three ways out ready",
          "在困难或更高难度下，三条逃生路线都准备好后逃脱", "ハード以上で三つの脱出路をすべて整えて脱出する"},
         {"A grappling gun lies somewhere in the house.", "房子里某处藏着一把抓钩枪。",
          "家のどこかにグラップリングガンがある。"},
         true},
        {"SuperSpeedY", UIID::None, "UnLockSpeed", {"Super speed", "超级速度", "スーパースピード"},
         {"Crash the helicopter on Extreme or Impossible in a seeded house",
          "在极端或不可能难度、按种子生成的房屋中坠毁直升机", "エクストリーム以上、シード配置でヘリを墜落させる"},
         {"The hunters run at a terrible speed.", "猎人以可怕的速度奔跑。", "ハンターが恐ろしい速さで走る。"},
         false},
        {"RemakeVethra", UIID::MobileG, "UnLockVethra", {"Remake Vethra", "重制版Vethra", "リメイク版Vethra"},
         {"Crash the helicopter on Extreme or Impossible and spare the baby",
          "在极端或不可能难度下坠毁直升机，并且不伤害婴儿", "エクストリーム以上でヘリを墜落させ、赤ん坊を傷つけない"},
         {"Vethra gives way to her remake, who throws tomatoes.", "Vethra 被重制版取代，她会扔番茄。",
          "Vethra がリメイク版に代わり、トマトを投げてくる。"},
         false},
    };
    for (const FeatureSpec& f : features) {
        // ToggleRow returns the control's own component, while the label, the hover and the lock
        // belong on the row around it, so the code steps up to the parent. A control without a
        // parent is skipped and stays a plain toggle.
        game::OptionUI* row = ToggleRow(c, col, {f.key, f.id, f.label});
        GameObject* rowObj = row->transform().parent() ? &row->transform().parent()->gameObject() : nullptr;
        if (!rowObj) continue;
        // The row's label takes the pointer, so hovering anywhere on the row shows its description.
        if (auto* label = rowObj->GetComponent<Text>()) label->raycastTarget = true;
        auto* ui = rowObj->AddComponent<game::FeatureUI>();
        ui->trigger = rowObj->AddComponent<EventTrigger>();
        ui->MenuControll = c.menu;
        ui->Text = hover;
        ui->ShowText = f.hover.en;
        ui->ShowText_CH = f.hover.ch;
        ui->ShowText_JP = f.hover.jp;
        ui->TextColor = kNote;
        // Anchored to the middle of the row's right edge and shifted 160 left, which leaves room
        // for the toggle.
        GameObject* lock = UiObject(c.scene, "Lock", rowObj, {1, 0.5f}, {-160, 0}, {300, 36});
        Text* lockText = AddLabel(*lock, "Locked: " + f.locked.en, 14, TextAnchor::MiddleRight);
        lockText->color = Color{0.6f, 0.6f, 0.6f, 1};
        // The English text set above is only the starting value; registering the label with all
        // three languages lets it follow the language setting.
        c.labels.Add(lockText, {"Locked: " + f.locked.en, "未解锁：" + f.locked.ch, "ロック中：" + f.locked.jp});
        auto* feature = rowObj->AddComponent<game::Feature>();
        feature->MenuControll = c.menu;
        feature->UnlockName = f.unlock;
        feature->Toggle = ControlOf(row);
        feature->Lock = lock;
        feature->MustBool = f.must;
        if (f.must) {
            // Takes exactly the same place as the lock text, so the two are not meant to be seen
            // together. It starts hidden for that reason.
            GameObject* must = UiObject(c.scene, "Must", rowObj, {1, 0.5f}, {-160, 0}, {300, 36});
            Text* mustText = AddLabel(*must, "", 15, TextAnchor::MiddleRight);
            mustText->color = kNote;
            c.labels.Add(mustText, {"Turn dithering off to use it", "请先关闭画面抖动", "ディザをオフにすると使える"});
            must->SetActive(false);
            feature->Must = must;
        }
    }
    // A fixed place instead of the next free one: the hover text is centred 420 down and 80 high,
    // so it ends at 460 and the button row begins 20 below it.
    col.y = 480;
    buttonRow(c, col, {{"Back2", {"Back", "返回", "戻る"}}});
    return p.root;
}

}  // namespace

MenuPages BuildMenuPages(RowContext& c, GameObject* canvas) {
    MenuPages out;
    // A braced list is evaluated from left to right, so the pages are created in this order and
    // their indices are fixed: 0 is the title, 1 the setup, 6 the keys. The calls also fill the
    // other members of out along the way.
    out.pages = {titlePage(c, canvas, out), setupPage(c, canvas, out), settingsPage(c, canvas),
                 visualsPage(c, canvas, out), tipPage(c, canvas), extrasPage(c, canvas), BuildKeysPage(c, canvas)};
    // Starts at 1 to leave the title page on. The pages are hidden only after all of them are
    // built.
    for (size_t i = 1; i < out.pages.size(); ++i) out.pages[i]->SetActive(false);
    return out;
}

}  // namespace hh::content::menu
