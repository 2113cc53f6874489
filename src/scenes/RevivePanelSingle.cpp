#include "scenes/RevivePanelSingle.h"

#include <string>

#include "platform/engine/Time.h"
#include "platform/engine/ui/Text.h"

namespace swish {

void RevivePanelSingle::SetNumLeft(int n) {
    if (textNumLeft) textNumLeft->SetText(std::to_string(n) + " chance" + (n > 1 ? "s" : "") + " left");
}

void RevivePanelSingle::SetNumGem(int n) {
    if (gemNum) gemNum->SetText(std::to_string(n));
}

void RevivePanelSingle::showTipAdLoading() {
    if (textNumLeft) textNumLeft->SetEnabled(false);
    if (tipAdLoading) tipAdLoading->SetActive(true);
    tipAdLoadingCdMs = 3000;
}

void RevivePanelSingle::Update() {
    if (tipAdLoadingCdMs <= 0) return;
    tipAdLoadingCdMs -= static_cast<int32_t>(Time::deltaTime() * 1000);
    if (tipAdLoadingCdMs > 0) return;
    if (tipAdLoading) tipAdLoading->SetActive(false);
    // The count comes back, or the panel would say nothing for the rest of the play.
    if (textNumLeft) textNumLeft->SetEnabled(true);
}

}  // namespace swish
