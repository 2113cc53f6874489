/*
 * Fills the board from the controller's stage list while the panel is enabled. Enabling draws the
 * rows already held and asks for new ones; the notification then leads back to Rebuild, which
 * clears the content and lays out the rows again.
 */
#include "ranks/RankStagePanel.h"

#include "foundation/NotificationCenter.h"
#include "platform/engine/GameObject.h"
#include "ranks/RankController.h"
#include "ranks/RankPracticeItem.h"
#include "ranks/RankRows.h"

namespace swish {

void RankStagePanel::OnEnable() {
    NotificationCenter::getInstance().Register(NotificationCenter::RANK_STAGE_RECEIVE,
                                               DelegateNoti(this, &RankStagePanel::NotifyRankStageReceive));
    // The cached list at once, a fresh one when it comes.
    Rebuild();
    // Comes after Rebuild, which hides the loading node; the other way round the node would vanish
    // while the request is still running.
    Request();
}

void RankStagePanel::OnDisable() {
    NotificationCenter::getInstance().UnRegister(NotificationCenter::RANK_STAGE_RECEIVE,
                                                 DelegateNoti(this, &RankStagePanel::NotifyRankStageReceive));
}

void RankStagePanel::NotifyRankStageReceive(DelegateNoti::Param) { Rebuild(); }

void RankStagePanel::Request() {
    if (GameObject* l = loadingNode.get()) l->SetActive(true);
    if (RankController* rc = RankController::instance.get()) rc->RequestForStage();
}

void RankStagePanel::Rebuild() {
    if (GameObject* l = loadingNode.get()) l->SetActive(false);
    GameObject* c = content.get();
    RankRows::Clear(c);
    RankController* rc = RankController::instance.get();
    // The old rows are already cleared here, so without a controller the board stays empty.
    if (!c || !rc) return;
    int i = 0;
    for (const RankDataStageItem& row : rc->getRankStage()) {
        // Rows stack downwards: at a height of 120, row 0 sits at y 0 and row 2 at -240. The index
        // moves on even when a row could not be made.
        GameObject* o = RankRows::Add(c, itemPre, {0, -itemHeight * static_cast<float>(i++)});
        if (auto* item = o ? o->GetComponent<RankPracticeItem>() : nullptr) item->InitWithStage(row);
    }
    RankRows::FitHeight(c, itemHeight * static_cast<float>(i));
}

}  // namespace swish
