/*
 * Holds the builders of the message dialog, the two confirm dialogs and the combo badge, and
 * registers each under its template name. A builder takes a parent, makes a root with its children
 * through UIKit, and returns the root. The dialogs put their component on that root, give it the
 * labels it works with and wire the buttons to its methods. They stand on a Canvas of their own,
 * while the combo row is a plain rect in its parent's canvas.
 */
#include "content/UITemplates.h"

#include "content/UIKit.h"
#include "content/UIPalette.h"
#include "menus/MessageDialog.h"
#include "menus/PanelConfirm.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/tween/Animator.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace swish {

namespace {
// Sorting order of each dialog's canvas: canvases with a lower order are drawn beneath it.
constexpr int kDialogSorting = 50;

// The dialogs' buttons: 300 x 110 with a 44 caption across the whole button.
Button* DialogButton(GameObject* parent, const std::string& name, Vector2 pos, const std::string& caption, Color c) {
    return UIKit::MakeButton(
        parent, {.name = name, .pos = pos, .caption = caption, .color = c, .fontSize = 44, .captionInset = 0});
}

GameObject* RootCanvas(const std::string& name, GameObject* parent) {
    auto* rt = RectTransform::Create(name, parent);
    auto* canvas = rt->gameObject()->AddComponent<Canvas>();
    canvas->sortingOrder = kDialogSorting;
    return rt->gameObject();
}

// A quick pop: scale up from half size with an overshoot.
AnimatorMotion Pop(float seconds) {
    AnimatorMotion m;
    m.duration = seconds;
    // The scale is 0.5 at t 0, 0.9 at 0.25, 1.3 at 0.5 and back to 1 at t 1; both halves give 1.3
    // at the middle, so there is no jump. It is set outright, so a scale the object had before is
    // lost.
    m.sample = [](GameObject& g, float t) {
        float s = t < 0.5f ? 0.5f + t * 1.6f : 1.3f - (t - 0.5f) * 0.6f;
        g.transform.localScale = Vector3::one() * s;
    };
    return m;
}

GameObject* MakeMessageDialog(GameObject* parent) {
    GameObject* root = RootCanvas("ui_message_dialog", parent);
    auto* d = root->AddComponent<MessageDialog>();
    UIKit::Panel("shade", root, {1080, 1920}, palette::kShade, {}, UIKit::kWhite);
    // Opaque, as every panel box: nothing under a dialog reads through it.
    Image* box = UIKit::Panel("dialog", root, {860, 520}, palette::kPanel, {0, 900});
    // The component gets the box itself, apart from the shade. The box is built with its centre at
    // y 900, near the top edge at 960, so its upper part starts off the canvas.
    d->dialog = box->gameObject();
    d->title = UIKit::Label(box->gameObject(), {.name = "title",
                                                .size = {800, 90},
                                                .pos = {0, 190},
                                                .fontSize = 52,
                                                .color = palette::kGold,
                                                .bold = true});
    d->message =
        UIKit::Label(box->gameObject(), {.name = "message", .size = {780, 260}, .pos = {0, 20}, .fontSize = 46});
    Button* close = DialogButton(box->gameObject(), "buttonClose", {0, -180}, "OK", palette::kGreen);
    d->buttonClose = close->gameObject();
    // The plain pointer relies on the button being a child of the object that carries d. A button
    // outside that object should use UIKit::Call, which checks that its target still lives.
    close->onClick.AddListener([d] { d->Close(); });
    return root;
}

GameObject* MakeConfirm(const std::string& name, GameObject* parent, const std::string& title, const std::string& text,
                        const std::string& yes) {
    GameObject* root = RootCanvas(name, parent);
    auto* p = root->AddComponent<PanelConfirm>();
    UIKit::Panel("shade", root, {1080, 1920}, palette::kShade, {}, UIKit::kWhite);
    Image* box = UIKit::Panel("box", root, {860, 560}, palette::kPanel);
    p->title = UIKit::Label(box->gameObject(), {.name = "title",
                                                .size = {800, 90},
                                                .pos = {0, 200},
                                                .fontSize = 56,
                                                .text = title,
                                                .color = palette::kGold,
                                                .bold = true});
    p->content = UIKit::Label(box->gameObject(),
                              {.name = "content", .size = {780, 240}, .pos = {0, 40}, .fontSize = 44, .text = text});
    // The two buttons are 300 wide and centred at -170 and 170, which leaves a gap of 40 between
    // them. A wider button needs both moved.
    Button* ok = DialogButton(box->gameObject(), "confirm", {-170, -190}, yes, palette::kGreen);
    ok->onClick.AddListener([p] { p->PressConfirm(); });
    Button* no = DialogButton(box->gameObject(), "close", {170, -190}, "Cancel", palette::kRed);
    no->onClick.AddListener([p] { p->Close(); });
    return root;
}

GameObject* MakeComboRoot(GameObject* parent) {
    // The running count is the one sign of a combo: a badge in the right
    // corner of the play row along the top, where no flight passes. The
    // root is that row (the game controller puts it at x 0).
    auto* row = RectTransform::Create("combo root", parent);
    // Anchored along the parent's top edge: a width of 0 means as wide as the parent, and the row
    // runs from 12 to 138 units below that edge.
    row->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 126}, {0, -12});
    GameObject* root = row->gameObject();
    // At x 468 the 120-wide badge ends at 528, 12 short of the edge of a 1080 canvas. The offset
    // counts from the row's centre, so on a wider parent the badge does not move out to the
    // corner. The colour is kPanel's at 0.92 alpha, which lets a little of the play show through.
    Image* badge = UIKit::Panel("badge", root, {120, 120}, {0.13f, 0.16f, 0.28f, 0.92f}, {468, 0});
    badge->raycastTarget = false;
    UIKit::Label(badge->gameObject(),
                 {.name = "ComboTitle", .size = {116, 36}, .pos = {0, 32}, .fontSize = 24, .text = "COMBO", .bold = true})
        ->wrap = false;
    Text* num = UIKit::Label(badge->gameObject(), {.name = "ComboNum",
                                                   .size = {116, 70},
                                                   .pos = {0, -14},
                                                   .fontSize = 58,
                                                   .text = "2",
                                                   .color = {1, 0.8f, 0.2f, 1},
                                                   .bold = true});
    num->wrap = false;
    // The Animator sits on the number alone, so the pop leaves the badge and its title at their
    // size.
    auto* anim = num->gameObject()->AddComponent<Animator>();
    anim->AddState("change", Pop(0.35f));
    return root;
}
}  // namespace

// Only hands over the builders; no dialog or badge is created by this call.
void UITemplates::RegisterAll() {
    Templates::Register("ui_message_dialog", MakeMessageDialog);
    // The lambda fits MakeConfirm's five arguments to a builder that takes only the parent. Both
    // confirm dialogs share that layout and the PanelConfirm component, and differ in name and
    // wording.
    Templates::Register("ui_confirm_dialog", [](GameObject* parent) {
        return MakeConfirm("ui_confirm_dialog", parent, "", "", "OK");
    });
    Templates::Register("ui_ad_confirm_dialog", [](GameObject* parent) {
        return MakeConfirm("ui_ad_confirm_dialog", parent, "Free Reward", "Watch a short video for a free reward?",
                           "Watch");
    });
    Templates::Register("combo root", MakeComboRoot);
}

}  // namespace swish
