/*
 * Builds the home's mode buttons and its two dialogs and wires each to the component that drives
 * it. A button is a root node with the component, and under it a pressable face that holds the
 * picture, the state block, the lock cover and the title, made in this order because later
 * children draw over earlier ones. The builders lay out objects and store references; which state
 * shows is left to the components. Clicks reach those through a Ref that is checked first, so a
 * click after the component is gone does nothing.
 */
#include "content/HomeModeButtons.h"

#include <string>

#include "content/PanelPopIn.h"
#include "content/UIKit.h"
#include "content/UIPalette.h"
#include "menus/ButtonHome.h"
#include "menus/ButtonMiniGame.h"
#include "menus/PanelLocked.h"
#include "menus/PanelUpdate.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace swish {

namespace {

using namespace palette;

// The game's look (as the level and score-mode panels).
const Color kTeal{0.12f, 0.62f, 0.66f, 1};
// Dims a locked card; the card's own colour still shows.
const Color kLockShade{0.04f, 0.05f, 0.1f, 0.5f};
// The state block under the title (best score, play, lock).
const Vector2 kStateSlot{90, -50};
const Vector2 kStateSize{270, 110};
const Color kRedMark{0.86f, 0.24f, 0.22f, 1};

// Takes the mode's enum value as an int, as both button builders pass it. A code with no colour of
// its own gets a neutral grey instead of failing.
Color FaceOf(int code) {
    switch (code) {
        case 9901: return kOrange;
        case 9902: return kBlue;
        case 9805: return kTeal;
        case 9806: return kPurple;
        case 9811: return kGold;
        default: return Color{0.38f, 0.4f, 0.48f, 1};
    }
}

// The sprite is named after the code itself: 9901 gives Sprites/ui/9901, so a new mode needs a
// sprite of that name.
std::string IconOf(int code) { return "Sprites/ui/" + std::to_string(code); }

// The pressable face with the mode's picture; its name goes on last (Title),
// over the lock cover, so that a locked card still reads.
Button* Face(GameObject* root, int code) {
    Image* face = UIKit::Panel("face", root, HomeModeButtons::kButtonSize, FaceOf(code));
    auto* press = face->gameObject()->AddComponent<Button>();
    Image* well = UIKit::Panel("iconWell", face->gameObject(), {170, 170}, Color{1, 1, 1, 0.22f}, {-125, 20},
                               UIKit::kRounded);
    // The well takes no raycasts, so a press on it goes through to the face's Button.
    well->raycastTarget = false;
    const std::string icon = IconOf(code);
    UIKit::Icon("icon", face->gameObject(), icon.c_str(), 150, {-125, 20});
    return press;
}

// The title is a child of the face and not of the cover, so showing or hiding the cover leaves it
// alone.
void PutTitle(GameObject* face, const char* title) {
    UIKit::Label(face, {.name = "title",
                        .size = {290, 70},
                        .pos = {90, 80},
                        .fontSize = 38,
                        .text = title,
                        .color = Color::white(),
                        .bold = true});
}

// The lock cover over the face: a shade that dims the card and takes its
// presses, and in the state block's place a solid badge with the lock and
// the condition ("Pass Level N").
GameObject* LockCover(GameObject* face, Ref<GameObject>& iconLock, Text*& textLock) {
    // The cover is as large as the face and remains a raycast target, while its badge is not one,
    // so a press on the badge still lands on the cover. The lock icon and the label go back
    // through the two reference parameters, the cover as the result.
    Image* cover = UIKit::Panel("nodeLock", face, HomeModeButtons::kButtonSize, kLockShade);
    Image* badge = UIKit::Panel("lockBadge", cover->gameObject(), kStateSize, kInset, kStateSlot);
    badge->raycastTarget = false;
    iconLock = UIKit::Icon("iconLock", badge->gameObject(), "Sprites/ui/icon_lock", 70, {-92, 0})->gameObject();
    textLock = UIKit::Label(badge->gameObject(), {.name = "textLock",
                                                  .size = {180, 100},
                                                  .pos = {38, 0},
                                                  .fontSize = 32,
                                                  .text = "Pass Level $1$",
                                                  .color = kGold,
                                                  .bold = true});
    return cover->gameObject();
}


// The centre lies 70 units in from the top right corner: a box of 860 by 760 gives (360, 310), and
// the 100 wide button then keeps a margin of 20. No action is set here, so each caller adds its
// own listener.
Button* CloseCross(GameObject* box, Vector2 boxSize) {
    return UIKit::MakeButton(box, {.name = "buttonClose",
                                   .pos = {boxSize.x / 2 - 70, boxSize.y / 2 - 70},
                                   .size = {100, 100},
                                   .caption = "",
                                   .color = Color{0.3f, 0.34f, 0.48f, 1},
                                   .icon = "Sprites/ui/icon_close",
                                   .captionInset = 0});
}

}  // namespace

// Anything but TIME reads as ARCADE, so a further single mode would need its own case here.
const char* HomeModeButtons::Title(SingleMode mode) { return mode == SingleMode::TIME ? "TIME ATTACK" : "ARCADE"; }

// There is no default case, which lets a compiler warn when a mode is added without a title. A
// value outside the enum gives an empty string, never null.
const char* HomeModeButtons::Title(MiniGameMode code) {
    switch (code) {
        case MiniGameMode::DROP: return "DROP BALL";
        case MiniGameMode::PINBALL: return "PINBALL";
        case MiniGameMode::ROULETTE: return "LUCKY SHOT";
        case MiniGameMode::DUNK: return "DUNK";
        case MiniGameMode::SCRATCH: return "SCRATCH";
    }
    return "";
}

// Returns the root, the component and both press targets. The lock cover has a Button of its own
// because its press differs from the face's: the face leads to OnClick, the cover to ShowLockHint.
HomeModeButtons::SingleButton HomeModeButtons::MakeSingleModeButton(GameObject* parent, Vector2 pos,
                                                                    SingleMode mode) {
    SingleButton out;
    const int code = static_cast<int>(mode);
    GameObject* root = UIKit::Node(std::string("ButtonHome") + std::to_string(code), parent, kButtonSize, pos)
                           ->gameObject();
    out.root = root;
    // Built inactive so that the button's first enable sees its references.
    root->SetActive(false);
    out.press = Face(root, code);
    GameObject* face = out.press->gameObject();
    Image* score = UIKit::Panel("scoreWell", face, kStateSize, kInset, kStateSlot);
    score->raycastTarget = false;
    UIKit::Label(score->gameObject(),
                 {.name = "best", .size = {250, 40}, .pos = {0, 28}, .fontSize = 30, .text = "BEST", .color = kSoft});
    Text* high = UIKit::Label(score->gameObject(), {.name = "textHighScore",
                                                    .size = {250, 60},
                                                    .pos = {0, -16},
                                                    .fontSize = 52,
                                                    .text = "0",
                                                    .color = kGold,
                                                    .bold = true});

    // The component goes on the root, which is switched off at this point, so its fields can be
    // filled before it is enabled.
    auto* b = root->AddComponent<ButtonHome>();
    b->singleMode = mode;
    b->textHighScore = high;
    b->starsNode = UIKit::Node("starsNode", face, {200, 40}, {-125, -105})->gameObject();
    Text* lockText = nullptr;
    // Made after the score block so that the cover lies over it. LockCover fills a plain pointer,
    // so the label passes through a local before the component gets it.
    GameObject* cover = LockCover(face, b->iconLock, lockText);
    b->nodeLock = cover;
    b->textLock = lockText;
    PutTitle(face, Title(mode));
    out.lockPress = cover->AddComponent<Button>();
    Ref<ButtonHome> ref = b;
    out.press->onClick.AddListener([ref] {
        if (ButtonHome* p = ref.get()) p->OnClick();
    });
    out.lockPress->onClick.AddListener([ref] {
        if (ButtonHome* p = ref.get()) p->ShowLockHint();
    });
    out.button = b;
    // Has to stay after the last field assignment: a reference set later would be missing when the
    // component is first enabled.
    root->SetActive(true);
    return out;
}

// Has the same frame as the single mode button, but its state block holds several parts on top of
// each other: play, play with a video icon, soon, offline and countdown. The component is given a
// reference to each, so that it can choose between them.
HomeModeButtons::MiniButton HomeModeButtons::MakeMiniGameButton(GameObject* parent, Vector2 pos,
                                                                MiniGameMode code) {
    MiniButton out;
    const int c = static_cast<int>(code);
    GameObject* root =
        UIKit::Node(std::string("ButtonMiniGame") + std::to_string(c), parent, kButtonSize, pos)->gameObject();
    out.root = root;
    root->SetActive(false);
    out.press = Face(root, c);
    GameObject* face = out.press->gameObject();
    auto* b = root->AddComponent<ButtonMiniGame>();
    b->miniGameMode = code;

    // The state block on the right, under the title: one of its labels shows.
    Image* well = UIKit::Panel("stateWell", face, kStateSize, kInset, kStateSlot);
    well->raycastTarget = false;
    GameObject* w = well->gameObject();
    b->textPlay = UIKit::Label(w, {.name = "textPlay",
                                   .size = {250, 80},
                                   .fontSize = 50,
                                   .text = "PLAY",
                                   .color = kGreen,
                                   .bold = true});
    // Narrowed and shifted right to make room for the video icon: the label covers x from -50 to
    // 120, the icon from -117 to -53.
    b->textPlayAd = UIKit::Label(w, {.name = "textPlayAd",
                                     .size = {170, 80},
                                     .pos = {35, 0},
                                     .fontSize = 50,
                                     .text = "PLAY",
                                     .color = Color::white(),
                                     .bold = true});
    b->textSoon = UIKit::Label(w, {.name = "textSoon",
                                   .size = {250, 80},
                                   .fontSize = 40,
                                   .text = "SOON",
                                   .color = kSoft,
                                   .bold = true});
    b->adNode = UIKit::Icon("adNode", w, "Sprites/ui/icon_video", 64, {-85, 0})->gameObject();
    // Network needed: a red mark (green while the server has not told the play time).
    Image* net = UIKit::Icon("netIcon", w, "Sprites/ui/circle", 70, {-85, 0});
    net->color = kRedMark;
    UIKit::Label(net->gameObject(),
                 {.name = "mark", .size = {70, 70}, .fontSize = 50, .text = "!", .color = Color::white(), .bold = true});
    // Mark and caption are children of the circle, so hiding netIcon hides all three. The
    // caption's x counts from the circle: -85 + 120 puts its centre at 35 in the well, level with
    // textPlayAd.
    UIKit::Label(net->gameObject(), {.name = "caption",
                                     .size = {170, 60},
                                     .pos = {120, 0},
                                     .fontSize = 32,
                                     .text = "OFFLINE",
                                     .color = kSoft,
                                     .align = TextAnchor::MiddleLeft});
    b->netIcon = net->gameObject();
    // Clock, caption and countdown share one parent, so the whole block can be switched as one
    // object.
    GameObject* next = UIKit::Node("nodeNext", w, {270, 110})->gameObject();
    UIKit::Icon("clock", next, "Sprites/ui/icon_clock", 46, {-106, 0});
    UIKit::Label(next, {.name = "nextCaption",
                        .size = {210, 34},
                        .pos = {22, 28},
                        .fontSize = 26,
                        .text = "NEXT FREE",
                        .color = kSoft});
    b->cdText = UIKit::Label(next, {.name = "cdText",
                                    .size = {220, 56},
                                    .pos = {22, -16},
                                    .fontSize = 38,
                                    .text = "00:00:00",
                                    .color = Color::white(),
                                    .bold = true});
    b->nodeNext = next;

    Text* lockText = nullptr;
    // Made after the state parts, so that the cover lies over whichever of them shows.
    GameObject* cover = LockCover(face, b->iconLock, lockText);
    b->nodeLock = cover;
    b->textLock = lockText;
    PutTitle(face, Title(code));
    auto* lockPress = cover->AddComponent<Button>();
    Ref<ButtonMiniGame> ref = b;
    // Face and cover share one action here, unlike on the single mode button: a press on a locked
    // card also goes to OnClick, and the component has to tell the cases apart.
    auto click = [ref] {
        if (ButtonMiniGame* p = ref.get()) p->OnClick();
    };
    out.press->onClick.AddListener(click);
    lockPress->onClick.AddListener(click);
    out.button = b;
    root->SetActive(true);
    return out;
}

// Builds the dialog for a locked mode and leaves it hidden. The hint starts empty, so the caller
// activates root and also passes the level through panel, as the preview's ShowLockedPanel does.
HomeModeButtons::Locked HomeModeButtons::MakeLockedPanel(GameObject* canvas) {
    Locked out;
    GameObject* layer = UIKit::Layer("PanelLocked", canvas);
    out.root = layer;
    const Vector2 size{860, 760};
    GameObject* box = UIKit::Panel("bg", layer, size, kPanel)->gameObject();
    layer->AddComponent<PanelPopIn>()->box = box;
    UIKit::Label(box, {.name = "title",
                       .size = {700, 110},
                       .pos = {0, 270},
                       .fontSize = 80,
                       .text = "LOCKED",
                       .color = kGold,
                       .bold = true});
    Image* well = UIKit::Panel("lockWell", box, {220, 220}, kInset, {0, 100});
    well->raycastTarget = false;
    UIKit::Icon("iconLock", well->gameObject(), "Sprites/ui/icon_lock", 150, {});
    auto* p = layer->AddComponent<PanelLocked>();
    p->textHint = UIKit::Label(box, {.name = "textHint",
                                     .size = {760, 80},
                                     .pos = {0, -60},
                                     .fontSize = 50,
                                     .text = "",
                                     .color = Color::white(),
                                     .bold = true});
    Ref<PanelLocked> ref = p;
    out.gotoButton = UIKit::MakeButton(box, {.name = "buttonGoto",
                                             .pos = {0, -250},
                                             .size = {520, 130},
                                             .caption = "GO TO LEVEL",
                                             .color = kGreen,
                                             .onClick = [ref] {
                                                 if (PanelLocked* q = ref.get()) q->OnClickGoto();
                                             },
                                             .icon = "Sprites/ui/icon_play",
                                             .fontSize = 50});
    out.closeButton = CloseCross(box, size);
    out.closeButton->onClick.AddListener([ref] {
        if (PanelLocked* q = ref.get()) q->Close();
    });
    // The hand points down at the way to the level, its tip on the button's top edge.
    out.pointer = UIKit::Icon("imagePointer", box, "Sprites/ui/icon_pointer", 90, {0, -150});
    // Alpha 0 keeps the hand unseen although its object is active; it is handed out in the result
    // and not stored in the panel. Its 90 units around -150 end at -195, just past the button's
    // top edge at -250 + 65 = -185.
    out.pointer->color = {1, 1, 1, 0};
    out.panel = p;
    layer->SetActive(false);
    return out;
}

// Builds the dialog for a newer version, also left hidden. The main text starts empty and is
// reached through the panel, while the lines under it are fixed.
HomeModeButtons::Update HomeModeButtons::MakeUpdatePanel(GameObject* canvas) {
    Update out;
    GameObject* layer = UIKit::Layer("PanelUpdate", canvas);
    out.root = layer;
    // Switched off before PanelUpdate is added, so that the panel is first enabled when shown,
    // with text and buttonClose already set.
    layer->SetActive(false);
    const Vector2 size{860, 720};
    GameObject* box = UIKit::Panel("bg", layer, size, kPanel)->gameObject();
    layer->AddComponent<PanelPopIn>()->box = box;
    UIKit::Label(box, {.name = "title",
                       .size = {700, 110},
                       .pos = {0, 250},
                       .fontSize = 76,
                       .text = "NEW VERSION",
                       .color = kGold,
                       .bold = true});
    auto* p = layer->AddComponent<PanelUpdate>();
    p->text = UIKit::Label(box, {.name = "text",
                                 .size = {760, 90},
                                 .pos = {0, 90},
                                 .fontSize = 50,
                                 .text = "",
                                 .color = Color::white(),
                                 .bold = true});
    UIKit::Label(box, {.name = "subtext",
                       .size = {760, 120},
                       .pos = {-0.0f, -30},
                       .fontSize = 38,
                       .text = "Update now for new levels,\nballs and fixes.",
                       .color = kSoft});
    Ref<PanelUpdate> ref = p;
    out.updateButton = UIKit::MakeButton(box, {.name = "buttonUpdate",
                                               .pos = {0, -220},
                                               .size = {480, 130},
                                               .caption = "UPDATE",
                                               .color = kGreen,
                                               .onClick = [ref] {
                                                   if (PanelUpdate* q = ref.get()) q->GoToUpdate();
                                               },
                                               .fontSize = 54});
    out.closeButton = CloseCross(box, size);
    out.closeButton->onClick.AddListener([ref] {
        if (PanelUpdate* q = ref.get()) q->Close();
    });
    // Besides receiving the click, the panel gets the cross as an object, so it can reach the
    // button itself.
    p->buttonClose = out.closeButton->gameObject();
    out.panel = p;
    return out;
}

}  // namespace swish
