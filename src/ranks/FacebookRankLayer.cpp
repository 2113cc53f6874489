/*
 * Rebuilds the friends board from scratch whenever it is enabled: old rows go, the bridge's
 * friends are sorted and each is given a row, and closing just deactivates the object.
 */
#include "ranks/FacebookRankLayer.h"

#include <algorithm>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/services/GameSDKManager.h"
#include "ranks/FacebookRankItem.h"
#include "ranks/RankRows.h"
#include "ranks/UserComparer.h"

namespace swish {

void FacebookRankLayer::OnEnable() {
    GameObject* c = content.get();
    if (!c) return;
    RankRows::Clear(c);
    std::vector<FacebookUserInfo> friends;
    // A copy, so sorting leaves the bridge's own list in its order.
    if (GameSDKManager* sdk = GameSDKManager::instance.get()) friends = sdk->facebookRankList;
    std::sort(friends.begin(), friends.end(), UserComparer());
    for (size_t i = 0; i < friends.size(); ++i) {
        // Rows hang downwards from the top: at height 120, row index 2 sits at y -240.
        GameObject* o = RankRows::Add(c, itemPre, {0, -itemHeight * static_cast<float>(i)});
        auto* item = o ? o->GetComponent<FacebookRankItem>() : nullptr;
        if (!item) continue;
        item->SetRanking(static_cast<int>(i));
        item->SetName(friends[i].name);
        item->SetScore(friends[i].score);
    }
    RankRows::FitHeight(c, itemHeight * static_cast<float>(friends.size()));
}

void FacebookRankLayer::CloseBtnCallback() { gameObject()->SetActive(false); }

}  // namespace swish
