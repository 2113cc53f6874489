/*
 * Keeps the best score and star count of each passed level in a map that mirrors t_level.
 * initTables has to run before initData, which fills the map and derives the last played level
 * from it. Pass writes the table first and the map only when that succeeded, so a refused save
 * leaves both as they were.
 */
#include "data/DataLevels.h"

#include <algorithm>
#include <memory>

#include "config/AchieveType.h"
#include "config/BSKGameConfig.h"
#include "data/DBController.h"
#include "data/DataStartup.h"
#include "data/DataAchieve.h"
#include "data/DataClock.h"
#include "data/DataSession.h"
#include "platform/engine/ProcessState.h"

namespace swish {

namespace {
std::unique_ptr<DataLevels> g_instance;
// The callback drops the instance, and the next getInstance builds an empty one. References must
// not be kept across it, and initData has to run again.
ProcessStateRegistrar g_reset([] { g_instance.reset(); });
}  // namespace

DataLevels& DataLevels::getInstance() {
    if (!g_instance) g_instance.reset(new DataLevels());
    return *g_instance;
}

bool DataLevels::initTables() {
    return DBController::Exec(
        "CREATE TABLE IF NOT EXISTS t_level (level INTEGER PRIMARY KEY, score INT DEFAULT 0, num INT DEFAULT "
        "0,update_time DATETIME NOT NULL)");
}

bool DataLevels::initData() {
    items.clear();
    const bool ok = DBController::Query("SELECT level, score, num FROM t_level", {}, [&](const DbRow& row) {
        // A rejected row is skipped, so its level does not count as passed in getMaxOpenLevel.
        if (!DataStartup::RowFits(row, {0, 1, 2}, "t_level")) return;
        DataLevel l;
        l.level = row.Int32Or(0, 0);
        l.score = row.Int32Or(1, 0);
        l.num = row.Int32Or(2, 0);
        items[l.level] = l;
    });
    // Also set when the query failed: with no rows loaded, 0 + 1 gives level 1.
    DataSession::lastPlayedLevel = getMaxOpenLevel();
    return ok;
}

const DataLevel* DataLevels::getItem(int level) const {
    auto it = items.find(level);
    return it == items.end() ? nullptr : &it->second;
}

int32_t DataLevels::getMaxOpenLevel() const {
    // Counts entries and does not look at the level numbers. With 100 levels in the catalogue, 5
    // passed levels open level 6, and 100 passed levels stay at 100.
    return std::min(static_cast<int32_t>(items.size()) + 1, static_cast<int32_t>(BSKGameConfig::NumLevels()));
}

int32_t DataLevels::getTotalStarNum() const {
    int32_t sum = 0;
    for (const auto& [level, l] : items) sum += l.num;
    return sum;
}

bool DataLevels::Pass(int level, int32_t score, int32_t num) {
    auto it = items.find(level);
    const std::string now = DataClock::LocalNow().ToString();
    if (it != items.end()) {
        DataLevel& l = it->second;
        if (l.score >= score && l.num >= num) return true;
        // Score and stars are judged separately, so the stored pair can come from two plays.
        // Stored 500 with 2 stars, then a play of 400 with 3 stars, gives 500 with 3.
        const bool betterScore = l.score < score;
        // A stored count above 4 is not a real star count: it is replaced.
        const bool rewriteStars = l.num > 4 || l.num < num;
        bool ok;
        if (betterScore && rewriteStars)
            ok = DBController::Exec("UPDATE t_level SET score=?, num=?, update_time=? WHERE level=?",
                                    {score, num, now, level});
        else if (betterScore)
            ok = DBController::Exec("UPDATE t_level SET score=?, update_time=? WHERE level=?", {score, now, level});
        else
            ok = DBController::Exec("UPDATE t_level SET num=?, update_time=? WHERE level=?", {num, now, level});
        if (!ok) return false;
        // Memory holds what the table holds.
        if (betterScore) l.score = score;
        if (rewriteStars) l.num = num;
        return true;
    }
    if (!DBController::Exec("INSERT INTO t_level (level, score, num, update_time) values (?, ?, ?, ?)",
                            {level, score, num, now}))
        return false;
    items[level] = DataLevel{level, score, num};
    DataAchieve& achieve = DataAchieve::getInstance();
    // Reached only on the first pass of a level. The progress is the level number itself, so
    // passing level 7 posts nothing when the progress is already 7 or more.
    if (const DataAchieveItem* a = achieve.getItem(AchieveType::LEVEL_PASS); a && a->progress < level)
        achieve.Post(AchieveType::LEVEL_PASS, level);
    return true;
}

}  // namespace swish
