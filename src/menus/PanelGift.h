#pragma once
#include <string>
#include <vector>

#include "foundation/RewardConfig.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class GiftItem;

// Shows up to two rewards of a gift; closing it sends the coins flying to
// the purse. The caller books the rewards.
class PanelGift : public Component {
public:
    std::string itemTemplate = "ui_gift_item";
    Ref<GameObject> nodeItems;
    std::vector<Ref<GiftItem>> items;
    RewardConfig rewards;
    bool closed = false;
    // What goes when the panel goes (itself when unset; its canvas when it
    // came with one).
    Ref<GameObject> destroyRoot;

    static constexpr int kCoinPieces = 20;
    static constexpr float kCoinScale = 2.0f;

    void Init(const RewardConfig& r) { rewards = r; }
    void Close();

    void Start() override;
    void OnEnable() override { closed = false; }

private:
    Routine CloseRun();
};

}  // namespace swish
