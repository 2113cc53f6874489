/*
 * Runs the boards and player state endpoints over HTTP against each store kind, with the server
 * clock held at one moment. The tests create players, upload attempts through /report_level and
 * compare the JSON of /queryuser, /queryrank, /query_level_rank and /query_rank_stage with values
 * worked out by hand. Upload times are built from the same clock the server uses, so the day an
 * attempt falls on is known exactly. The clock must be set before the fixture starts, and moving
 * it later shifts both the server's periods and the times that DaysAgo gives.
 */
#include "ServerFixture.h"
#include "ServerTime.h"

namespace swish::server::test {

// On a fixed server clock, a second before midnight: the day boundaries
// cannot move under a test.
class BoardTest : public StoreTest {
protected:
    // The clock is set before ServerFixture::SetUp, so whatever the fixture does there already
    // runs at the fixed time. Should the parse fail, the ASSERT ends SetUp and GoogleTest skips
    // the test body.
    void SetUp() override {
        std::int64_t t = 0;
        ASSERT_TRUE(ServerTime::Parse("2026-12-01 23:59:59", t));
        SetNow(t);
        ServerFixture::SetUp();
    }
    // Goes back in steps of 86400 seconds, so the time of day stays the same: DaysAgo(3) is
    // 2026-11-28 23:59:59. It reads Now() on each call, so text made before a SetNow differs from
    // text made after it.
    std::string DaysAgo(int days) const { return ServerTime::Format(Now() - days * 86400); }
};
// Each TEST_P below runs once for each store kind, so the stores are held to the same answers.
INSTANTIATE_TEST_SUITE_P(Stores, BoardTest, StoreKinds(), StoreName);

TEST_P(BoardTest, QueryUserOfANewPlayerSendsEveryMiniGameUnplayed) {
    Player p = NewPlayer();
    Answer a = Get("/queryuser", {{"uid", std::to_string(p.uid)}}, p.token);
    ASSERT_EQ(a.status, 200);
    EXPECT_EQ(a.body["ret"], 0);
    const auto& user = a.body["user"];
    EXPECT_EQ(user["uid"], p.uid);
    // All five games must be present even with no attempt stored. The epoch text stands for never
    // played, and both counters start at 0.
    for (const char* name : {"drop", "pinball", "roulette", "scratch", "dunk"}) {
        std::string n = name;
        EXPECT_EQ(user["mini_time_" + n], "1970-01-01 00:00:00") << n;
        EXPECT_EQ(user["mini_win_" + n], 0) << n;
        EXPECT_EQ(user["mini_fail_days_" + n], 0) << n;
    }
}

TEST_P(BoardTest, MiniGameStateComesFromThePlayersAttempts) {
    Player p = NewPlayer(), other = NewPlayer();
    std::string today = DaysAgo(0);
    // The level number picks the game: 9805 feeds the drop fields and 9806 the pinball fields.
    // Pinball gets a win with 25 points three days ago and a play with 0 points today, so its time
    // and its last win fall on different days.
    ASSERT_EQ(Get("/report_level", Attempt(p, 9805, 1, 40, today), p.token).status, 200);
    ASSERT_EQ(Get("/report_level", Attempt(p, 9806, 1, 25, DaysAgo(3)), p.token).status, 200);
    ASSERT_EQ(Get("/report_level", Attempt(p, 9806, 1, 0, today), p.token).status, 200);
    ASSERT_EQ(Get("/report_level", Attempt(other, 9904, 1, 99, today), other.token).status, 200);
    // Plain auto copies the JSON here. The Answer is a temporary that is gone after this
    // statement, so a reference into its body would dangle.
    const auto user = Get("/queryuser", {{"uid", std::to_string(p.uid)}}, p.token).body["user"];
    EXPECT_EQ(user["mini_time_drop"], today);
    EXPECT_EQ(user["mini_win_drop"], 1);
    EXPECT_EQ(user["mini_fail_days_drop"], 0);
    EXPECT_EQ(user["mini_time_pinball"], today);
    EXPECT_EQ(user["mini_win_pinball"], 0);      // the last play scored nothing
    EXPECT_EQ(user["mini_fail_days_pinball"], 3);  // since the win three days ago
    EXPECT_EQ(user["mini_time_dunk"], "1970-01-01 00:00:00");  // another player's play
}

// An end time of 1970 marks a play that never ended. Its day then comes from the start time,
// unless that start lies in the future, where the time of arrival is used.
TEST_P(BoardTest, AnAbandonedPlayCountsAtItsStartNotWhenItArrives) {
    Player p = NewPlayer();
    // Yesterday's drop ball play never ended; it is uploaded today.
    Params abandoned = Attempt(p, 9805, 0, 0, "1970-01-01 00:00:00");
    // Params keeps name and value pairs in order, so the start time is found by its name and
    // overwritten in place.
    for (auto& kv : abandoned)
        if (kv.first == "starttime") kv.second = DaysAgo(1);
    ASSERT_EQ(Get("/report_level", abandoned, p.token).status, 200);
    auto user = Get("/queryuser", {{"uid", std::to_string(p.uid)}}, p.token).body["user"];
    EXPECT_EQ(user["mini_time_drop"], DaysAgo(1));
    // The stored time is checked as well as the answer. This has to come before the second upload,
    // while the table holds a single attempt and the query needs no filter.
    EXPECT_EQ(DbText("SELECT played FROM attempts"), DaysAgo(1));
    // A start ahead of the server's now is not believed: it counts on arrival.
    Params ahead = Attempt(p, 9806, 0, 0, "1970-01-01 00:00:00");
    // One hour ahead of the fixed clock is already the next day, so a start taken at its word
    // would show up as a time other than DaysAgo(0).
    for (auto& kv : ahead)
        if (kv.first == "starttime") kv.second = ServerTime::Format(Now() + 3600);
    ASSERT_EQ(Get("/report_level", ahead, p.token).status, 200);
    user = Get("/queryuser", {{"uid", std::to_string(p.uid)}}, p.token).body["user"];
    EXPECT_EQ(user["mini_time_pinball"], DaysAgo(0));
}

TEST_P(BoardTest, PracticeBoardIsTheTop50BestScoresWithTheOwnPlaceBelow) {
    std::vector<Player> players;
    // Player number i scores i * 10, so P55 leads with 550 and P1 is last with 10. Avatars run
    // from 1 to 5. With 55 players, five fall off a board of 50.
    for (int i = 1; i <= 55; ++i) {
        Player p = NewPlayer();
        Snapshot(p, "P" + std::to_string(i), i % 5 + 1);
        ASSERT_EQ(Get("/report_level", Attempt(p, 9901, 1, i * 10, DaysAgo(0)), p.token).status, 200);
        players.push_back(p);
    }
    // A weaker second try, a failed play and another mode change nothing.
    Player& top = players.back();
    // Each of these would change the board if it were counted: 5 in place of the best 550, or
    // first place for P1 with 99999 or 88888.
    Get("/report_level", Attempt(top, 9901, 1, 5, DaysAgo(0)), top.token);
    Get("/report_level", Attempt(players[0], 9901, 0, 99999, DaysAgo(0)), players[0].token);
    Get("/report_level", Attempt(players[0], 9902, 1, 88888, DaysAgo(0)), players[0].token);

    const Player& last = players.front();
    Params q = {{"uid", std::to_string(last.uid)}, {"ver", "0.1.0"}, {"l", "9901"}, {"day", "7"}};
    Answer a = Get("/queryrank", q, last.token);
    ASSERT_EQ(a.status, 200);
    const auto& ranks = a.body["ranks"];
    ASSERT_EQ(ranks.size(), 50u);
    for (int i = 0; i < 50; ++i) {
        // Row 0 is P55 with 550 points and row 49 is P6 with 60. Players are stored from index 0,
        // so number who sits at who - 1.
        int who = 55 - i;
        EXPECT_EQ(ranks[i]["score"], who * 10) << i;
        EXPECT_EQ(ranks[i]["uid"], players[who - 1].uid) << i;
        EXPECT_EQ(ranks[i]["uname"], "P" + std::to_string(who)) << i;
        EXPECT_EQ(ranks[i]["avatar"], who % 5 + 1) << i;
        EXPECT_TRUE(ranks[i].contains("time"));
    }
    // P1 is below the 50 rows, so its own place comes in a separate list of one row, with the rank
    // counted over all 55 players.
    ASSERT_TRUE(a.body.contains("ranks_me"));
    ASSERT_EQ(a.body["ranks_me"].size(), 1u);
    EXPECT_EQ(a.body["ranks_me"][0]["rank"], 55);
    EXPECT_EQ(a.body["ranks_me"][0]["uid"], last.uid);
    EXPECT_EQ(a.body["ranks_me"][0]["score"], 10);

    // The first pair of q is the uid, so the same query is asked again as the leader. A player
    // already among the 50 rows gets no separate place.
    q[0].second = std::to_string(top.uid);
    EXPECT_FALSE(Get("/queryrank", q, top.token).body.contains("ranks_me"));
    // Asked with uid 0 and no token. Only the 88888 play was uploaded for 9902, which also shows
    // that the modes have separate boards.
    EXPECT_EQ(Get("/queryrank", {{"uid", "0"}, {"ver", "0.1.0"}, {"l", "9902"}, {"day", "7"}}).body["ranks"].size(),
              1u);
}

TEST_P(BoardTest, ThePeriodCountsWholeServerDays) {
    Player old = NewPlayer(), fresh = NewPlayer(), offline = NewPlayer();
    ASSERT_EQ(Get("/report_level", Attempt(old, 9902, 1, 1000, DaysAgo(3)), old.token).status, 200);
    ASSERT_EQ(Get("/report_level", Attempt(fresh, 9902, 1, 100, DaysAgo(0)), fresh.token).status, 200);
    // A game without the server clock sends 1970: it counts as received now.
    ASSERT_EQ(Get("/report_level", Attempt(offline, 9902, 1, 50, "1970-01-01 00:00:00"), offline.token).status, 200);
    // Returns the scores in the order the server sent them, so the comparisons below check the
    // ranking as well as the period. The Answer is kept in a variable because the loop walks a
    // reference into its body.
    auto board = [&](int days) {
        Params q = {{"uid", "0"}, {"ver", "0.1.0"}, {"l", "9902"}, {"day", std::to_string(days)}};
        std::vector<std::int64_t> scores;
        Answer a = Get("/queryrank", q);
        for (const auto& r : a.body["ranks"]) scores.push_back(r["score"]);
        return scores;
    };
    // A period of n days is today and the n - 1 days before it. On 1 December, 3 days reach back
    // to 29 November and miss the 1000 of 28 November, while 4 days include it.
    EXPECT_EQ(board(1), (std::vector<std::int64_t>{100, 50}));
    EXPECT_EQ(board(3), (std::vector<std::int64_t>{100, 50}));
    EXPECT_EQ(board(4), (std::vector<std::int64_t>{1000, 100, 50}));
    EXPECT_EQ(board(7), (std::vector<std::int64_t>{1000, 100, 50}));
    // Two seconds later it is the next server day: today's plays are yesterday's.
    SetNow(Now() + 2);
    // The clock now reads 2026-12-02 00:00:01. Plays two seconds old are out of the one-day board,
    // and the play of 28 November needs 5 days where 4 were enough before.
    EXPECT_EQ(board(1), (std::vector<std::int64_t>{}));
    EXPECT_EQ(board(2), (std::vector<std::int64_t>{100, 50}));
    EXPECT_EQ(board(4), (std::vector<std::int64_t>{100, 50}));
    EXPECT_EQ(board(5), (std::vector<std::int64_t>{1000, 100, 50}));
}

TEST_P(BoardTest, LevelAndStageBoardsRankPassedAttempts) {
    Player a = NewPlayer(), b = NewPlayer(), c = NewPlayer(), d = NewPlayer();
    Snapshot(a, "Ann", 3);
    // An ASSERT inside a lambda leaves only the lambda, so a refused upload is reported but the
    // remaining plays still run.
    auto play = [&](const Player& p, int level, int stars, int score) {
        ASSERT_EQ(Get("/report_level", Attempt(p, level, stars, score, DaysAgo(0)), p.token).status, 200);
    };
    play(a, 1, 3, 100);
    // The two passes of level 2 split the bests: this one has more stars, the next one the higher
    // score. The level board must take 500 and the stage board 2 stars.
    play(a, 2, 2, 300);
    play(a, 2, 1, 500);
    play(a, 3, 1, 50);
    play(b, 1, 3, 100);
    play(b, 2, 3, 900);
    play(b, 3, 3, 60);
    play(c, 1, 1, 10);
    play(c, 2, 1, 400);
    play(c, 3, 1, 10);
    play(c, 4, 1, 10);
    play(c, 5, 0, 99999);  // failed: neither stage nor score
    play(d, 9901, 1, 77);  // a mode, not a level

    Answer level = Get("/query_level_rank", {{"uid", std::to_string(a.uid)}, {"ver", "0.1.0"}, {"l", "2"}}, a.token);
    ASSERT_EQ(level.status, 200);
    const auto& lr = level.body["ranks"];
    ASSERT_EQ(lr.size(), 3u);
    EXPECT_EQ(lr[0]["uid"], b.uid);
    EXPECT_EQ(lr[0]["score"], 900);
    EXPECT_EQ(lr[1]["uid"], a.uid);
    EXPECT_EQ(lr[1]["score"], 500);  // the best of two passes
    EXPECT_EQ(lr[1]["uname"], "Ann");
    EXPECT_EQ(lr[2]["uid"], c.uid);
    EXPECT_EQ(lr[2]["uname"], "");   // no snapshot yet
    EXPECT_EQ(lr[2]["avatar"], 1);

    // The stage is the highest level passed and decides first, so c leads with stage 4 and only 4
    // stars. At equal stage the star total decides: b with 9 comes before a with 6. Three rows
    // also mean that the mode played by d gives no stage.
    Answer stage = Get("/query_rank_stage", {{"uid", "0"}});
    ASSERT_EQ(stage.status, 200);
    const auto& sr = stage.body["ranks"];
    ASSERT_EQ(sr.size(), 3u);
    EXPECT_EQ(sr[0]["uid"], c.uid);
    EXPECT_EQ(sr[0]["stage"], 4);
    EXPECT_EQ(sr[0]["star"], 4);
    EXPECT_EQ(sr[1]["uid"], b.uid);
    EXPECT_EQ(sr[1]["star"], 9);
    EXPECT_EQ(sr[2]["uid"], a.uid);
    EXPECT_EQ(sr[2]["stage"], 3);
    EXPECT_EQ(sr[2]["star"], 6);  // best stars of each level: 3 + 2 + 1
    for (const auto& r : sr)
        for (const char* m : {"uid", "uname", "avatar", "stage", "star", "time"}) EXPECT_TRUE(r.contains(m)) << m;
}

}  // namespace swish::server::test
