#pragma once
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class Text;

// The chances-left widget inside the level revive panel.
class RevivePanelSingle : public Component {
public:
    Ref<Text> textNumLeft, gemNum;
    Ref<GameObject> tipAdLoading;
    int32_t tipAdLoadingCdMs = 0;
    Ref<GameObject> adNode, gemNode;

    void SetNumLeft(int n);
    void SetNumGem(int n);
    // No ad ready: the tip replaces the count for 3 s, then the count returns.
    void showTipAdLoading();
    void Update() override;
};

}  // namespace swish
