/*
 * Slides the revive offer to the middle of the screen and puts it back at its hidden place when
 * disabled. The slide and the tip's wait run on real time, so both work while the time scale is 0.
 */
#include "scenes/BSKReviveLayer.h"

#include "ads/AdController.h"
#include "platform/engine/Device.h"
#include "platform/engine/Time.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Image.h"
#include "scenes/GameController.h"

namespace swish {

void BSKReviveLayer::OnEnable() {
    currentTime = 0;
    countDown = false;
    if (progressBar) progressBar->SetFillAmount(1);
    if (noAdTip) noAdTip->SetActive(false);
    if (bg) {
        Vector3 centre{Device::screenWidth() / 2.0f, Device::screenHeight() / 2.0f, 0};
        Tweens::Move(bg->transform, centre, 0.5f)
            .SetEase(Ease::InOutBack)
            .SetUpdate(true)
            .SetTarget(this)
            .OnComplete([this] { countDown = false; });
    }
}

void BSKReviveLayer::OnDisable() {
    if (auto* gc = GameController::instance.get()) gc->ResumeGame();
    if (bg) {
        Tweens::Kill(bg.get());
        // Without this the next OnEnable would start its slide from the centre.
        bg->transform.localPosition = hiddenLocalPos;
    }
}

void BSKReviveLayer::Update() {
    if (!countDown) return;
    currentTime += Time::unscaledDeltaTime();
    if (progressBar) progressBar->SetFillAmount(delayTime > 0 ? 1 - currentTime / delayTime : 0);
}

void BSKReviveLayer::PressRevive() {
    auto* ads = AdController::instance.get();
    // The tip tells the player no ad is ready, so it shows when none is.
    if (ads && ads->isRewardedAdLoaded()) return;
    // A tip already showing is left alone; otherwise the timer of an earlier press would hide the
    // tip of a later one too soon.
    if (!noAdTip || noAdTip->activeSelf()) return;
    noAdTip->SetActive(true);
    StartRoutine(HideTipLater());
}

Routine BSKReviveLayer::HideTipLater() {
    co_await WaitRealtime(2.0f);
    // Tested again because the tip may have gone during the wait.
    if (noAdTip) noAdTip->SetActive(false);
}

}  // namespace swish
