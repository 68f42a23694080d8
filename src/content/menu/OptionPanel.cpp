/*
 * Fills the pause panel with a titled box of sliders, toggles and buttons, placed top to bottom by
 * one column cursor. The row helpers share a context with the scene, the controller, the click
 * source and a label set. The gathered labels are then copied into the controller's language
 * lists. Linking the rows to the player manager is a separate later step, as it reads the
 * controller's own reference.
 */
#include "content/menu/OptionPanel.h"

#include "content/menu/MenuLook.h"
#include "content/menu/MenuWidgets.h"
#include "flow/GameControll.h"
#include "menu/MenuFocus.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Text.h"
#include "player/PlayerManager.h"

namespace hh::content::menu {

using UIID = game::OptionUI::UIID;

void BuildOptionPanel(Scene& s, GameObject& panel, game::GameControll& gc) {
    auto* click = panel.AddComponent<AudioSource>();
    click->clip = ClickSound();
    LabelSet labels;
    RowContext c{s, labels, nullptr, &gc, click, nullptr};
    const float width = 560;
    GameObject* box = Panel(s, "OptionBox", &panel, {0.5f, 0.5f}, {0, 0}, {width + 40, 600},
                            Color{0.02f, 0.02f, 0.03f, 0.9f});
    FixedLabel(c, "OptionTitle", box, {0, 1}, {(width + 40) * 0.5f, -32}, {width, 44}, {"Paused", "已暂停", "一時停止"}, 32)
        ->color = Color{0.80f, 0.12f, 0.10f, 1};
    // The box is 600 wide, so a 560 wide column starting at 20 leaves 20 on either side.
    Column col{box, 20, 64};
    col.width = width;
    col.rowHeight = 34;
    col.gap = 5;
    SliderRow(c, col, {"MouseSen", UIID::MouseSensitivity, {"Look sensitivity", "视角灵敏度", "視点感度"}, 0.05f, 1, true});
    SliderRow(c, col, {"MouseX", UIID::None, {"Look speed across", "水平灵敏度", "横方向の感度"}, 0.25f, 2, true});
    SliderRow(c, col, {"MouseY", UIID::None, {"Look speed up and down", "垂直灵敏度", "縦方向の感度"}, 0.25f, 2, true});
    ToggleRow(c, col, {"InvertX", UIID::None, {"Invert looking across", "反转水平视角", "横方向を反転"}});
    ToggleRow(c, col, {"InvertY", UIID::None, {"Invert looking up and down", "反转垂直视角", "縦方向を反転"}});
    SliderRow(c, col, {"TTVolume", UIID::TTVolume, {"Master volume", "主音量", "マスター音量"}, 0, 1, true});
    SliderRow(c, col, {"BGM", UIID::BGM, {"Music volume", "音乐音量", "音楽の音量"}, 0, 1, true});
    ToggleRow(c, col, {"Captions", UIID::None, {"Captions for sounds", "声音字幕", "効果音の字幕"}});
    ToggleRow(c, col, {"FullScreen", UIID::None, {"Full screen", "全屏", "フルスクリーン"}});
    // The extra 10 sets the buttons apart from the settings above them.
    col.y += 10;
    ColumnButton(c, col, "Continue", {"Continue", "继续", "続ける"});
    ColumnButton(c, col, "MainMneu", {"Main menu", "主菜单", "メインメニュー"});
    ColumnButton(c, col, "Restart", {"Restart", "重新开始", "リスタート"});
    panel.AddComponent<game::MenuFocus>();

    // The four lists run in parallel: one index must mean the same label in each, so they grow
    // together. Entries are appended, so a second build would add its labels again.
    for (size_t i = 0; i < labels.labels.size(); ++i) {
        gc.Text2.push_back(labels.labels[i]);
        gc.All_Eng2.push_back(labels.en[i]);
        gc.All_CH2.push_back(labels.ch[i]);
        gc.All_JP2.push_back(labels.jp[i]);
    }
}

void WireOptionPanel(Scene& s) {
    auto* gc = s.FindObjectOfType<game::GameControll>(true);
    if (!gc) return;
    for (auto* row : s.FindObjectsOfType<game::OptionUI>(true))
        if (row->GameControll.get() == gc) row->PlayerManager = gc->PlayerManager;
}

}  // namespace hh::content::menu
