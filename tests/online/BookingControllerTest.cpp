/*
 * Runs the uploader against a scripted server, frame by frame in game time. Coin and gem changes
 * land in t_booking and finished plays in t_level_try; the uploader sends them once a login has
 * been answered, then marks or drops the rows by what the server replies. The tests script the
 * login and the routes, let time pass, and compare the requests the server recorded with the rows
 * left in the database. A route has to be set before the frames in which its request is expected.
 */
#include "data/DBController.h"
#include "data/DataLevelsTry.h"
#include "data/DataPlayer.h"
#include "online/BookingController.h"
#include "online/OnlineFixture.h"
#include "online/ProfileController.h"
#include "platform/engine/Time.h"

namespace swish {
namespace {

using Json = ScriptedTransport;

class BookingTest : public OnlineFixture {
protected:
    // Dereferences the instance unchecked, so the tests call it only after StartGame.
    static BookingController& uploader() { return *BookingController::instance; }
    // Pairs of local id and server id, oldest row first, so back() is the newest. A server id of 0
    // means the row is not uploaded yet; -1 stands for a null column.
    static std::vector<std::pair<int64_t, int64_t>> LedgerIds() {
        std::vector<std::pair<int64_t, int64_t>> out;
        DBController::Query("SELECT id, server_id FROM t_booking ORDER BY id", {},
                            [&](const DbRow& r) { out.emplace_back(r.IntOr(0, -1), r.IntOr(1, -1)); });
        return out;
    }
    // The server books each ledger row once and answers its id + 1000.
    void AcceptBookings() {
        // The answer depends on the id sent, so a reply stored on the wrong row shows up: row 3
        // has to end with 1003.
        server->routes["/report_booking"] = [](const ScriptedRequest& r) {
            return Json::Json("{\"ret\":0,\"id_in_server\":" + std::to_string(1000 + std::stoll(r.Param("id"))) + "}");
        };
    }
    static bool Gem(int n, const std::string& note = "") {
        return DataPlayer::getInstance().AddGem(n, BookingEventType::SHOP_REWARDED_AD, note);
    }
    // A finished play of level 3, stored as the game controller stores it.
    static int64_t FinishedPlay() {
        // Returns the id of the level 3 play, not of the open one inserted last. The 2 and 450
        // come back as pass and score in the upload, and the named values as parameters of their
        // own.
        DataLevelsTry& tries = DataLevelsTry::getInstance();
        const int64_t id = tries.Insert(3);
        tries.UpdateResult(id, 2, 450, 0, 10,
                           {{"inter_ad", "1"}, {"revive_num", "0"}, {"revive_ad", "0"}, {"revive_gem", "0"},
                            {"revive_cant", "0"}, {"shoot", "20"}, {"goal", "12"}, {"remain", "4"}});
        tries.Insert(4);  // the next play marks this one for upload
        return id;
    }
};

TEST_F(BookingTest, WithoutAnAccountNothingIsSentAndTheLedgerCheckBacksOff) {
    StartGame();
    ASSERT_TRUE(Gem(5));
    // Game time of each ledger check: the back-off was set anew.
    std::vector<double> checks;
    // Below zero until the first reading, so the first frame cannot count as a check.
    double prevCountdown = -1;
    // The expected checks add up to 0.5 + 2 + 4 + 8 + 16 + 30 + 30 = 90.5 s, so 100 s at 60 frames
    // a second holds all seven.
    for (int frame = 0; frame < 60 * 100; ++frame) {
        RunFrame();
        const double cd = uploader().bookingCountdownMs();
        // The countdown falls from frame to frame; a rise means that a check has just run and set
        // the next wait.
        if (prevCountdown >= 0 && cd > prevCountdown) checks.push_back(Time::time());
        prevCountdown = cd;
    }
    // The first check comes 0.5 s in; each waits twice the one before, up to
    // 30 s (the frames' milliseconds are counted whole, hence the margin).
    ASSERT_GE(checks.size(), 7u);
    EXPECT_NEAR(checks[0], 0.5, 0.05);
    // Doubling 16 would give 32, which the cap cuts to 30. The margin is 5 percent of each wait,
    // so 0.1 s for the first and 1.5 s for the last.
    const double expected[] = {2, 4, 8, 16, 30, 30};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(checks[i + 1] - checks[i], expected[i], expected[i] * 0.05) << i;
    EXPECT_EQ(uploader().bookingDelayMs(), BookingController::MAX_DELAY_MS);
    EXPECT_TRUE(server->To("/report_booking").empty());
    EXPECT_TRUE(server->To("/report_level").empty());
}

TEST_F(BookingTest, LedgerRowsGoOutOneByOneInOrderThreeSecondsApart) {
    StartGame();
    ASSERT_TRUE(Gem(5, "shop & more"));
    ASSERT_TRUE(Gem(6));
    ASSERT_TRUE(Gem(7));
    AnswerLogin(1234, 55, kToken);
    AcceptBookings();
    RunSeconds(40);

    const auto sent = server->To("/report_booking");
    const auto rows = LedgerIds();
    ASSERT_EQ(rows.size(), 3u);
    ASSERT_EQ(sent.size(), 3u);
    // Request i has to carry the id of row i, which proves the order, and that row has to hold the
    // answer to its own request.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(sent[i].Param("id"), std::to_string(rows[i].first));
        EXPECT_EQ(rows[i].second, 1000 + rows[i].first);
        EXPECT_EQ(sent[i].Param("uid"), "1234");
        EXPECT_EQ(sent[i].Param("did"), "55");
        EXPECT_EQ(sent[i].Header("Authorization"), "Bearer " + kToken);
    }
    EXPECT_NEAR(sent[1].gameTime - sent[0].gameTime, 3.0, 0.15);
    EXPECT_NEAR(sent[2].gameTime - sent[1].gameTime, 3.0, 0.15);

    // Every value arrives whole, in the protocol's order: the note's "&" and
    // the date-times' spaces are encoded, not cut or turned into parameters.
    const ScriptedRequest& first = sent[0];
    EXPECT_EQ(first.QueryNames(), (std::vector<std::string>{"uid", "did", "id", "event", "type", "delta", "result",
                                                            "note", "time", "timelocal", "sum", "ver"}));
    EXPECT_EQ(first.Param("note"), "shop & more");
    // The two times come from different clocks: this one still reads the start of 1970 while the
    // local one follows the device.
    EXPECT_EQ(first.Param("time"), "1970-01-01 00:00:00");
    EXPECT_EQ(first.Param("timelocal"), "2026-03-01 12:00:00");
    EXPECT_EQ(first.Param("delta"), "5");
    EXPECT_EQ(first.Param("type"), "1");
    EXPECT_EQ(first.url.find(' '), std::string::npos);
    // Checked on the raw address, because Param gives the decoded text. The "&time=" right after
    // the note shows that the note's own "&" did not end it early.
    EXPECT_NE(first.url.find("note=shop%20%26%20more&time="), std::string::npos);
    // Only the length is checked, so a wrong sum of 40 characters would pass here.
    EXPECT_EQ(first.Param("sum").size(), 40u);
    // The token travels in the header of each request and must not reach the log.
    for (const auto& line : LogLines()) EXPECT_EQ(line.find(kToken), std::string::npos) << line;
}

TEST_F(BookingTest, ARowWithoutAUsableServerIdIsSentAgainWithTheBackOffDoubling) {
    // A lost answer (the server may have booked it), then answers naming no
    // usable id, then the id.
    const std::vector<WebResult> answers = {
        Json::Down(),
        Json::Json("{\"ret\":0}"),
        Json::Json("{\"ret\":0,\"id_in_server\":0}"),
        Json::Json("{\"ret\":0,\"id_in_server\":-4}"),
        Json::Json("<html>bad gateway</html>", 502),
        Json::Json("{\"ret\":0,\"id_in_server\":77}"),
    };
    size_t next = 0;
    StartGame();
    ASSERT_TRUE(Gem(5));
    AnswerLogin(1234, 55, kToken);
    server->routes["/report_booking"] = [&](const ScriptedRequest& r) {
        // Runs while the request is being answered, so it catches a row marked on sending instead
        // of on the reply.
        EXPECT_EQ(LedgerIds()[0].second, 0) << "marked before the server named its id";
        EXPECT_EQ(r.Param("id"), std::to_string(LedgerIds()[0].first));
        // After the last entry the index stays at 5 and the good answer repeats. A surplus request
        // is therefore answered normally and shows only in the count of requests below.
        return answers[std::min(next++, answers.size() - 1)];
    };
    // Six requests have five gaps of at most 30 s, 150 s together, which leaves room for the login
    // and the first check.
    RunSeconds(200);
    const auto sent = server->To("/report_booking");
    ASSERT_EQ(sent.size(), answers.size());
    // Starts at 2 because each step compares two gaps. After a gap of 8 s the next is 16; after 16
    // it is 30, not 32.
    for (size_t i = 2; i < sent.size(); ++i) {
        const double gap = sent[i].gameTime - sent[i - 1].gameTime;
        const double before = sent[i - 1].gameTime - sent[i - 2].gameTime;
        EXPECT_NEAR(gap, std::min(2 * before, 30.0), 0.1 * gap) << i;
    }
    EXPECT_EQ(LedgerIds()[0].second, 77);
    // Only the lost answer counts as a web error. The 502 page has a body, so it is logged with
    // the three JSON answers that name no usable id: 1 + 4, and the sixth succeeds.
    EXPECT_EQ(LogCount("BookingController.ReportBookingIfHave Web Error: "), 1);
    EXPECT_EQ(LogCount("BookingController.ReportBookingIfHave Error: no id_in_server"), 4);
}

TEST_F(BookingTest, AnAcceptedUploadPrunesTheRowsUploadedTwoDaysAgo) {
    StartGame();
    ASSERT_TRUE(Gem(1, "uploaded 3 days ago"));
    ASSERT_TRUE(Gem(2, "uploaded 1 day ago"));
    ASSERT_TRUE(Gem(3, "to send"));
    // The device clock reads 2026-03-01 12:00:00.
    ASSERT_TRUE(DBController::Exec("UPDATE t_booking SET server_id=901, time='2026-02-26 12:00:00', "
                                   "time_local='2026-02-26 12:00:00' WHERE note='uploaded 3 days ago'"));
    // A server id above 0 marks the row as uploaded, so it is not sent again. One day old, it is
    // inside the two days and has to survive the pruning that removes the row from 26 February.
    ASSERT_TRUE(DBController::Exec("UPDATE t_booking SET server_id=902, time='2026-02-28 12:00:00', "
                                   "time_local='2026-02-28 12:00:00' WHERE note='uploaded 1 day ago'"));
    const auto notes = [] {
        std::vector<std::string> out;
        DBController::Query("SELECT note FROM t_booking ORDER BY id", {},
                            [&](const DbRow& r) { out.push_back(r.Text(0)); });
        return out;
    };
    AnswerLogin(1234, 55, kToken);
    server->routes["/report_booking"] = [](const ScriptedRequest&) { return Json::Json("{\"ret\":0}"); };
    ASSERT_TRUE(RunUntil([&] { return !server->To("/report_booking").empty(); }, 60 * 30));
    // The wait above ends when the request is recorded; these frames let its answer be handled
    // before the rows are counted.
    RunFrames(5);
    EXPECT_EQ(notes().size(), 3u) << "an upload the server did not accept prunes nothing";

    AcceptBookings();
    // Long enough to outlast a back-off at its 30 s cap before the row is tried again.
    RunSeconds(40);
    EXPECT_EQ(LedgerIds().back().second, 1000 + LedgerIds().back().first);
    EXPECT_EQ(notes(), (std::vector<std::string>{"uploaded 1 day ago", "to send"}));
}

TEST_F(BookingTest, AFinishedPlayIsSentAtOnceDuringALongBackOffAndThenDropped) {
    AnswerLogin(1234, 55, kToken);
    server->routes["/report_level"] = [](const ScriptedRequest&) { return Json::Json("{\"id_in_server\":901}"); };
    StartGame();
    RunSeconds(70);  // nothing to send: the attempt check has backed off to 30 s
    ASSERT_EQ(uploader().levelDelayMs(), BookingController::MAX_DELAY_MS);
    ASSERT_TRUE(server->To("/report_level").empty());

    const int64_t id = FinishedPlay();
    // Called directly, it sends without waiting for the 30 s countdown to run out.
    EXPECT_TRUE(uploader().TryReportLevel());
    EXPECT_FALSE(uploader().TryReportLevel());  // one in flight at a time
    RunFrames(2);
    const auto sent = server->To("/report_level");
    ASSERT_EQ(sent.size(), 1u);
    const ScriptedRequest& r = sent[0];
    EXPECT_EQ(r.QueryNames(),
              (std::vector<std::string>{"uid", "level", "pass", "score", "boosters", "inter_ad", "shoot", "goal",
                                        "remain", "revive_num", "revive_ad", "revive_gem", "revive_cant",
                                        "starttimelocal", "endtimelocal", "starttime", "endtime", "ver"}));
    EXPECT_EQ(r.Param("uid"), "1234");
    EXPECT_EQ(r.Param("level"), "3");
    EXPECT_EQ(r.Param("pass"), "2");
    EXPECT_EQ(r.Param("score"), "450");
    EXPECT_EQ(r.Param("shoot"), "20");
    EXPECT_EQ(r.Param("remain"), "4");
    // Nineteen characters is the length of a full date and time such as 2026-03-01 12:00:00.
    EXPECT_EQ(r.Param("starttimelocal").size(), 19u);
    EXPECT_EQ(r.Header("Authorization"), "Bearer " + kToken);
    // The accepted play brings the wait down from the 30 s cap.
    EXPECT_EQ(uploader().levelDelayMs(), BookingController::LEVEL_SUCCESS_DELAY_MS);
    int rows = 0;
    DBController::Query("SELECT id FROM t_level_try WHERE id=?", {id}, [&](const DbRow&) { ++rows; });
    EXPECT_EQ(rows, 0);  // accepted and dropped; the open play stays
    // The counter is not reset: the first query added 0, so the 1 expected below is the open level
    // 4 play alone.
    DBController::Query("SELECT id FROM t_level_try", {}, [&](const DbRow&) { ++rows; });
    EXPECT_EQ(rows, 1);
}

TEST_F(BookingTest, AnAutoplayRunEndsOnceItsRowsAreOnTheServer) {
    // Offline the run ends at once, rows or not.
    StartGame();
    ASSERT_TRUE(Gem(5));
    uploader().QuitAfterUploads(0);
    EXPECT_TRUE(engine().quitRequested());

    AnswerLogin(1234, 55, kToken);
    AcceptBookings();
    server->routes["/report_level"] = [](const ScriptedRequest&) { return Json::Json("{\"id_in_server\":5}"); };
    RestartGame();
    RunSeconds(1);
    // Without a login the run would end at once, as above, and the checks below would prove
    // nothing.
    ASSERT_TRUE(ProfileController::instance->isLoggedIn());
    while (uploader().HasWaitingWork()) RunFrame();  // the earlier row
    ASSERT_TRUE(Gem(6));
    ASSERT_TRUE(Gem(7));
    FinishedPlay();
    uploader().QuitAfterUploads(0);
    EXPECT_FALSE(engine().quitRequested());
    // Thirty frames are about half a second, far less than the usual three seconds between ledger
    // rows, so the last uploads cannot keep that spacing.
    ASSERT_TRUE(RunUntil([&] { return engine().quitRequested(); }, 30));
    EXPECT_FALSE(uploader().HasWaitingWork());
    // An unsent row reads 0 and a null one -1, so both fail here.
    for (const auto& row : LedgerIds()) EXPECT_GT(row.second, 0);

    // A server that stops answering holds the end only so long.
    server->routes.erase("/report_booking");
    RestartGame();
    RunFrames(2);
    ASSERT_TRUE(Gem(8));
    // The second argument limits how long the end may be held, kept tiny so that the test does not
    // sit through the normal limit.
    uploader().QuitAfterUploads(0, 0.05);
    ASSERT_TRUE(RunUntil([&] { return engine().quitRequested(); }, 100000));
    EXPECT_TRUE(LogContains("BookingController.QuitAfterUploads rows left for the next run"));
}

}  // namespace
}  // namespace swish
