/*
 * Finds the close button of a finished ad or the claim button of an open gift and clicks it
 * through UITest. Both methods return false when there is nothing to press, so they can be polled.
 */
#include "content/AutoPress.h"

#include "menus/PanelGift.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/UITest.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/AdOverlay.h"

namespace swish {

bool AutoPress::CloseFinishedAd() {
    AdNetwork* net = AdNetwork::instance.get();
    if (!net) return false;
    const AdOverlay& o = net->overlay();
    // Only once it has run: closing early forfeits the reward.
    if (!o.showing || !o.closeVisible || o.secondsLeft > 0) return false;
    GameObject* panel = net->overlayPanel();
    GameObject* close = panel ? panel->FindInDescendants("Close") : nullptr;
    return close && close->activeInHierarchy() && UITest::Click(close);
}

bool AutoPress::ClaimGift() {
    GameObject* panel = GameObject::Find("PanelGift");
    auto* gift = panel ? panel->GetComponent<PanelGift>() : nullptr;
    // A panel already marked closed can still be found by name, and this keeps it from being
    // claimed twice.
    if (!gift || gift->closed) return false;
    GameObject* claim = panel->FindInDescendants("claim");
    return claim && claim->activeInHierarchy() && UITest::Click(claim);
}

}  // namespace swish
