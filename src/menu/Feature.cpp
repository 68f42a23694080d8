/*
 * Update polls the stored unlock key and sets the row's objects through show. It keeps no state
 * between frames, so a changed key or menu option is picked up at the next Update.
 */
#include "menu/Feature.h"

#include "menu/MenuControll.h"
#include "platform/core/Core.h"
#include "platform/core/ReflectionRef.h"
#include "platform/store/SettingsStore.h"

namespace hh::game {

HH_REFLECT(Feature) {
    HH_FIELD(MenuControll);
    HH_FIELD(UnlockName);
    HH_FIELD(Toggle);
    HH_FIELD(Lock);
    HH_FIELD(Must);
    HH_FIELD(MustBool);
}

namespace {
// Touches the object only when its state differs, because Update calls this every frame; an empty
// reference is ignored.
void show(const Ref<GameObject>& r, bool on) {
    if (GameObject* o = r.get(); o && o->activeSelf() != on) o->SetActive(on);
}
}  // namespace

void Feature::Update() {
    const int k = Settings::GetInt(UnlockName);
    if (!MustBool) {
        show(Toggle, k == 1);
        show(Lock, k == 0);
        return;
    }
    if (k != 1) {
        show(Must, false);
        show(Toggle, false);
        show(Lock, true);
        return;
    }
    show(Lock, false);
    // The sub-settings live on another page, so "shown" is their own switch, not the page's.
    const hh::game::MenuControll* menu = MenuControll.get();
    const GameObject* stylizer = menu ? menu->StylizerSetting.get() : nullptr;
    // Without a menu or a stylizer object this is false, so the unlocked row shows its toggle.
    const bool dithering = menu && menu->DitheringNum != 0 && stylizer && stylizer->activeSelf();
    show(Must, dithering);
    show(Toggle, !dithering);
}

}  // namespace hh::game
