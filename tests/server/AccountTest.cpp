/*
 * Checks how the server creates accounts, recognises them again and tells the time. Requests go
 * through the fixture's Get, and some tests also look into the SQLite file itself to see what was
 * really stored. Restart separates what is on disk from what the running server merely remembers.
 * The last test needs no server and calls the time parser directly.
 */
#include <sqlite3.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "AccessToken.h"
#include "ServerFixture.h"
#include "ServerTime.h"

namespace swish::server::test {

using AccountTest = ServerFixture;

TEST_F(AccountTest, NewAccountGetsIdsSettingsAndATokenKeptOnlyAsItsHash) {
    // A uid of 0 asks for a new account. The spaces in the device and model values also put the
    // query encoding to use.
    Answer a = Get("/login", {{"uid", "0"}, {"ver", "0.1.0"}, {"did", "dev 1"}, {"model", "My PC"},
                              {"width", "540"}, {"height", "960"}});
    ASSERT_EQ(a.status, 200);
    EXPECT_EQ(a.body["ret"], 0);
    for (const char* m : {"uid", "did", "lver", "fu", "showrank", "promrate", "openfuncs", "token"})
        EXPECT_TRUE(a.body.contains(m)) << m;
    // The did in the answer is a number given by the server, not the device text that was sent.
    std::int64_t uid = a.body["uid"], did = a.body["did"];
    EXPECT_GT(uid, 0);
    EXPECT_GT(did, 0);
    std::string token = a.body["token"];
    EXPECT_TRUE(AccessToken::WellFormed(token)) << token;

    EXPECT_EQ(DbText("SELECT token_hash FROM accounts WHERE uid=" + std::to_string(uid)), AccessToken::Hash(token));
    Restart();  // everything on disk, no WAL left to hide in
    // The raw bytes of the whole file are searched, so a token left in any table or column would
    // be found, not just one in the accounts row.
    std::ifstream f(dir_ + "/" + SqliteStore::kFileName, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.find(token), std::string::npos);

    Player second = NewPlayer();
    EXPECT_NE(second.uid, uid);
    EXPECT_NE(second.did, did);
    EXPECT_NE(second.token, token);
}

TEST_F(AccountTest, LoginWithAUidAnswersTheSameAccountOnlyWithItsToken) {
    Player p = NewPlayer(), other = NewPlayer();
    Params login = {{"uid", std::to_string(p.uid)}, {"ver", "0.1.0"}, {"did", "device-1"}, {"model", "Test PC"},
                    {"width", "540"}, {"height", "960"}};
    // No token and another account's valid token are both refused: a token counts only for the uid
    // it was issued to.
    EXPECT_EQ(Get("/login", login).status, 401);
    EXPECT_EQ(Get("/login", login, other.token).status, 401);
    Answer a = Get("/login", login, p.token);
    ASSERT_EQ(a.status, 200);
    EXPECT_EQ(a.body["ret"], 0);
    EXPECT_EQ(a.body["uid"], p.uid);
    EXPECT_EQ(a.body["did"], p.did);
    // The token is handed out once, at creation. The store has just its hash, from which it could
    // not be given again.
    EXPECT_FALSE(a.body.contains("token"));
    Restart();  // the token is checked against the stored hash, not a cache
    EXPECT_EQ(Get("/login", login, p.token).status, 200);
}

TEST_F(AccountTest, IdsAreNeverReused) {
    NewPlayer();
    Player last = NewPlayer();
    // Even when the newest account is gone, its ids stay used.
    Restart();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir_ + "/" + SqliteStore::kFileName).c_str(), &db), SQLITE_OK);
    // Deleting the highest uid is the telling case: numbering by the largest remaining id plus one
    // would hand the same uid out again.
    ASSERT_EQ(sqlite3_exec(db, ("DELETE FROM accounts WHERE uid=" + std::to_string(last.uid)).c_str(), nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    Player next = NewPlayer();
    EXPECT_GT(next.uid, last.uid);
    EXPECT_GT(next.did, last.did);
}

TEST_F(AccountTest, ClockAnswersNowAndTheStoresFirstStartAcrossRestarts) {
    Answer t = Get("/time", {{"uid", "0"}});
    ASSERT_EQ(t.status, 200);
    std::int64_t at = 0;
    ASSERT_TRUE(ServerTime::Parse(t.body["time"], at)) << t.body.dump();
    EXPECT_LE(std::llabs(at - ServerTime::Now()), 5);

    Answer open = Get("/serveropentime", {{"uid", "0"}});
    ASSERT_EQ(open.status, 200);
    std::string first = open.body["time"];
    std::int64_t openAt = 0;
    EXPECT_TRUE(ServerTime::Parse(first, openAt));
    Restart();
    // The text must match exactly, so the first start has to be read back from the store and not
    // taken anew at each start.
    EXPECT_EQ(Get("/serveropentime", {{"uid", "0"}}).body["time"], first);
}

TEST(ServerTimeTest, ParsesOnlyTheExchangeFormWithRealDates) {
    std::int64_t t = 0;
    EXPECT_TRUE(ServerTime::Parse("2024-02-29 23:59:59", t));
    EXPECT_EQ(ServerTime::Format(t), "2024-02-29 23:59:59");
    // Each string breaks one rule: a leap day in a common year, month 13, hour 24, no time of day,
    // a T as separator, a one-digit month, a leading space.
    for (const char* bad : {"2023-02-29 00:00:00", "2024-13-01 00:00:00", "2024-01-01 24:00:00", "2024-01-01",
                            "2024-01-01T00:00:00", "2024-1-01 00:00:00", " 2024-01-01 00:00:00"})
        EXPECT_FALSE(ServerTime::Parse(bad, t)) << bad;
    std::int64_t a = 0, b = 0;
    // These moments lie 24 hours and 2 seconds apart, one full day by elapsed time, but the
    // calendar date moves on by two.
    ServerTime::Parse("2024-05-01 23:59:59", a);
    ServerTime::Parse("2024-05-03 00:00:01", b);
    EXPECT_EQ(ServerTime::DaysBetween(a, b), 2);
}

}  // namespace swish::server::test
