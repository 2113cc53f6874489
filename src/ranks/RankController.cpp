/*
 * Fetches the three kinds of leaderboard and caches their rows. Each request builds a URL and
 * starts BoardRun, which waits for the answer, checks it and passes it to a small callback; the
 * callback refills one cached list and posts a notification so that panels can redraw. Single-mode
 * boards take one more step: a score the player has just made sits in localBest for a few seconds
 * and is merged into the lists, both when it is set and when an answer arrives, so an answer
 * lacking it does not hide it.
 */
#include "ranks/RankController.h"

#include <algorithm>
#include <climits>
#include <nlohmann/json.hpp>
#include <string>

#include "data/DataPlayer.h"
#include "foundation/GenericDictionary.h"
#include "foundation/NotificationCenter.h"
#include "online/ServerApi.h"
#include "online/TimeManager.h"
#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProcessState.h"

namespace swish {

Ref<RankController> RankController::instance;

namespace {
ProcessStateRegistrar g_reset([] { RankController::instance.reset(); });

std::string UidText() { return std::to_string(DataPlayer::getInstance().Uid()); }

// A number outside 32 bits is treated like a missing one: a score of 3000000000 becomes the
// fallback instead of wrapping to a negative value.
int32_t IntOr(const nlohmann::json& row, const char* name, int32_t fallback) {
    const std::optional<int64_t> v = ServerApi::Int(row, name);
    if (!v || *v < INT32_MIN || *v > INT32_MAX) return fallback;
    return static_cast<int32_t>(*v);
}

std::string NameOf(const nlohmann::json& row) {
    auto it = row.find("uname");
    return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A missing or unreadable time, or the unset date, is no time: the row
// stays and shows no age.
std::optional<DateTime> TimeOf(const nlohmann::json& row) {
    auto it = row.find("time");
    if (it == row.end() || !it->is_string()) return std::nullopt;
    std::optional<DateTime> t = DateTime::Parse(it->get<std::string>());
    if (!t || *t == DateTime::Unset()) return std::nullopt;
    return t;
}

// A transport error has its own text; otherwise the message is taken from the server's answer.
std::string Failure(const WebResult& r) { return r.transportError ? r.error : ServerApi::ErrorText(r); }
}  // namespace

void RankController::Awake() {
    // The first controller stays for the whole run. A second one destroys itself, and the check in
    // OnDestroy keeps it from clearing the reference to the first.
    if (instance && instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
}

void RankController::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

RankController::PracticeList& RankController::getRankPractice(int32_t level, int32_t days) {
    // Asking for an unknown key creates an empty list. Map nodes do not move when others are
    // added, so a reference handed out here stays valid while its entry exists.
    return rankPractice[level][days];
}

RankController::PracticeList& RankController::getRankLevel(int32_t level) { return rankLevel[level]; }

void RankController::RequestForPractice(int32_t level, int32_t daysRange) {
    const std::string url = ServerApi::Url("/queryrank", {{"uid", UidText()},
                                                          {"ver", Device::appVersion()},
                                                          {"l", std::to_string(level)},
                                                          {"day", std::to_string(daysRange)}});
    // The callback runs after this method has returned, so level and daysRange are captured by
    // value and the list is looked up only when the answer is there.
    StartRoutine(BoardRun(url, "_RequestForPractice", [this, level, daysRange](const nlohmann::json& j) {
        PracticeList& list = getRankPractice(level, daysRange);
        list.clear();
        // Places follow the position in the answer. A row that is not an object is dropped but
        // still uses up its place: if the second of three is bad, the others keep 1 and 3.
        int32_t place = 0;
        for (const auto& row : j["ranks"])
            if (auto item = ToPracticeItem(row, ++place)) list.push_back(*item);
        // The player's own rows are optional and go after the ranked ones. Place 0 makes
        // ToPracticeItem use the row's own "rank", since their position here says nothing about
        // their standing.
        if (auto mine = j.find("ranks_me"); mine != j.end() && mine->is_array())
            for (const auto& row : *mine)
                if (auto item = ToPracticeItem(row, 0)) list.push_back(*item);
        // The refill has just dropped any merged local score, so it is merged again before this
        // list is announced. If that changes the list, it is announced from there as well.
        UpdateByLocalBest(level);
        PostReceive(level, daysRange);
    }));
}

void RankController::RequestForLevel(int32_t level) {
    const std::string url = ServerApi::Url(
        "/query_level_rank", {{"uid", UidText()}, {"ver", Device::appVersion()}, {"l", std::to_string(level)}});
    StartRoutine(BoardRun(url, "_RequestForLevel", [this, level](const nlohmann::json& j) {
        PracticeList& list = getRankLevel(level);
        list.clear();
        int32_t place = 0;
        for (const auto& row : j["ranks"])
            if (auto item = ToPracticeItem(row, ++place)) list.push_back(*item);
        // Without a period the notification has no "days" key, which is how listeners tell a
        // chapter-level board from a single-mode one.
        PostReceive(level, std::nullopt);
    }));
}

void RankController::RequestForStage() {
    const std::string url = ServerApi::Url("/query_rank_stage", {{"uid", UidText()}});
    StartRoutine(BoardRun(url, "_RequestForStage", [this](const nlohmann::json& j) {
        rankStage.clear();
        int32_t place = 0;
        for (const auto& row : j["ranks"])
            if (auto item = ToStageItem(row, ++place)) rankStage.push_back(*item);
        NotificationCenter::getInstance().Notify(NotificationCenter::RANK_STAGE_RECEIVE, GenericDictionary());
    }));
}

std::optional<RankDataPracticeItem> RankController::ToPracticeItem(const nlohmann::json& row, int32_t r) {
    if (!row.is_object()) return std::nullopt;
    RankDataPracticeItem item;
    item.avatarId = IntOr(row, "avatar", 1);
    // Ids below 2, zero and negatives included, all become avatar 1; MergeLocalBest applies the
    // same rule to the player's own row.
    if (item.avatarId < 2) item.avatarId = 1;
    item.time = TimeOf(row);
    item.rank = r > 0 ? r : IntOr(row, "rank", 0);
    item.uid = ServerApi::Int(row, "uid").value_or(0);
    item.uname = NameOf(row);
    item.score = IntOr(row, "score", 0);
    return item;
}

std::optional<RankDataStageItem> RankController::ToStageItem(const nlohmann::json& row, int32_t r) {
    if (!row.is_object()) return std::nullopt;
    RankDataStageItem item;
    item.rank = r;
    item.uid = ServerApi::Int(row, "uid").value_or(0);
    item.uname = NameOf(row);
    item.avatarId = IntOr(row, "avatar", 1);
    if (item.avatarId < 2) item.avatarId = 1;
    item.stage = IntOr(row, "stage", 0);
    item.star = IntOr(row, "star", 0);
    item.time = TimeOf(row);
    return item;
}

void RankController::PostReceive(int32_t level, std::optional<int32_t> days) {
    GenericDictionary p;
    p.Add("level", static_cast<int>(level));
    // The period tells the boards of one mode apart: a panel showing
    // another period must not take this list.
    if (days) p.Add("days", static_cast<int>(*days));
    NotificationCenter::getInstance().Notify(NotificationCenter::RANK_RECEIVE, p);
}

// The strings and the callback are taken by value because the coroutine outlives the caller's
// temporaries; references would dangle after the first co_await.
Routine RankController::BoardRun(std::string url, std::string what, TakeRanks take) {
    Log::Info(what + ": " + url);
    const WebResult r = co_await ServerApi::Get(url, gameObject());
    // On any failure the callback is not run: the cached list keeps its earlier rows and no
    // notification is posted.
    if (!r.ok()) {
        Log::Warning("RankController." + what + " Web Error: " + Failure(r));
        co_return;
    }
    Log::Info("RankController." + what + " Received: " + ServerApi::ForLog(r.body));
    const nlohmann::json j = ServerApi::Parse(r.body);
    // The callbacks index "ranks" on a const object without checking, which is only valid when the
    // key exists, so this test has to come before them.
    if (!j.is_object() || !j.contains("ranks") || !j["ranks"].is_array()) {
        Log::Error("RankController." + what + " Error: no ranks");
        co_return;
    }
    take(j);
}

void RankController::SetLocalBest(int32_t levelCode, int32_t score) {
    // The expiry is exclusive: a score set at 12:00:00 is merged up to, but not at, 12:00:10.
    localBest[levelCode] = {score, TimeManager::DateTimeLocal().AddSeconds(LOCAL_BEST_SECONDS)};
    UpdateByLocalBest(levelCode);
}

// Expects the list in descending order of score. With rows 90, 70, 50 and no row of the player, a
// score of 80 goes in second and the places become 1 to 4; a score of 50 changes nothing, as the
// last row already equals it. An own row that is at least as good also stops the merge, so merging
// the same score twice reports a change only once. An empty list takes the score as its single
// row.
bool RankController::MergeLocalBest(PracticeList& list, int32_t score) {
    DataPlayer& player = DataPlayer::getInstance();
    const int64_t me = player.Uid();
    auto own = std::find_if(list.begin(), list.end(), [me](const RankDataPracticeItem& i) { return i.uid == me; });
    if (own != list.end()) {
        if (own->score >= score) return false;
        list.erase(own);
    } else if (!list.empty() && list.back().score >= score) {
        return false;
    }
    RankDataPracticeItem mine;
    mine.uid = me;
    mine.uname = player.Uname();
    mine.avatarId = player.Avatar() < 2 ? 1 : player.Avatar();
    mine.score = score;
    mine.time = TimeManager::DateTimeLocal();
    // The first strictly lower row marks the spot, so a tie lands below the rows that already have
    // that score.
    auto at = std::find_if(list.begin(), list.end(), [score](const RankDataPracticeItem& i) { return i.score < score; });
    list.insert(at, mine);
    int32_t place = 0;
    for (auto& i : list) i.rank = ++place;
    return true;
}

void RankController::UpdateByLocalBest(int32_t levelCode) {
    auto best = localBest.find(levelCode);
    if (best == localBest.end()) return;
    // Expired scores are dropped here, on the next use, and not by a timer. Rows already merged
    // stay until an answer refills their list.
    if (TimeManager::DateTimeLocal() >= best->second.expireLocal) {
        localBest.erase(best);
        return;
    }
    auto lists = rankPractice.find(levelCode);
    // Looked up with find so that a mode whose boards were never asked for gets no empty entry.
    if (lists == rankPractice.end()) return;
    const int32_t score = best->second.score;
    for (auto& [days, list] : lists->second)
        if (MergeLocalBest(list, score)) PostReceive(levelCode, days);
}

}  // namespace swish
