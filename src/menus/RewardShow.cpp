/*
 * Shows a payout as a gift panel or as flying money and books nothing itself. Both calls report
 * through their result when there is nothing to show or no place to show it.
 */
#include "menus/RewardShow.h"

#include "menus/CoinNode.h"
#include "menus/PanelGift.h"
#include "menus/UIController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/ui/Image.h"

namespace swish {

PanelGift* RewardShow::ShowGift(const RewardConfig& rewards, GameObject* parent) {
    if (rewards.rewardItems.empty()) return nullptr;
    GameObject* o = nullptr;
    // The template is used directly only when there is no UIController; a controller that returns
    // no panel ends in null.
    if (UIController* ui = UIController::instance.get()) {
        o = ui->CreateGiftPanel(rewards);
        if (o && parent) o->SetParent(parent, false);
    } else if (Templates::Exists("ui_gift_panel")) {
        o = Templates::Instantiate("ui_gift_panel", parent);
    }
    if (!o) return nullptr;
    auto* p = o->GetComponentInChildren<PanelGift>(true);
    // PanelGift builds its slots from these rewards in Start, so they must be in place before it
    // runs.
    if (p) p->Init(rewards);
    return p;
}

bool RewardShow::FlyMoney(MoneyType type, int num, GameObject* from, GameObject* to, GameObject* layer, float scale) {
    if (!to)
        if (CoinNode* c = CoinNode::instance.get())
            if (c->iconCoin) to = c->iconCoin->gameObject();
    if (!from || !to || num < 1) return false;
    UIController::MoneyMoveAnim(type, num, from->transform.position(), to->transform.position(), layer, scale);
    return true;
}

}  // namespace swish
