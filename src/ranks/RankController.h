#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "ranks/RankDataPracticeItem.h"
#include "ranks/RankDataStageItem.h"
#include "ranks/RankLocalBest.h"

namespace swish {

// The leaderboards fetched from the game server, the last answer of each
// kept for the run. A list object, once made for a key, stays the same
// object: an answer clears and refills it, so a panel holding it sees the
// new rows. Arrivals are announced on the bus: "rank_receive" ("level", and
// "days" for a single-mode board) and "rank_stage_receive".
class RankController : public Component {
public:
    using PracticeList = std::vector<RankDataPracticeItem>;
    using StageList = std::vector<RankDataStageItem>;

    static Ref<RankController> instance;

    // Seconds of device time a score just made is merged into the boards.
    static constexpr int64_t LOCAL_BEST_SECONDS = 10;

    void Awake() override;
    void OnDestroy() override;

    PracticeList& getRankPractice(int32_t level, int32_t days);
    PracticeList& getRankLevel(int32_t level);
    StageList& getRankStage() { return rankStage; }

    // Each starts one request and returns at once.
    void RequestForPractice(int32_t level, int32_t daysRange);
    void RequestForLevel(int32_t level);
    void RequestForStage();

    // A score the player has just made in a single mode: kept 10 s on the
    // device clock and merged at once into the cached boards of the mode,
    // and into every answer for them that arrives before it expires.
    void SetLocalBest(int32_t levelCode, int32_t score);
    // Puts the local best of the code into each cached period list of it
    // where it beats the player's own row (or the last row), renumbers the
    // places and posts "rank_receive" for each list it changed.
    void UpdateByLocalBest(int32_t levelCode);

    // Row conversion: place r when above 0, else the row's own "rank".
    // Nothing for a row that is not an object.
    static std::optional<RankDataPracticeItem> ToPracticeItem(const nlohmann::json& row, int32_t r);
    static std::optional<RankDataStageItem> ToStageItem(const nlohmann::json& row, int32_t r);

    std::map<int32_t, std::map<int32_t, PracticeList>> rankPractice;
    std::map<int32_t, PracticeList> rankLevel;
    StageList rankStage;
    std::map<int32_t, RankLocalBest> localBest;

private:
    // One board request: logged under `what` ("_RequestForLevel"), its
    // "ranks" array handed to take once the answer is sound.
    using TakeRanks = std::function<void(const nlohmann::json& answer)>;
    Routine BoardRun(std::string url, std::string what, TakeRanks take);
    // Merges the local best into one list; true when it changed.
    static bool MergeLocalBest(PracticeList& list, int32_t score);
    static void PostReceive(int32_t level, std::optional<int32_t> days);
};

}  // namespace swish
