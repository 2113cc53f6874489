#pragma once
#include <cstdint>
#include <string>

#include "SqliteBoards.h"
#include "Store.h"

namespace swish::server {

// How one attempt changes the kept boards, written once for every store:
// the all-time best, then each kept period of a mode (a play from before
// the period counts in none; a best that has left the period is found
// again among the player's attempts), or the stage board of a chapter
// level. A store's boards class supplies Find, Put, Recompute and
// RecordStage over its own connection, and befriends this rule.
class KeptBoardRule {
public:
    // Periods (in days) kept for the mode codes: the ones the game shows.
    static constexpr std::int64_t kPeriods[] = {1, 7, 30};

    // A higher score wins; of equal ones, the earlier play.
    static bool Beats(std::int64_t score, const std::string& played, std::int64_t otherScore,
                      const std::string& otherPlayed) {
        return score > otherScore || (score == otherScore && played < otherPlayed);
    }

    template <class Boards, class Db>
    static void Record(Db& db, const AttemptRow& row, std::int64_t now) {
        using Best = typename Boards::Best;
        auto old = Boards::Find(db, row.level, 0, row.uid);
        if (!old || Beats(row.score, row.played, old->score, old->played))
            Boards::Put(db, row.level, 0, row.uid, old, Best{row.score, row.played});
        if (row.level >= SqliteBoards::kFirstModeCode) {
            for (std::int64_t days : kPeriods) {
                const std::string since = SqliteBoards::Since(now, days);
                if (row.played < since) continue;  // a late upload of a play before the period
                old = Boards::Find(db, row.level, days, row.uid);
                if (old && old->played < since)
                    Boards::Recompute(db, row.level, days, row.uid, since);  // its best has left the period
                else if (!old || Beats(row.score, row.played, old->score, old->played))
                    Boards::Put(db, row.level, days, row.uid, old, Best{row.score, row.played});
            }
        } else if (row.level >= 1) {
            Boards::RecordStage(db, row);
        }
    }
};

}  // namespace swish::server
