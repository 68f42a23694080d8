// A text field. The game's fields hold integers (the seed): with the
// IntegerNumber content type the field accepts only an optional minus sign
// and digits (or nothing, or a lone "-" while typing); any other text is
// refused with a message and the previous text kept.
//
// A tap focuses the field; while focused it reads digit keys, '-' and
// Backspace, and Return (or a touch elsewhere) ends the edit.
#pragma once

#include <string>

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace hh {

enum class InputContentType { Standard, IntegerNumber };

class InputField : public Selectable {
    HH_COMPONENT(InputField)
public:
    InputContentType contentType = InputContentType::IntegerNumber;
    /// Longest text in code units; 0 for no limit. [Limit: >= 0]
    int characterLimit = 0;
    /// Called with the new text whenever it changes.
    UiEvent<const std::string&> onValueChanged;
    /// Called with the text when an edit ends.
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    /// Sets the text; returns false (text unchanged, a message logged) when the content type refuses it.
    bool SetText(const std::string& t);
    bool SetTextWithoutNotify(const std::string& t);
    /// The text as an integer; false for empty, "-" or out-of-range text.
    bool TryGetInt(int& out) const;
    /// Whether the content type accepts `t`.
    bool Accepts(const std::string& t) const;

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    /// Ends the edit (onEndEdit) when focused.
    void DeactivateInputField();

    void OnPointerClick(Vector2 position) override;
    void OnDeselect() override { DeactivateInputField(); }
    void Update() override;
    void OnDisable() override;

private:
    bool assign(const std::string& t, bool notify);
    std::string text_;
    bool focused_ = false;
};

}  // namespace hh
