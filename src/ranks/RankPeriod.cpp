/*
 * Drives one period tab. A touch only posts the tab's days; the look changes when the notice comes
 * back through NotifyRankPeriodChoose. Enabled tabs therefore switch together, also when
 * RankPracticePanel posts the choice instead of a touch.
 */
#include "ranks/RankPeriod.h"

#include "foundation/GenericDictionary.h"
#include "foundation/NotificationCenter.h"
#include "menus/BSKSoundController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Text.h"

namespace swish {

void RankPeriod::Touch() {
    ChooseTab(daysRange);
    if (BSKSoundController* s = BSKSoundController::instance.get()) s->playButton();
}

void RankPeriod::ChooseTab(int32_t days) {
    GenericDictionary p;
    p.Add("days", static_cast<int>(days));
    NotificationCenter::getInstance().Notify(NotificationCenter::RANK_PERIOD_CHOOSE, p);
}

void RankPeriod::OnEnable() {
    NotificationCenter::getInstance().Register(NotificationCenter::RANK_PERIOD_CHOOSE,
                                               DelegateNoti(this, &RankPeriod::NotifyRankPeriodChoose));
}

void RankPeriod::OnDisable() {
    NotificationCenter::getInstance().UnRegister(NotificationCenter::RANK_PERIOD_CHOOSE,
                                                 DelegateNoti(this, &RankPeriod::NotifyRankPeriodChoose));
}

void RankPeriod::NotifyRankPeriodChoose(DelegateNoti::Param p) {
    if (!p || !p->ContainKeys("days")) return;
    selected = p->GetValueInt("days") == daysRange;
    // The scale is set from one, not multiplied onto the current scale, so choosing the same tab
    // twice leaves it at 1.1 and not 1.21.
    gameObject()->transform.localScale = Vector3::one() * (selected ? 1.1f : 1.0f);
    if (Text* t = text.get()) t->color.a = selected ? 1.0f : 0.5f;
}

}  // namespace swish
