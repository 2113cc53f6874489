/*
 * Keeps the ranking boards in PostgreSQL up to date as plays come in, and reads them back.
 * board_best holds a player's best per level and period, while board_scores and board_buckets
 * count the players per score and per range of 64 scores, so that a place can be summed from
 * counts. Record locks the player and lets KeptBoardRule choose between Put, Recompute and
 * RecordStage. Within this class Put alone writes those three tables, which keeps the counts in
 * step with the rows. Record and Expire need an open transaction, because the player's lock lasts
 * no longer than that.
 */
#include "PgBoards.h"

#include <algorithm>

#include "KeptBoardRule.h"
#include "SqliteBoards.h"

namespace swish::server {

namespace {

constexpr std::int64_t kMaxStars = 3;
constexpr int kBucketBits = 6;  // as SqliteBoards counts them (and kOwnPlace)
// The first key of the players' advisory locks (the second is the uid).
constexpr int kPlayerLockClass = 0x5357;

// Rounds down to a range of 64 scores: 100 >> 6 is 1, the bucket of 64 to 127. kOwnPlace spells
// out the same shift in SQL, so the two must change together, and the stored bucket rows with
// them.
std::int64_t Bucket(std::int64_t score) { return score >> kBucketBits; }

// Ordering by score, then played, then uid leaves no tie open, so a row's position can serve as
// its place. kOwnPlace has to count by the same order, or a player's place would differ between
// the two queries.
const char* const kTop =
    "SELECT b.uid, COALESCE(p.uname, ''), COALESCE(p.avatar, 1), b.score, b.played FROM board_best b "
    "LEFT JOIN profiles p ON p.uid=b.uid WHERE b.level=$1 AND b.days=$2 "
    "ORDER BY b.score DESC, b.played, b.uid LIMIT $3";
const char* const kFind = "SELECT score, played FROM board_best WHERE level=$1 AND days=$2 AND uid=$3";
// A player's own row and place in one round trip: the players of the
// buckets above, of the higher scores in its own bucket and of the ties
// before it (buckets of 64 scores, as in Bucket()).
const char* const kOwnPlace =
    "SELECT b.score, b.played, 1 + "
    "(SELECT COALESCE(SUM(players), 0) FROM board_buckets WHERE level=$1 AND days=$2 AND bucket>(b.score>>6)) + "
    "(SELECT COALESCE(SUM(players), 0) FROM board_scores WHERE level=$1 AND days=$2 AND score>b.score "
    "AND score<=((b.score>>6)+1)*64-1) + "
    "(SELECT COUNT(*) FROM board_best t WHERE t.level=$1 AND t.days=$2 AND t.score=b.score AND t.played<=b.played "
    "AND (t.played<b.played OR t.uid<b.uid)), "
    "COALESCE(p.uname, ''), COALESCE(p.avatar, 1) "
    "FROM board_best b LEFT JOIN profiles p ON p.uid=b.uid WHERE b.level=$1 AND b.days=$2 AND b.uid=$3";
const char* const kStale = "SELECT 1 FROM board_best WHERE level=$1 AND days=$2 AND played<$3 LIMIT 1";
const char* const kStaleRows =
    "SELECT uid FROM board_best WHERE level=$1 AND days=$2 AND played<$3 ORDER BY uid LIMIT $4";
// The test on pass repeats the one in Record, so an attempt that Record ignored cannot come back
// as a best.
const char* const kBestAttempt =
    "SELECT score, played FROM attempts WHERE uid=$1 AND level=$2 AND pass>=1 AND played>=$3 "
    "ORDER BY score DESC, played, id LIMIT 1";
const char* const kStage =
    "SELECT s.uid, COALESCE(p.uname, ''), COALESCE(p.avatar, 1), s.stage, s.star, s.first FROM stage_best s "
    "LEFT JOIN profiles p ON p.uid=s.uid ORDER BY s.stage DESC, s.star DESC, s.first, s.uid LIMIT $1";

}  // namespace

std::vector<const char*> PgBoards::ReadStatements() {
    return {kTop, kFind, kOwnPlace, kStale, kStaleRows, kBestAttempt, kStage};
}

// The lock goes when the transaction ends; without an open one it would be gone as soon as this
// statement finished. The two-key form of the function takes 32-bit integers, so a larger uid
// makes the statement fail.
void PgBoards::LockPlayer(PgConnection& db, std::int64_t uid) {
    db.Query("SELECT pg_advisory_xact_lock($1::integer, $2::integer)", {kPlayerLockClass, uid});
}

std::optional<PgBoards::Best> PgBoards::Find(PgConnection& db, std::int64_t level, std::int64_t days,
                                             std::int64_t uid) {
    PgResult r = db.Query(kFind, {level, days, uid});
    if (r.Rows() == 0) return std::nullopt;
    return Best{r.Int(0, 0), r.Text(0, 1)};
}

// Moves a player from the best `old` to the best `now`; either may be empty. `old` has to be what
// board_best holds at this moment, since its score decides which counts go down: from 100 to 130,
// score 100 and bucket 1 lose a player, score 130 and bucket 2 gain one. With an outdated `old`
// the counts, and the places summed from them, would drift.
void PgBoards::Put(PgConnection& db, std::int64_t level, std::int64_t days, std::int64_t uid,
                   const std::optional<Best>& old, const std::optional<Best>& now) {
    if (old) {
        db.Query("UPDATE board_scores SET players=players-1 WHERE level=$1 AND days=$2 AND score=$3",
                 {level, days, old->score});
        db.Query("UPDATE board_buckets SET players=players-1 WHERE level=$1 AND days=$2 AND bucket=$3",
                 {level, days, Bucket(old->score)});
    }
    // The counts have already been lowered above, so only the row is left to remove. A count that
    // falls to 0 stays in its table and adds nothing to the sums.
    if (!now) {
        db.Query("DELETE FROM board_best WHERE level=$1 AND days=$2 AND uid=$3", {level, days, uid});
        return;
    }
    db.Query("INSERT INTO board_best (level, days, uid, score, played) VALUES ($1, $2, $3, $4, $5) "
             "ON CONFLICT (level, days, uid) DO UPDATE SET score=EXCLUDED.score, played=EXCLUDED.played",
             {level, days, uid, now->score, now->played});
    db.Query("INSERT INTO board_scores (level, days, score, players) VALUES ($1, $2, $3, 1) "
             "ON CONFLICT (level, days, score) DO UPDATE SET players=board_scores.players+1",
             {level, days, now->score});
    db.Query("INSERT INTO board_buckets (level, days, bucket, players) VALUES ($1, $2, $3, 1) "
             "ON CONFLICT (level, days, bucket) DO UPDATE SET players=board_buckets.players+1",
             {level, days, Bucket(now->score)});
}

// When no attempt since `since` is left, Put gets an empty best and deletes the row. KeptBoardRule
// calls this instead of Put once the old best has expired, so the attempt being recorded must
// already be in the attempts table, or it would be missed.
void PgBoards::Recompute(PgConnection& db, std::int64_t level, std::int64_t days, std::int64_t uid,
                         const std::string& since) {
    std::optional<Best> best;
    PgResult r = db.Query(kBestAttempt, {uid, level, since});
    if (r.Rows() > 0) best = Best{r.Int(0, 0), r.Text(0, 1)};
    Put(db, level, days, uid, Find(db, level, days, uid), best);
}

// The lock comes before the rule's first Find, so a second upload of the same player waits for
// this transaction to end before it reads the best it may replace.
void PgBoards::Record(PgConnection& db, const AttemptRow& row, std::int64_t now) {
    if (row.pass < 1) return;
    LockPlayer(db, row.uid);
    KeptBoardRule::Record<PgBoards>(db, row, now);
}

// A repeated level keeps its higher stars and its earliest play: 2 stars on day 3, then 3 stars on
// day 5, gives 3 stars and day 3, in whichever order they arrive. The stage row is then rebuilt
// from all the player's levels: 3 stars on level 1 and 2 on level 2 give stage 2, star 5 and the
// first play of level 2.
void PgBoards::RecordStage(PgConnection& db, const AttemptRow& row) {
    db.Query("INSERT INTO level_stars (uid, level, stars, first) VALUES ($1, $2, $3, $4) "
             "ON CONFLICT (uid, level) DO UPDATE SET stars=GREATEST(EXCLUDED.stars, level_stars.stars), "
             "first=LEAST(EXCLUDED.first, level_stars.first)",
             {row.uid, row.level, std::min(row.pass, kMaxStars), row.played});
    PgResult top = db.Query(
        "SELECT level, first, (SELECT SUM(stars) FROM level_stars WHERE uid=$1) FROM level_stars WHERE uid=$1 "
        "ORDER BY level DESC LIMIT 1",
        {row.uid});
    if (top.Rows() == 0) return;
    db.Query("INSERT INTO stage_best (uid, stage, star, first) VALUES ($1, $2, $3, $4) "
             "ON CONFLICT (uid) DO UPDATE SET stage=EXCLUDED.stage, star=EXCLUDED.star, first=EXCLUDED.first",
             {row.uid, top.Int(0, 0), top.Int(0, 2), top.Text(0, 1)});
}

bool PgBoards::Stale(PgConnection& db, std::int64_t level, std::int64_t days, const std::string& since) {
    return db.Query(kStale, {level, days, since}).Rows() > 0;
}

// Each row found ends up removed or with a best inside the period, so repeated calls work through
// the backlog; a result equal to `max` means that more may be left. The locks are held to the end
// of the transaction, so `max` also limits how many players one call can keep waiting.
int PgBoards::Expire(PgConnection& db, std::int64_t level, std::int64_t days, const std::string& since, int max) {
    std::vector<std::int64_t> uids;
    {
        PgResult r = db.Query(kStaleRows, {level, days, since, max});
        for (int i = 0; i < r.Rows(); ++i) uids.push_back(r.Int(i, 0));
    }
    // In uid order, so that two processes expiring one board take the
    // players' locks in the same order.
    for (std::int64_t uid : uids) {
        LockPlayer(db, uid);
        // Another process may have recomputed it meanwhile.
        std::optional<Best> now = Find(db, level, days, uid);
        if (now && now->played < since) Recompute(db, level, days, uid, since);
    }
    return static_cast<int>(uids.size());
}

std::vector<RankRow> PgBoards::Top(PgConnection& db, std::int64_t level, std::int64_t days, std::int64_t me,
                                   int limit) {
    std::vector<RankRow> rows;
    bool meShown = false;
    {
        PgResult r = db.Query(kTop, {level, days, limit});
        for (int i = 0; i < r.Rows(); ++i) {
            rows.push_back(RankRow{static_cast<std::int64_t>(rows.size()) + 1, r.Int(i, 0), r.Text(i, 1),
                                   r.Int(i, 2), r.Int(i, 3), r.Text(i, 4)});
            meShown = meShown || rows.back().uid == me;
        }
    }
    // Fewer rows than `limit` means the whole board was read, so a player not among them has no
    // row and the second query is spared.
    if (me <= 0 || meShown || static_cast<int>(rows.size()) < limit) return rows;
    // For a score of 100 the place is 1, plus the players in buckets above 1, plus those with 101
    // to 127, plus those with 100 who played earlier, or at the same time with a lower uid. The
    // row comes on top of the `limit` others.
    PgResult r = db.Query(kOwnPlace, {level, days, me});
    if (!r.Rows()) return rows;
    RankRow row{r.Int(0, 2), me, r.Text(0, 3), r.Int(0, 4), r.Int(0, 0), r.Text(0, 1)};
    rows.push_back(row);
    return rows;
}

std::vector<StageRow> PgBoards::Stage(PgConnection& db, int limit) {
    PgResult r = db.Query(kStage, {limit});
    std::vector<StageRow> rows;
    for (int i = 0; i < r.Rows(); ++i)
        rows.push_back(StageRow{static_cast<std::int64_t>(i) + 1, r.Int(i, 0), r.Text(i, 1), r.Int(i, 2),
                                r.Int(i, 3), r.Int(i, 4), r.Text(i, 5)});
    return rows;
}

}  // namespace swish::server
