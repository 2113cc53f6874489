/*
 * Creates dialogs, gift panels and flying money icons for other screens, through one shared
 * instance that Awake claims and marks to survive scene loads when it has no parent. Dialogs come
 * from templates looked up by name, and a missing template gives null, so callers must test the
 * result. MoneyMoveAnim needs no template: it builds its icons in code, precomputes a curved path
 * for each and hands the movement to tweens that destroy the icons on arrival.
 */
#include "menus/UIController.h"

#include <cmath>
#include <random>

#include "menus/MessageDialog.h"
#include "menus/PanelGift.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Image.h"
#include "menus/PanelConfirm.h"
#include "platform/engine/Device.h"
#include "platform/engine/ProcessState.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/ui/RectTransform.h"

namespace swish {

Ref<UIController> UIController::instance;

namespace {
ProcessStateRegistrar resetInstance([] { UIController::instance.reset(); });

// Scale and position are reset after parenting, so the dialog does not depend on the values saved
// in its template.
GameObject* Make(const std::string& templ, GameObject* parent) {
    if (templ.empty() || !Templates::Exists(templ)) return nullptr;
    GameObject* o = Templates::Instantiate(templ, parent);
    o->transform.localScale = Vector3::one();
    o->transform.localPosition = Vector3::zero();
    return o;
}
}  // namespace

void UIController::Awake() {
    if (instance && instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    if (!gameObject()->parent()) DontDestroyOnLoad(gameObject());
}

void UIController::OnDestroy() {
    // A duplicate destroyed by Awake passes through here too and must not clear the real instance.
    if (instance.get() == this) instance.reset();
}

void UIController::FillScreen(GameObject* o) {
    if (auto* rt = o->GetComponent<RectTransform>())
        rt->sizeDelta = {static_cast<float>(Device::screenWidth()), static_cast<float>(Device::screenHeight())};
}

MessageDialog* UIController::ShowMsgDialog(const std::string& msg, int countDown) {
    return ShowMsgDialog(nullptr, msg, countDown);
}

// May return null even though an object was created, if the template has no MessageDialog on its
// root.
MessageDialog* UIController::ShowMsgDialog(GameObject* parent, const std::string& msg, int) {
    GameObject* o = Make(msgDialog, parent);
    if (!o) return nullptr;
    auto* d = o->GetComponent<MessageDialog>();
    if (d) d->SetContent(msg);
    FillScreen(o);
    return d;
}

PanelConfirm* UIController::ShowConfirmDialog(GameObject* parent, const std::string& title, const std::string& msg,
                                              std::function<void()> onConfirm) {
    GameObject* o = Make(confirmDialog, parent);
    if (!o) return nullptr;
    auto* p = o->GetComponent<PanelConfirm>();
    if (!p) return nullptr;
    // An empty function is not registered, since calling an empty std::function throws.
    if (onConfirm) p->AddConfirmAction(std::move(onConfirm));
    p->setTitle(title);
    p->setContent(msg);
    FillScreen(o);
    return p;
}

PanelConfirm* UIController::ShowAdConfirmDialog(std::function<void()> onConfirm) {
    GameObject* o = Make(adConfirmDialog, nullptr);
    if (!o) return nullptr;
    auto* p = o->GetComponent<PanelConfirm>();
    if (!p) return nullptr;
    if (onConfirm) p->AddConfirmAction(std::move(onConfirm));
    FillScreen(o);
    return p;
}

GameObject* UIController::CreateGiftPanel(const RewardConfig& reward) {
    // Make is not used here, so the template keeps its own scale and position.
    if (giftPanel.empty() || !Templates::Exists(giftPanel)) return nullptr;
    GameObject* o = Templates::Instantiate(giftPanel, nullptr);
    // The template may bring its own canvas with the panel inside.
    if (auto* p = o->GetComponentInChildren<PanelGift>(true)) p->rewards = reward;
    return o;
}

namespace {
// The flights draw from a stream of their own: a gift on screen must not
// change the game's next random choice (and so a seeded run's result).
std::minstd_rand& FlightRng() {
    static std::minstd_rand rng(0x5EED);
    return rng;
}
// Reseeding restarts the sequence, so flights after a reset repeat the same draws.
ProcessStateRegistrar resetFlightRng([] { FlightRng().seed(0x5EED); });
float FlightRange(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(FlightRng()); }
// The upper bound is exclusive, unlike the distribution's own: FlightRange(40, 80) yields 40 to
// 79. Whole-number arguments pick this overload, float arguments the one above.
int FlightRange(int lo, int hiExclusive) { return std::uniform_int_distribution<int>(lo, hiExclusive - 1)(FlightRng()); }

// Cubic curve from p0 at t = 0 to p1 at t = 1; c1 and c2 pull it sideways and are generally not on
// it.
Vector3 Bezier(Vector3 p0, Vector3 c1, Vector3 c2, Vector3 p1, float t) {
    float u = 1 - t;
    return p0 * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + p1 * (t * t * t);
}

// The curve as a polyline of kSamples segments, walked at even speed.
struct Polyline {
    std::vector<Vector3> pts;
    std::vector<float> at;  // arc length at each point
    // Maps a fraction of the total length to a point. With lengths 0, 10 and 40, f = 0.5 wants 20,
    // which lies a third of the way along the second segment. The points must not be empty.
    Vector3 Eval(float f) const {
        if (f >= 1) return pts.back();
        float want = f * at.back();
        for (size_t i = 1; i < pts.size(); ++i) {
            if (want <= at[i] || i + 1 == pts.size()) {
                float seg = at[i] - at[i - 1];
                // Two samples at the same place make a segment of zero length; taking its end
                // point avoids dividing by zero.
                float k = seg > 0 ? (want - at[i - 1]) / seg : 1.0f;
                return pts[i - 1] + (pts[i] - pts[i - 1]) * k;
            }
        }
        return pts.back();
    }
};
constexpr int kSamples = 10;
constexpr float kPi = 3.14159265358979f;
}  // namespace

std::vector<GameObject*> UIController::MoneyMoveAnim(MoneyType moneyType, int num, Vector3 srcPos, Vector3 dstPos,
                                                     GameObject* parent, float scale) {
    std::vector<GameObject*> made;
    if (num < 1) return made;
    const char* pic = moneyType == MoneyType::GEM ? "gem_icon" : "coin_icon";
    float f = static_cast<float>(Device::screenWidth()) / 1080.0f;
    // Distances are measured in units of a 1080-wide screen, so flights look alike at other
    // resolutions: on a 2160-wide screen f is 2, and 1200 pixels count as 600.
    Vector3 d = (srcPos - dstPos) * (1.0f / f);
    float D = d.x * d.x + d.y * d.y + d.z * d.z;
    // Equals the squared distance over a million, so 1000 units give 1. Then g is 1 as well, and
    // shorter flights get smaller bends.
    float base = D * 0.000001f;
    float g = std::pow(base, 0.4f);
    for (int i = 0; i < num; ++i) {
        GameObject* o = GameObject::Create(pic, parent);
        o->AddComponent<RectTransform>()->sizeDelta = {100, 100};
        o->AddComponent<Image>()->SetSprite(std::string("Sprites/ui/") + pic);
        o->transform.SetPosition(srcPos);
        o->transform.localScale = Vector3::one() * (0.3f * scale);

        float a1 = FlightRange(-kPi, kPi);
        int h = FlightRange(40, 80);
        int oo = FlightRange(40, 80);
        float theta = std::atan2(dstPos.y - srcPos.y, dstPos.x - srcPos.x);
        // Mirrors a1 across the normal of the flight line, which puts both control points on the
        // same side. For a flight to the right theta is 0 and a2 is pi - a1: an angle of 60
        // degrees at the start becomes 120 at the end.
        float a2 = 2 * (theta + kPi / 2) - a1;
        // The control points lie 40 to 79 units from the ends, scaled by screen width and
        // distance.
        Vector3 c1{srcPos.x + std::cos(a1) * f * h * g, srcPos.y + std::sin(a1) * f * h * g, srcPos.z};
        Vector3 c2{dstPos.x + std::cos(a2) * f * oo * g, dstPos.y + std::sin(a2) * f * oo * g, dstPos.z};

        auto line = std::make_shared<Polyline>();
        Vector3 start = o->transform.position();
        for (int k = 0; k <= kSamples; ++k) {
            Vector3 p = Bezier(start, c1, c2, dstPos, static_cast<float>(k) / kSamples);
            float len = 0;
            if (!line->pts.empty()) {
                Vector3 s = p - line->pts.back();
                // Lengths accumulate from sample to sample, so the last entry is the length of the
                // whole path that Eval scales by.
                len = line->at.back() + std::sqrt(s.x * s.x + s.y * s.y + s.z * s.z);
            }
            line->pts.push_back(p);
            line->at.push_back(len);
        }
        // Longer flights take longer, but less than in proportion: 1000 units last 1.7 to 2.3
        // seconds, 500 units about 1.1 to 1.5.
        float duration = std::pow(base, 0.3f) * (2 + FlightRange(-0.3f, 0.3f));
        // Separate delays of up to half a second keep the icons from leaving as one clump.
        float delay = FlightRange(0.0f, 0.5f);
        Ref<GameObject> piece = o;
        // Shared ownership, because the tween's getter and setter use the same value after this
        // function has returned.
        auto progress = std::make_shared<float>(0.0f);
        Tweens::To([progress] { return *progress; },
                   [progress, line, piece](float v) {
                       *progress = v;
                       if (piece) piece->transform.SetPosition(line->Eval(v));
                   },
                   1.0f, duration)
            .SetDelay(delay)
            .SetTarget(o)
            .OnComplete([piece] {
                if (piece) Destroy(piece.get());
            });
        // The caller gets plain pointers to icons that are destroyed when their tweens complete,
        // so they must not be kept beyond that.
        made.push_back(o);
    }
    return made;
}

}  // namespace swish
