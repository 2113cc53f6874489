/*
 * Fills the widgets of one board row from either kind of row data. Both Init methods go through
 * Fill for the shared parts and then set the score, the time text and the star themselves. A
 * widget whose reference is empty is skipped.
 */
#include "ranks/RankPracticeItem.h"

#include <cmath>

#include "data/DataPlayer.h"
#include "foundation/CommonUtil.h"
#include "online/TimeManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace swish {

// The same id gives the same name each time. For uid 299: 299 + 101 = 400, root 20, plus 29 is 49,
// root 7, times 1000000 gives "u7000000". Names are not unique: the fraction is dropped, so large
// neighbouring ids can land on one number.
std::string RankPracticeItem::FallbackName(int64_t uid) {
    const double v = std::sqrt(std::sqrt(static_cast<double>(uid) + 101) + 29) * 1000000;
    return "u" + std::to_string(static_cast<int64_t>(std::fmod(v, 987654321.0)));
}

std::string RankPracticeItem::AgeText(const std::optional<DateTime>& time, const DateTime& now) {
    if (!time) return "";
    TimeSpan d = now - *time;
    if (d < TimeSpan()) d = TimeSpan();
    return CommonUtil::TimeSpanToStr(d);
}

void RankPracticeItem::Fill(int32_t rank, int64_t uid, const std::string& uname, int32_t avatarId) {
    if (Text* t = rankText.get()) t->SetText(std::to_string(rank));
    if (Text* t = nameText.get()) t->SetText(uname.empty() ? FallbackName(uid) : uname);
    if (Image* a = avatarIcon.get()) a->SetSprite(CommonUtil::AvatarSpritePath(avatarId));
    const bool medal = rank >= 1 && rank <= 3;
    // Place 2 shows medal_2 and hides the digits; place 4, or 0, hides the medal and shows them.
    // Without a crown image the digits are left as they are.
    if (Image* c = crownIcon.get()) {
        c->gameObject()->SetActive(false);
        if (medal) {
            c->SetSprite("Sprites/medal_" + std::to_string(rank));
            c->gameObject()->SetActive(true);
        }
        // The medal carries the place; the digits would sit on top of it.
        if (Text* t = rankText.get()) t->gameObject()->SetActive(!medal);
    }
    if (GameObject* b = bg.get()) b->SetActive(uid == DataPlayer::getInstance().Uid());
}

void RankPracticeItem::InitWithData(const RankDataPracticeItem& row) {
    Fill(row.rank, row.uid, row.uname, row.avatarId);
    if (Text* t = scoreText.get()) t->SetText(std::to_string(row.score));
    // The age is worked out at the moment of filling and does not advance until the row is filled
    // again.
    if (Text* t = timeText.get()) t->SetText(AgeText(row.time, TimeManager::ServerNow()));
    if (GameObject* s = starIcon.get()) s->SetActive(false);
}

void RankPracticeItem::InitWithStage(const RankDataStageItem& row) {
    Fill(row.rank, row.uid, row.uname, row.avatarId);
    if (Text* t = scoreText.get()) t->SetText(std::to_string(row.star));
    if (Text* t = timeText.get()) t->SetText("Level " + std::to_string(row.stage));
    if (GameObject* s = starIcon.get()) s->SetActive(true);
}

}  // namespace swish
