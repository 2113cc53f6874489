/*
 * Builds a rating overlay in code and delivers at most one answer each time it is shown. Get or
 * Awake sets the shared instance, and Awake builds the panel with its star and answer buttons.
 * Show stores the callback and opens the panel, star presses change the count through SetStars,
 * and an answer button ends in Reply, which hides the panel and calls back with the answer and the
 * stars. The showing flag decides whether an answer counts.
 */
#include "platform/services/RatePopup.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProcessState.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/OverlayUI.h"

namespace swish {

Ref<RatePopup> RatePopup::instance;
static ProcessStateRegistrar resetRatePopup([] { RatePopup::instance.reset(); });

RatePopup& RatePopup::Get() {
    if (RatePopup* p = instance.get()) return *p;
    GameObject* go = GameObject::Create("RatePopup");
    DontDestroyOnLoad(go);
    RatePopup* p = go->AddComponent<RatePopup>();
    instance = p;
    return *p;
}

namespace {
// Layout in canvas units (1080 x 1920 portrait).
const Vector2 kBoxSize{860, 760};
const float kStarSize = 120, kStarGap = 140, kStarsY = 60;
const Vector2 kAnswerSize{240, 110};
const float kAnswersY = -250, kAnswerGap = 270;
const Color kStarOn{1.0f, 0.8f, 0.1f, 1}, kStarOff{0.45f, 0.45f, 0.45f, 1};

Button* MakeButton(GameObject* parent, const std::string& name, Vector2 at, Vector2 size, Color color) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(at);
    rt->gameObject()->AddComponent<Image>()->color = color;
    return rt->gameObject()->AddComponent<Button>();
}
}  // namespace

void RatePopup::Awake() {
    if (!instance) instance = this;
    if (!gameObject()->GetComponent<Canvas>()) gameObject()->AddComponent<Canvas>()->sortingOrder = 900;
    RectTransform* root = RectTransform::Create("RatePanel", gameObject());
    root->Stretch();
    root->gameObject()->AddComponent<Image>()->color = Color{0, 0, 0, 0.6f};  // dims and eats presses
    RectTransform* box = RectTransform::Create("Box", root->gameObject());
    box->sizeDelta = kBoxSize;
    box->gameObject()->AddComponent<Image>()->color = Color{0.12f, 0.16f, 0.3f, 1};
    GameObject* b = box->gameObject();
    OverlayUI::Label(b, "Title", "Enjoying Swish?", 56, {0, 260}, {800, 100})->bold = true;
    OverlayUI::Label(b, "Hint", "Tap a star to rate us", 36, {0, 170}, {800, 60});
    for (int i = 1; i <= 5; ++i) {
        // Star 3 sits in the middle: x runs -280, -140, 0, 140, 280, and stars 120 wide at a step
        // of 140 leave 20 between neighbours. The names "Star1" to "Star5" are how SetStars finds
        // them again.
        Button* star = MakeButton(b, "Star" + std::to_string(i), {(i - 3) * kStarGap, kStarsY},
                                  {kStarSize, kStarSize}, kStarOn);
        star->onClick.AddListener([this, i] { SetStars(i); });
    }
    struct { const char* name; const char* text; Answer act; } answers[] = {
        {"Rate", "Rate", Answer::RATE}, {"Later", "Later", Answer::LATER}, {"Never", "Never", Answer::NEVER}};
    for (int i = 0; i < 3; ++i) {
        Button* btn = MakeButton(b, answers[i].name, {(i - 1) * kAnswerGap, kAnswersY}, kAnswerSize,
                                 Color{0.2f, 0.55f, 0.95f, 1});
        OverlayUI::Label(btn->gameObject(), "Label", answers[i].text, 40, {0, 0}, kAnswerSize);
        const Answer act = answers[i].act;
        btn->onClick.AddListener([this, act] { Reply(act); });
    }
    panel_ = root->gameObject();
    // Set last, from the flag, so a fresh popup starts hidden.
    root->gameObject()->SetActive(showing_);
}

void RatePopup::Show(Callback cb) {
    Log::Info("RatePopup.Show");
    cb_ = std::move(cb);
    showing_ = true;
    // A new showing starts from five stars, whatever was picked before.
    SetStars(5);
    if (GameObject* p = panel_.get()) p->SetActive(true);
}

void RatePopup::SetStars(int stars) {
    stars_ = std::clamp(stars, 1, 5);
    GameObject* p = panel_.get();
    GameObject* box = p ? p->FindChild("Box") : nullptr;
    // Stars up to the count are lit: with 3, Star1 to Star3 turn yellow and the other two grey.
    // Without a panel the count is still kept.
    for (int i = 1; box && i <= 5; ++i)
        if (GameObject* star = box->FindChild("Star" + std::to_string(i)))
            if (auto* img = star->GetComponent<Image>()) img->color = i <= stars_ ? kStarOn : kStarOff;
}

void RatePopup::Reply(Answer act) {
    // A press on a popup that is already closed is ignored, which keeps the callback from running
    // twice.
    if (!showing_) return;
    showing_ = false;
    if (GameObject* p = panel_.get()) p->SetActive(false);
    LogLine() << "RatePopup.Reply " << static_cast<int>(act) << " " << stars_;
    // Moved out first: the callback may open the popup again.
    Callback cb = std::move(cb_);
    // A moved-from std::function has an unspecified state, so cb_ is emptied explicitly.
    cb_ = nullptr;
    if (cb) cb(act, stars_);
}

}  // namespace swish
