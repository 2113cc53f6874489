#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/DataMiniGameItem.h"
#include "foundation/DateTime.h"

namespace swish {

// The mini-game play log t_mini_game. Nothing is kept in memory.
class DataMiniGame {
public:
    static constexpr const char* TABLE_NAME = "t_mini_game";
    static constexpr const char* COL_ID = "id";
    static constexpr const char* COL_SERVER_ID = "server_id";
    static constexpr const char* COL_UID = "uid";
    static constexpr const char* COL_DEVICE = "device";
    static constexpr const char* COL_LEVEL = "level";
    static constexpr const char* COL_SCORE = "score";
    static constexpr const char* COL_STAGE = "stage";
    static constexpr const char* COL_BOOSTERS = "boosters";
    static constexpr const char* COL_INTER_AD = "inter_ad";
    static constexpr const char* COL_REVIVE_NUM = "revive_num";
    static constexpr const char* COL_REVIVE_AD = "revive_ad";
    static constexpr const char* COL_REVIVE_GEM = "revive_gem";
    static constexpr const char* COL_REVIVE_CANT = "revive_cant";
    static constexpr const char* COL_SHOOT = "shoot";
    static constexpr const char* COL_GOAL = "goal";
    static constexpr const char* COL_REMAIN = "remain";
    static constexpr const char* COL_BALL_STATE = "ball_state";
    static constexpr const char* COL_NOTE = "note";
    static constexpr const char* COL_REPLAY = "replay";
    static constexpr const char* COL_START_TIME_LOCAL = "start_time_local";
    static constexpr const char* COL_END_TIME_LOCAL = "end_time_local";
    static constexpr const char* COL_START_TIME = "start_time";
    static constexpr const char* COL_END_TIME = "end_time";
    static constexpr const char* COL_VERSION = "version";
    static constexpr const char* COL_CHECKSUM = "checksum";
    static constexpr const char* COL_UPLOAD = "upload";
    static const std::vector<std::string>& Keys();

    // The play counters the game controller keeps, for Update.
    struct Counters {
        std::map<int32_t, int32_t> boosters;
        int32_t interAd = 0, reviveNum = 0, reviveAd = 0, reviveGem = 0, reviveCant = 0;
        int32_t shoot = 0, goal = 0, remain = 0;
    };

    static DataMiniGame& getInstance();

    bool initTables();
    void initData() {}

    // Newest first; id, stage, score, remain, reviveNum, note, startTime.
    std::vector<DataMiniGameItem> queryLatestItems(int level, int cnt);
    // The device-clock start of the mini game's newest play, for a daily
    // rule while the server clock is not known; nullopt without plays.
    std::optional<DateTime> latestStartLocal(int level);
    // Earlier unfinished plays of the mini game become uploadable; the new
    // play's id, 0 when the save refused it.
    int64_t Add(int level, int32_t remain);
    bool Update(int64_t id, int32_t stage, int32_t score, const std::optional<std::string>& note,
                const std::optional<std::string>& replay, int32_t upload, const Counters& counters);
    bool UpdateUpload(int64_t id, int32_t upload);
    std::optional<DataMiniGameItem> QueryOneForUpload();
    bool UpdateUidAndDeviceId(int64_t uid, int64_t deviceId);
    bool DeleteNonUid();
    bool UpdateServerId(int64_t id, int64_t serverId);
    bool DeleteUploaded();

    // SHA-1 (upper-case hex) of level + "_" + device start + "_" + server start.
    static std::string Checksum(int level, const std::string& startLocal, const std::string& start);

private:
    DataMiniGame() = default;
};

}  // namespace swish
