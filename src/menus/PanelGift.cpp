#include "menus/PanelGift.h"

#include <algorithm>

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
    // Without an enabled purse there is nowhere to fly to.
    if (coinAt >= 0 && purse && purse->iconCoin) {
        Vector3 src = gameObject()->transform.position();
        if (coinAt < static_cast<int>(items.size()) && items[coinAt]) src = items[coinAt]->gameObject()->transform.position();
        UIController::MoneyMoveAnim(MoneyType::COIN, kCoinPieces, src, purse->iconCoin->gameObject()->transform.position(),
                                    gameObject(), kCoinScale);
        float scale = Time::timeScale();
        if (scale > 0) co_await WaitSeconds(1.0f * scale);
        else co_await WaitNextFrame();
    }
    Destroy(destroyRoot ? destroyRoot.get() : gameObject());
}

}  // namespace swish
