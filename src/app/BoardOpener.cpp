/*
 * Opens one leaderboard of the home menu, waits for its answer and can then end the run. Update
 * counts a few frames with the menu present and then touches the stage or single tab;
 * NotifyArrived, registered while the component is enabled, starts a short countdown that Update
 * finishes with a quit request. RowsJson reads the visible rows back from the panel, independently
 * of that sequence. The static board name steers all of this and has to be set before the third
 * menu frame.
 */
#include "app/BoardOpener.h"

#include <nlohmann/json.hpp>

#include "foundation/GenericDictionary.h"
#include "foundation/NotificationCenter.h"
#include "menus/MenuController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ProcessState.h"
#include "platform/engine/ui/Text.h"
#include "ranks/RankPracticeItem.h"
#include "ranks/RankPracticePanel.h"
#include "ranks/RankStagePanel.h"

namespace swish {

std::string BoardOpener::board;

namespace {
ProcessStateRegistrar g_reset([] { BoardOpener::board.clear(); });

// The rows under content as a player reads them.
nlohmann::json Rows(GameObject* content) {
    nlohmann::json rows = nlohmann::json::array();
    if (!content) return rows;
    for (const auto& child : content->children()) {
        // Destroyed and inactive children may still hang under content but are not on screen, so
        // they must not be reported.
        if (child->isDestroyed() || !child->activeSelf()) continue;
        auto* item = child->GetComponent<RankPracticeItem>();
        if (!item) continue;
        auto text = [](const Ref<Text>& t) { return t ? t->text : std::string(); };
        rows.push_back({{"rank", text(item->rankText)},
                        {"name", text(item->nameText)},
                        {"score", text(item->scoreText)},
                        {"age", text(item->timeText)},
                        {"own", item->bg && item->bg->activeSelf()}});
    }
    return rows;
}

template <class Panel>
GameObject* OpenContent(const Ref<GameObject>& view) {
    // A hidden view, or one without the panel component, counts as not open, so RowsJson answers
    // "" for it; an open board without rows answers "[]".
    GameObject* v = view.get();
    if (!v || !v->activeInHierarchy()) return nullptr;
    Panel* p = v->GetComponent<Panel>();
    return p ? p->content.get() : nullptr;
}
}  // namespace

std::string BoardOpener::RowsJson() {
    if (board.empty()) return "";
    MenuController* m = MenuController::instance.get();
    if (!m) return "";
    GameObject* content = board == "stage" ? OpenContent<RankStagePanel>(m->panelRankStage)
                                           : OpenContent<RankPracticePanel>(m->panelRankSingle);
    if (!content) return "";
    return Rows(content).dump();
}

void BoardOpener::OnEnable() {
    auto& bus = NotificationCenter::getInstance();
    bus.Register(NotificationCenter::RANK_RECEIVE, DelegateNoti(this, &BoardOpener::NotifyArrived));
    bus.Register(NotificationCenter::RANK_STAGE_RECEIVE, DelegateNoti(this, &BoardOpener::NotifyArrived));
}

void BoardOpener::OnDisable() {
    auto& bus = NotificationCenter::getInstance();
    // Has to mirror OnEnable: a registration left behind would keep naming this component after it
    // is disabled.
    bus.UnRegister(NotificationCenter::RANK_RECEIVE, DelegateNoti(this, &BoardOpener::NotifyArrived));
    bus.UnRegister(NotificationCenter::RANK_STAGE_RECEIVE, DelegateNoti(this, &BoardOpener::NotifyArrived));
}

void BoardOpener::NotifyArrived(DelegateNoti::Param p) {
    // Only the open board's answer counts (the level strip asks too): a
    // single-mode board's arrival carries its period, the stage board's none.
    const bool single = p && p->ContainKeys("days");
    const bool stage = p && !p->ContainKeys("level");
    if (!(board == "stage" ? stage : single)) return;
    // A frame for the board to settle after the rebuild.
    if (opened_ && quitWhenFilled && quitIn_ < 0) quitIn_ = 2;
}

void BoardOpener::Update() {
    // Runs before the early return below because opened_ is already true by then. From 2 the count
    // goes to 1, then to 0 with the quit request; it rests at 0, so neither a later frame nor a
    // later answer asks again.
    if (quitIn_ > 0 && --quitIn_ == 0 && Engine::Exists()) Engine::Get().RequestQuit(0);
    if (opened_) return;
    MenuController* m = MenuController::instance.get();
    // The home sets its first view on its first frames: open after it.
    if (!m || ++seenMenuFrames_ < 3) return;
    // Set before the touch, since NotifyArrived ignores answers until then and one could arrive
    // during the call itself.
    opened_ = true;
    if (board == "stage") m->touchRankStage();
    else m->touchRankSingle();
}

}  // namespace swish
