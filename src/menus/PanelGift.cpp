#include "menus/PanelGift.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "foundation/CommonUtil.h"
#include "menus/CoinNode.h"
#include "menus/GiftItem.h"
#include "menus/UIController.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Image.h"

namespace swish {

void PanelGift::Start() {
    GameObject* host = nodeItems ? nodeItems.get() : gameObject();
    CommonUtil::removeAllChildren(host);
    items.clear();
    // No more slots than rewards: an empty gift shows nothing.
    const auto& list = rewards.rewardItems;
    const size_t n = std::min<size_t>(list.size(), 2);
    for (size_t i = 0; i < n; ++i) {
        Vector3 pos = n == 1 ? Vector3::zero() : Vector3{i == 0 ? -120.0f : 120.0f, 0, 0};
        if (!Templates::Exists(itemTemplate)) break;
        GameObject* o = Templates::Instantiate(itemTemplate, host);
        o->transform.localPosition = pos;
        auto* item = o->GetComponent<GiftItem>();
        if (!item) item = o->AddComponent<GiftItem>();
        item->Init(list[i]);
        items.push_back(item);
    }
}

void PanelGift::Close() {
    if (closed) return;
    closed = true;
    StartRoutine(CloseRun());
}

Routine PanelGift::CloseRun() {
    int coinAt = -1;
    for (size_t i = 0; i < rewards.rewardItems.size(); ++i)
        if (rewards.rewardItems[i].isCoin()) { coinAt = static_cast<int>(i); break; }
    CoinNode* purse = CoinNode::instance.get();
    GameObject* root = destroyRoot ? destroyRoot.get() : gameObject();
    // Without an enabled purse there is nowhere to fly to.
    if (coinAt < 0 || !purse || !purse->iconCoin) {
        Destroy(root);
        co_return;
    }
    Vector3 src = gameObject()->transform.position();
    if (coinAt < static_cast<int>(items.size()) && items[coinAt]) src = items[coinAt]->gameObject()->transform.position();
    // The coins fly beside the panel, not inside it: a flight outlasts the
    // panel's second on screen, and a coin must not vanish mid-air.
    GameObject* layer = gameObject()->parent() ? gameObject()->parent() : gameObject();
    std::vector<Ref<GameObject>> pieces;
    for (GameObject* o : UIController::MoneyMoveAnim(MoneyType::COIN, kCoinPieces, src,
                                                     purse->iconCoin->gameObject()->transform.position(), layer,
                                                     kCoinScale))
        pieces.emplace_back(o);
    float scale = Time::timeScale();
    if (scale > 0) co_await WaitSeconds(1.0f * scale);
    else co_await WaitNextFrame();
    if (root != gameObject() && layer != gameObject()) {
        // The panel goes now (hidden: this routine still runs on it); its
        // own canvas once the last coin has landed.
        for (const auto& c : gameObject()->children()) c->SetActive(false);
        if (auto* shade = gameObject()->GetComponent<Image>()) shade->SetEnabled(false);
        std::function<bool()> landed = [&pieces] {
            for (const auto& p : pieces)
                if (p) return false;
            return true;
        };
        co_await WaitUntil(landed);
    }
    Destroy(root);
}

}  // namespace swish
