/*
 * Enables or disables an object's mesh renderer according to its flags and a theme number. Start
 * finds the renderer and applies the stored theme, or, with MainMenu set, looks up the menu
 * controller whose theme Update then applies. Both ways end in `apply`, which takes its answer
 * from ShownAt.
 */
#include "menu/ThemeObj.h"

#include "flow/Tavik_Helper.h"
#include "menu/MenuControll.h"
#include "platform/core/Core.h"
#include "platform/core/ReflectionRef.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/SettingsStore.h"

namespace hh::game {

HH_REFLECT(ThemeObj) {
    HH_FIELD(MainMenu);
    HH_FIELD(Halloween);
    HH_FIELD(Christmas);
    HH_FIELD(IsWitch_Broom_Vethra);
    HH_FIELD(IsWitch_Broom_Vovuvad);
    HH_FIELD(IsNormal_Vethra);
    HH_FIELD(IsNormal_Vovuvad);
    HH_FIELD(Obj);
    HH_FIELD(MenuControll);
}

namespace {

// For hunter type 0 the two items swap at theme 2: over themes 1 and 2 the normal item gives true,
// false and the broom false, true.
bool handItemShown(int hunterType, bool normalItem, int t) {
    if (hunterType != 0) return false;  // the weapon variant carries its weapon, and None is absent
    return normalItem ? t != 2 : t == 2;
}

}  // namespace

// The tests run in order, so a hand item flag outranks the decoration flags.
int ThemeObj::ShownAt(const ThemeObj& o, int t) {
    if (o.IsWitch_Broom_Vethra) return handItemShown(Tavik_Helper::GetVethraType(), o.IsNormal_Vethra, t);
    if (o.IsWitch_Broom_Vovuvad) return handItemShown(Tavik_Helper::GetVovuvadType(), o.IsNormal_Vovuvad, t);
    if (o.Christmas) return t == 1;
    if (o.Halloween) return t == 2;
    return -1;
}

void ThemeObj::Start() {
    Obj = gameObject().GetComponent<hh::MeshRenderer>();
    if (MainMenu) {
        if (GameObject* o = scene().Find("GameControll")) MenuControll = o->GetComponent<hh::game::MenuControll>();
        return;
    }
    apply(Settings::GetInt("Snow"));
}

void ThemeObj::Update() {
    if (!MainMenu) return;
    if (hh::game::MenuControll* menu = MenuControll.get()) apply(menu->Festival);
}

void ThemeObj::apply(int t) {
    hh::MeshRenderer* r = Obj.get();
    const int shown = ShownAt(*this, t);
    // An answer of -1 leaves the renderer as it is.
    if (r && shown >= 0 && r->enabled() != bool(shown)) r->setEnabled(shown == 1);
}

}  // namespace hh::game
