#pragma once
#include <cstdint>
#include <map>

#include "data/DataLevel.h"

namespace swish {

// Levels passed, with best score and stars: table t_level, in memory.
class DataLevels {
public:
    static constexpr const char* TABLE_NAME = "t_level";
    static constexpr const char* KEY_NAME_LEVEL = "level";
    static constexpr const char* KEY_NAME_SCORE = "score";
    static constexpr const char* KEY_NAME_NUM = "num";
    static constexpr const char* KEY_NAME_UPDATE_TIME = "update_time";

    static DataLevels& getInstance();

    bool initTables();
    // Loads the table; then ProfileController.lastPlayedLevel = getMaxOpenLevel().
    bool initData();

    const DataLevel* getItem(int level) const;
    // min(passed + 1, levels in the catalogue).
    int32_t getMaxOpenLevel() const;
    bool hasPassedLevel(int level) const { return static_cast<int>(items.size()) >= level; }
    int32_t getTotalStarNum() const;
    // Records a pass; true unless the save could not be written.
    bool Pass(int level, int32_t score, int32_t num);

    std::map<int, DataLevel> items;

private:
    DataLevels() = default;
};

}  // namespace swish
