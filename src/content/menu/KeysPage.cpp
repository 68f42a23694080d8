/*
 * Builds the key-binding page: a panel with one clickable row per action, a status line, a reset
 * button, a back button and a full-screen prompt. The rows come from a table of action names in
 * three languages. The function only lays things out and hands the pieces to a KeyBindingPage on
 * the root, which needs the rows, labels and names in matching order.
 */
#include "content/menu/KeysPage.h"

#include "menu/ControlLook.h"
#include "menu/KeyBindingPage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace hh::content::menu {

namespace {

struct ActionName {
    const char* action;
    Tr name;
};

// The table's order is the order of the rows on screen and of every list filled from them below.
const ActionName kNames[] = {
    {"Interaction", {"Pick up / use", "拾取/使用", "拾う／使う"}},
    {"DropItem", {"Drop the item", "丢下物品", "物を落とす"}},
    {"Crouching", {"Crouch", "蹲下", "しゃがむ"}},
    {"Hide", {"Hide", "躲藏", "隠れる"}},
    {"Start", {"Start the engine", "启动引擎", "エンジン始動"}},
    {"Shoot", {"Fire", "射击", "撃つ"}},
    {"Lighter", {"Lighter", "打火机", "ライター"}},
    {"MapSize", {"Hold to zoom the map", "按住缩放地图", "押して地図を拡大縮小"}},
    {"Option", {"Pause", "暂停", "ポーズ"}},
    {"Restart", {"Restart", "重新开始", "リスタート"}},
};

}  // namespace

GameObject* BuildKeysPage(RowContext& c, GameObject* canvas) {
    GameObject* root = FullScreen(c.scene, "KeysPage", canvas);
    const float width = 600;
    GameObject* panel = Panel(c.scene, "KeysPagePanel", root, {0, 1}, {30, -20}, {width, 680},
                              Color{0.02f, 0.02f, 0.03f, 0.78f}, {0, 1});
    FixedLabel(c, "KeysPageTitle", panel, {0, 1}, {width * 0.5f, -30}, {width - 40, 44}, {"Keys", "按键", "キー"}, 32)
        ->color = Color{0.80f, 0.12f, 0.10f, 1};
    auto* page = root->AddComponent<game::KeyBindingPage>();
    page->MenuControll = c.menu;

    // The column starts 20 in from the panel's left edge and 64 down, under the title; a width of
    // 600 - 40 = 560 leaves the same 20 on the right.
    Column col{panel, 20, 64};
    col.width = width - 40;
    col.rowHeight = 34;
    col.gap = 5;
    for (const ActionName& a : kNames) {
        // Next gives the slot's top left corner while the row is placed by its centre, hence the
        // half width (280) to the right and half height (17) down.
        const Vector2 at = col.Next(col.rowHeight);
        GameObject* row = UiObject(c.scene, std::string("KeyRow") + a.action, panel, {0, 1},
                                   {at.x + col.width * 0.5f, at.y - col.rowHeight * 0.5f}, {col.width, col.rowHeight});
        row->AddComponent<Image>()->color = Color{0.16f, 0.16f, 0.18f, 0.95f};
        auto* button = row->AddComponent<Button>();
        // The highlight covers the whole row, so it must not take the pointer, or the button
        // beneath would miss its clicks.
        GameObject* highlight = FullScreen(c.scene, "Highlight", row);
        auto* hl = highlight->AddComponent<Image>();
        hl->color = Color{1, 1, 1, 0.12f};
        hl->raycastTarget = false;
        highlight->SetActive(false);
        row->AddComponent<game::ControlLook>()->Highlight = highlight;
        GameObject* text = UiObject(c.scene, "Label", row, {0.5f, 0.5f}, {0, 0}, {col.width - 24, col.rowHeight});
        Text* label = AddLabel(*text, a.name.en, 19, TextAnchor::MiddleLeft);
        // These five lists are parallel: entry i of each belongs to the same row. The action
        // itself reaches the page only through the row's object name, so keep the pushes together
        // and in table order.
        page->Rows.push_back(button);
        page->RowLabels.push_back(label);
        page->Names_EN.push_back(a.name.en);
        page->Names_CH.push_back(a.name.ch);
        page->Names_JP.push_back(a.name.jp);
    }
    const Vector2 at = col.Next(40);
    GameObject* status = UiObject(c.scene, "KeyStatus", panel, {0, 1}, {at.x + col.width * 0.5f, at.y - 20},
                                  {col.width, 40});
    Text* statusText = AddLabel(*status, "", 17);
    statusText->color = Color{0.95f, 0.75f, 0.30f, 1};
    page->Status = statusText;
    // A little extra space sets the buttons apart from the status text.
    col.y += 6;
    page->ResetButton =
        ColumnButton(c, col, "ResetKeys", {"Default keys", "默认按键", "初期設定のキー"})->GetComponent<Button>();
    // This button shares the name "More" with the setup page's Settings button, though its label
    // reads "Back".
    ColumnButton(c, col, "More", {"Back", "返回", "戻る"});

    // The prompt covers the whole screen, so the click that picks a mouse button lands on it.
    GameObject* prompt = FullScreen(c.scene, "KeyPrompt", root);
    prompt->AddComponent<Image>()->color = Color{0, 0, 0, 0.55f};
    GameObject* promptText = UiObject(c.scene, "KeyPromptText", prompt, {0.5f, 0.5f}, {0, 0}, {900, 60});
    FixedLabel(c, "KeyPromptLabel", promptText, {0.5f, 0.5f}, {0, 0}, {900, 60},
               {"Press a key (Esc: keep the old one)", "请按下新的按键（Esc：保留原按键）",
                "新しいキーを押してください（Esc：元のまま）"},
               28);
    // The prompt starts hidden; as a full-screen layer it would otherwise cover every row. The
    // page keeps the pointer to bring it up.
    prompt->SetActive(false);
    page->Prompt = prompt;
    return root;
}

}  // namespace hh::content::menu
