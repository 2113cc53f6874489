/*
 * Keeps the best score of each level in memory and in t_best_score. initTables and then initData
 * must run before Update, which uses the loaded map to choose between inserting and updating.
 * Scores are read from memory, with 0 for a level that has none.
 */
#include "data/DataBestScore.h"

#include <memory>

#include "data/DBController.h"
#include "data/DataStartup.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProcessState.h"

namespace swish {

namespace {
std::unique_ptr<DataBestScore> g_instance;
ProcessStateRegistrar g_reset([] { g_instance.reset(); });
}  // namespace

DataBestScore& DataBestScore::getInstance() {
    if (!g_instance) g_instance.reset(new DataBestScore());
    return *g_instance;
}

bool DataBestScore::initTables() {
    Log::Info("DataBestScore.initTables");
    return DBController::Exec(
        "CREATE TABLE IF NOT EXISTS t_best_score (level INTEGER PRIMARY KEY, score INT DEFAULT 0, old INT DEFAULT 0)");
}

bool DataBestScore::initData() {
    Log::Info("DataBestScore.initData");
    bestScores.clear();
    oldScores.clear();
    return DBController::Query("SELECT level, score, old FROM t_best_score", {}, [&](const DbRow& row) {
        if (!DataStartup::RowFits(row, {0, 1, 2}, "t_best_score")) return;
        const int level = row.Int32Or(0, 0);
        bestScores[level] = row.Int32Or(1, 0);
        oldScores[level] = row.Int32Or(2, 0);
    });
}

int32_t DataBestScore::getBestScore(int level) const {
    auto it = bestScores.find(level);
    return it == bestScores.end() ? 0 : it->second;
}

// With a best of 40, a score of 30 or 40 returns true without a write, and 41 replaces it. A level
// with no entry is inserted whatever its score, and its old column takes the table default of 0.
bool DataBestScore::Update(int level, int32_t score) {
    auto it = bestScores.find(level);
    if (it != bestScores.end() && it->second >= score) return true;
    const bool ok = it != bestScores.end()
                        ? DBController::Exec("UPDATE t_best_score SET score=? WHERE level=?", {score, level})
                        : DBController::Exec("INSERT INTO t_best_score (level, score) VALUES (?, ?)", {level, score});
    if (!ok) return false;
    // Set only after the write succeeded, so a failed one can be tried again with the same score.
    bestScores[level] = score;
    return true;
}

}  // namespace swish
