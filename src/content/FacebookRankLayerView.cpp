/*
 * Builds the friends board as a hidden layer: a titled box holds the list and a close button, and
 * a panel component on the layer is told which row template, content object and row step to use.
 */
#include "content/FacebookRankLayerView.h"

#include "content/RankViews.h"
#include "content/UIKit.h"
#include "content/UIPalette.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "ranks/FacebookRankLayer.h"

namespace swish {

using namespace palette;

FacebookRankLayerView::Made FacebookRankLayerView::Build(GameObject* parent) {
    // The panel is given its row template by name, so that name has to be registered by now;
    // asking first keeps a second build from registering it again.
    if (!Templates::Exists(RankViews::kFriendRowTemplate)) RankViews::RegisterTemplates();
    Made out;
    out.layer = UIKit::Layer("facebookRankLayer", parent);
    out.layer->SetActive(false);
    GameObject* box = UIKit::Panel("box", out.layer, {900, 1200}, kPanel, {0, -40})->gameObject();
    UIKit::Label(box, "title", {0, 520}, {800, 100}, 62, "Friends", Color::white(), true);
    GameObject* content = RankViews::List(box, {0, -40}, {840, 900});
    auto* panel = out.layer->AddComponent<FacebookRankLayer>();
    panel->itemPre = RankViews::kFriendRowTemplate;
    panel->content = content;
    panel->itemHeight = RankViews::kRowStep;
    out.panel = panel;
    Ref<FacebookRankLayer> self = panel;
    Button* close = UIKit::MakeButton(box, {.name = "closeButton", .pos = {390, 540}, .size = {100, 100},
                                            .color = kRed, .onClick = UIKit::Call(self, &FacebookRankLayer::CloseBtnCallback)});
    UIKit::Icon("icon", close->gameObject(), "Sprites/ui/icon_close", 58, {});
    out.layer->SetActive(false);
    return out;
}

}  // namespace swish
