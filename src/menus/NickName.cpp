/*
 * Writes the stored player name into the Text on the same object, on enable and again at each
 * CHANGE_NICKNAME notice. Listening stops while disabled, so the Refresh in OnEnable catches a
 * rename missed in between.
 */
#include "menus/NickName.h"

#include "data/DataPlayer.h"
#include "foundation/NotificationCenter.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Text.h"

namespace swish {

void NickName::OnEnable() {
    NotificationCenter::getInstance().Register(NotificationCenter::CHANGE_NICKNAME, DelegateNoti(this, &NickName::Refresh));
    Refresh();
}

void NickName::OnDisable() {
    NotificationCenter::getInstance().UnRegister(NotificationCenter::CHANGE_NICKNAME,
                                                 DelegateNoti(this, &NickName::Refresh));
}

void NickName::Refresh(DelegateNoti::Param) {
    if (auto* t = gameObject()->GetComponent<Text>()) t->SetText(DataPlayer::getInstance().Uname());
}

}  // namespace swish
