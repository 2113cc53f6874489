/*
 * Sends good and bad requests to a running server and checks the status, the body and that refused
 * requests leave the row count as it was. The tests of RequestRulesTest run once for each kind of
 * store and mostly share one pattern: take AllRows, send a table of calls that differ from a valid
 * one in a single point, then compare AllRows again. The last tests read the access log, calling
 * Restart first so that what was logged is in the files; the rotation test has its own fixture
 * with a small size limit.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ServerFixture.h"

namespace swish::server::test {

using RequestRulesTest = StoreTest;
// Repeats each TEST_P of this suite for every kind in StoreKinds, so a rule has to hold for all of
// them; StoreName supplies the suffix in the test's name.
INSTANTIATE_TEST_SUITE_P(Stores, RequestRulesTest, StoreKinds(), StoreName);

namespace {
struct Call {
    // The defaults make a call a GET without a form, so only the snapshot entries spell out the
    // last two arguments.
    Call(const char* n, std::string pa, Params pr, bool po = false, Params f = {})
        : name(n), path(std::move(pa)), params(std::move(pr)), post(po), form(std::move(f)) {}
    const char* name;
    std::string path;
    Params params;
    bool post;
    Params form;
};

// Works on its own copy, so one valid list can serve as the base for many broken calls.
Params Without(Params p, const std::string& name) {
    std::erase_if(p, [&](const auto& kv) { return kv.first == name; });
    return p;
}

// Replaces the value where it stands. A name that is not in the list changes nothing, and the call
// would then go out valid, so `name` must match a parameter exactly.
Params With(Params p, const std::string& name, const std::string& value) {
    for (auto& kv : p)
        if (kv.first == name) kv.second = value;
    return p;
}
}  // namespace

TEST_P(RequestRulesTest, EveryRequestNamingAPlayerNeedsThatPlayersTokenAndWritesNothingWithout) {
    // The second player is real, so its token is a valid one that belongs to somebody else.
    Player p = NewPlayer(), other = NewPlayer();
    std::string u = std::to_string(p.uid);
    Params snapshotForm = {{"gem", "1"}, {"coin", "2"}, {"uname", "Hacker"}, {"avatar", "2"}, {"dress", "{}"}};
    std::vector<Call> calls = {
        {"login", "/login",
         {{"uid", u}, {"ver", "0.1.0"}, {"did", "d"}, {"model", "m"}, {"width", "1"}, {"height", "1"}}},
        {"queryuser", "/queryuser", {{"uid", u}}},
        {"snapshot", "/snapshot", {{"uid", u}}, true, snapshotForm},
        {"report_booking", "/report_booking", Booking(p, 1, 1, 10, 110)},
        {"report_level", "/report_level", Attempt(p, 1, 3, 100, "2026-12-01 12:00:00")},
        {"queryrank", "/queryrank", {{"uid", u}, {"ver", "0.1.0"}, {"l", "9901"}, {"day", "7"}}},
        {"query_level_rank", "/query_level_rank", {{"uid", u}, {"ver", "0.1.0"}, {"l", "1"}}},
        {"query_rank_stage", "/query_rank_stage", {{"uid", u}}},
    };
    // Counted after both players exist, since creating them writes rows too.
    std::int64_t rows = AllRows();
    const std::string wrongShape = "not-a-token";
    for (const Call& c : calls) {
        // No token, another player's token and one of the wrong form must get the same answer.
        for (const std::string& token : {std::string(), other.token, wrongShape}) {
            Answer a = c.post ? PostForm(c.path, c.params, c.form, token) : Get(c.path, c.params, token);
            EXPECT_EQ(a.status, 401) << c.name << " token '" << token << "'";
            // The body repeats the status in "ret"; the default of 0 makes a missing field fail
            // the check.
            EXPECT_EQ(a.body.value("ret", 0), 401) << c.name;
            EXPECT_TRUE(a.body.contains("error")) << c.name;
        }
    }
    EXPECT_EQ(AllRows(), rows);
    // With the right token each of them goes through.
    for (const Call& c : calls) {
        Answer a = c.post ? PostForm(c.path, c.params, c.form, p.token) : Get(c.path, c.params, p.token);
        EXPECT_EQ(a.status, 200) << c.name << " " << a.body.dump();
    }
    // The clock needs no token, whoever asks.
    EXPECT_EQ(Get("/time", {{"uid", u}}).status, 200);
    EXPECT_EQ(Get("/serveropentime", {{"uid", u}}).status, 200);
}

TEST_P(RequestRulesTest, MissingOrMalformedParametersAre400AndWriteNothing) {
    Player p = NewPlayer();
    Params booking = Booking(p, 7, 1, 10, 110);
    Params attempt = Attempt(p, 3, 2, 500, "2026-12-01 12:00:00");
    Params login = {{"uid", "0"}, {"ver", "0.1.0"}, {"did", "d"}, {"model", "m"}, {"width", "1"}, {"height", "1"}};
    Params form = {{"gem", "1"}, {"coin", "2"}, {"uname", "Name"}, {"avatar", "2"}, {"dress", "{}"}};
    Params uid = {{"uid", std::to_string(p.uid)}};
    Params rank = {{"uid", std::to_string(p.uid)}, {"ver", "0.1.0"}, {"l", "9901"}, {"day", "7"}};
    // Each entry breaks one thing in a request that is otherwise complete, so the 400 can be put
    // down to that point. Some values sit right at an edge: 4294967296 is 2^32, one more than 32
    // bits can hold, and the delta has 20 digits where the largest signed 64-bit number has 19.
    std::vector<Call> calls = {
        {"booking without note", "/report_booking", Without(booking, "note")},
        {"booking id not a number", "/report_booking", With(booking, "id", "12a")},
        {"booking id 0", "/report_booking", With(booking, "id", "0")},
        {"booking delta beyond 64 bits", "/report_booking", With(booking, "delta", "99999999999999999999")},
        {"booking month 13", "/report_booking", With(booking, "time", "2026-13-01 12:00:00")},
        {"booking date only", "/report_booking", With(booking, "timelocal", "2026-12-01")},
        {"booking note too long", "/report_booking", With(booking, "note", std::string(200, 'x'))},
        {"booking uid 0", "/report_booking", With(booking, "uid", "0")},
        {"attempt without endtime", "/report_level", Without(attempt, "endtime")},
        {"attempt score with a plus", "/report_level", With(attempt, "score", "+5")},
        {"login without model", "/login", Without(login, "model")},
        {"login width negative", "/login", With(login, "width", "-1")},
        {"login uid beyond 32 bits", "/login", With(login, "uid", "4294967296")},
        {"snapshot dress not JSON", "/snapshot", uid, true, With(form, "dress", "{\"1\":[1,")},
        {"snapshot dress not an object", "/snapshot", uid, true, With(form, "dress", "[1,2]")},
        {"snapshot dress too large", "/snapshot", uid, true,
         With(form, "dress", "{\"1\":[" + std::string(5000, '1') + "]}")},
        {"snapshot without gem", "/snapshot", uid, true, Without(form, "gem")},
        {"rank day 0", "/queryrank", With(rank, "day", "0")},
        {"rank without l", "/queryrank", Without(rank, "l")},
        {"time without uid", "/time", {}},
    };
    std::int64_t rows = AllRows();
    for (const Call& c : calls) {
        // Sent with the player's own token, so that a call is judged by its parameters and not
        // turned away with 401.
        Answer a = c.post ? PostForm(c.path, c.params, c.form, p.token) : Get(c.path, c.params, p.token);
        EXPECT_EQ(a.status, 400) << c.name;
        EXPECT_EQ(a.body.value("ret", 0), 400) << c.name;
        EXPECT_FALSE(a.body.value("error", "").empty()) << c.name;
    }
    // A parameter slipped in twice (the "&" of an unescaped value) is refused too.
    std::string q = "/report_booking?" + Query(booking) + "&type=99";
    // Goes past the Get helper because the query is put together by hand, with a second "type"
    // after the complete booking.
    httplib::Client cli("127.0.0.1", port_);
    auto r = cli.Get((base_ + q).c_str(), {{"Authorization", "Bearer " + p.token}});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 400);
    // One comparison covers the whole table and the doubled parameter: a single row added by any
    // of them would show here.
    EXPECT_EQ(AllRows(), rows);
}

TEST_P(RequestRulesTest, IllFormedUtf8AndNulAreRefusedAndWellFormedTextIsKeptByteForByte) {
    Player p = NewPlayer();
    struct Case {
        const char* name;
        std::string text;
    };
    // The overlong forms all spell "/" (0x2F) in more bytes than it needs, a way to slip it past a
    // check on bytes. ED A0 80 would be U+D800 and ED BF BF U+DFFF, the ends of the surrogate
    // range; F4 90 80 80 would be U+110000, one past the last code point. The NUL case gives its
    // length, as the string would otherwise end at the NUL.
    const Case bad[] = {
        {"overlong slash", "a\xC0\xAF"},
        {"overlong three bytes", "\xE0\x80\xAF"},
        {"overlong four bytes", "\xF0\x80\x80\xAF"},
        {"high surrogate", "\xED\xA0\x80"},
        {"low surrogate", "\xED\xBF\xBF"},
        {"past U+10FFFF", "\xF4\x90\x80\x80"},
        {"F5 lead byte", "\xF5\x80\x80\x80"},
        {"lone continuation", "\x80"},
        {"cut sequence", "ab\xE2\x82"},
        {"NUL byte", std::string("a\0b", 3)},  // no game's text; a PostgreSQL text cannot hold it
    };
    std::int64_t rows = AllRows();
    // Each case takes a new id, 101 to 110, so no refusal can come from an id used before; the
    // good booking below uses 1.
    std::int64_t id = 100;
    for (const Case& c : bad) {
        EXPECT_EQ(Get("/report_booking", Booking(p, ++id, 2, 1, 1, c.text), p.token).status, 400) << c.name;
        // The same bytes again in a form body, since the booking carried them in the query.
        Answer snap = PostForm("/snapshot", {{"uid", std::to_string(p.uid)}},
                               {{"gem", "1"}, {"coin", "2"}, {"uname", c.text}, {"avatar", "2"}, {"dress", "{}"}},
                               p.token);
        EXPECT_EQ(snap.status, 400) << c.name;
    }
    EXPECT_EQ(AllRows(), rows);
    // The edges of the ranges are text: U+0080, U+07FF, U+FFFF (a noncharacter, still
    // well formed), U+E000 just past the surrogates, U+10FFFF.
    const std::string good = "\xC2\x80\xDF\xBF\xEF\xBF\xBF\xEE\x80\x80\xF4\x8F\xBF\xBF \xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
    // After the edge values the text has ordinary characters of two, three and four bytes.
    ASSERT_EQ(Get("/report_booking", Booking(p, 1, 2, 1, 1, good), p.token).status, 200);
    // Read from the table itself, so a change made while storing cannot be hidden by the way an
    // answer is written.
    EXPECT_EQ(DbText("SELECT note FROM bookings WHERE local_id=1"), good);
}

TEST_P(RequestRulesTest, UnknownPathsOversizedRequestsAndWrongMethodsAreRefused) {
    Player p = NewPlayer();
    std::int64_t rows = AllRows();
    Answer unknown = Get("/nothing_here", {{"uid", "0"}});
    EXPECT_EQ(unknown.status, 404);
    EXPECT_EQ(unknown.body.value("ret", 0), 404);
    // The path is known but the prefix is not the server's base, so it counts as unknown.
    EXPECT_EQ(Raw("GET", "/elsewhere/time?uid=0").status, 404);
    // Snapshot is taken by POST; a GET gets the answer of an unknown path, even with the right
    // token.
    EXPECT_EQ(Get("/snapshot", {{"uid", std::to_string(p.uid)}}, p.token).status, 404);

    // The value alone is as long as the limit, so the names before it push the body over.
    std::string huge = "gem=1&coin=2&uname=x&avatar=1&dress=" + std::string(GameServer::kMaxPayload, '1');
    httplib::Client cli("127.0.0.1", port_);
    auto big = cli.Post((base_ + "/snapshot?uid=" + std::to_string(p.uid)).c_str(),
                        {{"Authorization", "Bearer " + p.token}}, huge, "application/x-www-form-urlencoded");
    ASSERT_TRUE(big);
    EXPECT_EQ(big->status, 413);
    Answer longUri = Raw("GET", base_ + "/time?uid=0&pad=" + std::string(10000, 'a'));
    // Any status from 400 to 499 will do: the test asks for a refusal, not for a particular code.
    EXPECT_GE(longUri.status, 400);
    EXPECT_LT(longUri.status, 500);
    EXPECT_EQ(AllRows(), rows);
}

TEST_P(RequestRulesTest, AFormBodyUpToTheLimitIsTakenAndOneByteMoreIs413) {
    Player p = NewPlayer();
    // The dress is "{}" in escaped form and the other fields are valid too, so the size is the
    // only thing that can decide between 200 and 413.
    const std::string start = "gem=1&coin=2&uname=x&avatar=1&dress=%7B%7D&pad=";
    httplib::Client cli("127.0.0.1", port_);
    const std::string target = base_ + "/snapshot?uid=" + std::to_string(p.uid);
    for (std::size_t size : {GameServer::kMaxPayload, GameServer::kMaxPayload + 1}) {
        // The padding makes up the rest, so the body is exactly `size` bytes, field names
        // included.
        const std::string body = start + std::string(size - start.size(), 'a');
        auto r = cli.Post(target.c_str(), {{"Authorization", "Bearer " + p.token}}, body,
                          "application/x-www-form-urlencoded");
        ASSERT_TRUE(r) << size;
        EXPECT_EQ(r->status, size <= GameServer::kMaxPayload ? 200 : 413) << size << " " << r->body;
    }
}

TEST_P(RequestRulesTest, AccessLogHasALinePerRequestAndNeverTheToken) {
    Player p = NewPlayer();
    // One request for each outcome looked for below; the /login line comes from creating the
    // player.
    Get("/queryuser", {{"uid", std::to_string(p.uid)}}, p.token);
    Get("/report_booking", Booking(p, 1, 1, 10, 110), p.token);
    Get("/queryuser", {{"uid", std::to_string(p.uid)}}, "0000000000000000000000000000000000000000000000000000000000000000");
    Get("/missing", {});
    Restart();  // flushes and closes the log
    std::ifstream f(dir_ + "/access.log");
    std::stringstream ss;
    ss << f.rdbuf();
    std::string log = ss.str();
    // Two of the logged requests carried this token, so a log that copied the header would contain
    // it.
    EXPECT_EQ(log.find(p.token), std::string::npos);
    for (const char* want : {"/login 200", "/queryuser 200", "/report_booking 200", "/queryuser 401", "/missing 404"})
        EXPECT_NE(log.find(want), std::string::npos) << want << "\n" << log;
}

}  // namespace swish::server::test

namespace swish::server::test {

class AccessLogRotationTest : public ServerFixture {
protected:
    // Set in the constructor, which gtest runs before SetUp.
    AccessLogRotationTest() { options_.accessLogMax = 4096; }
};

TEST_F(AccessLogRotationTest, TheLogMovesAsideAtItsSizeSoTheDiskHoldsAtMostTwoFiles) {
    // Enough requests to pass 4096 bytes, so the log has to move at least once.
    for (int i = 0; i < 300; ++i) Get("/junk_" + std::to_string(i), {});
    Get("/the_last_one", {});
    Restart();
    const std::string now = AccessLogText(), before = AccessLogText("access.log.1");
    EXPECT_LE(now.size(), 4096u);
    // The moved file must be nearly full, which rules out a log that moves long before its limit.
    EXPECT_GT(before.size(), 3000u);
    EXPECT_LE(before.size(), 4096u);
    EXPECT_FALSE(std::filesystem::exists(dir_ + "/access.log.2"));
    // Logging goes on in the new file after a move: the last request is there and not in the old
    // one.
    EXPECT_NE(now.find("/the_last_one 404"), std::string::npos) << now;
    // The move falls between two lines, so the old file does not end in half a line.
    EXPECT_EQ(before.back(), '\n');
}

}  // namespace swish::server::test
