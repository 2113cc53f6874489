#pragma once
#include "foundation/RewardItemConfig.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class Image;
class Text;

// One reward of a gift: its picture and "x" + count.
class GiftItem : public Component {
public:
    Ref<Image> icon;
    Ref<Text> numText;
    RewardItemConfig reward;

    void Init(const RewardItemConfig& r) { reward = r; }
    void Start() override;
};

}  // namespace swish
