#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "PgCluster.h"
#include "PgStore.h"
#include "ServerFixture.h"
#include "ServerTime.h"
#include "SqliteConnection.h"
#include "SqliteStatement.h"
#include "SqliteStore.h"

namespace swish::server::test {

namespace {

constexpr std::int64_t kDay = 86400;

// How the boards were grouped from every attempt at each request before
// they were kept: the answers must stay these.
const char* const kGroupedPractice = R"sql(
WITH best AS (
  SELECT uid, score, played,
         ROW_NUMBER() OVER (PARTITION BY uid ORDER BY score DESC, played ASC, id ASC) AS n
  FROM attempts WHERE level=?1 AND pass>=1 AND played>=?2),
ranked AS (
  SELECT uid, score, played, ROW_NUMBER() OVER (ORDER BY score DESC, played ASC, uid ASC) AS pos
  FROM best WHERE n=1)
SELECT r.pos, r.uid, COALESCE(p.uname, ''), COALESCE(p.avatar, 1), r.score, r.played
FROM ranked r LEFT JOIN profiles p ON p.uid=r.uid
WHERE r.pos<=?3 OR r.uid=?4 ORDER BY r.pos)sql";

const char* const kGroupedStage = R"sql(
WITH per AS (
  SELECT uid, level, MIN(MAX(pass), 3) AS stars, MIN(played) AS first
  FROM attempts WHERE level>=1 AND level<9800 AND pass>=1 GROUP BY uid, level),
agg AS (SELECT uid, MAX(level) AS stage, SUM(stars) AS star FROM per GROUP BY uid)
SELECT a.uid, COALESCE(p.uname, ''), COALESCE(p.avatar, 1), a.stage, a.star, per.first
FROM agg a JOIN per ON per.uid=a.uid AND per.level=a.stage LEFT JOIN profiles p ON p.uid=a.uid
ORDER BY a.stage DESC, a.star DESC, per.first ASC, a.uid ASC LIMIT ?1)sql";

std::int64_t At(const char* text) {
    std::int64_t t = 0;
    EXPECT_TRUE(ServerTime::Parse(text, t)) << text;
    return t;
}

std::string Lines(const std::vector<RankRow>& rows) {
    std::string out;
    for (const RankRow& r : rows)
        out += std::to_string(r.rank) + " " + std::to_string(r.uid) + " '" + r.uname + "' " +
               std::to_string(r.avatar) + " " + std::to_string(r.score) + " " + r.time + "\n";
    return out;
}

std::string Lines(const std::vector<StageRow>& rows) {
    std::string out;
    for (const StageRow& r : rows)
        out += std::to_string(r.rank) + " " + std::to_string(r.uid) + " '" + r.uname + "' " +
               std::to_string(r.avatar) + " " + std::to_string(r.stage) + " " + std::to_string(r.star) + " " +
               r.time + "\n";
    return out;
}

// PostgreSQL's form of a statement above.
std::string OnPostgres(std::string sql) {
    for (std::size_t i = sql.find('?'); i != std::string::npos; i = sql.find('?', i)) sql[i] = '$';
    const std::string min = "MIN(MAX(pass), 3)";
    if (std::size_t at = sql.find(min); at != std::string::npos) sql.replace(at, min.size(), "LEAST(MAX(pass), 3)");
    return sql;
}

}  // namespace

// The store alone, on a clock of the test's own.
class BoardStoreFixture : public ::testing::Test {
protected:
    virtual StoreKind Kind() const { return StoreKind::Sqlite; }
    void SetUp() override {
        if (Kind() == StoreKind::Postgres) {
            std::string why;
            PgCluster* cluster = PgCluster::Get(why);
            if (!cluster) GTEST_SKIP() << why;
            conninfo_ = cluster->NewDatabase();
        }
        char tmpl[] = "/tmp/swish-boards-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        now_ = At("2027-01-10 12:00:00");
        Open();
    }
    void TearDown() override {
        store_.reset();
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
        std::string why;
        if (!conninfo_.empty()) PgCluster::Get(why)->DropDatabase(conninfo_);
    }
    void Open() {
        if (Kind() == StoreKind::Postgres)
            store_ = std::make_unique<PgStore>(conninfo_, 4, [this] { return now_.load(); });
        else
            store_ = std::make_unique<SqliteStore>(dir_, 4, false, [this] { return now_.load(); });
    }
    std::string Path() const { return dir_ + "/" + SqliteStore::kFileName; }

    void Play(std::int64_t uid, std::int64_t level, std::int64_t pass, std::int64_t score, const std::string& played) {
        AttemptRow row;
        row.uid = uid;
        row.level = level;
        row.pass = pass;
        row.score = score;
        row.startTime = row.endTime = row.played = played;
        row.digest = "attempt " + std::to_string(++attempts_);
        store_->AddAttempt(row);
    }

    // A few hundred players over two modes and six levels, with many ties
    // of score (some below 0) and of play time, over the last 40 days.
    void Seed(unsigned seed, int players, std::int64_t firstUid = 1) {
        std::mt19937 rng(seed);
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        const std::int64_t levels[] = {9901, 9902, 1, 2, 3, 4, 5, 6};
        for (std::int64_t uid = firstUid; uid < firstUid + players; ++uid) {
            if (pick(0, 3) > 0) store_->SaveProfile(Profile{uid, 0, 0, "P" + std::to_string(uid), pick(0, 6), "{}", ""});
            for (int n = pick(0, 12); n > 0; --n) {
                std::int64_t level = levels[pick(0, 7)];
                std::int64_t pass = level >= 9800 ? pick(0, 4) > 0 : pick(0, 4);
                std::int64_t played = now_ - pick(0, 40 * 24) * 3600;
                // Multiples of 8 and one less: the first and last scores of the
                // buckets the own place is counted by come up too.
                Play(uid, level, pass, pick(-20, 50) * 8 - pick(0, 1), ServerTime::Format(played));
            }
        }
    }

    std::vector<RankRow> Grouped(std::int64_t level, const std::string& since, std::int64_t me, int limit) {
        std::vector<RankRow> rows;
        if (Kind() == StoreKind::Postgres) {
            PgConnection db(conninfo_);
            const std::string sql = OnPostgres(kGroupedPractice);
            PgResult r = db.Query(sql.c_str(), {level, since, limit, me});
            for (int i = 0; i < r.Rows(); ++i)
                rows.push_back(RankRow{r.Int(i, 0), r.Int(i, 1), r.Text(i, 2), r.Int(i, 3), r.Int(i, 4), r.Text(i, 5)});
            return rows;
        }
        SqliteConnection db(Path());
        SqliteStatement st(db, kGroupedPractice);
        st.Bind(1, level).Bind(2, since).Bind(3, std::int64_t{limit}).Bind(4, me);
        while (st.Step()) rows.push_back(RankRow{st.Int(0), st.Int(1), st.Text(2), st.Int(3), st.Int(4), st.Text(5)});
        return rows;
    }

    std::vector<StageRow> GroupedStage(int limit) {
        std::vector<StageRow> rows;
        std::int64_t pos = 0;
        if (Kind() == StoreKind::Postgres) {
            PgConnection db(conninfo_);
            const std::string sql = OnPostgres(kGroupedStage);
            PgResult r = db.Query(sql.c_str(), {limit});
            for (int i = 0; i < r.Rows(); ++i)
                rows.push_back(StageRow{++pos, r.Int(i, 0), r.Text(i, 1), r.Int(i, 2), r.Int(i, 3), r.Int(i, 4),
                                        r.Text(i, 5)});
            return rows;
        }
        SqliteConnection db(Path());
        SqliteStatement st(db, kGroupedStage);
        st.Bind(1, std::int64_t{limit});
        while (st.Step())
            rows.push_back(StageRow{++pos, st.Int(0), st.Text(1), st.Int(2), st.Int(3), st.Int(4), st.Text(5)});
        return rows;
    }

    // Every board the store keeps against the grouping of all attempts, with
    // the own row of players at the top, further down and off the board.
    void ExpectAsGrouped(const std::string& when) {
        const int limit = 10;
        for (std::int64_t level : {9901, 9902}) {
            for (std::int64_t days : {1, 7, 30}) {
                const std::string since = ServerTime::Format(ServerTime::DayStart(now_) - (days - 1) * kDay);
                std::vector<std::int64_t> mes = {0, 5000};  // nobody, and a player with no play
                for (std::int64_t uid = 1; uid <= 300; uid += 5) mes.push_back(uid);
                for (std::int64_t me : mes) {
                    EXPECT_EQ(Lines(store_->PracticeRank(level, days, me, limit)), Lines(Grouped(level, since, me, limit)))
                        << when << ": level " << level << ", " << days << " days, me " << me;
                }
            }
        }
        for (std::int64_t level : {9901, 1, 3, 6})
            EXPECT_EQ(Lines(store_->LevelRank(level, limit)), Lines(Grouped(level, "", 0, limit)))
                << when << ": level board " << level;
        EXPECT_EQ(Lines(store_->StageRank(limit)), Lines(GroupedStage(limit))) << when;
    }

    std::string dir_, conninfo_;
    std::atomic<std::int64_t> now_{0};
    std::unique_ptr<Store> store_;
    int attempts_ = 0;
};

// The boards of both stores against the grouping of every attempt.
class BoardStoreTest : public BoardStoreFixture, public ::testing::WithParamInterface<StoreKind> {
protected:
    StoreKind Kind() const override { return GetParam(); }
};
INSTANTIATE_TEST_SUITE_P(Stores, BoardStoreTest, StoreKinds(), StoreName);

using SqliteBoardStoreTest = BoardStoreFixture;

TEST_P(BoardStoreTest, KeptBoardsAnswerAsGroupingEveryAttemptDayAfterDay) {
    Seed(7, 300);
    ExpectAsGrouped("seeded");
    // Each new day drops the plays before its period: at midnight exactly,
    // a day later, a week and a month later.
    now_ = ServerTime::DayStart(now_) + kDay;
    ExpectAsGrouped("next midnight");
    now_ += 7 * kDay + 3600;
    ExpectAsGrouped("a week on");
    // Uploads of players whose best has gone stale, and of new players.
    Seed(8, 300, 150);
    ExpectAsGrouped("more plays");
    now_ += 31 * kDay;
    ExpectAsGrouped("a month on");
}

TEST_P(BoardStoreTest, ASevenDayBoardDropsAScoreWhenItsSeventhDayEnds) {
    Play(1, 9901, 1, 1000, "2027-01-04 00:00:00");  // the first second of the period
    Play(1, 9901, 1, 300, "2027-01-06 10:00:00");
    Play(2, 9901, 1, 500, "2027-01-10 08:00:00");
    Play(3, 9901, 1, 400, "2027-01-03 23:59:59");  // the day before it
    auto scores = [&](std::int64_t days) {
        std::vector<std::int64_t> s;
        for (const RankRow& r : store_->PracticeRank(9901, days, 0, 50)) s.push_back(r.score);
        return s;
    };
    EXPECT_EQ(scores(7), (std::vector<std::int64_t>{1000, 500}));
    now_ = At("2027-01-10 23:59:59");
    EXPECT_EQ(scores(7), (std::vector<std::int64_t>{1000, 500}));
    EXPECT_EQ(scores(1), (std::vector<std::int64_t>{500}));
    now_ = At("2027-01-11 00:00:00");
    EXPECT_EQ(scores(7), (std::vector<std::int64_t>{500, 300}));  // player 1 keeps the later, lower play
    EXPECT_EQ(scores(1), (std::vector<std::int64_t>{}));
    EXPECT_EQ(scores(30), (std::vector<std::int64_t>{1000, 500, 400}));
    // The own place comes after a board cut to one row.
    auto rows = store_->PracticeRank(9901, 7, 1, 1);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].uid, 1);
    EXPECT_EQ(rows[1].rank, 2);
    EXPECT_EQ(rows[1].score, 300);
}

TEST_F(SqliteBoardStoreTest, ADatabaseOfAnOlderServerGetsItsBoardsBuiltAtStart) {
    Seed(11, 200);
    store_.reset();
    {
        // As an older server left it: attempts only, the player index on (uid, level).
        SqliteConnection db(Path());
        db.Exec(
            "DROP TABLE board_best; DROP TABLE board_scores; DROP TABLE board_buckets; DROP TABLE level_stars; "
            "DROP TABLE stage_best; "
            "DROP INDEX attempts_player_played; CREATE INDEX attempts_player ON attempts (uid, level); "
            "DELETE FROM meta WHERE key='boards'");
    }
    now_ += 2 * kDay;
    Open();
    ExpectAsGrouped("built");
    SqliteConnection db(Path());
    SqliteStatement st(db, "SELECT COUNT(*) FROM sqlite_master WHERE type='index' AND name='attempts_player'");
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.Int(0), 0);  // replaced by the index on (uid, level, played)
}

TEST_F(SqliteBoardStoreTest, EveryBoardAndPlayerReadIsServedByAnIndex) {
    Seed(5, 50);
    SqliteConnection db(Path());
    for (const char* sql : SqliteStore::ReadStatements()) {
        const std::string text = sql;
        SqliteStatement st(db, ("EXPLAIN QUERY PLAN " + text).c_str());
        std::string plan;
        while (st.Step()) {
            const std::string step = st.Text(3);
            plan += step + "\n";
            // The attempts and the accounts are only searched; a board may
            // be walked in its index's order, as far as the limit.
            const bool scan = step.rfind("SCAN ", 0) == 0;
            EXPECT_FALSE(scan && (step.find("SCAN attempts") == 0 || step.find("SCAN accounts") == 0)) << text;
            EXPECT_FALSE(scan && step.find(" INDEX ") == std::string::npos) << text << "\n" << step;
        }
        // Board rows come in the index's order; only one player's attempts
        // of one level are sorted (by score, to find the best).
        if (text.find("FROM attempts WHERE uid=?1 AND level=?2 AND pass>=1") == std::string::npos) {
            EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << text << "\n" << plan;
        }
        if (text.find("FROM attempts WHERE uid=?1") != std::string::npos) {
            EXPECT_NE(plan.find("attempts_player_played"), std::string::npos) << text << "\n" << plan;
        }
    }
}

}  // namespace swish::server::test

namespace swish::server::test {

namespace {
// The plan nodes of an EXPLAIN (FORMAT JSON) as "Node Type[ relation][ (index)]" lines.
void Nodes(const nlohmann::json& plan, std::vector<std::string>& out) {
    std::string line = plan.value("Node Type", "");
    if (plan.contains("Relation Name")) line += " " + plan["Relation Name"].get<std::string>();
    if (plan.contains("Index Name")) line += " (" + plan["Index Name"].get<std::string>() + ")";
    out.push_back(line);
    if (plan.contains("Plans"))
        for (const auto& p : plan["Plans"]) Nodes(p, out);
}
}  // namespace

class PgBoardStoreTest : public BoardStoreFixture {
protected:
    StoreKind Kind() const override { return StoreKind::Postgres; }
};

TEST_F(PgBoardStoreTest, EveryBoardAndPlayerReadIsServedByAnIndex) {
    Seed(5, 300);
    PgConnection db(conninfo_);
    // Generic plans (they do not depend on the values), and a sequential
    // scan only where no index can serve: a small table then cannot hide a
    // missing index.
    db.Exec("ANALYZE; SET enable_seqscan TO off; SET plan_cache_mode TO force_generic_plan");
    int n = 0;
    for (const char* sql : PgStore::ReadStatements()) {
        const std::string text = sql;
        int params = 0;
        for (std::size_t i = text.find('$'); i != std::string::npos; i = text.find('$', i + 1))
            params = std::max(params, std::atoi(text.c_str() + i + 1));
        const std::string name = "plan" + std::to_string(++n);
        db.Exec("PREPARE " + name + " AS " + text);
        std::string args;
        for (int i = 0; i < params; ++i) args += (i ? ", " : "") + std::string("'1'");
        PgResult r = db.Exec("EXPLAIN (FORMAT JSON) EXECUTE " + name + (params ? "(" + args + ")" : ""));
        ASSERT_EQ(r.Rows(), 1) << text;
        std::vector<std::string> nodes;
        Nodes(nlohmann::json::parse(r.Text(0, 0))[0]["Plan"], nodes);
        std::string plan;
        for (const std::string& node : nodes) plan += node + "\n";
        EXPECT_EQ(plan.find("Seq Scan attempts"), std::string::npos) << text << "\n" << plan;
        EXPECT_EQ(plan.find("Seq Scan accounts"), std::string::npos) << text << "\n" << plan;
        // Board rows come in an index's order; only a player's own attempts
        // of one level and the boards grouped at each request are sorted.
        const bool mayGroup = text.find("FROM attempts WHERE uid=$1 AND level=$2 AND pass>=1") != std::string::npos ||
                              text.find("PARTITION BY") != std::string::npos;
        if (!mayGroup) {
            EXPECT_EQ(plan.find("Sort"), std::string::npos) << text << "\n" << plan;
        }
        if (text.find("FROM attempts WHERE uid=$1") != std::string::npos) {
            EXPECT_NE(plan.find("(attempts_player_played)"), std::string::npos) << text << "\n" << plan;
        }
    }
}

}  // namespace swish::server::test
