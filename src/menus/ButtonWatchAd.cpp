/*
 * Steps the waiting dots by accumulated frame time and hides them once an ad is loaded. Tick acts
 * only when more than 1000 ms have passed since the last step.
 */
#include "menus/ButtonWatchAd.h"

#include "ads/AdController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace swish {

void ButtonWatchAd::OnEnable() {
    timeMs = 0;
    lastShowTimeMs = 0;
    HideAll();
}

void ButtonWatchAd::HideAll() {
    for (auto& d : loadingDots)
        if (d) d->SetActive(false);
}

void ButtonWatchAd::Update() { Tick(static_cast<int64_t>(Time::deltaTime() * 1000.0f)); }

void ButtonWatchAd::Tick(int64_t frameMs) {
    timeMs += frameMs;
    if (timeMs - lastShowTimeMs <= 1000) return;
    lastShowTimeMs = timeMs;
    HideAll();
    AdController* ads = AdController::instance.get();
    if (ads && ads->isRewardedAdLoaded()) return;
    for (int i = 0; i < loadingDotsShowNum && i < static_cast<int>(loadingDots.size()); ++i)
        if (loadingDots[i]) loadingDots[i]->SetActive(true);
    // Counts from 0 up to the number of dots: three dots give 1, 2, 3, 0, 1. The added 1 also
    // keeps the divisor above zero for an empty list.
    loadingDotsShowNum = (loadingDotsShowNum + 1) % (static_cast<int32_t>(loadingDots.size()) + 1);
}

}  // namespace swish
