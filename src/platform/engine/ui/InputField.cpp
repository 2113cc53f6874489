/*
 * Holds the text of an entry field, trims it to the character limit, mirrors it to the text and
 * placeholder components and tracks the one focused field. Focus and EventSystem selection drive
 * each other, so each side checks its state before calling the other.
 */
#include "platform/engine/ui/InputField.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ProcessState.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Text.h"

namespace swish {

namespace {

Ref<InputField> focusedField;
ProcessStateRegistrar resetFocus([] { focusedField.reset(); });

// UTF-8 bytes of the form 10xxxxxx continue a character; any other byte starts one.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

InputField* InputField::focused() { return focusedField.get(); }

// Cuts only where a character starts. With a limit of 2, "aéb" takes four bytes and is cut at byte
// 3, giving "aé".
std::string InputField::Limit(const std::string& t) const {
    if (characterLimit <= 0) return t;
    int chars = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        if (IsContinuation(static_cast<unsigned char>(t[i]))) continue;
        if (chars == characterLimit) return t.substr(0, i);
        ++chars;
    }
    return t;
}

void InputField::Refresh() {
    if (Text* tc = textComponent.get()) tc->text = text_;
    if (Graphic* ph = placeholder.get()) ph->SetEnabled(text_.empty());
}

void InputField::SetText(const std::string& t) {
    std::string v = Limit(t);
    // Components are refreshed even without a change, as they may have been assigned since;
    // onValueChanged stays silent.
    if (v == text_) {
        Refresh();
        return;
    }
    text_ = v;
    Refresh();
    onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(const std::string& t) {
    text_ = Limit(t);
    Refresh();
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable() || !isActiveAndEnabled()) return;
    if (InputField* other = focusedField.get(); other && other != this) other->DeactivateInputField();
    // Set before SetSelected, whose Select event calls this method again and must return early.
    focused_ = true;
    focusedField = this;
    if (EventSystem* es = EventSystem::current(); es && es->selected() != gameObject()) es->SetSelected(gameObject());
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared first, since the Deselect event comes back here; onEndEdit therefore fires once per
    // edit.
    focused_ = false;
    if (focusedField.get() == this) focusedField.reset();
    if (EventSystem::Exists()) {
        EventSystem* es = EventSystem::current();
        if (es->selected() == gameObject()) es->SetSelected(nullptr);
    }
    onEndEdit.Invoke(text_);
}

void InputField::InsertText(const std::string& utf8) {
    if (!focused_) return;
    SetText(text_ + utf8);
}

// Steps back over continuation bytes to remove a whole character.
void InputField::Backspace() {
    if (!focused_ || text_.empty()) return;
    size_t i = text_.size() - 1;
    while (i > 0 && IsContinuation(static_cast<unsigned char>(text_[i]))) --i;
    SetText(text_.substr(0, i));
}

void InputField::Submit() { DeactivateInputField(); }

unsigned InputField::handledEvents() const { return Selectable::handledEvents() | Click | Select | Deselect; }

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }
void InputField::OnSelect(PointerEventData&) { ActivateInputField(); }
void InputField::OnDeselect(PointerEventData&) { DeactivateInputField(); }

void InputField::Start() { Refresh(); }

// Disabling a focused field ends its edit, onEndEdit included.
void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

}  // namespace swish
