#pragma once
#include <cstdint>

#include "foundation/DelegateNoti.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class Image;
class Text;

// A mode tab of the single-mode board: grey while its mode is shown.
class RankLevelTab : public Component {
public:
    int32_t _level = 0;
    Ref<Image> button, icon;
    Ref<Text> title;

    void InitLevel(int32_t l);
    // Posts "rank_level_choose" with this tab's mode.
    void Choose();

    void OnEnable() override;
    void OnDisable() override;
    void NotifyRankLevelChoose(DelegateNoti::Param p);
};

}  // namespace swish
