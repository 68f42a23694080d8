/*
 * Turns key presses into text while the field is focused, and lets only text that passes Accepts
 * replace the current one. Typing and SetText share assign, which raises onValueChanged; ending
 * the edit raises onEndEdit.
 */
#include "platform/ui/InputField.h"

#include <charconv>

#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace hh {

HH_REFLECT(InputField) {
    HH_BASE(Selectable);
    HH_FIELD(contentType);
    HH_FIELD(characterLimit);
    r.field("text", &InputField::text_);
    HH_OP(SetText);
}

bool InputField::Accepts(const std::string& t) const {
    // The limit counts bytes, and zero or less means no limit.
    if (characterLimit > 0 && t.size() > size_t(characterLimit)) return false;
    if (contentType != InputContentType::IntegerNumber) return true;
    // Empty text and a lone minus pass, since a number is typed one key at a time.
    size_t i = (!t.empty() && t[0] == '-') ? 1 : 0;
    for (; i < t.size(); ++i)
        if (t[i] < '0' || t[i] > '9') return false;
    return true;
}

bool InputField::assign(const std::string& t, bool notify) {
    if (!Accepts(t)) {
        Log::Warning("input field '" + (handle() ? name() : std::string("?")) + "' refuses \"" + t +
                     "\"; it keeps \"" + text_ + "\"");
        return false;
    }
    // Setting the same text again succeeds without notifying.
    if (t == text_) return true;
    text_ = t;
    if (notify) onValueChanged.Invoke(text_);
    return true;
}

bool InputField::SetText(const std::string& t) { return assign(t, true); }
bool InputField::SetTextWithoutNotify(const std::string& t) { return assign(t, false); }

bool InputField::TryGetInt(int& out) const {
    if (text_.empty()) return false;
    const char* b = text_.data();
    const char* e = b + text_.size();
    auto [p, ec] = std::from_chars(b, e, out);
    // The whole text must be a number that fits an int: "12a" stops at the letter and gives false.
    return ec == std::errc() && p == e;
}

void InputField::ActivateInputField() {
    if (IsInteractable()) focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener that deactivates the field again does not raise a
    // second one.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(Vector2) { ActivateInputField(); }

void InputField::OnDisable() { DeactivateInputField(); }

void InputField::Update() {
    if (!focused_) return;
    if (!IsInteractable()) return DeactivateInputField();
    // The frame's keys build one candidate, accepted or dropped as a whole.
    std::string next = text_;
    for (int d = 0; d < 10; ++d)
        if (Input::GetKeyDown(KeyCodes::Alpha0 + d) || Input::GetKeyDown(256 + d)) next += char('0' + d);
    if (Input::GetKeyDown('-') || Input::GetKeyDown(269)) next += '-';
    if (Input::GetKeyDown(KeyCodes::Backspace) && !next.empty()) next.pop_back();
    // Typing keeps what the content type accepts and drops the rest without a message.
    if (next != text_ && Accepts(next)) assign(next, true);
    // Handled last, so onEndEdit includes what was typed in the same frame.
    if (Input::GetKeyDown(KeyCodes::Return) || Input::GetKeyDown(271)) DeactivateInputField();
}

}  // namespace hh
