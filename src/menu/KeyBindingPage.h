// The menu's key page: one row per binding of the key-binding file. Choosing
// a row waits for the next key (Esc gives up) and gives it to that binding;
// "Default keys" goes back to the game's own bindings. Each change is written
// to the player's key-binding file at once (flow/KeyBindingFile.h), which the
// game reads when it starts; a write that fails leaves the file as it was and
// the page says why.
#pragma once

#include <string>
#include <vector>

#include "flow/GameKeyManager.h"
#include "platform/core/Component.h"

namespace hh {
class Button;
class Text;
}  // namespace hh

namespace hh::game {

class MenuControll;

class KeyBindingPage : public Component {
    HH_COMPONENT(KeyBindingPage)
public:
    /// The bindings of the file a row can change, in the order of the rows.
    static const std::vector<std::string>& Actions();
    /// A binding's code in a record, or null for a name the record does not have.
    static int* Binding(GameKeyManager& keys, const std::string& action);
    /// The game's own bindings (the key controller's), with `CustomKey` off.
    static GameKeyManager Defaults();

    Ref<hh::game::MenuControll> MenuControll;
    /// One button per action, and its label.
    std::vector<Ref<hh::Button>> Rows;
    std::vector<Ref<hh::Text>> RowLabels;
    /// The actions' names per language, in the order of `Actions`.
    std::vector<std::string> Names_EN, Names_CH, Names_JP;
    /// The line that says what happened.
    Ref<hh::Text> Status;
    /// Shown while a row waits for its key; it covers the page so the click that picks a mouse button presses nothing.
    Ref<GameObject> Prompt;
    Ref<hh::Button> ResetButton;

    // (state)
    /// The bindings as shown.
    GameKeyManager Keys;
    /// The row waiting for a key, or -1.
    int Listening = -1;

    void Start() override;
    void Update() override;

    /// Waits for the next key for row `row`.
    void Listen(int row);
    /// Gives `code` to the waiting row and writes the file; false when nothing was waiting.
    bool Assign(int code);
    void ResetKeys();
    /// Reads the bindings in force (the player's file, else the shipped one, else the defaults).
    void Reload();
    /// Rewrites every row's label and the status line in the current language.
    void Relabel();

private:
    bool save();
    void say(const std::string& en, const std::string& ch, const std::string& jp);
    int shownLan_ = -100;
    std::vector<int> chosenWith_;
    std::string status_[3];
};

}  // namespace hh::game
