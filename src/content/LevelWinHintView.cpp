#include "content/LevelWinHintView.h"

#include "content/AlphaLink.h"
#include "content/UIKit.h"
#include "content/UIPalette.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "level/LevelWinHint.h"

namespace swish {

using namespace palette;

LevelWinHintView::Made LevelWinHintView::Build(GameObject* canvas, const std::string& winCaption) {
    Made out;
    // Over the play field, clear of the machine's ring.
    GameObject* node = UIKit::Node("LevelWinHint", canvas, {1080, 260}, {0, 360})->gameObject();
    out.root = node;
    out.hint = node->AddComponent<LevelWinHint>();
    // A band under the caption keeps it legible over the machine; it fades
    // with the caption.
    Image* band = UIKit::Panel("band", node, {1080, 250}, {kPanel.r, kPanel.g, kPanel.b, 0}, {}, UIKit::kWhite);
    band->raycastTarget = false;
    out.text = UIKit::Label(node, {.name = "text",
                                   .size = {1040, 150},
                                   .pos = {0, 35},
                                   .fontSize = 120,
                                   .text = winCaption,
                                   .color = kGold,
                                   .bold = true});
    out.text->wrap = false;
    out.hint->text = out.text;
    // The word for the stars earned, under the caption; it fades with it.
    Text* praise = UIKit::Label(node, {.name = "praise",
                                       .size = {1000, 90},
                                       .pos = {0, -75},
                                       .fontSize = 76,
                                       .text = "",
                                       .color = Color::white(),
                                       .bold = true});
    praise->wrap = false;
    praise->gameObject()->AddComponent<AlphaLink>()->source = out.text;
    out.hint->praise = praise;
    band->gameObject()->AddComponent<AlphaLink>()->source = out.text;
    node->SetActive(false);
    return out;
}

}  // namespace swish
