/*
 * Start ties the pointer events to Enter and Exit, which write and clear the label. The language
 * is read on each Enter, so a change of language shows at the next hover.
 */
#include "menu/FeatureUI.h"

#include "menu/MenuControll.h"
#include "platform/core/Core.h"
#include "platform/core/ReflectionRef.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Text.h"

namespace hh::game {

HH_REFLECT(FeatureUI) {
    HH_FIELD(MenuControll);
    HH_FIELD(trigger);
    HH_FIELD(Text);
    HH_FIELD(ShowText);
    HH_FIELD(ShowText_CH);
    HH_FIELD(ShowText_JP);
    HH_FIELD(TextColor);
    HH_OP(Enter);
    HH_OP(Exit);
}

void FeatureUI::Start() {
    if (!MenuControll)
        if (GameObject* o = scene().Find("GameControll")) MenuControll = o->GetComponent<hh::game::MenuControll>();
    hh::EventTrigger* t = trigger.get();
    if (!t) t = gameObject().GetComponent<hh::EventTrigger>();
    if (!t) t = gameObject().AddComponent<hh::EventTrigger>();
    trigger = t;
    // Both listeners test this reference before calling, so an event that arrives once the
    // component is gone does nothing.
    Ref<FeatureUI> self(this);
    t->onPointerEnter.AddListener([self](const PointerEventData&) {
        if (self) self->Enter();
    });
    t->onPointerExit.AddListener([self](const PointerEventData&) {
        if (self) self->Exit();
    });
}

void FeatureUI::Enter() {
    hh::Text* label = Text.get();
    const int lan = Settings::GetInt("Lan");
    // The language indexes the array below, so it must be 0 to 2; for other values the label stays
    // as it is.
    if (!label || lan < 0 || lan > 2) return;
    const std::string* texts[] = {&ShowText, &ShowText_CH, &ShowText_JP};
    hh::game::MenuControll* menu = MenuControll.get();
    // Without a menu controller the language number itself is used as the font number.
    label->Set(menu ? menu->fontFor(lan) : lan, *texts[lan]);
    label->color = TextColor;
}

void FeatureUI::Exit() {
    if (hh::Text* label = Text.get()) label->text.clear();
}

}  // namespace hh::game
