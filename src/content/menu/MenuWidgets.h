// The pieces the menu's pages and the pause panel are made of: panels,
// labels, buttons and option rows (a label with a slider, a toggle or an
// integer field), each row bound to its settings key. Labels that do not
// change with the row's value are collected with their three translations so
// the menu (or the game controller) relabels them when the language changes.
#pragma once

#include <string>
#include <vector>

#include "menu/OptionUI.h"
#include "platform/core/Core.h"
#include "platform/ui/TextLayout.h"

namespace hh {
class Text;
}

namespace hh::content::menu {

/// The same text in English, Chinese and Japanese.
struct Tr {
    std::string en, ch, jp;
};

/// Labels that are relabelled with the language, with their texts per language.
struct LabelSet {
    std::vector<Ref<Text>> labels;
    std::vector<std::string> en, ch, jp;
    void Add(Text* label, const Tr& text);
};

/// What an option row needs besides its layout.
struct RowDesc {
    std::string key;                  // the settings key
    game::OptionUI::UIID id = game::OptionUI::UIID::None;
    Tr label;                         // the fixed label; empty for rows their action relabels
    float min = 0, max = 1;           // slider range
    bool isFloat = false;             // a float slider
};

/// What every row of one screen shares.
struct RowContext {
    Scene& scene;
    LabelSet& labels;
    Ref<game::MenuControll> menu;
    Ref<game::GameControll> game;
    Ref<AudioSource> click;
    std::vector<Ref<game::OptionUI>>* rows = nullptr;  // every row made is added here when set
};

/// A vertical run of rows and buttons from a top-left corner. [Units: canvas units]
struct Column {
    GameObject* parent;
    float x, y;
    float width = 560;
    float rowHeight = 40;
    float gap = 6;
    /// The top-left of the next element, moving down.
    Vector2 Next(float height);
};

GameObject* UiObject(Scene& s, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                     Vector2 pivot = {0.5f, 0.5f});
GameObject* FullScreen(Scene& s, const std::string& name, GameObject* parent);
Text* AddLabel(GameObject& o, const std::string& text, int size, TextAnchor align = TextAnchor::MiddleCenter);
/// A panel of a plain colour.
GameObject* Panel(Scene& s, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                  Color color, Vector2 pivot = {0.5f, 0.5f});
/// A label that follows the language.
Text* FixedLabel(RowContext& c, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                 const Tr& text, int fontSize, TextAnchor align = TextAnchor::MiddleCenter);
/// A button named `name` (its action comes from that name) with a caption.
GameObject* MenuButton(RowContext& c, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pos,
                       Vector2 size, const Tr& caption, bool mainClick = false);
/// A button in the next place of a column.
GameObject* ColumnButton(RowContext& c, Column& col, const std::string& name, const Tr& caption);

/// A row "<key>Row" whose child "Control" is a slider, bound to its key.
game::OptionUI* SliderRow(RowContext& c, Column& col, const RowDesc& desc);
/// A row whose control is a toggle.
game::OptionUI* ToggleRow(RowContext& c, Column& col, const RowDesc& desc);
/// A row whose control is an integer field.
game::OptionUI* FieldRow(RowContext& c, Column& col, const RowDesc& desc);

/// The control of a row made above.
GameObject* ControlOf(game::OptionUI* row);

}  // namespace hh::content::menu
