/*
 * Shows the board for one pair of mode and period. The tabs do not call the panel: they post their
 * choice on the bus, and the panel stores the new value, draws what the cache holds and asks
 * RankController for a fresh list, whose arrival leads to another rebuild. level and daysRange are
 * the key both for the request and for reading the cache, so they must be set before Rebuild and
 * Request run.
 */
#include "ranks/RankPracticePanel.h"

#include "foundation/GenericDictionary.h"
#include "foundation/NotificationCenter.h"
#include "foundation/SingleMode.h"
#include "menus/BSKSoundController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/ui/RectTransform.h"
#include "ranks/RankController.h"
#include "ranks/RankLevelTab.h"
#include "ranks/RankPeriod.h"
#include "ranks/RankPracticeItem.h"
#include "ranks/RankRows.h"

namespace swish {

void RankPracticePanel::InitLevel(int32_t l) {
    level = l;
    // Start makes mode tabs only while this node is active, so hiding it before Start also keeps
    // them from being made.
    if (GameObject* n = levelsNode.get()) n->SetActive(false);
    Rebuild();
    Request();
}

void RankPracticePanel::Close() {
    gameObject()->SetActive(false);
    if (BSKSoundController* s = BSKSoundController::instance.get()) s->playButton();
}

void RankPracticePanel::OnEnable() {
    auto& bus = NotificationCenter::getInstance();
    bus.Register(NotificationCenter::RANK_RECEIVE, DelegateNoti(this, &RankPracticePanel::NotifyRankReceive));
    bus.Register(NotificationCenter::RANK_LEVEL_CHOOSE, DelegateNoti(this, &RankPracticePanel::NotifyRankLevelChoose));
    bus.Register(NotificationCenter::RANK_PERIOD_CHOOSE, DelegateNoti(this, &RankPracticePanel::NotifyRankPeriodChoose));
    Request();
}

void RankPracticePanel::OnDisable() {
    auto& bus = NotificationCenter::getInstance();
    bus.UnRegister(NotificationCenter::RANK_RECEIVE, DelegateNoti(this, &RankPracticePanel::NotifyRankReceive));
    bus.UnRegister(NotificationCenter::RANK_LEVEL_CHOOSE, DelegateNoti(this, &RankPracticePanel::NotifyRankLevelChoose));
    bus.UnRegister(NotificationCenter::RANK_PERIOD_CHOOSE,
                   DelegateNoti(this, &RankPracticePanel::NotifyRankPeriodChoose));
}

void RankPracticePanel::Start() {
    GameObject* tabs = levelsNode.get();
    if (tabs && tabs->activeInHierarchy()) {
        RankRows::Clear(tabs);
        RankLevelTab* first = nullptr;
        int i = 0;
        for (SingleMode mode : {SingleMode::ARCADE, SingleMode::TIME}) {
            GameObject* o = Templates::Instantiate(tabPre, tabs);
            if (!o) continue;
            // i counts the tabs made, so a template that fails to instantiate leaves no gap: the
            // first tab sits at 0, the next at -100.
            o->transform.localPosition = {0, -100.0f * static_cast<float>(i++), 0};
            o->transform.localScale = Vector3::one();
            auto* tab = o->GetComponent<RankLevelTab>();
            if (!tab) continue;
            tab->InitLevel(static_cast<int32_t>(mode));
            if (mode == SingleMode::ARCADE) first = tab;
        }
        // Posted after the loop, so that the tabs already exist and can colour themselves on the
        // notice.
        if (first) first->Choose();
    }
    // Posts the period already held: the period tabs take their look from it, while this panel's
    // own handler sees no change and sends no further request.
    RankPeriod::ChooseTab(daysRange);
}

void RankPracticePanel::NotifyRankReceive(DelegateNoti::Param p) {
    if (!p || !p->ContainKeys("level") || p->GetValueInt("level") != level) return;
    // Each period of a mode is a list of its own: an answer for another
    // period leaves this one (and its loading mark) alone.
    if (p->ContainKeys("days") && p->GetValueInt("days") != daysRange) return;
    Rebuild();
}

void RankPracticePanel::NotifyRankLevelChoose(DelegateNoti::Param p) {
    // Choosing the mode already shown ends here, so repeated taps send no requests.
    if (!p || !p->ContainKeys("level") || p->GetValueInt("level") == level) return;
    level = p->GetValueInt("level");
    Rebuild();
    Request();
}

void RankPracticePanel::NotifyRankPeriodChoose(DelegateNoti::Param p) {
    if (!p || !p->ContainKeys("days") || p->GetValueInt("days") == daysRange) return;
    daysRange = p->GetValueInt("days");
    Rebuild();
    Request();
}

void RankPracticePanel::Request() {
    if (GameObject* l = loadingNode.get()) l->SetActive(true);
    if (RankController* rc = RankController::instance.get()) rc->RequestForPractice(level, daysRange);
}

void RankPracticePanel::Rebuild() {
    if (GameObject* l = loadingNode.get()) l->SetActive(false);
    GameObject* c = content.get();
    if (!c) return;
    RankRows::Clear(c);
    RankController* rc = RankController::instance.get();
    if (!rc) return;
    const RankController::PracticeList& list = rc->getRankPractice(level, daysRange);
    int i = 0;
    for (const RankDataPracticeItem& row : list) {
        // A row that cannot be made still uses up its slot, so the rows after it keep their
        // positions.
        GameObject* o = RankRows::Add(c, itemPre, {0, -itemHeight * static_cast<float>(i++)});
        if (auto* item = o ? o->GetComponent<RankPracticeItem>() : nullptr) item->InitWithData(row);
    }
    // After the loop i is the number of rows: three rows of 120 sit at 0, -120 and -240 and need a
    // height of 360; an empty list gives 0.
    RankRows::FitHeight(c, itemHeight * static_cast<float>(i));
}

}  // namespace swish
