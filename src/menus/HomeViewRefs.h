#pragma once
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace swish {

// The home's views, the buttons that switch them and the view being shown,
// as the layout sets them on the home controller: a plain record below the
// hub, so the view switches and the back key need not know the hub. Any
// reference may be absent and is skipped then.
struct HomeViewRefs {
    enum class Status : int {
        MAIN = 1,
        ACHIEVE = 2,
        SHOP = 3,
        CONFIG = 4,
        RANK_SINGLE = 6,
        RANK_STAGE = 7,
        CHALLENGE = 8,
        LEVELS = 10,
        MULTI = 11,
        PLAY_FRIENDS = 12,
        MINI_GAMES = 13,
        RANK_MULTI = 16,
        UPDATE = 99,
    };

    Status status = Status::MAIN;

    Ref<GameObject> panelSettings, panelAchieve, panelChallenge, panelShop, panelLevels, panelUpdate, panelRankSingle,
        panelRankStage, panelRankFunky, panelMini, panelMulti, panelMatch, panelRankVs, panelVsRecords, panelVsChallenge,
        panelFbLogin, panelFbLogout;
    Ref<GameObject> uiTopBottom, mainSingle, logoLayer;
    Ref<GameObject> btnAchieve, btnChallenge, btnVsChallenge, btnShop, btnConfig, btnRankSingle, btnRankStage,
        btnRankFunky, btnRankVs;
    Ref<GameObject> btnPractice, btnStages, btnFunky;
    Ref<GameObject> gemNode, coinNode;
};

}  // namespace swish
