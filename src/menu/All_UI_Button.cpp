/*
 * Turns a button press into an action by looking up the object's name in a table of member
 * functions. Start adds one listener for the click sound and, if the name is in the table, a
 * second that goes through Act. The page and pause actions pass their work to MenuControll or
 * GameControll and do nothing when that reference is empty.
 */
#include "menu/All_UI_Button.h"

#include <functional>
#include <map>

#include "flow/GameControll.h"
#include "menu/MenuControll.h"
#include "platform/app/SceneManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"
#include "platform/core/ReflectionRef.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"

namespace hh::game {

HH_REFLECT(All_UI_Button) {
    HH_FIELD(GameControll);
    HH_FIELD(MenuControll);
    HH_FIELD(ButtonSounds);
    HH_FIELD(MainButtonSounds);
    HH_FIELD(Button);
    HH_FIELD(Seed);
    HH_FIELD(IsMainButtonClick);
    HH_OP(ButtonClick);
    HH_OP(PlayButton);
    HH_OP(Back);
    HH_OP(More);
    HH_OP(Back2);
    HH_OP(Visuals);
    HH_OP(ExtraItem);
    HH_OP(TipPage);
    HH_OP(KeysPage);
    HH_OP(IntoGame);
    HH_OP(Quit);
    HH_OP(Fresh);
    HH_OP(Continue);
    HH_OP(MainMneu);
    HH_OP(Restart);
}

namespace {

using Page = MenuControll::Page;

// Built on the first call and shared by all buttons. Names must match exactly, case included, and
// a key need not equal its method's name: "Next" runs TipPage and "Load" runs IntoGame.
const std::map<std::string, void (All_UI_Button::*)()>& actions() {
    static const std::map<std::string, void (All_UI_Button::*)()> table{
        {"PlayButton", &All_UI_Button::PlayButton}, {"Back", &All_UI_Button::Back},
        {"More", &All_UI_Button::More},             {"Back2", &All_UI_Button::Back2},
        {"Visuals", &All_UI_Button::Visuals},       {"ExtraItem", &All_UI_Button::ExtraItem},
        {"Next", &All_UI_Button::TipPage},          {"Keys", &All_UI_Button::KeysPage},
        {"Load", &All_UI_Button::IntoGame},         {"QuitButton", &All_UI_Button::Quit},
        {"Fresh", &All_UI_Button::Fresh},           {"Continue", &All_UI_Button::Continue},
        {"MainMneu", &All_UI_Button::MainMneu},     {"Restart", &All_UI_Button::Restart},
    };
    return table;
}

}  // namespace

void All_UI_Button::Start() {
    Button = gameObject().GetComponent<hh::Button>();
    // Inside this class plain "Button" means the field, so the type is written hh::Button.
    hh::Button* b = Button.get();
    if (!b) return;
    // The listeners hold this reference and test it at each press, so a press that finds it empty
    // does nothing.
    Ref<All_UI_Button> self(this);
    b->onClick.AddListener([self] {
        if (self) self->ButtonClick();
    });
    // The listener keeps its own copy of the name, so renaming the object after Start does not
    // change its action.
    const std::string name = gameObject().name();
    if (actions().count(name))
        b->onClick.AddListener([self, name] {
            if (self) self->Act(name);
        });
}

// Calling this directly runs the action without the click sound, which belongs to the other
// listener.
bool All_UI_Button::Act(const std::string& name) {
    auto it = actions().find(name);
    if (it == actions().end()) return false;
    (this->*(it->second))();
    return true;
}

void All_UI_Button::ButtonClick() {
    // There is no fallback: with IsMainButtonClick set and MainButtonSounds empty, the press is
    // silent even if ButtonSounds is filled.
    AudioSource* s = IsMainButtonClick ? MainButtonSounds.get() : ButtonSounds.get();
    if (s) s->Play();
}

// ---- the menu's pages ----

void All_UI_Button::PlayButton() {
    if (hh::game::MenuControll* m = MenuControll.get()) {
        m->CamMove(0);
        m->ChangePage(int(Page::Option));
        m->YardMusic(true);
    }
}

void All_UI_Button::Back() {
    if (hh::game::MenuControll* m = MenuControll.get()) {
        m->CamMove(1);
        m->ChangePage(int(Page::Menu));
        m->YardMusic(false);
    }
}

// Asks for no camera move, unlike PlayButton; the same holds for Back2, Visuals and ExtraItem.
void All_UI_Button::More() {
    if (hh::game::MenuControll* m = MenuControll.get()) {
        m->ChangePage(int(Page::More));
        m->YardMusic(true);
    }
}

void All_UI_Button::Back2() {
    if (hh::game::MenuControll* m = MenuControll.get()) {
        m->ChangePage(int(Page::Option));
        m->YardMusic(true);
    }
}

void All_UI_Button::Visuals() {
    if (hh::game::MenuControll* m = MenuControll.get()) {
        m->ChangePage(int(Page::Visuals));
        m->YardMusic(true);
    }
}

void All_UI_Button::ExtraItem() {
    if (hh::game::MenuControll* m = MenuControll.get()) {
        m->ChangePage(int(Page::ExtraFeature));
        m->YardMusic(true);
    }
}

void All_UI_Button::TipPage() {
    if (hh::game::MenuControll* m = MenuControll.get()) {
        m->CamMove(0);
        m->ChangePage(int(Page::Tip));
        m->YardMusic(true);
    }
}

// Changes the page alone and leaves the yard music as the previous page set it.
void All_UI_Button::KeysPage() {
    if (hh::game::MenuControll* m = MenuControll.get()) m->ChangePage(int(Page::Keys));
}

void All_UI_Button::IntoGame() {
    // The routine is started on the menu controller, so it belongs to that component and not to
    // this button.
    if (hh::game::MenuControll* m = MenuControll.get()) m->StartCoroutine(m->LoadGame());
}

void All_UI_Button::Quit() { Application::Quit(); }

void All_UI_Button::Fresh() {
    // The upper bound is excluded, so the seed runs from 0 to 999999.
    const int seed = Random::Range(0, kFreshSeedRange);
    if (hh::InputField* f = Seed.get()) f->SetText(std::to_string(seed));
    // Stored even when there is no seed field to fill.
    Settings::SetInt("Seed", seed);
}

// ---- the pause panel ----

void All_UI_Button::Continue() {
    if (hh::game::GameControll* gc = GameControll.get()) gc->Continue();
}

void All_UI_Button::MainMneu() {
    if (hh::game::GameControll* gc = GameControll.get()) gc->LoadMenu();
}

void All_UI_Button::Restart() {
    if (hh::game::GameControll* gc = GameControll.get()) gc->ReStart();
}

}  // namespace hh::game
