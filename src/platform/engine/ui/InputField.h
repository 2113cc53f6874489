#pragma once
#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UIEvent.h"

namespace swish {

// A one-line text entry. A click selects it (focus) and the platform feeds
// typed text through InsertText/Backspace; deselecting or Submit ends the
// edit (onEndEdit). characterLimit counts characters (UTF-8 code points),
// 0 = none. textComponent shows the text, placeholder shows while empty.
class InputField : public Selectable {
public:
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(const std::string& t);              // notifies on a change
    void SetTextWithoutNotify(const std::string& t);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();   // ends the edit when focused

    // Typed input while focused; ignored otherwise.
    void InsertText(const std::string& utf8);
    void Backspace();
    void Submit();

    // The focused field, if any (the desktop sends keyboard text to it).
    static InputField* focused();

    unsigned handledEvents() const override;
    void OnPointerClick(PointerEventData& e) override;
    void OnSelect(PointerEventData& e) override;
    void OnDeselect(PointerEventData& e) override;

    void Start() override;
    void OnDisable() override;

private:
    std::string Limit(const std::string& t) const;
    void Refresh();
    std::string text_;
    bool focused_ = false;
};

}  // namespace swish
