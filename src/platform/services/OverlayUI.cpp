/*
 * Builds a text label as a new child of the given parent: the RectTransform supplies the object,
 * which is sized and placed before the Text component joins it.
 */
#include "platform/services/OverlayUI.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace swish {

Text* OverlayUI::Label(GameObject* parent, const std::string& name, const std::string& text, int fontSize, Vector2 at,
                       Vector2 box) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->sizeDelta = box;
    rt->SetAnchoredPosition(at);
    Text* t = rt->gameObject()->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    return t;
}

}  // namespace swish
