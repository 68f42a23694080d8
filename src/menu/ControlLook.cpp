/*
 * Each LateUpdate copies the state of the referenced control onto its images and texts; nothing
 * flows back to the control. All the references are optional, and an empty one skips just the
 * steps that need it.
 */
#include "menu/ControlLook.h"

#include "platform/core/Core.h"
#include "platform/core/ReflectionRef.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace hh::game {

HH_REFLECT(ControlLook) {
    HH_FIELD(Slider);
    HH_FIELD(Toggle);
    HH_FIELD(Field);
    HH_FIELD(Background);
    HH_FIELD(Fill);
    HH_FIELD(Handle);
    HH_FIELD(Check);
    HH_FIELD(FieldText);
    HH_FIELD(Highlight);
    HH_FIELD(Focused);
}

// The first reference that is set wins, in the order slider, toggle, field. With none set the
// result is null and the background keeps its colour.
hh::Selectable* ControlLook::control() const {
    if (Slider) return Slider.get();
    if (Toggle) return Toggle.get();
    return Field.get();
}

void ControlLook::LateUpdate() {
    if (hh::Slider* s = Slider.get()) {
        const float t = s->normalizedValue();
        if (hh::Image* f = Fill.get()) f->setFillAmount(t);
        // Both anchors go to the same point, so a slider at 0.25 puts the handle a quarter of the
        // way along its parent and halfway up.
        if (GameObject* h = Handle.get())
            if (auto* rt = h->GetComponent<RectTransform>()) rt->anchorMin = rt->anchorMax = {t, 0.5f};
    }
    if (hh::Toggle* t = Toggle.get())
        if (GameObject* c = Check.get(); c && c->activeSelf() != t->isOn()) c->SetActive(t->isOn());
    if (hh::InputField* f = Field.get())
        if (hh::Text* label = FieldText.get()) label->text = f->text() + (f->isFocused() ? "_" : "");
    if (hh::Image* bg = Background.get())
        if (hh::Selectable* c = control()) bg->color = c->interactable ? Normal : Locked;
    // As with the check mark, SetActive is called only when the state differs, not on every frame.
    if (GameObject* h = Highlight.get(); h && h->activeSelf() != Focused) h->SetActive(Focused);
}

}  // namespace hh::game
