/*
 * Shows the purse's gem count in a label: waking subscribes to GEM_CHANGE and fills the label at
 * once, and destruction unsubscribes with a delegate built from the same object and method.
 */
#include "menus/GemNode.h"

#include <string>

#include "data/DataPlayer.h"
#include "foundation/NotificationCenter.h"
#include "platform/engine/ui/Text.h"

namespace swish {

void GemNode::Awake() {
    NotificationCenter::getInstance().Register(NotificationCenter::GEM_CHANGE, DelegateNoti(this, &GemNode::Refresh));
    Refresh();
}

void GemNode::OnDestroy() {
    NotificationCenter::getInstance().UnRegister(NotificationCenter::GEM_CHANGE, DelegateNoti(this, &GemNode::Refresh));
}

void GemNode::Refresh(DelegateNoti::Param) {
    if (textGem) textGem->SetText(std::to_string(DataPlayer::getInstance().NumGem()));
}

}  // namespace swish
