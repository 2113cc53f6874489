#pragma once
#include "foundation/DelegateNoti.h"
#include "platform/engine/Component.h"

namespace swish {

// The player's name on the Text it sits beside, refreshed on a rename.
class NickName : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Refresh(DelegateNoti::Param = nullptr);
};

}  // namespace swish
