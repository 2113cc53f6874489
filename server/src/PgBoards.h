#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "PgConnection.h"
#include "Store.h"

namespace swish::server {

class KeptBoardRule;

// The boards on PostgreSQL, kept as SqliteBoards keeps them (the same
// tables, periods and order; see there). Writes run in the upload's own
// transaction and hold an advisory lock on the player for its duration, so
// that two uploads of one player, from any process, cannot both replace the
// same best and count it twice.
class PgBoards {
public:
    static void Record(PgConnection& db, const AttemptRow& row, std::int64_t now);
    static bool Stale(PgConnection& db, std::int64_t level, std::int64_t days, const std::string& since);
    // Recomputes up to `max` stale rows; returns how many it found.
    static int Expire(PgConnection& db, std::int64_t level, std::int64_t days, const std::string& since, int max);
    static std::vector<RankRow> Top(PgConnection& db, std::int64_t level, std::int64_t days, std::int64_t me,
                                    int limit);
    static std::vector<StageRow> Stage(PgConnection& db, int limit);

    // The statements the reads run, for their query plans.
    static std::vector<const char*> ReadStatements();

private:
    friend class KeptBoardRule;
    struct Best {
        std::int64_t score = 0;
        std::string played;
    };
    static void LockPlayer(PgConnection& db, std::int64_t uid);
    static std::optional<Best> Find(PgConnection& db, std::int64_t level, std::int64_t days, std::int64_t uid);
    static void Put(PgConnection& db, std::int64_t level, std::int64_t days, std::int64_t uid,
                    const std::optional<Best>& old, const std::optional<Best>& now);
    static void Recompute(PgConnection& db, std::int64_t level, std::int64_t days, std::int64_t uid,
                          const std::string& since);
    static void RecordStage(PgConnection& db, const AttemptRow& row);
};

}  // namespace swish::server
