/*
 * Checks the login, the user query and the profile snapshots, with the rules for when each is
 * sent, repeated or given up. A login goes out with StartGame; once an answer names a usable
 * account, the user query and a snapshot follow with the token attached. Tests steer this through
 * the routes and read back the recorded requests, the player's data and the token file. Routes
 * live on through RestartGame while the request list starts empty, so counts after a restart
 * belong to the new run.
 */
#include <sys/stat.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "data/DBController.h"
#include "data/DataClock.h"
#include "data/DataPlayer.h"
#include "online/BookingController.h"
#include "online/OnlineFixture.h"
#include "online/ProfileController.h"
#include "online/SessionToken.h"
#include "online/TimeManager.h"
#include "platform/engine/GameObject.h"

namespace swish {
namespace {

using Json = ScriptedTransport;

class ProfileTest : public OnlineFixture {
protected:
    // The account and device each ledger row is booked to, in the order the rows were written.
    static std::vector<std::pair<int64_t, int64_t>> LedgerOwners() {
        std::vector<std::pair<int64_t, int64_t>> out;
        DBController::Query("SELECT uid, device FROM t_booking ORDER BY id", {},
                            [&](const DbRow& r) { out.emplace_back(r.IntOr(0, -1), r.IntOr(1, -1)); });
        return out;
    }
    static ProfileController& profile() { return *ProfileController::instance; }
};

TEST_F(ProfileTest, OfflineFirstStartRetriesTheLoginEvery10sAndSendsNothingElse) {
    StartGame();
    ASSERT_TRUE(profile().recordsLoaded());
    ASSERT_TRUE(DataPlayer::getInstance().AddGem(5, BookingEventType::SHOP_REWARDED_AD));
    // Sends fall at about 0, 10, 20 and 30 s, which makes four; the fifth would be due at 40 s.
    RunSeconds(35);

    const auto logins = server->To("/login");
    ASSERT_EQ(logins.size(), 4u);
    // Measured in unscaled time, unlike the ledger's back-off, which its tests measure in game
    // time.
    for (size_t i = 1; i < logins.size(); ++i)
        EXPECT_NEAR(logins[i].realTime - logins[i - 1].realTime, 10.0, 0.1);
    EXPECT_EQ(logins[0].Param("uid"), "0");
    EXPECT_EQ(logins[0].Header("Authorization"), "");
    EXPECT_EQ(logins[0].QueryNames(), (std::vector<std::string>{"uid", "ver", "did", "model", "width", "height"}));
    EXPECT_FALSE(profile().isLoggedIn());
    EXPECT_TRUE(server->To("/queryuser").empty());
    EXPECT_TRUE(server->To("/snapshot").empty());
    EXPECT_TRUE(server->To("/report_booking").empty());
    // A row written before any login carries 0 for both account and device until an account is
    // known.
    for (const auto& owner : LedgerOwners()) EXPECT_EQ(owner, (std::pair<int64_t, int64_t>{0, 0}));
    EXPECT_FALSE(std::filesystem::exists(DataPath(SessionToken::FILE_NAME)));
}

TEST_F(ProfileTest, ALoginStoresTheAccountAndTokenAndReownsTheEarlierLedger) {
    StartGame();
    ASSERT_TRUE(DataPlayer::getInstance().AddGem(5, BookingEventType::SHOP_REWARDED_AD));
    ASSERT_TRUE(DataPlayer::getInstance().AddCoin(7, BookingEventType::SINGLE_ARCADE));
    RunSeconds(3);  // offline so far
    AnswerLogin(1234, 55, kToken);
    server->routes["/queryuser"] = [](const ScriptedRequest&) { return Json::Json("{\"ret\":0,\"user\":{}}"); };
    server->routes["/snapshot"] = [](const ScriptedRequest&) { return Json::Json("{\"ret\":0}"); };
    // The first login was lost at the start and the next is due at 10 s. The 3 s already run and
    // these 10 s reach past it.
    RunSeconds(10);

    DataPlayer& player = DataPlayer::getInstance();
    EXPECT_TRUE(profile().isLoggedIn());
    EXPECT_TRUE(profile().isUserInited());
    EXPECT_EQ(player.Uid(), 1234);
    EXPECT_EQ(player.DeviceId(), 55);
    EXPECT_EQ(player.lastestVersion, "");  // no "lver" in the answer
    // Both rows were written under 0/0, so finding 1234/55 shows that the login rewrote them.
    for (const auto& owner : LedgerOwners()) EXPECT_EQ(owner, (std::pair<int64_t, int64_t>{1234, 55}));

    // The token: beside the save, the owner's only, and on every later request.
    const std::string file = DataPath(SessionToken::FILE_NAME);
    EXPECT_EQ(ReadFile(file), kToken + "\n");
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // The mask drops the file type bits; 0600 leaves reading and writing to the owner and nothing
    // to others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const auto queries = server->To("/queryuser");
    const auto snapshots = server->To("/snapshot");
    ASSERT_EQ(queries.size(), 1u);
    ASSERT_EQ(snapshots.size(), 1u);
    EXPECT_EQ(queries[0].Param("uid"), "1234");
    EXPECT_EQ(queries[0].Header("Authorization"), "Bearer " + kToken);
    EXPECT_EQ(snapshots[0].Header("Authorization"), "Bearer " + kToken);
    // back() is the retry that succeeded. The token came with its answer, so the request itself
    // could not carry one.
    EXPECT_EQ(server->To("/login").back().Header("Authorization"), "");  // a new account needs none
    for (const auto& line : LogLines()) EXPECT_EQ(line.find(kToken), std::string::npos) << line;

    // The next run logs in to the same account with the stored token; the
    // answer issues no new one, and the old one stays.
    AnswerLogin(1234, 55);
    RestartGame();
    RunSeconds(1);
    const auto relogin = server->To("/login");
    // A login that succeeds is not repeated, so the new run's list holds exactly one.
    ASSERT_EQ(relogin.size(), 1u);
    EXPECT_EQ(relogin[0].Param("uid"), "1234");
    EXPECT_EQ(relogin[0].Header("Authorization"), "Bearer " + kToken);
    EXPECT_TRUE(profile().isLoggedIn());
    EXPECT_EQ(ReadFile(file), kToken + "\n");
}

TEST_F(ProfileTest, LoginAnswersThatAreRetriedAndThoseThatEndTheRun) {
    // The cases fall into three groups. Busy or broken answers (503, 429, cut-off JSON) are
    // retried and log no event. Answers without a usable uid, without `ret` or of the wrong shape
    // end the login with one login_fail. A `ret` that is present but not 0 ends it without that
    // event.
    struct Case {
        const char* name;
        long status;
        const char* body;
        bool retried;
        int loginFails;
    } cases[] = {
        {"server down", 503, "<html>busy</html>", true, 0},
        {"too many requests", 429, "{\"ret\":0,\"uid\":9}", true, 0},
        {"answer cut short", 200, "{\"ret\":0,\"uid\":", true, 0},
        {"no uid", 200, "{\"ret\":0,\"did\":5}", false, 1},
        {"uid 0", 200, "{\"ret\":0,\"uid\":0,\"did\":5}", false, 1},
        {"negative uid", 200, "{\"ret\":0,\"uid\":-3,\"did\":5}", false, 1},
        {"uid as text", 200, "{\"ret\":0,\"uid\":\"12\",\"did\":5}", false, 1},
        {"refused", 200, "{\"ret\":2}", false, 0},
        {"no token for the account", 401, "{\"ret\":401,\"error\":\"token\"}", false, 0},
        {"no ret", 200, "{\"uid\":5,\"did\":5}", false, 1},
        {"not an object", 200, "[1,2]", false, 1},
    };
    StartGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Copied so that the route, which stays on the server after this pass of the loop, holds
        // no reference to the case.
        const long status = c.status;
        const std::string body = c.body;
        server->routes["/login"] = [status, body](const ScriptedRequest&) { return Json::Json(body, status); };
        // The event count runs on from case to case, so each one is judged by the difference.
        const int failsBefore = AnalyticsCount("login_fail");
        RestartGame();
        // One retry fits into 15 s: it is due at 10 s and the next at 20 s.
        RunSeconds(15);
        EXPECT_EQ(server->To("/login").size(), c.retried ? 2u : 1u);
        EXPECT_FALSE(profile().isLoggedIn());
        // The 429 answer does name uid 9, but with that status it must not be taken over.
        EXPECT_EQ(DataPlayer::getInstance().Uid(), 0);
        EXPECT_TRUE(server->To("/queryuser").empty());
        EXPECT_EQ(AnalyticsCount("login_fail") - failsBefore, c.loginFails);
    }
}

TEST_F(ProfileTest, TheLoginAnswerSetsTheServerFlags) {
    server->routes["/login"] = [](const ScriptedRequest&) {
        return Json::Json("{\"ret\":0,\"uid\":7,\"did\":8,\"lver\":\"1.4.0\",\"fu\":1,\"showrank\":0,\"promrate\":2,"
                          "\"openfuncs\":\"rank,shop\"}");
    };
    StartGame();
    RunFrames(3);
    const DataPlayer& p = DataPlayer::getInstance();
    ASSERT_TRUE(profile().isLoggedIn());
    EXPECT_EQ(p.lastestVersion, "1.4.0");
    EXPECT_TRUE(p.isForceUpdate);
    EXPECT_FALSE(p.isShowRank);
    // The answer sent 2, so the flag is not tied to the value 1.
    EXPECT_TRUE(p.isPromRate);
    EXPECT_EQ(p.openFuncs, (std::vector<std::string>{"rank", "shop"}));
    EXPECT_TRUE(p.isFuncOpen("shop"));
    EXPECT_FALSE(p.isFuncOpen("vs"));
}

TEST_F(ProfileTest, TheUserQueryReadsTheMiniGamesAndIsRetriedWhileTheServerIsDown) {
    AnswerLogin(7, 8, kToken);
    int asked = 0;
    server->routes["/queryuser"] = [&asked](const ScriptedRequest&) {
        // The first query gets a 502 and the second the real answer, which leads to exactly one
        // retry.
        if (++asked == 1) return Json::Json("bad gateway", 502);
        return Json::Json(
            "{\"ret\":0,\"user\":{\"mini_time_dunk\":\"2026-02-27 08:30:00\",\"mini_time_drop\":\"27/02/2026 08:30\","
            "\"mini_win_dunk\":1,\"mini_win_drop\":0,\"mini_fail_days_drop\":3}}");
    };
    StartGame();
    // The checks stand on both sides of the 10 s retry: nothing is loaded after 5 s, and after 11
    // s the second answer is in.
    RunSeconds(5);
    EXPECT_FALSE(profile().isUserInited());
    RunSeconds(6);
    const auto queries = server->To("/queryuser");
    ASSERT_EQ(queries.size(), 2u);
    EXPECT_NEAR(queries[1].realTime - queries[0].realTime, 10.0, 0.1);
    ASSERT_TRUE(profile().isUserInited());
    const DataPlayer& p = DataPlayer::getInstance();
    // 9904 reads the fields ending in `_dunk` and 9805 those ending in `_drop`. A time that is
    // malformed or absent reads as MaxDateTime and leaves the other fields usable: 9805 still
    // reports its 3 failed days.
    EXPECT_EQ(p.getMiniGamePlayTime(9904).ToString(), "2026-02-27 08:30:00");
    EXPECT_EQ(p.getMiniGamePlayTime(9805), DataPlayer::MaxDateTime());  // not in the exact form
    EXPECT_EQ(p.getMiniGamePlayTime(9806), DataPlayer::MaxDateTime());  // not sent
    EXPECT_TRUE(p.IsMiniGameWin(9904));
    EXPECT_FALSE(p.IsMiniGameWin(9805));
    EXPECT_EQ(p.getMiniGameFailDays(9805), 3);

    // An answer without "user" ends it for the run.
    server->routes["/queryuser"] = [](const ScriptedRequest&) { return Json::Json("{\"ret\":0}"); };
    RestartGame();
    // Retries would fall at 10 and 20 s, so a single request after 25 s shows that the query was
    // given up.
    RunSeconds(25);
    EXPECT_EQ(server->To("/queryuser").size(), 1u);
    EXPECT_FALSE(profile().isUserInited());
    EXPECT_TRUE(LogContains("ProfileController.QueryUser loginFail"));
    // A failed user query is logged under the same event name as a failed login.
    EXPECT_EQ(AnalyticsCount("login_fail"), 1);
}

TEST_F(ProfileTest, SnapshotsSendTheProfileAndKeepOneRetryChainOffline) {
    AnswerLogin(7, 8, kToken);
    StartGame();
    ASSERT_TRUE(DataPlayer::getInstance().Uname("Ann & Bob"));
    RunFrames(2);  // the login's snapshot finds no server
    profile().DoSnapshot();
    profile().DoSnapshot();
    RunSeconds(130);
    const auto snaps = server->To("/snapshot");
    // Three snapshots fail at the start. If each kept its own retry, 130 s would bring three more
    // at 60 s and three at 120 s, nine in total; five means that they share one chain.
    ASSERT_EQ(snaps.size(), 5u);  // three at the start, then one retry every 60 s
    EXPECT_NEAR(snaps[3].realTime - snaps[0].realTime, 60.0, 0.2);
    EXPECT_NEAR(snaps[4].realTime - snaps[3].realTime, 60.0, 0.2);
    const ScriptedRequest& s = snaps.back();
    EXPECT_TRUE(s.post);
    EXPECT_EQ(s.Param("uid"), "7");
    std::vector<std::string> names;
    for (const auto& f : s.form) names.push_back(f.first);
    EXPECT_EQ(names, (std::vector<std::string>{"gem", "coin", "uname", "avatar", "dress"}));
    EXPECT_EQ(s.Param("uname"), "Ann & Bob");
    EXPECT_EQ(s.Param("coin"), std::to_string(DataPlayer::getInstance().NumCoin()));
    EXPECT_TRUE(nlohmann::json::accept(s.Param("dress")));
}

TEST_F(ProfileTest, TheHomeMenuSnapshotWaitsTwelveHours) {
    AnswerLogin(7, 8, kToken);
    server->routes["/snapshot"] = [](const ScriptedRequest&) { return Json::Json("{}"); };
    DateTime now = *DateTime::FromParts(2026, 3, 1, 12, 0, 0);
    // The clock reads `now` by reference, so assigning to `now` below moves the game's local time.
    DataClock::SetLocalClock([&now] { return now; });
    StartGame();
    RunFrames(3);
    // This is the login's own snapshot, and the twelve hours count from it.
    ASSERT_EQ(server->To("/snapshot").size(), 1u);
    now = now.AddHours(11);
    profile().DoSnapshotIfNeed();
    RunFrames(2);
    EXPECT_EQ(server->To("/snapshot").size(), 1u);
    // Now exactly 12 hours after the first snapshot: the limit itself is enough to send.
    now = now.AddHours(1);
    profile().DoSnapshotIfNeed();
    RunFrames(2);
    EXPECT_EQ(server->To("/snapshot").size(), 2u);
    DataClock::SetLocalClock(nullptr);
}

TEST_F(ProfileTest, EachControllerHasItsOwnObjectAndADuplicateTakesOnlyItself) {
    StartGame();
    // The second call adds a duplicate of each controller beside the running one.
    ProfileController::CreateProcessObjects();
    RunFrames(3);
    for (const char* name : {"DBController", "TimeManager", "ProfileController", "BookingController"}) {
        int n = 0;
        for (GameObject* o : GameObject::FindGameObjectsWithTag("Untagged")) n += o->name == name ? 1 : 0;
        // 2 would mean that a duplicate stayed, 0 that it took the running object with it.
        EXPECT_EQ(n, 1) << name;
    }
    // Removing the duplicates must neither close the database nor clear the `instance` pointers of
    // the controllers that stay.
    EXPECT_TRUE(DBController::IsOpen());
    EXPECT_TRUE(ProfileController::instance);
    EXPECT_TRUE(TimeManager::instance);
    EXPECT_TRUE(BookingController::instance);
    EXPECT_NE(ProfileController::instance->gameObject(), TimeManager::instance->gameObject());
    // One line in the log shows that the duplicate did not set the tables up again.
    EXPECT_EQ(LogCount("DBControlle.initTables"), 1);
}

}  // namespace
}  // namespace swish
