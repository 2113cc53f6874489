#pragma once
#include <cstdint>
#include <string>

#include "foundation/DelegateNoti.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class GameObject;
class ScrollRect;

// The single-mode board: a tab per single mode, a tab per period, and the
// rows of the cached list of the shown mode and period. It asks for a
// fresh list whenever it is enabled or the mode or period changes, and
// rebuilds when that list arrives.
class RankPracticePanel : public Component {
public:
    Ref<ScrollRect> scrollView;
    Ref<GameObject> content;
    std::string itemPre;  // row template (RankPracticeItem)
    Ref<GameObject> levelsNode;
    std::string tabPre;   // mode tab template (RankLevelTab)
    Ref<GameObject> loadingNode;
    int32_t level = 9901;
    int32_t daysRange = 7;
    float itemHeight = 120;  // rows stack downwards from the top of content

    // Shows one mode without mode tabs.
    void InitLevel(int32_t l);
    void Close();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void NotifyRankReceive(DelegateNoti::Param p);
    void NotifyRankLevelChoose(DelegateNoti::Param p);
    void NotifyRankPeriodChoose(DelegateNoti::Param p);

    void Request();
    void Rebuild();
};

}  // namespace swish
