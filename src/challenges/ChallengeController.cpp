#include "challenges/ChallengeController.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "config/BSKGameConfig.h"
#include "data/DataChallenge.h"
#include "data/DataLevels.h"
#include "data/DataPlayer.h"
#include "data/DataStartup.h"
#include "foundation/CommonUtil.h"
#include "foundation/Const.h"
#include "foundation/MiniGameMode.h"
#include "foundation/NotificationCenter.h"
#include "online/TimeManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProcessState.h"

namespace swish {

Ref<ChallengeController> ChallengeController::instance;

namespace {
ProcessStateRegistrar resetChallenges([] { ChallengeController::instance = {}; });

constexpr int kCode(MiniGameMode m) { return static_cast<int>(m); }

// The set draws from a generator of its own, seeded by the day and the
// player: making it must not shift the game's shared random sequence, which
// seeded plays and replays depend on.
class DayRandom {
public:
    DayRandom(const DateTime& day, int64_t player)
        : gen_(static_cast<uint64_t>(day.Date().Timestamp() / 86400) * 0x9E3779B97F4A7C15ull ^
               static_cast<uint64_t>(player)) {}
    int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(gen_);
    }

private:
    std::mt19937_64 gen_;
};
}  // namespace

void ChallengeController::Awake() {
    if (instance && instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
}

void ChallengeController::Start() {
    if (instance.get() == this) StartRoutine(NewDayLoop());
}

void ChallengeController::OnDestroy() {
    if (instance.get() != this) return;
    Log::Info("ChallengeController.OnDestroy");
    instance = {};
}

Routine ChallengeController::NewDayLoop() {
    while (true) {
        co_await WaitRealtime(1.0f);
        CheckNewDay();
    }
}

bool ChallengeController::CheckNewDay() {
    // The set is part of the save: nothing to compare before it is loaded.
    if (!DataStartup::recordsLoaded()) return false;
    DataPlayer& player = DataPlayer::getInstance();
    const DateTime now = TimeManager::DateTimeLocal();
    const DateTime day = player.ChallengeDate();
    if (CommonUtil::isSameDay(day.Timestamp(), now.Timestamp()) || !(now > day)) return false;
    Gen();
    player.ChallengeDate(now);
    NotificationCenter::getInstance().Notify(NotificationCenter::CLAIM_CHALLENGE);
    return true;
}

void ChallengeController::Gen() {
    Log::Info("ChallengeController.Gen");
    const int passed = static_cast<int>(DataLevels::getInstance().items.size());
    DataChallenge& dc = DataChallenge::getInstance();
    dc.DeleteAll();
    DayRandom random(TimeManager::DateTimeLocal(), DataPlayer::getInstance().DeviceId());
    std::vector<int> modes;
    for (int code : Const::SingleModes())
        if (BSKGameConfig::getStageLimit(code) <= passed) modes.push_back(code);
    // Rows 1 and 6 take one mode each: until two are open, any mode may be
    // asked for, and its go-to shows how to unlock it.
    if (modes.size() < 2) modes = Const::SingleModes();
    const int mi = random.Range(0, static_cast<int>(modes.size()));
    const int m = modes[static_cast<size_t>(mi)];
    modes.erase(modes.begin() + mi);
    const int scoreTarget = (m == 9901 || m == 9902) ? kArcadeScoreTarget : 100;

    int level = DataLevels::getInstance().getMaxOpenLevel();
    const int numLevels = BSKGameConfig::NumLevels();
    if (level >= numLevels) level = random.Range(std::min(10, numLevels), numLevels + 1);
    const int t = random.Range(2, 4);
    const int other = modes.empty() ? m : modes[static_cast<size_t>(random.Range(0, static_cast<int>(modes.size())))];
    const int c = random.Range(3, 6);

    using T = ChallengeType;
    dc.Insert(T::SINGLE, m, scoreTarget, 5, 0);
    dc.Insert(T::LEVEL, level, 1, std::max(5, std::min(level, 10)), 0);
    dc.Insert(T::MINI, kCode(MiniGameMode::ROULETTE), 1, 4, 0);
    dc.Insert(T::MINI, kCode(MiniGameMode::DROP), t, t == 2 ? 5 : 8, 0);
    // The game has no versus mode: rows 5, 7 and 8 ask for what its single
    // modes can give, with the versus rows' rewards.
    dc.Insert(T::COMBO, m, 3, 4, 0);
    dc.Insert(T::COMBO, other, c, 2 * c, 0);
    dc.Insert(T::SINGLE, other, 100, 6, 0);
    dc.Insert(T::COMBO, m, 6, 8, 0);
    dc.Insert(T::MINI, kCode(MiniGameMode::DUNK), 3, 6, 0);
    dc.Insert(T::MINI, kCode(MiniGameMode::PINBALL), 2, 5, 0);
}

void ChallengeController::Post(ChallengeType type, int32_t cfgId, int32_t val, ChallengeConditionType condType,
                               int32_t condition) {
    DataChallenge::getInstance().Post(type, cfgId, val, condType, condition);
}

bool ChallengeController::Claim(int64_t id) {
    DataChallenge& dc = DataChallenge::getInstance();
    const DataChallengeItem* item = dc.getItem(id);
    if (!item) return false;
    const DataChallengeItem copy = *item;
    if (!dc.Claim(id, 1)) return false;
    const std::string note = std::to_string(static_cast<int>(copy.type)) + "_" + std::to_string(copy.cfgId) + "_" +
                             std::to_string(copy.target);
    DataPlayer::getInstance().AddGem(copy.rewardGem, BookingEventType::CHALLENGE_CLAIM, note);
    return true;
}

bool ChallengeController::FinishedAll(int level) const {
    const DataChallenge& dc = DataChallenge::getInstance();
    return !dc.items.empty() && dc.getFinishedItemsNum() >= level * NUM_PER_LEVEL;
}

bool ChallengeController::AlreadyClaimed(int) const {
    return CommonUtil::isSameDay(DataPlayer::getInstance().ChallengeGiftTime().Timestamp(),
                                 TimeManager::DateTimeLocal().Timestamp());
}

// ---- results from the modes ----

void ChallengeController::PostResult(ChallengeType type, int32_t cfgId, int32_t val) {
    if (!DataStartup::recordsLoaded()) return;
    DataChallenge::getInstance().Post(type, cfgId, val, ChallengeConditionType::NONE, 0);
    NotificationCenter::getInstance().Notify(NotificationCenter::CHALLENGE_REFRESH);
}

void ChallengeController::ReportLevelPassed(int32_t level) { PostResult(ChallengeType::LEVEL, level, 1); }

void ChallengeController::ReportSingleGame(int32_t mode, int32_t score, int32_t bestCombo) {
    if (!DataStartup::recordsLoaded()) return;
    DataChallenge::getInstance().Post(ChallengeType::SINGLE, mode, score, ChallengeConditionType::NONE, 0);
    PostResult(ChallengeType::COMBO, mode, bestCombo);
}

void ChallengeController::ReportMiniGamePlay(int32_t code) {
    if (!DataStartup::recordsLoaded()) return;
    // A posted value replaces the progress, so one more play is the highest
    // count so far plus one (each code has one play row in a set).
    int32_t best = -1;
    for (const DataChallengeItem& it : DataChallenge::getInstance().items)
        if (it.type == ChallengeType::MINI && (it.cfgId == 0 || it.cfgId == code)) best = std::max(best, it.progress);
    if (best < 0) return;
    PostResult(ChallengeType::MINI, code, best + 1);
}

}  // namespace swish
