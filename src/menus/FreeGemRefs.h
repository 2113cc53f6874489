#pragma once
#include <cstdint>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace swish {

// The free-gems rewarded ad as the home shows it: its button, where the
// gems fly, and the reward's state. Set on the home controller.
struct FreeGemRefs {
    static constexpr float kGemFlightScale = 1.6f;

    Ref<GameObject> nodeFreeGem, iconGemMoney;
    Ref<GameObject> panelOverlay;  // the layer the gems fly on
    bool isRewardedAdFinished = false;
    std::string adName = "home";
    int32_t numRewardGem = 12;
};

}  // namespace swish
