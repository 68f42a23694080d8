/*
 * Builds the widgets that menu screens are composed of. Small helpers create a placed object or a
 * label; the row and button builders combine them, attach a look component for the visuals and an
 * action component for the behaviour, and record labels and rows in the shared context. Each row
 * builder follows the same path: makeRow lays out the row, the builder adds its specific control,
 * and bind ties that control to its setting. A column hands out positions as it goes, so the order
 * of calls is the order on screen from top to bottom.
 */
#include "content/menu/MenuWidgets.h"

#include "menu/All_UI_Button.h"
#include "menu/ControlLook.h"
#include "menu/MenuControll.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace hh::content::menu {

namespace {

const Color kTrack{0.16f, 0.16f, 0.18f, 0.95f};
const Color kAccent{0.72f, 0.12f, 0.10f, 1};
const Color kButton{0.20f, 0.05f, 0.05f, 0.92f};
const Color kLabel{0.92f, 0.90f, 0.86f, 1};

// Shared by the row labels and the typed text of a field, so both match in size.
constexpr int kRowFont = 19;

// What makeRow hands to the row builders: they add their control component to `control` and fill
// in the matching parts of `look`.
struct Row {
    GameObject* row;
    GameObject* control;
    game::ControlLook* look;
};

// Lays out what all row kinds share. Anchor and pivot are both the top-left corner, so the
// position from the column is the row's own top-left corner.
Row makeRow(RowContext& c, Column& col, const RowDesc& desc, Vector2 controlSize) {
    const Vector2 at = col.Next(col.rowHeight);
    GameObject* row = UiObject(c.scene, desc.key + "Row", col.parent, {0, 1}, at, {col.width, col.rowHeight}, {0, 1});
    // The highlight comes first among the row's children, so it draws under the control.
    GameObject* highlight = FullScreen(c.scene, "Highlight", row);
    auto* hl = highlight->AddComponent<Image>();
    hl->color = Color{1, 1, 1, 0.10f};
    hl->raycastTarget = false;
    highlight->SetActive(false);
    Text* label = AddLabel(*row, "", kRowFont, TextAnchor::MiddleLeft);
    label->color = kLabel;
    // A row without fixed text is kept out of the label set; otherwise a language change would
    // overwrite what the row's action wrote there.
    if (!desc.label.en.empty()) {
        label->text = desc.label.en;
        c.labels.Add(label, desc.label);
    }
    // The control is placed by its centre from the row's right edge, so half its width plus 8
    // leaves a margin of 8. A slider 220 wide sits at -118, a toggle 30 wide at -23.
    const float right = controlSize.x * 0.5f + 8;
    GameObject* control = UiObject(c.scene, "Control", row, {1, 0.5f}, {-right, 0}, controlSize);
    auto* bg = control->AddComponent<Image>();
    bg->color = kTrack;
    auto* look = control->AddComponent<game::ControlLook>();
    look->Background = bg;
    look->Highlight = highlight;
    return {row, control, look};
}

// Ties a control to its setting and adds it to the context's row list, if there is one. The kind
// of control is not set here: the caller must still set the kind flag and the component reference.
game::OptionUI* bind(RowContext& c, GameObject* control, const RowDesc& desc) {
    auto* ui = control->AddComponent<game::OptionUI>();
    ui->SettingsKeyName = desc.key;
    ui->ID = desc.id;
    ui->MenuControll = c.menu;
    ui->GameControll = c.game;
    ui->ButtonSounds = c.click;
    // A context without a menu controller yields a row that is not treated as a menu row.
    ui->IsMenu = bool(c.menu);
    if (c.rows) c.rows->push_back(ui);
    return ui;
}

}  // namespace

// The four lists grow together and are matched by index, so add entries only through here.
void LabelSet::Add(Text* label, const Tr& text) {
    labels.push_back(label);
    en.push_back(text.en);
    ch.push_back(text.ch);
    jp.push_back(text.jp);
}

// `y` counts downwards while canvas positions count upwards, hence the minus. With y = 100, height
// 40 and gap 6 it returns {x, -100} and leaves y at 146 for the next element.
Vector2 Column::Next(float height) {
    const Vector2 at{x, -y};
    y += height + gap;
    return at;
}

// `pos` is the offset of the object's pivot from the anchor point, so the same numbers land
// elsewhere under another pivot.
GameObject* UiObject(Scene& s, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                     Vector2 pivot) {
    GameObject* o = s.CreateObject(name, parent);
    o->AddComponent<RectTransform>()->Place(anchor, pos, size, pivot);
    return o;
}

// Follows its parent's size. Among siblings the creation order decides what is on top.
GameObject* FullScreen(Scene& s, const std::string& name, GameObject* parent) {
    GameObject* o = s.CreateObject(name, parent);
    o->AddComponent<RectTransform>()->Stretch();
    return o;
}

// Puts the text on `o` itself, not on a child, and always sets the common colour; a caller wanting
// another colour sets it afterwards.
Text* AddLabel(GameObject& o, const std::string& text, int size, TextAnchor align) {
    auto* t = o.AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = align;
    t->color = kLabel;
    return t;
}

GameObject* Panel(Scene& s, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                  Color color, Vector2 pivot) {
    GameObject* o = UiObject(s, name, parent, anchor, pos, size, pivot);
    auto* img = o->AddComponent<Image>();
    img->color = color;
    // A panel is only a backdrop and lets pointer hits through.
    img->raycastTarget = false;
    return o;
}

// Shows the English text until the owner of the label set applies another language.
Text* FixedLabel(RowContext& c, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                 const Tr& text, int fontSize, TextAnchor align) {
    GameObject* o = UiObject(c.scene, name, parent, anchor, pos, size);
    Text* t = AddLabel(*o, text.en, fontSize, align);
    c.labels.Add(t, text);
    return t;
}

GameObject* MenuButton(RowContext& c, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pos,
                       Vector2 size, const Tr& caption, bool mainClick) {
    GameObject* b = UiObject(c.scene, name, parent, anchor, pos, size);
    b->AddComponent<Image>()->color = kButton;
    auto* button = b->AddComponent<Button>();
    // Made before the caption so that the caption draws over it.
    GameObject* highlight = FullScreen(c.scene, "Highlight", b);
    auto* hl = highlight->AddComponent<Image>();
    hl->color = Color{1, 1, 1, 0.16f};
    hl->raycastTarget = false;
    highlight->SetActive(false);
    GameObject* text = FullScreen(c.scene, name + "Label", b);
    Text* t = AddLabel(*text, caption.en, 22);
    c.labels.Add(t, caption);
    auto* look = b->AddComponent<game::ControlLook>();
    look->Highlight = highlight;
    auto* ui = b->AddComponent<game::All_UI_Button>();
    ui->Button = button;
    ui->MenuControll = c.menu;
    ui->GameControll = c.game;
    // Both sound slots use the one click source of the context.
    ui->ButtonSounds = c.click;
    ui->MainButtonSounds = c.click;
    ui->IsMainButtonClick = mainClick;
    return b;
}

GameObject* ColumnButton(RowContext& c, Column& col, const std::string& name, const Tr& caption) {
    const float h = 44;
    const Vector2 at = col.Next(h);
    // The column gives a top-left corner but a button is placed by its centre. For a corner at
    // {40, -100} and a width of 560 the centre is {320, -122}.
    return MenuButton(c, name, col.parent, {0, 1}, {at.x + col.width * 0.5f, at.y - h * 0.5f}, {col.width, h},
                      caption);
}

game::OptionUI* SliderRow(RowContext& c, Column& col, const RowDesc& desc) {
    Row r = makeRow(c, col, desc, {220, 18});
    auto* slider = r.control->AddComponent<Slider>();
    slider->setMinValue(desc.min);
    slider->setMaxValue(desc.max);
    // Settings that are not floats move in whole steps.
    slider->setWholeNumbers(!desc.isFloat);
    GameObject* fill = FullScreen(c.scene, "Fill", r.control);
    auto* f = fill->AddComponent<Image>();
    f->color = kAccent;
    // The image spans the whole track and shows a horizontal portion of it, so the fill can change
    // without resizing the object.
    f->imageType = ImageType::Filled;
    f->fillMethod = FillMethod::Horizontal;
    f->raycastTarget = false;
    // Anchored at the track's left end and taller than the track, 30 against 18, so it stands out
    // above and below.
    GameObject* handle = UiObject(c.scene, "Handle", r.control, {0, 0.5f}, {0, 0}, {10, 30});
    auto* h = handle->AddComponent<Image>();
    h->color = kLabel;
    h->raycastTarget = false;
    r.look->Slider = slider;
    r.look->Fill = f;
    r.look->Handle = handle;
    game::OptionUI* ui = bind(c, r.control, desc);
    ui->IsSlider = true;
    ui->IsSliderFloat = desc.isFloat;
    ui->Slider = slider;
    return ui;
}

game::OptionUI* ToggleRow(RowContext& c, Column& col, const RowDesc& desc) {
    Row r = makeRow(c, col, desc, {30, 30});
    auto* toggle = r.control->AddComponent<Toggle>();
    GameObject* check = UiObject(c.scene, "Check", r.control, {0.5f, 0.5f}, {0, 0}, {18, 18});
    auto* mark = check->AddComponent<Image>();
    mark->color = kAccent;
    mark->raycastTarget = false;
    // The mark starts hidden and is handed to the look component, which has the toggle beside it.
    check->SetActive(false);
    r.look->Toggle = toggle;
    r.look->Check = check;
    game::OptionUI* ui = bind(c, r.control, desc);
    ui->IsToggle = true;
    ui->Toggle = toggle;
    return ui;
}

game::OptionUI* FieldRow(RowContext& c, Column& col, const RowDesc& desc) {
    Row r = makeRow(c, col, desc, {220, 30});
    auto* field = r.control->AddComponent<InputField>();
    field->contentType = InputContentType::IntegerNumber;
    field->characterLimit = 10;
    // The text is 204 wide inside a control of 220, which leaves 8 on each side. It shows the
    // typed value, so it is not added to the label set.
    GameObject* text = UiObject(c.scene, "Text", r.control, {0.5f, 0.5f}, {0, 0}, {204, 30});
    Text* t = AddLabel(*text, "", kRowFont, TextAnchor::MiddleLeft);
    r.look->Field = field;
    r.look->FieldText = t;
    game::OptionUI* ui = bind(c, r.control, desc);
    ui->IsInputField = true;
    // Despite its name this member takes the input field, not the text label made above.
    ui->Text = field;
    return ui;
}

// The option component sits on the "Control" child, so this returns that child and not the whole
// row. Null is passed through.
GameObject* ControlOf(game::OptionUI* row) { return row ? &row->gameObject() : nullptr; }

}  // namespace hh::content::menu
