/*
 * Keeps a label equal to the purse's coin count while the component is enabled, rereading the
 * total from DataPlayer on enabling and on COIN_CHANGE.
 */
#include "menus/CoinNode.h"

#include <string>

#include "data/DataPlayer.h"
#include "foundation/NotificationCenter.h"
#include "platform/engine/ProcessState.h"
#include "platform/engine/ui/Text.h"

namespace swish {

Ref<CoinNode> CoinNode::instance;

namespace {
ProcessStateRegistrar resetInstance([] { CoinNode::instance.reset(); });
}

void CoinNode::OnEnable() {
    instance = this;
    NotificationCenter::getInstance().Register(NotificationCenter::COIN_CHANGE, DelegateNoti(this, &CoinNode::Refresh));
    Refresh();
}

void CoinNode::OnDisable() {
    NotificationCenter::getInstance().UnRegister(NotificationCenter::COIN_CHANGE, DelegateNoti(this, &CoinNode::Refresh));
    // If another node was enabled meanwhile, instance already points to that one and must survive
    // this node's disabling.
    if (instance.get() == this) instance.reset();
}

void CoinNode::Refresh(DelegateNoti::Param) {
    if (textCoin) textCoin->SetText(std::to_string(DataPlayer::getInstance().NumCoin()));
}

}  // namespace swish
