#pragma once
#include "foundation/DelegateNoti.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class Text;

// The gems of the purse, heard from waking until destroyed.
class GemNode : public Component {
public:
    Ref<Text> textGem;

    void Awake() override;
    void OnDestroy() override;
    void Refresh(DelegateNoti::Param = nullptr);
};

}  // namespace swish
