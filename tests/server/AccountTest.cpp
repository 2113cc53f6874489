/*
 * Drives a running server over HTTP through first login, later logins, registration keys, the
 * clock and the sign-up limit, and tests the time parser and the rate limiter on their own. The
 * TEST_P cases run once for each kind of store. A typical test sends a request, compares the
 * answer with the rows in the database, then restarts the server and asks again, to show that the
 * state lives in the store and not in memory. Tokens and keys are looked up there by their hashes.
 */
#include <sqlite3.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "AccessToken.h"
#include "RateLimiter.h"
#include "ServerFixture.h"
#include "ServerTime.h"

namespace swish::server::test {

using AccountTest = StoreTest;
INSTANTIATE_TEST_SUITE_P(Stores, AccountTest, StoreKinds(), StoreName);

TEST_P(AccountTest, NewAccountGetsIdsSettingsAndATokenKeptOnlyAsItsHash) {
    Answer a = Get("/login", {{"uid", "0"}, {"ver", "0.1.0"}, {"did", "dev 1"}, {"model", "My PC"},
                              {"width", "540"}, {"height", "960"}});
    ASSERT_EQ(a.status, 200);
    EXPECT_EQ(a.body["ret"], 0);
    for (const char* m : {"uid", "did", "lver", "fu", "showrank", "promrate", "openfuncs", "token"})
        EXPECT_TRUE(a.body.contains(m)) << m;
    std::int64_t uid = a.body["uid"], did = a.body["did"];
    EXPECT_GT(uid, 0);
    EXPECT_GT(did, 0);
    std::string token = a.body["token"];
    EXPECT_TRUE(AccessToken::WellFormed(token)) << token;

    EXPECT_EQ(DbText("SELECT token_hash FROM accounts WHERE uid=" + std::to_string(uid)), AccessToken::Hash(token));
    // An SQLite store is one file whose raw bytes can be searched for the token; for the other
    // kind the hash column above is the whole check.
    if (Kind() == StoreKind::Sqlite) {
        Restart();  // everything on disk, no WAL left to hide in
        std::ifstream f(dir_ + "/" + SqliteStore::kFileName, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes.find(token), std::string::npos);
    }

    Player second = NewPlayer();
    EXPECT_NE(second.uid, uid);
    EXPECT_NE(second.did, did);
    EXPECT_NE(second.token, token);
}

TEST_P(AccountTest, LoginWithAUidAnswersTheSameAccountOnlyWithItsToken) {
    Player p = NewPlayer(), other = NewPlayer();
    Params login = {{"uid", std::to_string(p.uid)}, {"ver", "0.1.0"}, {"did", "device-1"}, {"model", "Test PC"},
                    {"width", "540"}, {"height", "960"}};
    EXPECT_EQ(Get("/login", login).status, 401);
    // A valid token of another account is refused too: a token counts only for its own uid.
    EXPECT_EQ(Get("/login", login, other.token).status, 401);
    Answer a = Get("/login", login, p.token);
    ASSERT_EQ(a.status, 200);
    EXPECT_EQ(a.body["ret"], 0);
    EXPECT_EQ(a.body["uid"], p.uid);
    EXPECT_EQ(a.body["did"], p.did);
    // The token comes only with the registration; a later login does not hand it out again, so the
    // client has to keep it.
    EXPECT_FALSE(a.body.contains("token"));
    Restart();  // the token is checked against the stored hash, not a cache
    EXPECT_EQ(Get("/login", login, p.token).status, 200);
}

// The base is a parameter because the same helpers serve tests run for each store and a test on
// SQLite alone. Members of the base need `this->`, since its type is not known until the template
// is used.
template <class Base>
class RegistrationKeyFixture : public Base {
protected:
    // A first login as the game sends it, with its registration key (none: "").
    Answer Register(const std::string& key) {
        httplib::Client cli("127.0.0.1", this->port_);
        httplib::Headers headers;
        // An empty key sends no header at all, which is the request of a game that knows no keys.
        if (!key.empty()) headers.emplace(GameServer::kRegistrationKeyHeader, key);
        const Params login = {{"uid", "0"}, {"ver", "0.1.0"}, {"did", "device-1"}, {"model", "Test PC"},
                              {"width", "540"}, {"height", "960"}};
        httplib::Result r = cli.Get((this->base_ + "/login?" + Query(login)).c_str(), headers);
        Answer a;
        if (r) {
            a.status = r->status;
            // Parsing without exceptions: a body that is not JSON gives a discarded value instead
            // of ending the test with a throw.
            a.body = nlohmann::json::parse(r->body, nullptr, false);
        }
        return a;
    }
    // A well-formed key is 64 lower-case hex digits; one digit repeated is enough to tell keys
    // apart.
    static std::string Key(char digit) { return std::string(64, digit); }
    std::int64_t Accounts() { return this->DbInt("SELECT COUNT(*) FROM accounts"); }
};
using RegistrationKeyTest = RegistrationKeyFixture<StoreTest>;
INSTANTIATE_TEST_SUITE_P(Stores, RegistrationKeyTest, StoreKinds(), StoreName);
// An SQLite file of an older server.
using OldSqliteStoreTest = RegistrationKeyFixture<ServerFixture>;

TEST_P(RegistrationKeyTest, TheSameKeyAnswersTheSameAccountAndToken) {
    Answer first = Register(Key('a'));
    ASSERT_EQ(first.status, 200);
    EXPECT_EQ(first.body["ret"], 0);
    const std::string token = first.body.value("token", "");
    ASSERT_TRUE(AccessToken::WellFormed(token)) << first.body.dump();

    // The answer was lost: the game asks again with the key it kept.
    for (int restart = 0; restart < 2; ++restart) {
        // The first repeat reaches the server that made the account, the second one a restarted
        // server.
        Answer again = Register(Key('a'));
        ASSERT_EQ(again.status, 200);
        EXPECT_EQ(again.body["uid"], first.body["uid"]);
        EXPECT_EQ(again.body["did"], first.body["did"]);
        EXPECT_EQ(again.body["token"], token);
        Restart();  // the store, not a cache, knows the key
    }
    // Three requests with one key have left one account and one device.
    EXPECT_EQ(Accounts(), 1);
    EXPECT_EQ(DbInt("SELECT COUNT(*) FROM devices"), 1);
    const std::string uid = std::to_string(first.body["uid"].get<std::int64_t>());
    EXPECT_EQ(Get("/queryuser", {{"uid", uid}}, token).status, 200);

    // Another key is another account; without a key (older games) each ask
    // is a new one, as before.
    Answer other = Register(Key('b'));
    ASSERT_EQ(other.status, 200);
    EXPECT_NE(other.body["uid"], first.body["uid"]);
    EXPECT_NE(other.body["token"], token);
    Answer plain1 = Register(""), plain2 = Register("");
    ASSERT_EQ(plain2.status, 200);
    EXPECT_NE(plain1.body["uid"], plain2.body["uid"]);
    // One for key a, one for key b and two for the requests without a key.
    EXPECT_EQ(Accounts(), 4);

    // Neither the key nor the token is on disk, only their hashes.
    if (Kind() == StoreKind::Sqlite) {
        Restart();
        std::ifstream f(dir_ + "/" + SqliteStore::kFileName, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes.find(Key('a')), std::string::npos);
        EXPECT_EQ(bytes.find(token), std::string::npos);
    }
    EXPECT_EQ(DbText("SELECT key_hash FROM accounts WHERE uid=" + uid), AccessToken::Hash(Key('a')));
}

TEST_P(RegistrationKeyTest, AMalformedKeyIsRefusedAndWritesNothing) {
    const std::int64_t before = AllRows();
    // Each breaks one rule: an upper-case digit, 63 characters, 65 characters, and a letter past
    // f.
    for (const std::string& bad : {Key('A'), std::string(63, 'a'), Key('a') + "0", Key('g')}) {
        SCOPED_TRACE(bad);
        Answer a = Register(bad);
        EXPECT_EQ(a.status, 400);
        EXPECT_EQ(a.body["ret"], 400);
    }
    // Counting the rows of the whole store, not just accounts, also catches a device row left
    // behind by a refused request.
    EXPECT_EQ(AllRows(), before);
}

TEST_F(OldSqliteStoreTest, AStoreFromBeforeKeysGetsTheColumnAndKeepsItsAccounts) {
    Player old = NewPlayer();
    Restart([&] {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir_ + "/" + SqliteStore::kFileName).c_str(), &db), SQLITE_OK);
        // Turns a current file back into one without keys. The index has to go first, as SQLite
        // does not drop a column that an index uses.
        ASSERT_EQ(sqlite3_exec(db, "DROP INDEX accounts_key; ALTER TABLE accounts DROP COLUMN key_hash;", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    });
    // An account made before the column existed has no key, and its token must still open it.
    EXPECT_EQ(Get("/queryuser", {{"uid", std::to_string(old.uid)}}, old.token).status, 200);
    Answer keyed = Register(Key('c'));
    ASSERT_EQ(keyed.status, 200);
    EXPECT_EQ(Register(Key('c')).body["uid"], keyed.body["uid"]);
    EXPECT_NE(keyed.body["uid"], old.uid);
    // The old account and the keyed one; the repeated key added none.
    EXPECT_EQ(Accounts(), 2);
}

TEST_P(AccountTest, IdsAreNeverReused) {
    NewPlayer();
    Player last = NewPlayer();
    // Even when the newest account is gone, its ids stay used.
    Restart();
    // With the newest row gone, an id taken as the highest one left plus one would be last.uid
    // again.
    DbExec("DELETE FROM accounts WHERE uid=" + std::to_string(last.uid));
    Player next = NewPlayer();
    EXPECT_GT(next.uid, last.uid);
    EXPECT_GT(next.did, last.did);
}

TEST_P(AccountTest, ClockAnswersNowAndTheStoresFirstStartAcrossRestarts) {
    Answer t = Get("/time", {{"uid", "0"}});
    ASSERT_EQ(t.status, 200);
    std::int64_t at = 0;
    ASSERT_TRUE(ServerTime::Parse(t.body["time"], at)) << t.body.dump();
    // Five seconds of slack for the time between the server's answer and this reading of the
    // clock.
    EXPECT_LE(std::llabs(at - ServerTime::Now()), 5);

    Answer open = Get("/serveropentime", {{"uid", "0"}});
    ASSERT_EQ(open.status, 200);
    std::string first = open.body["time"];
    std::int64_t openAt = 0;
    EXPECT_TRUE(ServerTime::Parse(first, openAt));
    Restart();
    EXPECT_EQ(Get("/serveropentime", {{"uid", "0"}}).body["time"], first);
}

TEST(ServerTimeTest, ParsesOnlyTheExchangeFormWithRealDates) {
    std::int64_t t = 0;
    // 2024 is a leap year, so this day exists; the same day in 2023 is the first refusal below.
    // Formatting the result must give back the same text.
    EXPECT_TRUE(ServerTime::Parse("2024-02-29 23:59:59", t));
    EXPECT_EQ(ServerTime::Format(t), "2024-02-29 23:59:59");
    for (const char* bad : {"2023-02-29 00:00:00", "2024-13-01 00:00:00", "2024-01-01 24:00:00", "2024-01-01",
                            "2024-01-01T00:00:00", "2024-1-01 00:00:00", " 2024-01-01 00:00:00"})
        EXPECT_FALSE(ServerTime::Parse(bad, t)) << bad;
    std::int64_t a = 0, b = 0;
    ServerTime::Parse("2024-05-01 23:59:59", a);
    ServerTime::Parse("2024-05-03 00:00:01", b);
    // Calendar days are counted, not spans of 24 hours: the two times are 24 hours and 2 seconds
    // apart, but two midnights lie between them.
    EXPECT_EQ(ServerTime::DaysBetween(a, b), 2);
}

}  // namespace swish::server::test

namespace swish::server::test {

// The server as it starts by default: new accounts are rate-limited.
class SignupLimitTest : public ServerFixture {
protected:
    // Set in the constructor, which gtest runs before SetUp, so the option is in place before any
    // set-up code reads it.
    SignupLimitTest() { options_.signupBurst = ServerOptions().signupBurst; }
};

TEST_F(SignupLimitTest, OnePeerMakesABurstOfAccountsThen429AndWritesNothing) {
    const Params signup = {{"uid", "0"}, {"ver", "0.1.0"}, {"did", "d"}, {"model", "m"}, {"width", "1"},
                           {"height", "1"}};
    Player first = NewPlayer();
    // Starts at 1 because NewPlayer above has already used one sign-up of the burst.
    for (int i = 1; i < options_.signupBurst; ++i) ASSERT_EQ(Get("/login", signup).status, 200) << i;
    const std::int64_t rows = AllRows();
    Answer refused = Get("/login", signup);
    EXPECT_EQ(refused.status, 429);
    EXPECT_EQ(refused.body.value("ret", 0), 429);
    EXPECT_FALSE(refused.body.contains("token"));
    EXPECT_EQ(AllRows(), rows);
    // A player who has an account logs in as before.
    Params login = signup;
    // The uid is changed by position, so it has to stay the first entry of `signup`.
    login[0].second = std::to_string(first.uid);
    // The burst is still spent here, so a login to an existing account is not held to the sign-up
    // limit.
    EXPECT_EQ(Get("/login", login, first.token).status, 200);
}

TEST(RateLimiterTest, ABucketRefillsAtItsRateUpToItsBurstPerKey) {
    RateLimiter limiter(3, 0.1);  // 3 at once, then one every 10 s
    struct Step {
        const char* key;
        double at;
        bool taken;
    };
    const Step steps[] = {
        {"a", 0, true},     {"a", 0, true},     {"a", 0, true}, {"a", 0.5, false},
        {"b", 1, true},     // another key has its own bucket
        {"a", 9.9, false},  {"a", 10.5, true},  {"a", 11, false},
        {"a", 100, true},   {"a", 100, true},   {"a", 100, true}, {"a", 100, false},  // never more than the burst
        {"a", 50, false},   // a clock that steps back gives nothing
    };
    // The steps share one limiter, so their order matters. Key a is empty after three takes at 0;
    // it holds 0.99 at 9.9 and is refused, 1.05 at 10.5 and is served, then 0.1 at 11. By 100 it
    // is full again, at 3 and not about 9.
    for (const Step& s : steps) EXPECT_EQ(limiter.Take(s.key, s.at), s.taken) << s.key << " at " << s.at;
}

TEST(RateLimiterTest, TheTableIsBoundedByForgettingFullBucketsAndRefusingPastIt) {
    // Burst 1, one token a second, at most two keys in the table.
    RateLimiter limiter(1, 1, 2);
    EXPECT_TRUE(limiter.Take("a", 0));
    EXPECT_TRUE(limiter.Take("b", 0));
    EXPECT_FALSE(limiter.Take("c", 0.5)) << "two drained buckets fill the table";
    // By 1.5 both a and b are full again. Forgetting a full bucket loses nothing, since a new key
    // starts full as well.
    EXPECT_TRUE(limiter.Take("c", 1.5)) << "refilled buckets are forgotten";
    // Key c was drained at 1.5 and holds only 0.1 by now.
    EXPECT_FALSE(limiter.Take("c", 1.6));
}

}  // namespace swish::server::test
