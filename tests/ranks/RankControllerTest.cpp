// The boards as the rank controller fetches and keeps them, against
// scripted answers.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/DataPlayer.h"
#include "online/TimeManager.h"
#include "platform/engine/Device.h"
#include "ranks/RankFixture.h"

namespace swish {
namespace {

using RankControllerTest = RankFixture;

// Fifty rows come in "ranks" and the player's row apart from them in "ranks_me". The list must
// hold the fifty in the order sent, numbered from 1 by position, then the own row at index 50 with
// the 1234 the server gave it.
TEST_F(RankControllerTest, PracticeBoardKeepsServerOrderWithOwnRowLast) {
    std::vector<std::string> top;
    // Row i scores 500 - i, so index 49 ends with 451. The avatars run 0, 1, 2 in turn, which
    // gives the avatar checks below a 0, a 1 and a 2 to look at.
    for (int i = 0; i < 50; ++i) top.push_back(Row(1000 + i, 500 - i, "p" + std::to_string(i), i % 3));
    // This uid does not fit in 32 bits, so a uid read through a 32-bit int would fail the check on
    // list[0].
    top[0] = Row(5000000000LL, 900, "big", 0);
    Answer("/queryrank", Ranks(top, ",\"ranks_me\":[{\"uid\":77,\"uname\":\"me\",\"avatar\":1,\"score\":12,"
                                    "\"time\":\"2026-02-28 10:00:00\",\"rank\":1234}]"));
    // The reference is taken before any answer exists. The answer must fill this same list object
    // in place, so a caller can go on holding it across requests.
    RankController::PracticeList& list = rc().getRankPractice(9901, 7);
    rc().RequestForPractice(9901, 7);
    RunFrames(3);

    const auto sent = server->To("/queryrank");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].QueryNames(), (std::vector<std::string>{"uid", "ver", "l", "day"}));
    EXPECT_EQ(sent[0].Param("uid"), "77");
    EXPECT_EQ(sent[0].Param("ver"), Device::appVersion());
    EXPECT_EQ(sent[0].Param("l"), "9901");
    EXPECT_EQ(sent[0].Param("day"), "7");

    ASSERT_EQ(list.size(), 51u);
    EXPECT_EQ(&list, &rc().getRankPractice(9901, 7));
    EXPECT_EQ(list[0].uid, 5000000000LL);
    EXPECT_EQ(list[0].rank, 1);
    EXPECT_EQ(list[0].avatarId, 1) << "avatar 0 shows as 1";
    EXPECT_EQ(list[1].avatarId, 1) << "avatar 1 stays 1";
    EXPECT_EQ(list[2].avatarId, 2);
    EXPECT_EQ(list[49].rank, 50);
    EXPECT_EQ(list[49].score, 451);
    EXPECT_EQ(list[50].uid, 77);
    EXPECT_EQ(list[50].rank, 1234) << "the own row keeps the server's place";
    ASSERT_TRUE(list[50].time.has_value());
    EXPECT_EQ(list[50].time->ToString(), "2026-02-28 10:00:00");
    ASSERT_EQ(listener.got.size(), 1u);
    EXPECT_EQ(listener.got[0].level, 9901);
    EXPECT_EQ(listener.got[0].days, 7) << "the period travels with the arrival";
}

// A good answer without rows counts as an arrival: it clears the list and posts, which makes two
// posts in all. A failed answer, tested next, does neither.
TEST_F(RankControllerTest, EmptyAnswerEmptiesTheSameListAndStillPosts) {
    Answer("/queryrank", Ranks({Row(1, 30), Row(2, 20)}));
    rc().RequestForPractice(9902, 30);
    RunFrames(3);
    RankController::PracticeList* list = &rc().getRankPractice(9902, 30);
    ASSERT_EQ(list->size(), 2u);

    Answer("/queryrank", Ranks({}));
    rc().RequestForPractice(9902, 30);
    RunFrames(3);
    EXPECT_EQ(list, &rc().getRankPractice(9902, 30));
    EXPECT_TRUE(list->empty());
    EXPECT_EQ(listener.got.size(), 2u);
}

// One good answer first puts a row on the board. Each failure must then leave that row, post no
// event and write its log text once.
TEST_F(RankControllerTest, FailedAnswersChangeNothingAndPostNothing) {
    Answer("/queryrank", Ranks({Row(1, 30)}));
    rc().RequestForPractice(9901, 1);
    RunFrames(3);
    // The good answer has posted too. Dropping that record leaves got empty, so whatever shows up
    // later comes from a failed request.
    listener.got.clear();

    struct Case {
        const char* what;
        ScriptedTransport::Reply reply;
        const char* log;
    };
    // The first two cases fail as web errors. The last two come back as normal replies, one valid
    // JSON without "ranks" and one not JSON at all, and both end in the same "no ranks" text.
    const std::vector<Case> cases = {
        {"no connection", [](const ScriptedRequest&) { return ScriptedTransport::Down(); },
         "RankController._RequestForPractice Web Error: "},
        {"server error", [](const ScriptedRequest&) { return ScriptedTransport::Json("{\"ret\":500}", 500); },
         "RankController._RequestForPractice Web Error: HTTP 500"},
        {"no ranks", [](const ScriptedRequest&) { return ScriptedTransport::Json("{\"ret\":0}"); },
         "RankController._RequestForPractice Error: no ranks"},
        {"not json", [](const ScriptedRequest&) { return ScriptedTransport::Json("<html>"); },
         "RankController._RequestForPractice Error: no ranks"},
    };
    for (const Case& c : cases) {
        server->routes["/queryrank"] = c.reply;
        // The last two cases share a log text, so a fixed count of 1 would not hold for the second
        // of them. Only the growth by one is checked.
        const int before = LogCount(c.log);
        rc().RequestForPractice(9901, 1);
        RunFrames(3);
        EXPECT_EQ(LogCount(c.log), before + 1) << c.what;
        ASSERT_EQ(rc().getRankPractice(9901, 1).size(), 1u) << c.what;
        EXPECT_TRUE(listener.got.empty()) << c.what;
    }
}

// A second request is not dropped while the first is open: both are sent, and both answers post.
// The second answer replaces the rows of the first, so the list ends with uid 3 alone and not with
// three rows.
TEST_F(RankControllerTest, TwoQuickRequestsFillOneListAndTheLastAnswerWins) {
    int calls = 0;
    server->routes["/queryrank"] = [&calls](const ScriptedRequest&) {
        return ScriptedTransport::Json(++calls == 1 ? Ranks({Row(1, 10), Row(2, 5)}) : Ranks({Row(3, 99)}));
    };
    RankController::PracticeList& list = rc().getRankPractice(9901, 7);
    rc().RequestForPractice(9901, 7);
    rc().RequestForPractice(9901, 7);
    RunFrames(3);
    EXPECT_EQ(calls, 2);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].uid, 3);
    EXPECT_EQ(listener.got.size(), 2u);
}

// The row is converted directly, without the server. A time that is missing, unreadable, a number
// or the 1970 start date leaves the field empty, but the row is kept with its score and rank.
TEST_F(RankControllerTest, RowWithoutReadableTimeStaysWithoutAge) {
    struct Case {
        const char* member;
        bool hasTime;
    };
    const std::vector<Case> cases = {
        {",\"time\":\"2026-02-28 10:00:00\"", true},
        {"", false},
        {",\"time\":\"yesterday\"", false},
        {",\"time\":12", false},
        {",\"time\":\"1970-01-01\"", false},
    };
    for (const Case& c : cases) {
        // The row is written by hand because Row() puts in a time each call. Each member text
        // brings its own leading comma, so the empty one still gives valid JSON. The 2 passed
        // below is the place and comes back as the rank.
        const auto row = nlohmann::json::parse(std::string("{\"uid\":4,\"score\":8") + c.member + "}");
        auto item = RankController::ToPracticeItem(row, 2);
        ASSERT_TRUE(item.has_value()) << c.member;
        EXPECT_EQ(item->time.has_value(), c.hasTime) << c.member;
        EXPECT_EQ(item->score, 8);
        EXPECT_EQ(item->rank, 2);
    }
}

TEST_F(RankControllerTest, LevelAndStageBoards) {
    // No rank is sent in these rows. The own row stands second, so it must come out with rank 2.
    Answer("/query_level_rank", Ranks({Row(9, 40, "a"), Row(77, 20, "me")}));
    Answer("/query_rank_stage",
           "{\"ret\":0,\"ranks\":[{\"uid\":9,\"uname\":\"a\",\"avatar\":0,\"stage\":12,\"star\":30,"
           "\"time\":\"2026-02-01 08:00:00\"},{\"uid\":77,\"uname\":\"\",\"avatar\":4,\"stage\":3,\"star\":7}]}");
    rc().RequestForLevel(4);
    rc().RequestForStage();
    RunFrames(3);

    const auto level = server->To("/query_level_rank");
    ASSERT_EQ(level.size(), 1u);
    EXPECT_EQ(level[0].QueryNames(), (std::vector<std::string>{"uid", "ver", "l"}));
    EXPECT_EQ(level[0].Param("l"), "4");
    ASSERT_EQ(rc().getRankLevel(4).size(), 2u);
    EXPECT_EQ(rc().getRankLevel(4)[1].rank, 2);
    // Two boards have arrived but only one is recorded here, because the stage board posts a
    // different event, counted in listener.stage.
    ASSERT_EQ(listener.got.size(), 1u);
    EXPECT_EQ(listener.got[0].level, 4);
    EXPECT_FALSE(listener.got[0].days.has_value()) << "a level board has no period";

    const auto stage = server->To("/query_rank_stage");
    ASSERT_EQ(stage.size(), 1u);
    // Unlike the other two boards, the stage request sends neither "ver" nor "l".
    EXPECT_EQ(stage[0].QueryNames(), (std::vector<std::string>{"uid"}));
    const auto& rows = rc().getRankStage();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].rank, 1);
    EXPECT_EQ(rows[0].avatarId, 1);
    EXPECT_EQ(rows[0].stage, 12);
    EXPECT_EQ(rows[0].star, 30);
    EXPECT_EQ(rows[1].rank, 2);
    EXPECT_FALSE(rows[1].time.has_value());
    EXPECT_EQ(listener.stage, 1);
}

// The score just made against what the board holds.
TEST_F(RankControllerTest, LocalBestMergesWhereItBeatsTheBoard) {
    // board is what the server sends and expected is what both periods must show after the local
    // score. Where the two are equal, the score must change nothing.
    struct Case {
        const char* what;
        std::vector<std::pair<int64_t, int>> board;  // uid, score
        int score;
        std::vector<std::pair<int64_t, int>> expected;
    };
    // In the first case 150 beats the own 50, so the own row leaves third place and goes in
    // between 200 and 100. Without an own row, 90 stays off a board whose last score is 100, while
    // an empty board takes even a 10.
    const std::vector<Case> cases = {
        {"own row lower", {{1, 200}, {2, 100}, {kMe, 50}}, 150, {{1, 200}, {kMe, 150}, {2, 100}}},
        {"own row higher", {{1, 200}, {kMe, 160}}, 150, {{1, 200}, {kMe, 160}}},
        {"own row from the server's tail", {{1, 200}, {2, 100}, {kMe, 5}}, 300, {{kMe, 300}, {1, 200}, {2, 100}}},
        {"no own row, below the last", {{1, 200}, {2, 100}}, 90, {{1, 200}, {2, 100}}},
        {"no own row, above the last", {{1, 200}, {2, 100}}, 150, {{1, 200}, {kMe, 150}, {2, 100}}},
        {"empty board", {}, 10, {{kMe, 10}}},
    };
    // The server rows here have empty names, so "Me" shows that a changed own row took its name
    // from the player's data.
    DataPlayer::getInstance().Uname("Me");
    for (const Case& c : cases) {
        std::vector<std::string> rows;
        for (auto [uid, score] : c.board) rows.push_back(Row(uid, score));
        Answer("/queryrank", Ranks(rows));
        // A local score is kept for a while and joins later answers. Without this, the score of
        // one case would get into the board of the next, so it must be cleared before the
        // requests.
        rc().localBest.clear();
        rc().RequestForPractice(9901, 7);
        rc().RequestForPractice(9901, 30);
        RunFrames(3);
        // The two answers have just posted. Clearing them leaves only the posts made by the merge
        // to be counted.
        listener.got.clear();

        rc().SetLocalBest(9901, c.score);
        for (int days : {7, 30}) {
            const auto& list = rc().getRankPractice(9901, days);
            ASSERT_EQ(list.size(), c.expected.size()) << c.what;
            for (size_t i = 0; i < list.size(); ++i) {
                EXPECT_EQ(list[i].uid, c.expected[i].first) << c.what << " row " << i;
                EXPECT_EQ(list[i].score, c.expected[i].second) << c.what << " row " << i;
                // Ranks must follow the new positions, so the rows below an inserted one move down
                // by one.
                EXPECT_EQ(list[i].rank, static_cast<int>(i) + 1) << c.what << " row " << i;
                if (list[i].uid == kMe && c.expected != c.board) {
                    EXPECT_EQ(list[i].uname, "Me");
                }
            }
        }
        // SetLocalBest names a level but no period, so a score that counts changes both the 7-day
        // and the 30-day board and posts once for each.
        const size_t posts = c.expected == c.board ? 0 : 2;
        EXPECT_EQ(listener.got.size(), posts) << c.what;
    }
}

// The score is set before the board is asked for. The answer has no own row, so the kept 150 goes
// in between 200 and 100, at index 1.
TEST_F(RankControllerTest, LocalBestJoinsAnswersForTenSeconds) {
    Answer("/queryrank", Ranks({Row(1, 200), Row(2, 100)}));
    rc().SetLocalBest(9902, 150);
    rc().RequestForPractice(9902, 1);
    RunFrames(3);
    ASSERT_EQ(rc().getRankPractice(9902, 1).size(), 3u) << "the server does not have it yet";
    EXPECT_EQ(rc().getRankPractice(9902, 1)[1].uid, kMe);

    // Eleven seconds is past the ten for which the score is kept, so the same answer now gives its
    // own two rows and nothing more.
    RunSeconds(11);
    rc().RequestForPractice(9902, 1);
    RunFrames(3);
    EXPECT_EQ(rc().getRankPractice(9902, 1).size(), 2u) << "expired";
}

}  // namespace
}  // namespace swish
