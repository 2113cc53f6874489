#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/DataLevelTry.h"

namespace swish {

// The attempt log t_level_try: one row per play of a level or mode,
// waiting for upload. Nothing is kept in memory.
class DataLevelsTry {
public:
    static constexpr const char* TABLE_NAME = "t_level_try";
    static constexpr const char* KEY_NAME_ID = "id";
    static constexpr const char* KEY_NAME_SERVER_ID = "server_id";
    static constexpr const char* KEY_NAME_LEVEL = "level";
    static constexpr const char* KEY_NAME_PASS = "pass";
    static constexpr const char* KEY_NAME_SCORE = "score";
    static constexpr const char* KEY_NAME_BOOSTERS = "boosters";
    static constexpr const char* KEY_NAME_INTER_AD = "inter_ad";
    static constexpr const char* KEY_NAME_REVIVE_NUM = "revive_num";
    static constexpr const char* KEY_NAME_REVIVE_AD = "revive_ad";
    static constexpr const char* KEY_NAME_REVIVE_GEM = "revive_gem";
    static constexpr const char* KEY_NAME_REVIVE_CANT = "revive_cant";
    static constexpr const char* KEY_NAME_SHOOT = "shoot";
    static constexpr const char* KEY_NAME_GOAL = "goal";
    static constexpr const char* KEY_NAME_REMAIN = "remain";
    static constexpr const char* KEY_NAME_GEM = "gem";
    static constexpr const char* KEY_NAME_COIN = "coin";
    static constexpr const char* KEY_NAME_START_TIME_LOCAL = "start_time_local";
    static constexpr const char* KEY_NAME_END_TIME_LOCAL = "end_time_local";
    static constexpr const char* KEY_NAME_START_TIME = "start_time";
    static constexpr const char* KEY_NAME_END_TIME = "end_time";
    static constexpr const char* KEY_NAME_REPLAY = "replay";
    static constexpr const char* KEY_NAME_SUM = "sum";
    static constexpr const char* KEY_NAME_VER = "ver";
    static constexpr const char* KEY_NAME_UPLOAD = "upload";
    static const std::vector<std::string>& Keys();

    static DataLevelsTry& getInstance();

    bool initTables();
    void initData() {}

    // Marks every open attempt uploadable, then starts a new one; its id,
    // or 0 when the save could not be written.
    int64_t Insert(int level);
    bool UpdateBoosters(int64_t id, const std::map<int32_t, int32_t>& boosters);
    // stat: "inter_ad", "revive_num", "revive_ad", "revive_gem",
    // "revive_cant", "shoot", "goal" (required; a missing or non-numeric
    // value stores 0 and is logged) and "remain" (optional).
    bool UpdateResult(int64_t id, int32_t pass, int32_t score, int32_t gem, int32_t coin,
                      const std::map<std::string, std::string>& stat, const std::string& replay = "");
    // {1: 1, 2: 3} gives "1,2~3"; counts below 1 are left out.
    static std::string boosterToStr(const std::map<int32_t, int32_t>& boosters);

    std::optional<DataLevelTry> QueryOneForUpload();
    bool UpdateServerId(int64_t id, int64_t serverId);
    bool DeleteUploaded();

private:
    DataLevelsTry() = default;
};

}  // namespace swish
