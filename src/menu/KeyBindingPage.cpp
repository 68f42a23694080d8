/*
 * Start hooks up the buttons and calls Reload, which fills Keys from the defaults and the saved
 * record. A row's click calls Listen, Update then watches for a key and calls Assign, and Assign
 * changes Keys and saves it. Keys, Listening and the three status texts are the shared state, and
 * Relabel draws the rows and the status line from them. Listening must therefore be changed before
 * say or Relabel runs, or the row shows the wrong text.
 */
#include "menu/KeyBindingPage.h"

#include <algorithm>

#include "flow/KeyBindingFile.h"
#include "flow/KeyControll.h"
#include "menu/KeyNames.h"
#include "menu/MenuControll.h"
#include "platform/core/Core.h"
#include "platform/core/Log.h"
#include "platform/core/ReflectionRef.h"
#include "platform/input/Input.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace hh::game {

HH_REFLECT(KeyBindingPage) {
    HH_FIELD(MenuControll);
    HH_FIELD(Rows);
    HH_FIELD(RowLabels);
    HH_FIELD(Names_EN);
    HH_FIELD(Names_CH);
    HH_FIELD(Names_JP);
    HH_FIELD(Status);
    HH_FIELD(Prompt);
    HH_FIELD(ResetButton);
    HH_FIELD(Listening);
    HH_OP(Listen);
    HH_OP(Assign);
    HH_OP(ResetKeys);
    HH_OP(Reload);
}

// Each name here needs a branch in Binding, because Reload and Relabel use the returned pointer
// without a null test. A name's position is its row number.
const std::vector<std::string>& KeyBindingPage::Actions() {
    static const std::vector<std::string> a{"Interaction", "DropItem", "Crouching", "Hide",    "Start",
                                            "Shoot",       "Lighter",  "MapSize",   "Option", "Restart"};
    return a;
}

// The pointer leads into k itself: writing through it changes the record, and it is valid only as
// long as k lives.
int* KeyBindingPage::Binding(GameKeyManager& k, const std::string& action) {
    if (action == "Shoot") return &k.Shoot;
    if (action == "Restart") return &k.Restart;
    if (action == "Option") return &k.Option;
    if (action == "MapSize") return &k.MapSize;
    if (action == "DropItem") return &k.DropItem;
    if (action == "Crouching") return &k.Crouching;
    if (action == "Interaction") return &k.Interaction;
    if (action == "Hide") return &k.Hide;
    if (action == "Start") return &k.Start;
    if (action == "Lighter") return &k.Lighter;
    return nullptr;
}

GameKeyManager KeyBindingPage::Defaults() {
    const KeyControll scene;  // the bindings the game scene starts with
    GameKeyManager k;
    k.CustomKey = false;
    k.Shoot = scene.Shoot;
    k.Restart = scene.Restart;
    k.Option = scene.Option;
    k.MapSize = scene.MapSize;
    k.DropItem = scene.DropItem;
    k.Crouching = scene.Crouching;
    k.Interaction = scene.Interaction;
    k.Hide = scene.Hide;
    k.Start = scene.Start;
    k.Lighter = scene.Lighter;
    return k;
}

void KeyBindingPage::Start() {
    Ref<KeyBindingPage> self(this);
    for (size_t i = 0; i < Rows.size(); ++i)
        if (hh::Button* b = Rows[i].get())
            b->onClick.AddListener([self, i] {
                if (self) self->Listen(int(i));
            });
    if (hh::Button* b = ResetButton.get())
        b->onClick.AddListener([self] {
            if (self) self->ResetKeys();
        });
    if (GameObject* p = Prompt.get()) p->SetActive(false);
    Reload();
}

void KeyBindingPage::Reload() {
    std::string error;
    const std::string text = KeyBindingFile::Load(&error);
    // Starting from the defaults means that text which can't be read as a record, or a record with
    // CustomKey off, leaves the game's own keys.
    Keys = Defaults();
    if (auto record = ReadJsonRecord<GameKeyManager>(text, &error); record && record->CustomKey) {
        // A binding the file leaves out (0) keeps the game's own key, as the game does.
        for (const std::string& a : Actions())
            if (int v = *Binding(*record, a); v > 0) *Binding(Keys, a) = v;
        Keys.CustomKey = true;
    }
    Relabel();
}

void KeyBindingPage::Listen(int row) {
    if (row < 0 || row >= int(Actions().size())) return;
    Listening = row;
    // The key that chose the row (Enter, Space, A) is down in this frame: it is not the new key.
    chosenWith_ = Input::keysDown();
    if (GameObject* p = Prompt.get()) p->SetActive(true);
    say("Press a key for this action (Esc: keep the old one)", "请按下新的按键（Esc：保留原按键）",
        "新しいキーを押してください（Esc：元のまま）");
}

// Waiting ends before the code is looked at, so a code of 0 or less drops the request and changes
// no binding. A failed write still returns true, since save reports the failure itself and
// reloads.
bool KeyBindingPage::Assign(int code) {
    if (Listening < 0) return false;
    const std::string action = Actions()[size_t(Listening)];
    Listening = -1;
    if (GameObject* p = Prompt.get()) p->SetActive(false);
    if (code <= 0) return false;
    *Binding(Keys, action) = code;
    Keys.CustomKey = true;
    if (save()) say("Saved", "已保存", "保存しました");
    return true;
}

void KeyBindingPage::ResetKeys() {
    Listening = -1;
    if (GameObject* p = Prompt.get()) p->SetActive(false);
    Keys = Defaults();
    if (save()) say("The game's own keys are back", "已恢复默认按键", "初期設定のキーに戻しました");
}

bool KeyBindingPage::save() {
    std::string error;
    if (KeyBindingFile::Save(Keys, &error)) return true;
    Log::Warning("key bindings: could not save (" + error + "); the old bindings stay");
    // This message outlives the Reload below, which redraws the status line without changing its
    // text.
    say("Could not save the keys: " + error, "无法保存按键：" + error, "キーを保存できません：" + error);
    Reload();  // show what is in force, not what failed to save
    return false;
}

// All three languages are stored, so Relabel can redraw the line when the player switches
// language.
void KeyBindingPage::say(const std::string& en, const std::string& ch, const std::string& jp) {
    status_[0] = en;
    status_[1] = ch;
    status_[2] = jp;
    Relabel();
}

void KeyBindingPage::Relabel() {
    const int lan = Settings::GetInt("Lan");
    // Stored before the range test, so that Update doesn't call Relabel on every frame while the
    // language is outside 0 to 2.
    shownLan_ = lan;
    if (lan < 0 || lan > 2) return;
    const std::vector<std::string>* names[] = {&Names_EN, &Names_CH, &Names_JP};
    hh::game::MenuControll* m = MenuControll.get();
    const int font = m ? m->fontFor(lan) : lan;
    for (size_t i = 0; i < RowLabels.size() && i < Actions().size(); ++i) {
        hh::Text* label = RowLabels[i].get();
        if (!label) continue;
        // A name list that is too short falls back to the action's own name: with an empty list,
        // key code 101 on the first row reads "Interaction: E".
        const std::string name = i < names[lan]->size() ? (*names[lan])[i] : Actions()[i];
        const std::string key = int(i) == Listening ? "..." : KeyLabel(*Binding(Keys, Actions()[i]));
        label->Set(font, name + ": " + key);
    }
    if (hh::Text* s = Status.get()) s->Set(font, status_[lan]);
}

void KeyBindingPage::Update() {
    if (Settings::GetInt("Lan") != shownLan_) Relabel();
    if (Listening < 0) return;
    // The codes noted by Listen are ignored for one Update only; after that the same key can be
    // bound.
    const std::vector<int> chosenWith = std::move(chosenWith_);
    chosenWith_.clear();
    for (int code : Input::keysDown()) {
        if (std::find(chosenWith.begin(), chosenWith.end(), code) != chosenWith.end()) continue;
        // Esc and the second controller button cancel, so Esc can't be bound here. Listening is
        // cleared before say, which redraws the row with its old key instead of "...".
        if (code == KeyCodes::Escape || code == KeyCodes::JoystickButton0 + 1) {
            Listening = -1;
            if (GameObject* p = Prompt.get()) p->SetActive(false);
            say("", "", "");
            return;
        }
        // Controller buttons are not keys of the file's table.
        if (code > 0 && code < KeyCodes::JoystickButton0) {
            // The first usable code in the list wins, and returning here ignores other keys
            // pressed in the same frame.
            Assign(code);
            return;
        }
    }
}

}  // namespace hh::game
