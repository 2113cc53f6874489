/*
 * Keeps ranking tables beside the stored attempts and reads places from them. An upload enters
 * through Record, and Put changes a player's best together with the two player counts that Top
 * later sums into a place. Build refills the tables from the attempts, while Stale, Expire and
 * Recompute take out bests that have fallen out of a period. The count tables must agree with
 * board_best, so the writing methods have to run inside a transaction opened by the caller; a
 * change kept by halves would shift the places that Top works out.
 */
#include "SqliteBoards.h"

#include <algorithm>

#include "KeptBoardRule.h"
#include "ServerTime.h"
#include "SqliteStatement.h"

namespace swish::server {

namespace {

constexpr std::int64_t kDay = 86400;
// Most stars one level can add to a player's total; a higher `pass` counts as this many.
constexpr std::int64_t kMaxStars = 3;
// Players are also counted per bucket of this many scores, so that the
// count above a score sums a few buckets and the scores of one.
constexpr int kBucketBits = 6;

// A shift by 6 divides by 64 and rounds down: 130 falls in bucket 2 and -1 in bucket -1, where a
// division would give 0.
std::int64_t Bucket(std::int64_t score) { return score >> kBucketBits; }  // floors negative scores too
// The highest score in the same bucket: for 130 it is (2 + 1) * 64 - 1 = 191.
std::int64_t BucketEnd(std::int64_t score) { return ((Bucket(score) + 1) << kBucketBits) - 1; }

// Safe to run on a database that has the tables already, as nothing is created twice. Times are
// text with the year first and fixed widths, so comparing them as text orders them by time.
// board_best_rank has the sort order of kTop, which lets the first rows be read without sorting
// the board, and board_best_age serves the search for stale rows.
const char* const kSchema = R"sql(
CREATE TABLE IF NOT EXISTS board_best (level INTEGER NOT NULL, days INTEGER NOT NULL, uid INTEGER NOT NULL,
  score INTEGER NOT NULL, played TEXT NOT NULL, PRIMARY KEY (level, days, uid));
CREATE INDEX IF NOT EXISTS board_best_rank ON board_best (level, days, score DESC, played, uid);
CREATE INDEX IF NOT EXISTS board_best_age ON board_best (level, days, played);
CREATE TABLE IF NOT EXISTS board_scores (level INTEGER NOT NULL, days INTEGER NOT NULL, score INTEGER NOT NULL,
  players INTEGER NOT NULL, PRIMARY KEY (level, days, score));
CREATE TABLE IF NOT EXISTS board_buckets (level INTEGER NOT NULL, days INTEGER NOT NULL, bucket INTEGER NOT NULL,
  players INTEGER NOT NULL, PRIMARY KEY (level, days, bucket));
CREATE TABLE IF NOT EXISTS level_stars (uid INTEGER NOT NULL, level INTEGER NOT NULL, stars INTEGER NOT NULL,
  first TEXT NOT NULL, PRIMARY KEY (uid, level));
CREATE TABLE IF NOT EXISTS stage_best (uid INTEGER PRIMARY KEY, stage INTEGER NOT NULL, star INTEGER NOT NULL,
  first TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS stage_best_rank ON stage_best (stage DESC, star DESC, first, uid);
)sql";

// The LEFT JOIN keeps players who have no profile yet, with avatar 1. The uid as last sort key
// makes the order complete, so that equal scores played in the same second still have fixed
// places.
const char* const kTop =
    "SELECT b.uid, COALESCE(p.uname, ''), COALESCE(p.avatar, 1), b.score, b.played FROM board_best b "
    "LEFT JOIN profiles p ON p.uid=b.uid WHERE b.level=?1 AND b.days=?2 "
    "ORDER BY b.score DESC, b.played, b.uid LIMIT ?3";
const char* const kFind = "SELECT score, played FROM board_best WHERE level=?1 AND days=?2 AND uid=?3";
// SUM over no rows is NULL, which COALESCE turns into 0 for a player in the top bucket.
const char* const kBucketsAbove =
    "SELECT COALESCE(SUM(players), 0) FROM board_buckets WHERE level=?1 AND days=?2 AND bucket>?3";
// ?4 is the end of the player's own bucket; scores beyond it are already counted by kBucketsAbove.
const char* const kScoresAbove =
    "SELECT COALESCE(SUM(players), 0) FROM board_scores WHERE level=?1 AND days=?2 AND score>?3 AND score<=?4";
// Counts the players with the same score who stand ahead: an earlier play, or the same second and
// a smaller uid. Without played<=?4 a later play by a smaller uid would be counted as well.
const char* const kTiesBefore =
    "SELECT COUNT(*) FROM board_best WHERE level=?1 AND days=?2 AND score=?3 AND played<=?4 "
    "AND (played<?4 OR uid<?5)";
const char* const kProfile = "SELECT uname, avatar FROM profiles WHERE uid=?1";
const char* const kStale = "SELECT 1 FROM board_best WHERE level=?1 AND days=?2 AND played<?3 LIMIT 1";
const char* const kStaleRows = "SELECT uid FROM board_best WHERE level=?1 AND days=?2 AND played<?3 LIMIT ?4";
// Ranks one player's attempts as Build does, so that a recomputed best and a rebuilt one are the
// same row.
const char* const kBestAttempt =
    "SELECT score, played FROM attempts WHERE uid=?1 AND level=?2 AND pass>=1 AND played>=?3 "
    "ORDER BY score DESC, played, id LIMIT 1";
const char* const kStage =
    "SELECT s.uid, COALESCE(p.uname, ''), COALESCE(p.avatar, 1), s.stage, s.star, s.first FROM stage_best s "
    "LEFT JOIN profiles p ON p.uid=s.uid ORDER BY s.stage DESC, s.star DESC, s.first, s.uid LIMIT ?1";

// The better of two bests of one player: the higher score, then the earlier play.
}  // namespace

const char* SqliteBoards::Schema() { return kSchema; }

// False for a chapter level whatever the period, and for a mode code with a period that is not in
// kPeriods. The caller then has to rank from the attempts.
bool SqliteBoards::Kept(std::int64_t level, std::int64_t days) {
    const auto& periods = KeptBoardRule::kPeriods;
    return level >= kFirstModeCode && std::find(std::begin(periods), std::end(periods), days) != std::end(periods);
}

// Today is the first of the days counted, hence the minus one: 7 days on the 10th start on the 4th
// at 00:00:00. UTC days are 86400 seconds long, so plain subtraction lands on midnight.
std::string SqliteBoards::Since(std::int64_t now, std::int64_t days) {
    return ServerTime::Format(ServerTime::DayStart(now) - (days - 1) * kDay);
}

std::vector<const char*> SqliteBoards::ReadStatements() {
    return {kTop, kFind, kBucketsAbove, kScoresAbove, kTiesBefore, kProfile, kStale, kStaleRows, kBestAttempt, kStage};
}

std::optional<SqliteBoards::Best> SqliteBoards::Find(SqliteConnection& db, std::int64_t level, std::int64_t days,
                                                     std::int64_t uid) {
    SqliteStatement st(db, kFind);
    st.Bind(1, level).Bind(2, days).Bind(3, uid);
    if (!st.Step()) return std::nullopt;
    return Best{st.Int(0), st.Text(1)};
}

// Moves one player from `old` to `now`, where either may be missing. `old` must be what board_best
// holds at this moment, or the counts drift away from the rows. Going from 100 to 130 takes one
// player off score 100 and bucket 1 and adds one to score 130 and bucket 2.
void SqliteBoards::Put(SqliteConnection& db, std::int64_t level, std::int64_t days, std::int64_t uid,
                       const std::optional<Best>& old, const std::optional<Best>& now) {
    // A count may fall to 0 and its row stays; it adds nothing to the sums.
    if (old) {
        SqliteStatement(db, "UPDATE board_scores SET players=players-1 WHERE level=?1 AND days=?2 AND score=?3")
            .Bind(1, level)
            .Bind(2, days)
            .Bind(3, old->score)
            .Run();
        SqliteStatement(db, "UPDATE board_buckets SET players=players-1 WHERE level=?1 AND days=?2 AND bucket=?3")
            .Bind(1, level)
            .Bind(2, days)
            .Bind(3, Bucket(old->score))
            .Run();
    }
    // With no best left the player leaves the board. The counts were lowered above, so the row is
    // all that remains to delete.
    if (!now) {
        SqliteStatement(db, "DELETE FROM board_best WHERE level=?1 AND days=?2 AND uid=?3")
            .Bind(1, level)
            .Bind(2, days)
            .Bind(3, uid)
            .Run();
        return;
    }
    SqliteStatement st(db,
                       "INSERT INTO board_best (level, days, uid, score, played) VALUES (?1, ?2, ?3, ?4, ?5) "
                       "ON CONFLICT (level, days, uid) DO UPDATE SET score=excluded.score, played=excluded.played");
    st.Bind(1, level).Bind(2, days).Bind(3, uid).Bind(4, now->score).Bind(5, now->played).Run();
    SqliteStatement(db,
                    "INSERT INTO board_scores (level, days, score, players) VALUES (?1, ?2, ?3, 1) "
                    "ON CONFLICT (level, days, score) DO UPDATE SET players=board_scores.players+1")
        .Bind(1, level)
        .Bind(2, days)
        .Bind(3, now->score)
        .Run();
    SqliteStatement(db,
                    "INSERT INTO board_buckets (level, days, bucket, players) VALUES (?1, ?2, ?3, 1) "
                    "ON CONFLICT (level, days, bucket) DO UPDATE SET players=board_buckets.players+1")
        .Bind(1, level)
        .Bind(2, days)
        .Bind(3, Bucket(now->score))
        .Run();
}

// Looks up the best passed attempt since `since` and puts it in place of the present row. A player
// with no such attempt is taken off the board.
void SqliteBoards::Recompute(SqliteConnection& db, std::int64_t level, std::int64_t days, std::int64_t uid,
                             const std::string& since) {
    std::optional<Best> best;
    {
        SqliteStatement st(db, kBestAttempt);
        st.Bind(1, uid).Bind(2, level).Bind(3, since);
        if (st.Step()) best = Best{st.Int(0), st.Text(1)};
    }
    Put(db, level, days, uid, Find(db, level, days, uid), best);
}

void SqliteBoards::Record(SqliteConnection& db, const AttemptRow& row, std::int64_t now) {
    if (row.pass < 1) return;
    // The rule gets this class as its template argument and is a friend of it, so it can call the
    // private helpers.
    KeptBoardRule::Record<SqliteBoards>(db, row, now);
}

// Expects a passed attempt at a chapter level. The range is not tested here, and a mode code would
// become the player's highest stage.
void SqliteBoards::RecordStage(SqliteConnection& db, const AttemptRow& row) {
    // Each column merges on its own: the larger star count and the earlier time win. An old
    // attempt that arrives late can therefore move `first` back but cannot lower the stars.
    SqliteStatement(db,
                    "INSERT INTO level_stars (uid, level, stars, first) VALUES (?1, ?2, ?3, ?4) "
                    "ON CONFLICT (uid, level) DO UPDATE SET "
                    "stars=CASE WHEN excluded.stars>level_stars.stars THEN excluded.stars ELSE level_stars.stars END, "
                    "first=CASE WHEN excluded.first<level_stars.first THEN excluded.first ELSE level_stars.first END")
        .Bind(1, row.uid)
        .Bind(2, row.level)
        .Bind(3, std::min(row.pass, kMaxStars))
        .Bind(4, row.played)
        .Run();
    std::int64_t stage = 0, star = 0;
    std::string first;
    {
        // The time shown on the stage board is that of the highest level passed, not of the
        // player's first pass at some other level.
        SqliteStatement st(db, "SELECT level, first FROM level_stars WHERE uid=?1 ORDER BY level DESC LIMIT 1");
        st.Bind(1, row.uid);
        if (!st.Step()) return;
        stage = st.Int(0);
        first = st.Text(1);
    }
    {
        SqliteStatement st(db, "SELECT SUM(stars) FROM level_stars WHERE uid=?1");
        st.Bind(1, row.uid);
        if (st.Step()) star = st.Int(0);
    }
    // Stage and total were worked out afresh from level_stars, so the old row is overwritten
    // without a comparison.
    SqliteStatement st(db,
                       "INSERT INTO stage_best (uid, stage, star, first) VALUES (?1, ?2, ?3, ?4) "
                       "ON CONFLICT (uid) DO UPDATE SET stage=excluded.stage, star=excluded.star, first=excluded.first");
    st.Bind(1, row.uid).Bind(2, stage).Bind(3, star).Bind(4, first).Run();
}

// Empties the tables and refills them in order of dependence: bests from the attempts, score
// counts from the bests, bucket counts from the score counts, then stars from the attempts and
// stages from the stars. `now` fixes the day on which the periods end.
void SqliteBoards::Build(SqliteConnection& db, std::int64_t now) {
    db.Exec(
        "DELETE FROM board_best; DELETE FROM board_scores; DELETE FROM board_buckets; DELETE FROM level_stars; "
        "DELETE FROM stage_best");
    // The best of each player as the boards rank them: the higher score, the
    // earlier play, the first row.
    const char* best =
        "INSERT INTO board_best (level, days, uid, score, played) "
        "SELECT level, ?1, uid, score, played FROM (SELECT level, uid, score, played, ROW_NUMBER() OVER "
        "(PARTITION BY level, uid ORDER BY score DESC, played, id) AS n FROM attempts "
        "WHERE pass>=1 AND level>=?2 AND played>=?3) AS b WHERE n=1";
    // The all-time board is stored under 0 days. Its level bound of minus 2 to the 40th lets
    // chapter levels in beside the mode codes.
    SqliteStatement(db, best).Bind(1, std::int64_t{0}).Bind(2, std::int64_t{-(std::int64_t{1} << 40)}).Bind(3, "").Run();
    // Period boards take mode codes only, the same limit as in Kept.
    for (std::int64_t days : KeptBoardRule::kPeriods)
        SqliteStatement(db, best).Bind(1, days).Bind(2, kFirstModeCode).Bind(3, Since(now, days)).Run();
    // Both count tables come from the rows just inserted. The bucket formula in the next statement
    // has to agree with Bucket: -1 gives -((1 + 63) / 64) = -1 and -65 gives -((65 + 63) / 64) =
    // -2, as the shift does.
    db.Exec(
        "INSERT INTO board_scores (level, days, score, players) "
        "SELECT level, days, score, COUNT(*) FROM board_best GROUP BY level, days, score");
    // Integer division truncates: the floor of a negative score's bucket is one lower.
    SqliteStatement(db,
                    "INSERT INTO board_buckets (level, days, bucket, players) "
                    "SELECT level, days, b, SUM(players) FROM (SELECT level, days, players, "
                    "CASE WHEN score>=0 THEN score/?1 ELSE -((-score+?1-1)/?1) END AS b FROM board_scores) AS s "
                    "GROUP BY level, days, b")
        .Bind(1, std::int64_t{1} << kBucketBits)
        .Run();
    // Must give what RecordStage reaches one upload at a time: the highest `pass` up to kMaxStars
    // and the earliest play.
    SqliteStatement(db,
                    "INSERT INTO level_stars (uid, level, stars, first) "
                    "SELECT uid, level, CASE WHEN MAX(pass)>?2 THEN ?2 ELSE MAX(pass) END, MIN(played) "
                    "FROM attempts WHERE level>=1 AND level<?1 AND pass>=1 GROUP BY uid, level")
        .Bind(1, kFirstModeCode)
        .Bind(2, kMaxStars)
        .Run();
    // The join goes back to the row of the highest level to fetch its `first`, which the grouped
    // query cannot name.
    db.Exec(
        "INSERT INTO stage_best (uid, stage, star, first) "
        "SELECT l.uid, l.level, a.star, l.first FROM (SELECT uid, MAX(level) AS stage, SUM(stars) AS star "
        "FROM level_stars GROUP BY uid) AS a JOIN level_stars l ON l.uid=a.uid AND l.level=a.stage");
}

bool SqliteBoards::Stale(SqliteConnection& db, std::int64_t level, std::int64_t days, const std::string& since) {
    SqliteStatement st(db, kStale);
    st.Bind(1, level).Bind(2, days).Bind(3, since);
    return st.Step();
}

// A result equal to `max` means that more stale rows may be waiting, so the caller calls again.
// Each player found is removed or given a best from `since` on, so the next call does not find the
// same row.
int SqliteBoards::Expire(SqliteConnection& db, std::int64_t level, std::int64_t days, const std::string& since,
                         int max) {
    // The uids are collected before anything changes, because Recompute rewrites the rows this
    // query walks over.
    std::vector<std::int64_t> uids;
    {
        SqliteStatement st(db, kStaleRows);
        st.Bind(1, level).Bind(2, days).Bind(3, since).Bind(4, std::int64_t{max});
        while (st.Step()) uids.push_back(st.Int(0));
    }
    for (std::int64_t uid : uids) Recompute(db, level, days, uid, since);
    return static_cast<int>(uids.size());
}

// Rows on the page get their place from their position. The place of `me` beyond the page is
// computed from the counts, which spares a walk over the whole board.
std::vector<RankRow> SqliteBoards::Top(SqliteConnection& db, std::int64_t level, std::int64_t days, std::int64_t me,
                                       int limit) {
    std::vector<RankRow> rows;
    bool meShown = false;
    {
        SqliteStatement st(db, kTop);
        st.Bind(1, level).Bind(2, days).Bind(3, std::int64_t{limit});
        while (st.Step()) {
            rows.push_back(RankRow{static_cast<std::int64_t>(rows.size()) + 1, st.Int(0), st.Text(1), st.Int(2),
                                   st.Int(3), st.Text(4)});
            meShown = meShown || rows.back().uid == me;
        }
    }
    // Fewer rows than `limit` means that the whole board was read, so a player not among them is
    // not on it.
    if (me <= 0 || meShown || static_cast<int>(rows.size()) < limit) return rows;
    std::optional<Best> mine = Find(db, level, days, me);
    if (!mine) return rows;
    // The place is 1 plus the players ahead, summed in three parts. For a score of 130 these are
    // the buckets above 2, the scores 131 to 191, and the ties at 130 that come first. With 5, 2
    // and 1 players the place is 9.
    RankRow r{1, me, "", 1, mine->score, mine->played};
    {
        SqliteStatement st(db, kBucketsAbove);
        st.Bind(1, level).Bind(2, days).Bind(3, Bucket(mine->score));
        if (st.Step()) r.rank += st.Int(0);
    }
    {
        SqliteStatement st(db, kScoresAbove);
        st.Bind(1, level).Bind(2, days).Bind(3, mine->score).Bind(4, BucketEnd(mine->score));
        if (st.Step()) r.rank += st.Int(0);
    }
    {
        SqliteStatement st(db, kTiesBefore);
        st.Bind(1, level).Bind(2, days).Bind(3, mine->score).Bind(4, mine->played).Bind(5, me);
        if (st.Step()) r.rank += st.Int(0);
    }
    // Without a profile the row keeps the name and avatar set above, the same defaults as in kTop.
    SqliteStatement st(db, kProfile);
    st.Bind(1, me);
    if (st.Step()) {
        r.uname = st.Text(0);
        r.avatar = st.Int(1);
    }
    rows.push_back(r);
    return rows;
}

std::vector<StageRow> SqliteBoards::Stage(SqliteConnection& db, int limit) {
    SqliteStatement st(db, kStage);
    st.Bind(1, std::int64_t{limit});
    std::vector<StageRow> rows;
    while (st.Step())
        rows.push_back(StageRow{static_cast<std::int64_t>(rows.size()) + 1, st.Int(0), st.Text(1), st.Int(2),
                                st.Int(3), st.Int(4), st.Text(5)});
    return rows;
}

}  // namespace swish::server
