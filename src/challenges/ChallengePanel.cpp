/*
 * Shows the day's challenges as a scrolling list and pays out the day's gift. OnEnable builds the
 * rows, sets the gift box and starts the once-a-second countdown; refresh events, a claimed gift
 * and a countdown at zero lead back to the same pair, reCreateList and RefreshGift. Both ask
 * GiftClaimed whether the day is in its short or its full form, so they are called together. Rows
 * are made anew on each build, and items holds those of the latest one.
 */
#include "challenges/ChallengePanel.h"

#include <algorithm>
#include <cstdio>

#include "ads/EventController.h"
#include "challenges/ChallengeController.h"
#include "challenges/ChallengeItem.h"
#include "challenges/GiftBoxNode.h"
#include "config/BSKGameConfig.h"
#include "data/BookingEventType.h"
#include "data/DataChallenge.h"
#include "data/DataItems.h"
#include "data/DataPlayer.h"
#include "foundation/DelegateNoti.h"
#include "foundation/NotificationCenter.h"
#include "foundation/RandomUtil.h"
#include "foundation/RewardConfig.h"
#include "foundation/RewardItemConfig.h"
#include "menus/RewardShow.h"
#include "menus/SoundController.h"
#include "menus/UIController.h"
#include "online/TimeManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Show.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"

namespace swish {

namespace {
void Message(const std::string& text) {
    if (UIController* ui = UIController::instance.get()) ui->ShowMsgDialog(text, 0);
    else LogLine() << "ChallengePanel message " << text;
}

// Level 1 stands for the whole day's gift. Without a controller the answer is false, which gives
// the short list and a locked box.
bool GiftClaimed() {
    ChallengeController* cc = ChallengeController::instance.get();
    return cc && cc->AlreadyClaimed(1);
}
}  // namespace

void ChallengePanel::OnEnable() {
    reCreateList();
    RefreshGift();
    EventController::openUI("daily_challenge");
    // A claim, a mode's result and a new day's set all change what is shown.
    auto& nc = NotificationCenter::getInstance();
    nc.Register(NotificationCenter::CHALLENGE_REFRESH, DelegateNoti(this, &ChallengePanel::NotifyRefresh));
    nc.Register(NotificationCenter::CLAIM_CHALLENGE, DelegateNoti(this, &ChallengePanel::NotifyRefresh));
    StartRoutine(CountDownLoop());
}

// Each Register in OnEnable needs its counterpart here with the same event and method, or a hidden
// panel would go on rebuilding its rows.
void ChallengePanel::OnDisable() {
    auto& nc = NotificationCenter::getInstance();
    nc.UnRegister(NotificationCenter::CHALLENGE_REFRESH, DelegateNoti(this, &ChallengePanel::NotifyRefresh));
    nc.UnRegister(NotificationCenter::CLAIM_CHALLENGE, DelegateNoti(this, &ChallengePanel::NotifyRefresh));
}

void ChallengePanel::NotifyRefresh(const GenericDictionary*) {
    reCreateList();
    RefreshGift();
}

void ChallengePanel::reCreateList() {
    items.clear();
    RectTransform* parent = content.get();
    if (!parent) return;
    for (auto& child : parent->gameObject()->children()) {
        // Gone from sight now; freed at the end of the frame.
        child->SetActive(false);
        Destroy(child.get());
    }
    const bool claimed = GiftClaimed();
    Show(bg1, !claimed);
    Show(bg2, claimed);
    const auto& list = DataChallenge::getInstance().items;
    const size_t count = claimed ? list.size() : std::min<size_t>(list.size(), ChallengeController::NUM_PER_LEVEL);
    for (size_t i = 0; i < count; ++i) {
        GameObject* row = Templates::Exists(itemPre) ? Templates::Instantiate(itemPre, parent->gameObject()) : nullptr;
        if (!row) break;
        // Rows hang down from the content's top and are placed by their middle: with a height of
        // 130, row 0 is at -65 and row 1 at -195.
        if (auto* rt = RectTransform::Of(row)) rt->SetAnchoredPosition({0, -kRowHeight * (static_cast<float>(i) + 0.5f)});
        auto* item = row->GetComponent<ChallengeItem>();
        if (!item) continue;
        item->flyLayer = gameObject();
        item->InitWithId(list[i].id);
        items.push_back(item);
    }
    Vector2 size = parent->sizeDelta;
    size.y = kRowHeight * static_cast<float>(count);
    parent->sizeDelta = size;
    // Comes after items is filled, since ScrollTo reckons its limit from items. With the gift
    // taken, the list aims at the first of the added rows.
    if (claimed) ScrollTo(ChallengeController::NUM_PER_LEVEL, 0);
    else ScrollTo(0, 0);
}

void ChallengePanel::ScrollTo(int idx, int durationMs) {
    RectTransform* c = content.get();
    if (!c) return;
    float viewH = 0;
    if (ScrollRect* s = scrollView.get())
        if (RectTransform* v = s->viewRect()) viewH = v->rect().height;
    const float rows = kRowHeight * static_cast<float>(items.size());
    // The inner limit stops the list at its last row, the outer one keeps a list shorter than the
    // view at 0. With ten rows (1300) and a view 800 high, idx 5 asks for 650 and gets 500.
    const float y = std::max(0.0f, std::min(kRowHeight * static_cast<float>(idx), rows - viewH));
    // Leftover scroll motion or an earlier tween would pull the list away from the new position,
    // so both end first. Kill finds the tween by the target c that SetTarget gives it.
    if (ScrollRect* s = scrollView.get()) s->StopMovement();
    Tweens::Kill(c, false);
    if (durationMs > 0) {
        Tweens::AnchorPosY(*c, y, static_cast<float>(durationMs) / 1000.0f).SetUpdate(true).SetTarget(c);
    } else {
        Vector2 p = c->anchoredPosition();
        p.y = y;
        c->SetAnchoredPosition(p);
    }
}

void ChallengePanel::RefreshGift() {
    for (auto& g : giftNodes)
        if (GiftBoxNode* n = g.get()) n->gameObject()->SetActive(false);
    if (GiftClaimed() || giftNodes.empty()) return;
    // One gift a day covers both levels: only the first box is offered.
    if (GiftBoxNode* first = giftNodes[0].get()) {
        first->SetNum(DataChallenge::getInstance().getFinishedItemsNum(), ChallengeController::NUM_PER_LEVEL);
        first->gameObject()->SetActive(true);
        ChallengeController* cc = ChallengeController::instance.get();
        // The claimed flag can be false here because a taken gift has already returned above with
        // the boxes hidden.
        first->SetState(cc && cc->FinishedAll(1), false);
    }
}

void ChallengePanel::ClaimGift(int level) {
    ChallengeController* cc = ChallengeController::instance.get();
    if (!cc) return;
    if (!cc->FinishedAll(level)) {
        Message(kMustComplete);
        return;
    }
    if (cc->AlreadyClaimed(level)) {
        Message(kAlreadyClaimed);
        return;
    }
    DataPlayer::getInstance().ChallengeGiftTime(TimeManager::DateTimeLocal());
    std::vector<int> ids;
    for (const auto& [id, cfg] : BSKGameConfig::ItemsConfig()) ids.push_back(id);
    RewardConfig reward;
    // Two different boosters; the data check keeps at least two configured.
    for (int n = 0; n < 2 && !ids.empty(); ++n) {
        const int id = RandomUtil::randEvenly(ids);
        // Taking the drawn id out makes the second draw differ from the first: drawing 2 from 1,
        // 2, 3 leaves 1 and 3.
        ids.erase(std::find(ids.begin(), ids.end(), id));
        reward.Add(RewardItemConfig::createItem(id, 1));
        DataItems::getInstance().Add(id, 1, BookingEventType::CHALLENGE_CLAIM, "");
    }
    RewardShow::ShowGift(reward);
    reCreateList();
    RefreshGift();
}

void ChallengePanel::Close() {
    gameObject()->SetActive(false);
    if (SoundController* s = SoundController::instance.get()) s->playButton();
}

std::string ChallengePanel::FormatLeft(TimeSpan left) {
    // 25449 seconds give 7 hours, 424 % 60 = 4 minutes and 9 seconds. A negative span counts as 0,
    // and hours do not wrap at 24.
    const int64_t total = std::max<int64_t>(0, left.TotalSeconds());
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02d:%02d", static_cast<long long>(total / 3600),
                  static_cast<int>(total / 60 % 60), static_cast<int>(total % 60));
    return buf;
}

void ChallengePanel::UpdateCountDown() {
    // The set lasts one day from its stored date, measured on the same local clock that stamps the
    // gift.
    const TimeSpan left = DataPlayer::getInstance().ChallengeDate().AddDays(1) - TimeManager::DateTimeLocal();
    if (Text* t = cdText.get()) t->text = FormatLeft(left);
    if (left.TotalSeconds() <= 0) {
        reCreateList();
        RefreshGift();
    }
}

Routine ChallengePanel::CountDownLoop() {
    while (true) {
        UpdateCountDown();
        co_await WaitRealtime(1.0f);
    }
}

}  // namespace swish
