#include "content/UITemplates.h"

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
#include "shooting/GoalEffect.h"

namespace swish {

namespace {
constexpr int kDialogSorting = 50;

RectTransform* Node(const std::string& name, GameObject* parent, Vector2 size, Vector2 pos = {}) {
    auto* rt = RectTransform::Create(name, parent);
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    return rt;
}

Image* Panel(const std::string& name, GameObject* parent, Vector2 size, Color c, Vector2 pos = {}) {
    auto* img = Node(name, parent, size, pos)->gameObject()->AddComponent<Image>();
    img->sprite = "Sprites/ui/rounded";
    img->color = c;
    return img;
}

Text* Label(const std::string& name, GameObject* parent, Vector2 size, Vector2 pos, int fontSize, const std::string& t = "") {
    auto* txt = Node(name, parent, size, pos)->gameObject()->AddComponent<Text>();
    txt->fontSize = fontSize;
    txt->text = t;
    return txt;
}

Button* MakeButton(const std::string& name, GameObject* parent, Vector2 pos, const std::string& caption, Color c) {
    Image* bg = Panel(name, parent, {300, 110}, c, pos);
    auto* b = bg->gameObject()->AddComponent<Button>();
    Label("caption", bg->gameObject(), {300, 110}, {}, 44, caption)->bold = true;
    return b;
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
    m.sample = [](GameObject& g, float t) {
        float s = t < 0.5f ? 0.5f + t * 1.6f : 1.3f - (t - 0.5f) * 0.6f;
        g.transform.localScale = Vector3::one() * s;
    };
    return m;
}

GameObject* MakeMessageDialog(GameObject* parent) {
    GameObject* root = RootCanvas("ui_message_dialog", parent);
    auto* d = root->AddComponent<MessageDialog>();
    Image* shade = Panel("shade", root, {1080, 1920}, {0, 0, 0, 0.5f});
    shade->sprite = "Sprites/ui/white";
    Image* box = Panel("dialog", root, {860, 520}, {0.15f, 0.18f, 0.3f, 0.97f}, {0, 900});
    d->dialog = box->gameObject();
    d->title = Label("title", box->gameObject(), {800, 90}, {0, 190}, 52);
    d->message = Label("message", box->gameObject(), {780, 260}, {0, 20}, 46);
    Button* close = MakeButton("buttonClose", box->gameObject(), {0, -180}, "OK", {0.25f, 0.7f, 0.35f});
    d->buttonClose = close->gameObject();
    close->onClick.AddListener([d] { d->Close(); });
    return root;
}

GameObject* MakeConfirm(const std::string& name, GameObject* parent, const std::string& title, const std::string& text,
                        const std::string& yes) {
    GameObject* root = RootCanvas(name, parent);
    auto* p = root->AddComponent<PanelConfirm>();
    Image* shade = Panel("shade", root, {1080, 1920}, {0, 0, 0, 0.5f});
    shade->sprite = "Sprites/ui/white";
    Image* box = Panel("box", root, {860, 560}, {0.15f, 0.18f, 0.3f, 0.97f});
    p->title = Label("title", box->gameObject(), {800, 90}, {0, 200}, 52, title);
    p->content = Label("content", box->gameObject(), {780, 240}, {0, 40}, 44, text);
    Button* ok = MakeButton("confirm", box->gameObject(), {-170, -190}, yes, {0.25f, 0.7f, 0.35f});
    ok->onClick.AddListener([p] { p->PressConfirm(); });
    Button* no = MakeButton("close", box->gameObject(), {170, -190}, "Cancel", {0.7f, 0.3f, 0.3f});
    no->onClick.AddListener([p] { p->Close(); });
    return root;
}

GameObject* MakeComboRoot(GameObject* parent) {
    // The running count sits on the machine's top bar, clear of the ring;
    // the big combo picture pops up over the floor (the goal widget).
    auto* rt = Node("combo root", parent, {400, 130}, {0, 560});
    GameObject* root = rt->gameObject();
    Label("ComboTitle", root, {400, 50}, {0, 32}, 34, "COMBO")->bold = true;
    Text* num = Label("ComboNum", root, {400, 80}, {0, -22}, 64, "2");
    num->bold = true;
    num->color = {1, 0.8f, 0.2f, 1};
    auto* anim = num->gameObject()->AddComponent<Animator>();
    anim->AddState("change", Pop(0.35f));
    return root;
}
}  // namespace

GameObject* UITemplates::MakeGoalEffect(GameObject* canvas) {
    // Over the machine's floor, under the ring and the combo count.
    auto* rt = Node("GoalEffect", canvas, {500, 200}, {0, -120});
    auto* fx = rt->gameObject()->AddComponent<GoalEffect>();
    auto* sp = Node("spCombo", rt->gameObject(), {420, 160});
    auto* img = sp->gameObject()->AddComponent<Image>();
    img->preserveAspect = true;
    auto* anim = sp->gameObject()->AddComponent<Animator>();
    AnimatorMotion hidden;
    hidden.onEnter = [](GameObject& g) { g.transform.localScale = Vector3::zero(); };
    anim->AddState("Idle", hidden);
    AnimatorMotion combo = Pop(0.6f);
    combo.next = "Idle";
    anim->AddState("Combo", combo);
    anim->SetDefaultState("Idle");
    fx->spCombo = sp->gameObject();
    return rt->gameObject();
}

void UITemplates::RegisterAll() {
    Templates::Register("ui_message_dialog", MakeMessageDialog);
    Templates::Register("ui_confirm_dialog", [](GameObject* parent) {
        return MakeConfirm("ui_confirm_dialog", parent, "", "", "OK");
    });
    Templates::Register("ui_ad_confirm_dialog", [](GameObject* parent) {
        return MakeConfirm("ui_ad_confirm_dialog", parent, "Free Reward", "Watch a short video to get it?", "Watch");
    });
    Templates::Register("combo root", MakeComboRoot);
}

}  // namespace swish
