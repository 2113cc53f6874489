/*
 * Simulates an ad SDK frame by frame. Ad objects queue their loads here, Update answers the due
 * ones through DecideFill and Answer, and a shown ad is then advanced until CloseShowing ends it.
 * showing_ is the gate for full-screen ads: RequestShow fills it and CloseShowing empties it.
 * overlay_ is the model of that ad, and SyncUI copies it into the objects BuildUI made. Event
 * handlers run inside these methods and may call back in, so state is settled before an event
 * where a handler could depend on it.
 */
#include "platform/services/AdNetwork.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProcessState.h"
#include "platform/engine/Time.h"
#include "platform/services/BannerView.h"
#include "platform/services/FullScreenAd.h"
#include "platform/services/RewardedAd.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/OverlayUI.h"

namespace swish {

Ref<AdNetwork> AdNetwork::instance;
static ProcessStateRegistrar resetAdNetwork([] { AdNetwork::instance.reset(); });

AdNetwork& AdNetwork::Get() {
    if (AdNetwork* n = instance.get()) return *n;
    GameObject* go = GameObject::Create("AdNetwork");
    DontDestroyOnLoad(go);
    AdNetwork* n = go->AddComponent<AdNetwork>();
    instance = n;  // also while a scene is being built and Awake waits
    return *n;
}

void AdNetwork::Initialize(std::function<void()> onComplete) {
    AdNetwork& n = Get();
    if (onComplete) n.initCallbacks_.push_back(std::move(onComplete));
}

void AdNetwork::Awake() {
    // Keeps an instance that is already registered; OnDestroy likewise clears the reference only
    // when it points at this component.
    if (!instance) instance = this;
    rng_.seed(settings_.seed);
    BuildUI();
}

namespace {
// Layout in canvas units (1080 x 1920 portrait); the banner is 320 x 50 dp
// at the width of the screen.
const Vector2 kBannerSize{1080, 169};
}  // namespace

void AdNetwork::BuildUI() {
    RectTransform* canvasRt = RectTransform::Create("AdCanvas", gameObject());
    Canvas* canvas = canvasRt->gameObject()->AddComponent<Canvas>();
    canvas->sortingOrder = 1000;  // above every game canvas

    RectTransform* banner = RectTransform::Create("Banner", canvasRt->gameObject());
    // The height of 169 keeps the 320 x 50 shape at full width: 1080 * 50 / 320 = 168.75, rounded
    // up.
    banner->Set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, kBannerSize, {0, 0});
    banner->gameObject()->AddComponent<Image>()->color = Color{0.95f, 0.95f, 0.95f, 1};
    OverlayUI::Label(banner->gameObject(), "Label", "Advertisement", 44, {0, 0}, kBannerSize)->color =
        Color{0.2f, 0.2f, 0.2f, 1};
    banner->gameObject()->SetActive(false);
    bannerStrip_ = banner->gameObject();

    RectTransform* panel = RectTransform::Create("AdOverlay", canvasRt->gameObject());
    panel->Stretch();
    panel->gameObject()->AddComponent<Image>()->color = Color{0.05f, 0.05f, 0.08f, 1};  // opaque: eats presses
    OverlayUI::Label(panel->gameObject(), "Title", overlay_.title, 90, {0, 120}, {1000, 160})->bold = true;
    countdown_ = OverlayUI::Label(panel->gameObject(), "Countdown", "", 72, {0, -80}, {600, 120});
    RectTransform* close = RectTransform::Create("Close", panel->gameObject());
    // Geometry is read from overlay_ once, here. With the defaults the button is centred on (980,
    // 1820) with size 120, so it covers x 920 to 1040 and y 1760 to 1880.
    close->Set({0, 0}, {0, 0}, {0.5f, 0.5f}, {overlay_.closeSize, overlay_.closeSize}, {overlay_.closeX, overlay_.closeY});
    close->gameObject()->AddComponent<Image>()->color = Color{0.85f, 0.85f, 0.85f, 1};
    OverlayUI::Label(close->gameObject(), "Label", "X", 64, {0, 0}, {overlay_.closeSize, overlay_.closeSize})->color =
        Color{0.1f, 0.1f, 0.1f, 1};
    close->gameObject()->AddComponent<Button>()->onClick.AddListener([this] { PressClose(); });
    closeButton_ = close->gameObject();
    panel->gameObject()->SetActive(false);
    overlayPanel_ = panel->gameObject();
}

// Pushes the model into the UI. Active flags are touched only when they differ, and each reference
// is checked because its object may be gone.
void AdNetwork::SyncUI() {
    if (GameObject* p = overlayPanel_.get(); p && p->activeSelf() != overlay_.showing) p->SetActive(overlay_.showing);
    if (Text* t = countdown_.get()) {
        std::string text = overlay_.countdownText();
        // With 4.2 seconds left a rewarded ad reads "Reward in 5", and at zero "Reward earned"; an
        // interstitial shows the bare number, then nothing.
        if (overlay_.showing && overlay_.rewarded) text = text.empty() ? "Reward earned" : "Reward in " + text;
        t->text = text;
    }
    if (GameObject* c = closeButton_.get(); c && c->activeSelf() != overlay_.closeVisible) c->SetActive(overlay_.closeVisible);
    const bool banner = visibleBanner() != nullptr;
    if (GameObject* b = bannerStrip_.get(); b && b->activeSelf() != banner) b->SetActive(banner);
}

void AdNetwork::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

// Loads already queued keep the due time they were given, while an ad that is showing follows the
// new duration from its next update.
void AdNetwork::Configure(const AdNetworkSettings& settings) {
    settings_ = settings;
    rng_.seed(settings_.seed);
}

void AdNetwork::ScriptLoads(const std::string& unitId, std::vector<bool> fills) {
    auto& q = scripted_[unitId];
    q.insert(q.end(), fills.begin(), fills.end());
}

// Looks the unit up without inserting it, so an unknown unit gives 0.
int AdNetwork::loadCount(const std::string& unitId) const {
    auto it = loads_.find(unitId);
    return it == loads_.end() ? 0 : it->second;
}

// The queue holds the ad weakly, so a pending load does not keep alive an ad that its owner has
// dropped. The cast relies on Kind::Banner being used by BannerView alone.
void AdNetwork::RequestLoad(const std::shared_ptr<AdObject>& ad) {
    pending_.push_back({ad, Time::unscaledTime() + settings_.loadLatency});
    if (ad->kind() == AdObject::Kind::Banner)
        banners_.push_back(std::static_pointer_cast<BannerView>(ad));
}

// Picks the outcome by priority: a scripted answer, which is used up, then the failure pattern,
// then chance.
bool AdNetwork::DecideFill(const std::string& unitId) {
    auto it = scripted_.find(unitId);
    if (it != scripted_.end() && !it->second.empty()) {
        bool fill = it->second.front();
        it->second.erase(it->second.begin());
        return fill;
    }
    const std::string& p = settings_.failurePattern;
    // Answer raises the count after this call, so the first load reads index 0. With "oox", counts
    // 0 and 1 fill, 2 fails and 3 wraps round to fill. Scripted answers raise the count too and so
    // move the pattern on.
    if (!p.empty()) return p[static_cast<size_t>(loadCount(unitId)) % p.size()] != 'x';
    // The top 53 bits scaled by 2^-53 give a value from 0 up to but not including 1, so a fillRate
    // of 1 always fills and 0 never does.
    const double u = static_cast<double>(rng_() >> 11) * 0x1.0p-53;
    return u < settings_.fillRate;
}

void AdNetwork::Answer(size_t index) {
    std::shared_ptr<AdObject> ad = pending_[index].ad.lock();
    // Removed before any event is sent, because a handler may queue another load and change the
    // vector.
    pending_.erase(pending_.begin() + static_cast<long>(index));
    // An ad that has expired or been destroyed gets no event, is not counted and uses up no
    // scripted answer.
    if (!ad || ad->destroyed()) return;
    const bool fill = DecideFill(ad->unitId());
    loads_[ad->unitId()]++;
    // Cleared before the events, since LoadAd ignores calls while it is set and a handler could
    // not retry otherwise.
    ad->loading_ = false;
    if (fill) {
        ad->loaded_ = true;
        ad->OnAdLoaded.Invoke();
    } else {
        ad->OnAdFailedToLoad.Invoke({"No fill", "", 0});
    }
}

void AdNetwork::CompleteLoadsNow() {
    while (!pending_.empty()) Answer(0);
}

// A refusal is reported before this returns. An accepted ad appears at once through SyncUI, but
// its OnAdOpening waits for the next UpdateShowing or for an earlier close.
void AdNetwork::RequestShow(const std::shared_ptr<FullScreenAd>& ad) {
    std::string why;
    if (ad->destroyed() || !ad->IsLoaded()) why = "Ad not loaded";
    else if (showing_) why = "Another ad is showing";
    if (!why.empty()) {
        LogLine() << "AdNetwork.Show failed: " << why;
        ad->OnAdFailedToShow.Invoke({why, "", 0});
        return;
    }
    ad->loaded_ = false;  // an ad shows once per load
    ad->showing_ = true;
    showing_ = ad;
    openingSent_ = false;
    rewardSent_ = false;
    shownFor_ = 0;
    overlay_ = AdOverlay{};
    overlay_.showing = true;
    overlay_.rewarded = ad->kind() == AdObject::Kind::Rewarded;
    overlay_.unitId = ad->unitId();
    overlay_.secondsLeft = settings_.showDuration;
    // A rewarded ad may be skipped (no reward); an interstitial closes only
    // after its countdown.
    overlay_.closeVisible = overlay_.rewarded;
    SyncUI();
}

// Single exit for a shown ad. The gate, the overlay and the ad's flag are reset before the
// handlers run, and OnAdClosed goes out last, so its handler can already show another ad.
void AdNetwork::CloseShowing(bool watchedToEnd) {
    // Held here until every handler ran: the facade drops its own pointer in
    // its closed handler.
    std::shared_ptr<FullScreenAd> ad = std::move(showing_);
    showing_.reset();
    overlay_ = AdOverlay{};
    ad->showing_ = false;
    // An ad closed before its first update still reports opening before closed.
    if (!openingSent_) ad->OnAdOpening.Invoke();
    openingSent_ = true;
    // rewardSent_ stops a second reward when UpdateShowing has already granted it at the end of
    // the countdown.
    if (watchedToEnd && !rewardSent_ && ad->kind() == AdObject::Kind::Rewarded) {
        rewardSent_ = true;
        static_cast<RewardedAd&>(*ad).OnUserEarnedReward.Invoke({"", "Reward", 1});
    }
    SyncUI();
    ad->OnAdClosed.Invoke();
}

void AdNetwork::FinishShowing(bool watchedToEnd) {
    if (showing_) CloseShowing(watchedToEnd);
}

void AdNetwork::PressClose() {
    // For a rewarded ad, rewardSent_ tells whether the countdown ended: closing early passes false
    // and earns nothing.
    if (showing_ && overlay_.closeVisible) CloseShowing(rewardSent_);
}

std::shared_ptr<BannerView> AdNetwork::visibleBanner() const {
    // Searched from the back, so the banner that asked for a load most recently wins when several
    // are visible.
    for (auto it = banners_.rbegin(); it != banners_.rend(); ++it)
        if (auto b = it->lock(); b && b->visible()) return b;
    return nullptr;
}

void AdNetwork::Update() {
    if (!initCallbacks_.empty()) {
        // Moved out first, so a callback that calls Initialize again joins a fresh list and runs
        // in a later frame.
        auto callbacks = std::move(initCallbacks_);
        initCallbacks_.clear();
        for (auto& cb : callbacks) cb();
    }

    // Answer what is due; handlers may start new loads, which join the list
    // and wait for their own latency.
    const double now = Time::unscaledTime();
    // Answer removes entry i and the next one slides into its place, so i advances only past loads
    // that are not due.
    for (size_t i = 0; i < pending_.size();) {
        if (pending_[i].dueAt <= now) Answer(i);
        else ++i;
    }
    banners_.erase(std::remove_if(banners_.begin(), banners_.end(),
                                  [](const std::weak_ptr<BannerView>& b) { return b.expired(); }),
                   banners_.end());
    UpdateShowing();
    SyncUI();
}

void AdNetwork::UpdateShowing() {
    if (!showing_) return;
    if (!openingSent_) {
        openingSent_ = true;
        // The handler may finish the ad and empty showing_; this copy keeps the object alive until
        // its event returns, and the check after it stops work on a closed ad.
        std::shared_ptr<FullScreenAd> keep = showing_;
        keep->OnAdOpening.Invoke();
        if (!showing_) return;
    }
    shownFor_ += Time::unscaledDeltaTime();
    overlay_.secondsLeft = std::max(0.0, settings_.showDuration - shownFor_);
    // The tolerance absorbs rounding in the summed frame times: ten steps of 0.1 add up to
    // slightly less than 1.0 but still count as a full second.
    if (shownFor_ + 1e-9 < settings_.showDuration) return;
    overlay_.closeVisible = true;
    if (!rewardSent_ && showing_->kind() == AdObject::Kind::Rewarded) {
        rewardSent_ = true;
        std::shared_ptr<FullScreenAd> keep = showing_;
        static_cast<RewardedAd&>(*keep).OnUserEarnedReward.Invoke({"", "Reward", 1});
        if (!showing_) return;
    }
    // Without autoClose the finished ad stays up with its close button visible until PressClose or
    // FinishShowing ends it.
    if (settings_.autoClose) CloseShowing(true);
}

}  // namespace swish
