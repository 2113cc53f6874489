#pragma once
#include <cstdint>
#include <string>

#include "config/ItemConfig.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace swish {

class GetBoosterAdItem;
class Image;
class Text;

// The booster panel, opened by a booster button of which none are owned:
// the item's packs for gems and one booster for a rewarded ad.
class PanelGetBooster : public Component {
public:
    static constexpr int32_t kAdLoadingHintMs = 3000;

    Ref<Text> textTitle, textDesc;
    Ref<GameObject> loadingHint;  // shown while no ad is ready
    Ref<GameObject> itemsNode;    // parent of the pack entries
    Ref<GetBoosterAdItem> itemAd;
    Ref<Image> iconInAd;
    std::string itemTemplate = "booster_pack_item";  // carries a GetBoosterItem

    int32_t _itemId = 0;
    ItemConfig _itemCfg;
    int32_t _tipAdLoadingCdMs = 0;
    // Serial of the rewarded ad our handlers sit on (0: none); the facade
    // replaces its ad objects, so only the serial is kept.
    uint64_t lastRewardedAd = 0;
    bool isRewardedAdFinished = false;

    void SetItemId(int32_t itemId);
    void Close();
    void WatchAd();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void HandleRewardedAdWatchComplete();
    void HandleRewardedAdClosed();
    Routine GrantAfterAd();
    std::string AdName() const { return "booster_" + std::to_string(_itemId); }
    double hintCarryMs_ = 0;  // below 1 ms, kept between frames
};

}  // namespace swish
