/*
 * Shows the board of one chapter level as a horizontal strip of rows, scrolled to the player's
 * own. The panel draws whatever RankController has cached for its level, then asks for a fresh
 * answer; the notification that follows makes it draw again. Registration lasts from OnEnable to
 * OnDisable, so a hidden panel misses arrivals and relies on the new request made when it is
 * enabled.
 */
#include "ranks/RankLevelPanel.h"

#include <algorithm>

#include "data/DataPlayer.h"
#include "foundation/GenericDictionary.h"
#include "foundation/NotificationCenter.h"
#include "menus/SoundController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "ranks/ChapterLevelSource.h"
#include "ranks/RankController.h"
#include "ranks/RankPracticeItem.h"
#include "ranks/RankRows.h"

namespace swish {

namespace {
// With no level mode loaded the caller's own level is kept.
int32_t CurrentLevel(int32_t fallback) {
    const ChapterLevelSource* source = ChapterLevelSource::instance.get();
    return source ? source->ChapterLevel() : fallback;
}
}  // namespace

// Gives the content's x that puts row p at the left edge without scrolling past the end. With a
// view of 600 and ten rows of 100 the limit is -400: row 2 gives -200, row 8 would give -800 and
// stops at -400. When the rows are narrower than the view the limit is 0 and nothing scrolls.
float RankLevelPanel::ScrollTarget(float w, int n, int width, int p) {
    const float lo = std::min(w - static_cast<float>(n * width), 0.0f);
    const float x = -static_cast<float>(p * width);
    return x >= lo ? x : lo;
}

void RankLevelPanel::InitLevel(int32_t l) {
    level = l;
    // Rebuild hides the loading sign and Request shows it, so the request has to come second for
    // the sign to stay up while the answer is awaited.
    Rebuild();
    Request();
}

void RankLevelPanel::Close() {
    gameObject()->SetActive(false);
    if (SoundController* s = SoundController::instance.get()) s->playButton();
}

void RankLevelPanel::Awake() {
    RankRows::Clear(content.get());
    level = CurrentLevel(level);
    Rebuild();
    Request();
}

void RankLevelPanel::OnEnable() {
    NotificationCenter::getInstance().Register(NotificationCenter::RANK_RECEIVE,
                                               DelegateNoti(this, &RankLevelPanel::NotifyRankReceive));
    // The home comes back after plays that may have moved to another level.
    if (const int32_t now = CurrentLevel(level); now != level) {
        level = now;
        Rebuild();
    }
    Request();
}

void RankLevelPanel::OnDisable() {
    NotificationCenter::getInstance().UnRegister(NotificationCenter::RANK_RECEIVE,
                                                 DelegateNoti(this, &RankLevelPanel::NotifyRankReceive));
}

void RankLevelPanel::NotifyRankReceive(DelegateNoti::Param p) {
    // A single-mode board carries its period; this strip has none.
    if (!p || !p->ContainKeys("level") || p->ContainKeys("days")) return;
    if (p->GetValueInt("level") == level) Rebuild();
}

void RankLevelPanel::Request() {
    if (GameObject* l = loadingNode.get()) l->SetActive(true);
    if (RankController* rc = RankController::instance.get()) rc->RequestForLevel(level);
}

void RankLevelPanel::Rebuild() {
    if (GameObject* l = loadingNode.get()) l->SetActive(false);
    GameObject* c = content.get();
    // Clearing comes before the checks, so without a controller or with an empty list the strip is
    // left empty instead of showing another level's rows.
    RankRows::Clear(c);
    RankController* rc = RankController::instance.get();
    if (!c || !rc) return;
    const RankController::PracticeList& list = rc->getRankLevel(level);
    if (list.empty()) return;
    const int64_t me = DataPlayer::getInstance().Uid();
    // Stays 0 when the player is not on the board, which scrolls to the first place.
    int own = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        GameObject* o = RankRows::Add(c, itemPre, {static_cast<float>(i) * static_cast<float>(itemWidth), 0});
        if (auto* item = o ? o->GetComponent<RankPracticeItem>() : nullptr) item->InitWithData(list[i]);
        if (list[i].uid == me) own = static_cast<int>(i);
    }
    const int n = static_cast<int>(list.size());
    RankRows::FitWidth(c, static_cast<float>(n * itemWidth));
    // An inactive panel still gets its rows; only the scroll is skipped.
    if (!gameObject()->activeInHierarchy()) return;
    RectTransform* view = nullptr;
    if (ScrollRect* s = scrollView.get()) view = s->viewRect();
    const float w = view ? view->rect().width : 0;
    StartRoutine(ScrollAfterFrame(ScrollTarget(w, n, itemWidth, own)));
}

Routine RankLevelPanel::ScrollAfterFrame(float x) {
    // The target was worked out before this wait, but content may have gone in the meantime, so it
    // is fetched and checked again. Only x changes; the height is kept.
    co_await WaitEndOfFrame();
    GameObject* c = content.get();
    if (!c) co_return;
    if (auto* rt = c->GetComponent<RectTransform>()) {
        const Vector2 at = rt->anchoredPosition();
        rt->SetAnchoredPosition({x, at.y});
    } else {
        c->transform.localPosition.x = x;
    }
}

}  // namespace swish
