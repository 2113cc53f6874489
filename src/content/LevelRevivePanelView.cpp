/*
 * Builds the hidden revive panel: a box with a title, the offer, the chances left and the gem,
 * video and give-up buttons. Two components share it: LevelRevivePanel on the layer is given parts
 * that depend on what ran out, and RevivePanelSingle on the chances node is given the count, the
 * price and the two ways to pay. The forms for balls and for time are both made up front, with the
 * ball form left visible, so changing over is a matter of switching objects on and off.
 */
#include "content/LevelRevivePanelView.h"

#include <string>

#include "content/UIKit.h"
#include "content/UIPalette.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "level/LevelRevivePanel.h"
#include "scenes/RevivePanelSingle.h"

namespace swish {

namespace {

using namespace palette;

GameObject* ButtonObject(GameObject* parent, const UIKit::ButtonDef& def) { return UIKit::MakeButton(parent, def)->gameObject(); }

// An offer line: a picture and what a revive gives.
GameObject* Offer(GameObject* parent, const std::string& name, const char* icon, const std::string& text, Text*& label) {
    // The icon, 150 wide at -170, ends at x -95 and the text box, 420 wide at 120, begins at -90,
    // so they stand 5 units apart. The node is returned, and the label comes back through the
    // reference so that the caller can change the amount.
    GameObject* node = UIKit::Node(name, parent, {600, 170}, {0, 0})->gameObject();
    UIKit::Icon("icon", node, icon, 150, {-170, 0});
    label = UIKit::Label(node, {.name = "text",
                                .size = {420, 140},
                                .pos = {120, 0},
                                .fontSize = 76,
                                .text = text,
                                .color = Color::white(),
                                .align = TextAnchor::MiddleLeft,
                                .bold = true});
    return node;
}

}  // namespace

LevelRevivePanelView::Made LevelRevivePanelView::Build(GameObject* canvas, const Actions& a) {
    Made out;
    GameObject* layer = UIKit::HiddenLayer("LevelRevivePanel", canvas, true);
    out.root = layer;
    auto* p = layer->AddComponent<LevelRevivePanel>();
    out.panel = p;
    GameObject* b = UIKit::PopBox(layer, {860, 1240});

    // The two titles share a place; the panel shows the one that ran out.
    p->titleBall = UIKit::PanelTitle(b, "titleBall", "OUT OF BALLS!", 520, kGold, 80)->gameObject();
    p->titleTime = UIKit::PanelTitle(b, "titleTime", "TIME'S UP!", 520, kGold, 80)->gameObject();
    // Both titles sit at y 520 and would be drawn over each other if both were active.
    p->titleTime->SetActive(false);
    UIKit::Label(b, {.name = "ask", .size = {760, 70}, .pos = {0, 430}, .fontSize = 48, .text = "Keep playing?", .color = kSoft});

    // The backing is a sibling of the offers and not their parent, so it stays in place whichever
    // offer is switched off.
    UIKit::Panel("offerBack", b, {700, 220}, kInset, {0, 250});
    GameObject* offers = UIKit::Node("offers", b, {700, 220}, {0, 250})->gameObject();
    out.reviveTextBall = Offer(offers, "reviveTextBall", "Sprites/ui/icon_ball", "+3 balls", out.ballText);
    // The time part of the panel carries the clock's offer.
    GameObject* contentTime = UIKit::Node("contentTime", offers, {700, 220}, {0, 0})->gameObject();
    p->contentTime = contentTime;
    out.reviveTextTime = Offer(contentTime, "reviveTextTime", "Sprites/ui/icon_clock", "+14 s", out.timeText);
    // Both offers are centred in the same area, so just one should be active at a time. The ball's
    // offer hangs under offers itself, which means that switching contentTime does not touch it.
    contentTime->SetActive(false);
    Text* site = UIKit::Label(b, {.name = "contentSite",
                                  .size = {760, 60},
                                  .pos = {0, 110},
                                  .fontSize = 38,
                                  .text = "Throw from the marked spot",
                                  .color = kSoft});
    p->contentSite = site->gameObject();
    // The line about the marked spot starts hidden; the panel component holds the object, so it
    // can be shown when it applies.
    site->gameObject()->SetActive(false);

    // The chances-left widget; its tip takes the count's place while no
    // video is ready.
    GameObject* chancesNode = UIKit::Node("chances", b, {760, 80}, {0, 60})->gameObject();
    // Its fields gemNum, gemNode and adNode are filled further down, once the buttons they point
    // to exist.
    auto* chances = chancesNode->AddComponent<RevivePanelSingle>();
    out.chances = chances;
    chances->textNumLeft = UIKit::Label(chancesNode, {.name = "textNumLeft",
                                                      .size = {760, 70},
                                                      .fontSize = 44,
                                                      .text = "5 chances left",
                                                      .color = kSoft});
    Text* tip = UIKit::Label(chancesNode, {.name = "tipAdLoading",
                                           .size = {780, 70},
                                           .fontSize = 40,
                                           .text = "Video is loading, try again soon",
                                           .color = kGold});
    chances->tipAdLoading = tip->gameObject();
    tip->gameObject()->SetActive(false);

    // Pay with gems: the price sits at the right end of the button.
    out.gemButton = ButtonObject(b, {.name = "gemButton",
                               .pos = {0, -100},
                               .size = {620, 140},
                               .caption = "REVIVE",
                               .color = kPurple,
                               .onClick = a.reviveGem,
                               .fontSize = 52,
                               .captionInset = 300});
    // The caption moves left to make room: the gem icon covers x 87 to 163 and the price box 165
    // to 285, inside the button's edge at 310.
    if (GameObject* cap = out.gemButton->FindChild("caption")) RectTransform::Of(cap)->SetAnchoredPosition({-110, 0});
    UIKit::Icon("gemIcon", out.gemButton, "Sprites/ui/gem_icon", 76, {125, 0});
    chances->gemNum = UIKit::Label(out.gemButton, {.name = "gemNum",
                                                   .size = {120, 110},
                                                   .pos = {225, 0},
                                                   .fontSize = 56,
                                                   .text = "20",
                                                   .align = TextAnchor::MiddleLeft,
                                                   .bold = true});
    // This is the whole button, so switching it off takes the icon and the price with it.
    chances->gemNode = out.gemButton;

    out.adButton = ButtonObject(b, {.name = "adButton",
                              .pos = {0, -270},
                              .size = {620, 140},
                              .caption = "WATCH VIDEO",
                              .color = kGreen,
                              .onClick = a.reviveAd,
                              .icon = "Sprites/ui/icon_video",
                              .fontSize = 52});
    // As with gemNode, the component gets the button's object and so controls the caption, the
    // icon and the press area as one.
    chances->adNode = out.adButton;

    // Giving up stands apart from the paying buttons: 75 units lie above it, against 30 between
    // those two. Its lower edge at -525 leaves 95 to the bottom of the box at -620.
    out.giveUpButton = ButtonObject(b, {.name = "giveUpButton",
                                  .pos = {0, -470},
                                  .size = {420, 110},
                                  .caption = "GIVE UP",
                                  .color = kGrey,
                                  .onClick = a.giveUp,
                                  .fontSize = 44});
    return out;
}

}  // namespace swish
