#pragma once
#include "config/ItemConfig.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class Image;

// The booster panel's rewarded-ad entry: one booster for watching an ad.
class GetBoosterAdItem : public Component {
public:
    Ref<Image> icon;

    void InitWith(const ItemConfig& cfg);
};

}  // namespace swish
