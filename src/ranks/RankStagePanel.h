#pragma once
#include <string>

#include "foundation/DelegateNoti.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class GameObject;

// The level-progress board: the players who got furthest in the chapters,
// with the level reached and their stars, in the rows of the other boards.
class RankStagePanel : public Component {
public:
    Ref<GameObject> content;
    std::string itemPre;  // row template (RankPracticeItem)
    Ref<GameObject> loadingNode;
    float itemHeight = 120;

    void OnEnable() override;
    void OnDisable() override;
    void NotifyRankStageReceive(DelegateNoti::Param p);

    void Request();
    void Rebuild();
};

}  // namespace swish
