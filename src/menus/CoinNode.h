#pragma once
#include "foundation/DelegateNoti.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class Image;
class Text;

// The coins of the purse; the enabled one is where flying coins land.
class CoinNode : public Component {
public:
    static Ref<CoinNode> instance;
    Ref<Image> iconCoin;
    Ref<Text> textCoin;

    void OnEnable() override;
    void OnDisable() override;
    void Refresh(DelegateNoti::Param = nullptr);
};

}  // namespace swish
