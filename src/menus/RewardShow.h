#pragma once
#include "foundation/MoneyType.h"
#include "foundation/RewardConfig.h"

namespace swish {

class GameObject;
class PanelGift;

// The one call a screen that pays something makes to show it: a gift
// panel for the rewards (its coins fly to the purse when it closes), or
// money flying from one object to another. The rewards are booked by the
// caller; these only show them.
class RewardShow {
public:
    // A gift panel from the "ui_gift_panel" template, under parent when given
    // (else on its own canvas). Null without rewards or without the template.
    static PanelGift* ShowGift(const RewardConfig& rewards, GameObject* parent = nullptr);
    // num pieces fly from `from` to `to` under layer; to null: the enabled
    // coin widget's icon. False (nothing made) with nowhere to fly.
    static bool FlyMoney(MoneyType type, int num, GameObject* from, GameObject* to, GameObject* layer, float scale);
};

}  // namespace swish
