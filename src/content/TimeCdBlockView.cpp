/*
 * Builds the countdown block as one rounded panel whose object carries both the TimeCdBlock
 * component and an AudioSource. The component gets its clip and its two digit labels here, and the
 * same pointers go back to the caller in Made.
 */
#include "content/TimeCdBlockView.h"

#include "content/UIKit.h"
#include "content/UIPalette.h"
#include "level/TimeCdBlock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace swish {

using namespace palette;

TimeCdBlockView::Made TimeCdBlockView::Build(GameObject* parent, Vector2 pos) {
    Made out;
    Image* bg = UIKit::Panel("timeCdBlock", parent, {280, 130}, kPanel, pos);
    // Lets presses fall through to what lies under the block.
    bg->raycastTarget = false;
    out.root = bg->gameObject();
    out.root->AddComponent<AudioSource>();
    out.block = out.root->AddComponent<TimeCdBlock>();
    out.block->audioLastSeconds = AudioClip::Load("Sounds/countdown");
    UIKit::Label(out.root, {.name = "caption", .size = {260, 36}, .pos = {0, 40}, .fontSize = 28, .text = "TIME",
                            .color = kSoft, .bold = true});
    auto digits = [&](const char* name, float x, const char* text) {
        Text* t = UIKit::Label(out.root, {.name = name, .size = {110, 80}, .pos = {x, -16}, .fontSize = 66,
                                          .text = text, .bold = true});
        // Unwrapped, so that at font 66 a pair of digits stays on one line even where it is wider
        // than its 110 rect.
        t->wrap = false;
        return t;
    };
    out.minute = digits("textMinute", -62, "01");
    digits("colon", 0, ":");
    out.second = digits("textSecond", 62, "00");
    out.block->textMinute = out.minute;
    out.block->textSecond = out.second;
    return out;
}

}  // namespace swish
