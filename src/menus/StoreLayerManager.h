#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/DressType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class Image;
class ShopTab;

// The store: one tab and one panel per category, the large preview ball,
// and coins for a rewarded ad.
class StoreLayerManager : public Component {
public:
    static Ref<StoreLayerManager> s_instance;

    static constexpr const char* kShopTypeKey = "main_shop_type";
    static constexpr const char* kReturnScene = "StartScene";
    static constexpr int kAdCoins = 180;
    static constexpr float kTurnDegreesPerSecond = 30;

    Ref<Image> ball;  // the preview ball
    std::vector<DressType> dressTypes;
    DressType currentType = DressType::BALL;
    // Makes one tab button under the given parent (set by content).
    std::function<ShopTab*(GameObject* parent)> tabTemplate;
    Ref<GameObject> nodeTabs;
    Ref<GameObject> nodeShopBall, nodeShopPole, nodeShopDecor, nodeShopEnv;
    std::map<DressType, Ref<GameObject>> panels;
    std::map<DressType, Ref<ShopTab>> tabs;
    std::string ad_key = "shop_reward";
    bool isRewardedAdFinished = false;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    void InitTypes(const std::vector<DressType>& types);
    void ShowType(DressType type);
    void UpdateBall(int id);
    void TouchReturn();
    void PressAdButton();

    void HandleRewardedAdWatchComplete();
    void HandleRewardedAdClosed();

    // A message dialog under the store layer.
    void ShowMessage(const std::string& msg);

private:
    Routine GrantAfterClose();
    void OnTabTouched(DressType type);
};

}  // namespace swish
