#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "SqliteConnection.h"
#include "Store.h"

namespace swish::server {

class KeptBoardRule;

// The boards, kept as uploads arrive so that reading one walks an index
// instead of grouping every attempt:
// - board_best: per board (level, period in days; 0 is all time) one row a
//   player, the best passed attempt in the period;
// - board_scores and board_buckets: per board how many players have each
//   best score and each bucket of 64 scores, so that a player's place is a
//   sum over the buckets above, the scores above in its own bucket and the
//   ties before;
// - level_stars and stage_best: per player the passed chapter levels with
//   their stars, and the highest one with the total (the stage board).
// Plain tables and indexes: another SQL store keeps the same.
// A period board holds the attempts from the first day of its period on;
// when a day begins, rows older than that are stale until Expire has
// recomputed them from the attempts.
class SqliteBoards {
public:
    // Codes from here on are modes and mini games, not chapter levels.
    static constexpr std::int64_t kFirstModeCode = 9800;

    static const char* Schema();
    // Periods (in days) kept for the mode codes: the ones the game shows.
    static bool Kept(std::int64_t level, std::int64_t days);
    // First date-time of a period of `days` server days ending today.
    static std::string Since(std::int64_t now, std::int64_t days);

    // In the upload's own transaction, once the attempt row is written.
    static void Record(SqliteConnection& db, const AttemptRow& row, std::int64_t now);
    // Every board from the attempts stored (a database of an older server).
    static void Build(SqliteConnection& db, std::int64_t now);

    // Whether rows from before `since` are still on the board.
    static bool Stale(SqliteConnection& db, std::int64_t level, std::int64_t days, const std::string& since);
    // Recomputes up to `max` stale rows; returns how many it found.
    static int Expire(SqliteConnection& db, std::int64_t level, std::int64_t days, const std::string& since, int max);

    // The first `limit` rows, best first, and the row of `me` when it comes later.
    static std::vector<RankRow> Top(SqliteConnection& db, std::int64_t level, std::int64_t days, std::int64_t me,
                                    int limit);
    static std::vector<StageRow> Stage(SqliteConnection& db, int limit);

    // The statements the reads run, for their query plans.
    static std::vector<const char*> ReadStatements();

private:
    friend class KeptBoardRule;
    struct Best {
        std::int64_t score = 0;
        std::string played;
    };
    static std::optional<Best> Find(SqliteConnection& db, std::int64_t level, std::int64_t days, std::int64_t uid);
    static void Put(SqliteConnection& db, std::int64_t level, std::int64_t days, std::int64_t uid,
                    const std::optional<Best>& old, const std::optional<Best>& now);
    static void Recompute(SqliteConnection& db, std::int64_t level, std::int64_t days, std::int64_t uid,
                          const std::string& since);
    static void RecordStage(SqliteConnection& db, const AttemptRow& row);
};

}  // namespace swish::server
