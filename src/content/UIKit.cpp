/*
 * Builds UI objects in steps: Node makes a sized and placed rect, Panel and Label put an Image or
 * a Text on one, and icons, buttons, boxes and titles are made from those. Full-screen and
 * edge-held layers set their anchors themselves instead of going through Node. The kit keeps no
 * state between calls.
 */
#include "content/UIKit.h"

#include "content/PanelPopIn.h"
#include "content/UIPalette.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"

namespace swish {

RectTransform* UIKit::Node(const std::string& name, GameObject* parent, Vector2 size, Vector2 pos) {
    auto* rt = RectTransform::Create(name, parent);
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    return rt;
}

GameObject* UIKit::EdgeLayer(const std::string& name, GameObject* parent, Vector2 size, float edge) {
    auto* rt = RectTransform::Create(name, parent);
    // Both anchors and the pivot share one point, so the node's own top (edge 1) or bottom (edge
    // 0) lies on the parent's, however tall the parent is.
    rt->Set({0.5f, edge}, {0.5f, edge}, {0.5f, edge}, size, {0, 0});
    return rt->gameObject();
}

void UIKit::FollowHeight(RectTransform* rt, float authoredParentHeight) {
    rt->anchorMin.y = 0;
    rt->anchorMax.y = 1;
    // Between stretched anchors sizeDelta is the difference from the parent's height. A rect 1200
    // high authored for 1920 gets -720, and under a parent of 2400 it is 1680 high. Call it once
    // per rect: a second call would subtract the parent's height again.
    rt->sizeDelta.y -= authoredParentHeight;
}

Image* UIKit::Panel(const std::string& name, GameObject* parent, Vector2 size, Color color, Vector2 pos,
                    const char* sprite) {
    auto* img = Node(name, parent, size, pos)->gameObject()->AddComponent<Image>();
    img->sprite = sprite;
    img->color = color;
    // Compares the path's text, not the pointer, so an equal path from elsewhere is sliced too.
    // The sprite must not be null, as a std::string is made from it.
    if (std::string(sprite) == kRounded) img->type = Image::Type::Sliced;
    return img;
}

Image* UIKit::Icon(const std::string& name, GameObject* parent, const char* sprite, float size, Vector2 pos) {
    Image* img = Panel(name, parent, {size, size}, Color::white(), pos, sprite);
    img->preserveAspect = true;
    img->raycastTarget = false;
    return img;
}

GameObject* UIKit::PopBox(GameObject* layer, Vector2 size) {
    GameObject* b = Panel("bg", layer, size, palette::kPanel)->gameObject();
    layer->AddComponent<PanelPopIn>()->box = b;
    return b;
}

Text* UIKit::Label(GameObject* parent, const LabelDef& def) {
    auto* txt = Node(def.name, parent, def.size, def.pos)->gameObject()->AddComponent<Text>();
    txt->fontSize = def.fontSize;
    txt->text = def.text;
    txt->color = def.color;
    txt->alignment = def.align;
    txt->bold = def.bold;
    return txt;
}

// Takes pos before size, the other way round from Panel and LabelDef; both are Vector2, so a swap
// still compiles.
Text* UIKit::Label(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size, int font,
                   const std::string& text, Color color, bool bold, TextAnchor align) {
    return Label(parent, {.name = name, .size = size, .pos = pos, .fontSize = font, .text = text, .color = color,
                          .align = align, .bold = bold});
}

Button* UIKit::MakeButton(GameObject* parent, const ButtonDef& def) {
    Image* bg = Panel(def.name, parent, def.size, def.color, def.pos);
    auto* b = bg->gameObject()->AddComponent<Button>();
    float textX = 0;
    if (def.icon) {
        // On a 300 x 110 button the icon is 68.2 wide, centred at -89.5, and ends at -55.4. The
        // middle between there and the right edge at 150 is 47.3, which is the 0.43 of the height
        // used for textX.
        Icon("icon", bg->gameObject(), def.icon, def.size.y * 0.62f, {-def.size.x / 2 + def.size.y * 0.55f, 0});
        // The caption centres in the room right of the icon, so that a short
        // button's word does not run into it (its rect keeps its width: a
        // word too long for the rect would break).
        textX = def.size.y * 0.43f;
    }
    if (!def.caption.empty())
        Label(bg->gameObject(), {.name = "caption",
                                 .size = {def.size.x - def.captionInset, def.size.y},
                                 .pos = {textX, 0},
                                 .fontSize = def.fontSize,
                                 .text = def.caption,
                                 .bold = true});
    if (def.onClick) b->onClick.AddListener(def.onClick);
    return b;
}

GameObject* UIKit::HiddenLayer(const std::string& name, GameObject* parent, bool shade) {
    GameObject* layer = Layer(name, parent, shade);
    layer->SetActive(false);
    return layer;
}

Text* UIKit::PanelTitle(GameObject* parent, const std::string& name, const std::string& text, float y, Color color,
                        int size) {
    return Label(parent, {.name = name, .size = {820, 120}, .pos = {0, y}, .fontSize = size, .text = text,
                          .color = color, .bold = true});
}

void UIKit::Then(std::function<void()>& a, std::function<void()> b) {
    // The old action is copied into the new one before a is overwritten; a reference to a would
    // make it call itself without end. Either part may be empty, and repeated calls run in the
    // order they were added.
    a = [first = a, b] {
        if (first) first();
        if (b) b();
    };
}

GameObject* UIKit::Layer(const std::string& name, GameObject* parent, bool shade) {
    auto* rt = RectTransform::Create(name, parent);
    rt->Stretch();
    if (shade) {
        Image* s = Panel("shade", rt->gameObject(), {0, 0}, palette::kShade, {}, kWhite);
        s->rectTransform()->Stretch();
    }
    return rt->gameObject();
}

}  // namespace swish
