#pragma once
#include <cstdint>

#include "foundation/DelegateNoti.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class Text;

// A period tab of the single-mode board (1, 7 or 30 days): larger and
// fully opaque while its period is shown.
class RankPeriod : public Component {
public:
    Ref<Text> text;
    int32_t daysRange = 1;
    bool selected = false;

    void Touch();
    // Posts "rank_period_choose" with days.
    static void ChooseTab(int32_t days);

    void OnEnable() override;
    void OnDisable() override;
    void NotifyRankPeriodChoose(DelegateNoti::Param p);
};

}  // namespace swish
