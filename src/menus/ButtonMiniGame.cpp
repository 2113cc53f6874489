/*
 * Decides whether a mini game can be played now and makes its home-screen button show the answer.
 * Start reads the level limit and the lock text, then a routine repeats Refresh, which settles the
 * lock first and asks checkCouldStatus only for an unlocked mode. That check and getCdTime weigh
 * the same two sources, the latest local play record and the play time in DataPlayer, against the
 * server's day. OnClick relies on the isLocked value left by the last Refresh.
 */
#include "menus/ButtonMiniGame.h"

#include <cstdio>

#include "data/DataLevels.h"
#include "data/DataMiniGame.h"
#include "data/DataPlayer.h"
#include "menus/HomeEntry.h"
#include "online/ProfileController.h"
#include "online/TimeManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Show.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace swish {

namespace {

bool ClockSet() { return TimeManager::instance && TimeManager::instance->isDateTimeInited(); }
bool UserKnown() { return ProfileController::instance && ProfileController::instance->isUserInited(); }
DateTime ServerNow() { return TimeManager::instance ? TimeManager::instance->getDateTime() : TimeManager::ServerNow(); }

std::string ModeName(MiniGameMode mode) {
    switch (mode) {
        case MiniGameMode::DUNK: return "DUNK";
        case MiniGameMode::DROP: return "DROP";
        case MiniGameMode::PINBALL: return "PINBALL";
        case MiniGameMode::ROULETTE: return "ROULETTE";
        case MiniGameMode::SCRATCH: return "SCRATCH";
    }
    return std::to_string(static_cast<int>(mode));
}

std::string ReplaceToken(std::string text, const std::string& value) {
    const std::string token = "$1$";
    // The search resumes behind the inserted value, so a value that itself held the token could
    // not loop forever. "Pass $1$" with 20 gives "Pass 20".
    for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
        text.replace(at, token.size(), value);
    return text;
}

}  // namespace

bool ButtonMiniGame::isSameServerDay(const DateTime& t, const DateTime& now) {
    // The day number alone would match across months: 5 March and 5 April agree on it, but lie 31
    // days apart and fail the range. The range reaches below zero because t may lie ahead of now.
    const int64_t days = (now - t).Days();
    return days >= -1 && days <= 1 && t.Day() == now.Day();
}

std::string ButtonMiniGame::FormatCd(const TimeSpan& span) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", span.Hours(), span.Minutes(), span.Seconds());
    return buf;
}

MiniGameCouldStatus ButtonMiniGame::checkCouldStatus(MiniGameMode mode, int64_t& recId) {
    Log::Info("ButtonMiniGame.checkCouldStatus " + ModeName(mode));
    recId = -1;
    // Roulette answers OK ahead of the clock and user test, so it has no daily limit here.
    if (mode == MiniGameMode::ROULETTE) return MiniGameCouldStatus::OK;
    if (mode != MiniGameMode::DROP && mode != MiniGameMode::PINBALL) return MiniGameCouldStatus::NOT_OPEN;
    if (!ClockSet() || !UserKnown()) return MiniGameCouldStatus::NET;

    const DateTime now = ServerNow();
    const int code = static_cast<int>(mode);
    const auto latest = DataMiniGame::getInstance().queryLatestItems(code, 1);
    if (!latest.empty()) {
        // Handed out even when the record is from an earlier day; recId goes back to -1 only if
        // the answer turns out OK.
        recId = latest.front().id;
        if (isSameServerDay(latest.front().startTime, now)) return MiniGameCouldStatus::AD;
    }
    const DateTime playTime = DataPlayer::getInstance().getMiniGamePlayTime(code);
    Log::Info("ButtonMiniGame.checkCouldStatus online playTime " + playTime.ToString());
    // A play time over 8,640,000 seconds ahead is no real play. Without this line it would match
    // no day below and count as a free play.
    if ((playTime - now).TotalSeconds() > kQueryDays * 86400) return MiniGameCouldStatus::QUERY;
    if (isSameServerDay(playTime, now)) return MiniGameCouldStatus::AD;
    recId = -1;
    return MiniGameCouldStatus::OK;
}

bool ButtonMiniGame::ifCould(MiniGameMode mode) {
    int64_t recId = -1;
    const MiniGameCouldStatus s = checkCouldStatus(mode, recId);
    Log::Info("ButtonMiniGame.ifCould " + ModeName(mode) + " " + MiniGameCouldStatusName(s));
    // AD yields false as well: only a free play counts.
    return s == MiniGameCouldStatus::OK;
}

TimeSpan ButtonMiniGame::getCdTime(MiniGameMode mode) {
    // With the clock unset "now" would be 1970: both must be known.
    if (!ClockSet() || !UserKnown()) return TimeSpan();
    const DateTime now = ServerNow();
    // At 21:30:00 the next server midnight is 2:30:00 away, and that span is returned.
    const DateTime next = now.Date().AddDays(1);
    const int code = static_cast<int>(mode);
    if (isSameServerDay(DataPlayer::getInstance().getMiniGamePlayTime(code), now)) return next - now;
    const auto latest = DataMiniGame::getInstance().queryLatestItems(code, 1);
    if (!latest.empty() && isSameServerDay(latest.front().startTime, now)) return next - now;
    return TimeSpan();
}

void ButtonMiniGame::Awake() { Show(adNode.get(), false); }

void ButtonMiniGame::Start() {
    _levelLimit = HomeEntry::StageLimit(static_cast<int>(miniGameMode));
    // The condition stays readable beside the lock (no fade-in on a touch).
    if (Text* t = textLock.get()) {
        // Keeps the wording with its token, because the label's own text loses it in the
        // replacement.
        if (lockTemplate_.empty()) lockTemplate_ = t->text;
        t->SetText(ReplaceToken(lockTemplate_, std::to_string(_levelLimit)));
    }
    begun_ = true;
    Refresh();
    StartRoutine(RefreshEverySecond());
}

void ButtonMiniGame::OnEnable() {
    // Before the first frame the limit is not read yet; Start refreshes then.
    if (begun_) Refresh();
}

Routine ButtonMiniGame::RefreshEverySecond() {
    while (true) {
        // Waits first, since Start has just refreshed. The repeat moves the count-down and lets
        // the button change when the server day turns.
        co_await WaitSeconds(kRefreshSeconds);
        Refresh();
    }
}

void ButtonMiniGame::Refresh() {
    // Everything is hidden first, so nothing remains from the last status and each path below
    // shows just its own nodes.
    Show(netIcon.get(), false);
    Show(nodeNext.get(), false);
    Show(textLock.get(), false);
    Show(nodeLock.get(), false);
    Show(textPlay.get(), false);
    Show(textPlayAd.get(), false);
    Show(adNode.get(), false);
    Show(textSoon.get(), false);
    isLocked = !DataLevels::getInstance().hasPassedLevel(_levelLimit);
    if (isLocked) {
        Show(nodeLock.get(), true);
        Show(textLock.get(), true);
        return;
    }
    int64_t recId = -1;
    const MiniGameCouldStatus s = checkCouldStatus(miniGameMode, recId);
    switch (s) {
        case MiniGameCouldStatus::OK: Show(textPlay.get(), true); return;
        case MiniGameCouldStatus::AD:
            Show(adNode.get(), true);
            Show(textPlayAd.get(), true);
            return;
        case MiniGameCouldStatus::NET: Show(netIcon.get(), true); return;
        case MiniGameCouldStatus::QUERY:
            Show(netIcon.get(), true);
            if (GameObject* n = netIcon.get())
                if (auto* img = n->GetComponent<Image>()) img->color = Color{0, 1, 0, 1};
            break;
        default: break;
    }
    // Reached only after QUERY and NOT_OPEN. A mode not offered still counts down if a play of it
    // is recorded today; otherwise textSoon appears. QUERY without a count-down leaves just the
    // icon.
    const TimeSpan cd = getCdTime(miniGameMode);
    if (cd.TotalSeconds() > 0) {
        Show(nodeNext.get(), true);
        if (Text* t = cdText.get()) t->SetText(FormatCd(cd));
    } else if (s == MiniGameCouldStatus::NOT_OPEN) {
        Show(textSoon.get(), true);
    }
}

void ButtonMiniGame::OnClick() {
    if (!isLocked) {
        // The play status is not looked at here, so even a press under NET or NOT_OPEN is passed
        // on to HomeEntry.
        HomeEntry::StartMiniGame(miniGameMode);
        return;
    }
    ShowLockHint();
    HomeEntry::ShowImagePointer();
}

void ButtonMiniGame::ShowLockHint() {
    if (GameObject* icon = iconLock.get()) {
        Transform& tr = icon->transform;
        Sequence& s = Tweens::CreateSequence();
        // Swings to 6, over to -6 and back to 0, 0.6 seconds in all, so the icon ends upright.
        s.Append(Tweens::LocalRotate(tr, {0, 0, 6}, 0.2f))
            .Append(Tweens::LocalRotate(tr, {0, 0, -6}, 0.2f))
            .Append(Tweens::LocalRotate(tr, {0, 0, 0}, 0.2f));
    }
    HomeEntry::ShowLockedPanel(_levelLimit);
}

}  // namespace swish
