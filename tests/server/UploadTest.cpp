/*
 * Checks how uploads from the game are stored and answered, above all when the same one arrives
 * twice. The UploadTest cases run on both SQLite and PostgreSQL: they send rows over HTTP, then
 * read the tables directly to compare. A ledger row is known by its device and local id, an
 * attempt by its whole content, and a profile by its player. The last part swaps in a store whose
 * ledger commits fail and follows that failure to the answer and the access log.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "CommitTicket.h"
#include "ServerFixture.h"

namespace swish::server::test {

using UploadTest = StoreTest;
// This may stand before the tests, since gtest combines tests and parameters when the program
// starts. Each test then runs twice, with names ending in /Sqlite and /Postgres.
INSTANTIATE_TEST_SUITE_P(Stores, UploadTest, StoreKinds(), StoreName);

namespace {
// Sends a request and hangs up before reading the answer: the answer is lost.
void SendAndHangUp(int port, const std::string& target, const std::string& token) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    std::string req = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token +
                      "\r\nConnection: close\r\n\r\n";
    ASSERT_EQ(write(fd, req.data(), req.size()), static_cast<ssize_t>(req.size()));
    // The bytes are already with the kernel, so the server can still read the request. It may not
    // have been handled when this returns, so a caller that needs the stored row must wait for it.
    close(fd);
}

// A missing id reads as 0, so a check for greater than 0 also catches an answer without one. The
// 64-bit default makes value() read a 64-bit number.
std::int64_t IdOf(const Answer& a) { return a.body.value("id_in_server", std::int64_t{0}); }
}  // namespace

TEST_P(UploadTest, ALedgerRowSentAgainAnswersTheSameIdAndIsStoredOnce) {
    Player p = NewPlayer();
    Params row = Booking(p, 41, 1, 10, 110);
    Answer first = Get("/report_booking", row, p.token);
    ASSERT_EQ(first.status, 200);
    EXPECT_EQ(first.body["ret"], 0);
    EXPECT_GT(IdOf(first), 0);
    EXPECT_EQ(IdOf(Get("/report_booking", row, p.token)), IdOf(first));

    // The answer to the next row is lost; the game sends the row again.
    Params next = Booking(p, 42, 1, 5, 115);
    SendAndHangUp(port_, base_ + "/report_booking?" + Query(next), p.token);
    // Waits up to 200 times 10 ms, two seconds, for the row whose answer was lost. Without the
    // wait the resend could arrive first and be the one that is stored, and the repeat would go
    // untested.
    for (int i = 0; i < 200 && DbInt("SELECT COUNT(*) FROM bookings") < 2; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    Answer resent = Get("/report_booking", next, p.token);
    EXPECT_GT(IdOf(resent), IdOf(first));
    EXPECT_EQ(DbInt("SELECT COUNT(*) FROM bookings"), 2);
    EXPECT_EQ(DbInt("SELECT id FROM bookings WHERE local_id=42"), IdOf(resent));

    // The same local id from another device of the player is another row.
    Params otherDevice = row;
    // The checksum does not cover did, so the row stays valid with the new device.
    for (auto& kv : otherDevice)
        if (kv.first == "did") kv.second = std::to_string(p.did + 1000);
    EXPECT_NE(IdOf(Get("/report_booking", otherDevice, p.token)), IdOf(first));
}

TEST_P(UploadTest, ChecksumAndRunningBalanceAreAuditedOnTheRowNotRefused) {
    Player p = NewPlayer();
    // In the expected columns 1 means the check held, 0 that it did not, and -1 that there was
    // nothing to check against.
    struct Case {
        std::int64_t localId, type, delta, result;
        bool breakSum;
        int sumOk, balanceOk;
    };
    // The order matters, as each row is compared with the last one of its type. Row 4 is held
    // against the 115 of row 2, not the 30 coins of row 3. Row 5 continues from the 90 that row 4
    // claimed, so one wrong balance does not mark the rows after it.
    const Case cases[] = {
        {1, 1, 10, 110, false, 1, -1},   // first gem row: nothing to chain to
        {2, 1, 5, 115, false, 1, 1},     // 110 + 5
        {3, 2, 30, 30, false, 1, -1},    // first coin row
        {4, 1, -20, 90, false, 1, 0},    // 115 - 20 is not 90
        {5, 1, 10, 100, true, 0, 1},     // 90 + 10, but a forged checksum
        {6, 99, -1, -1, false, 1, -1},   // items are not chained
    };
    for (const Case& c : cases) {
        Params row = Booking(p, c.localId, c.type, c.delta, c.result);
        // Forty letters A have the length and alphabet of a real checksum, so only the value is
        // wrong.
        if (c.breakSum)
            for (auto& kv : row)
                if (kv.first == "sum") kv.second = std::string(40, 'A');
        Answer a = Get("/report_booking", row, p.token);
        ASSERT_EQ(a.status, 200) << c.localId;
        EXPECT_GT(IdOf(a), 0) << c.localId;
        std::string where = " FROM bookings WHERE local_id=" + std::to_string(c.localId);
        EXPECT_EQ(DbInt("SELECT sum_ok" + where), c.sumOk) << c.localId;
        EXPECT_EQ(DbInt("SELECT balance_ok" + where), c.balanceOk) << c.localId;
    }
}

TEST_P(UploadTest, ValuesWithSpacesAndAmpersandsArriveIntact) {
    Player p = NewPlayer();
    // Each mark here could do harm if encoding or decoding went wrong: the ampersands would start
    // new parameters, %41 would turn into A and the plus into a space.
    const std::string note = "a b&uid=1&x=%41+=?#";
    Answer a = Get("/report_booking", Booking(p, 9, 2, 1, 1, note), p.token);
    ASSERT_EQ(a.status, 200) << a.body.dump();
    EXPECT_EQ(DbText("SELECT note FROM bookings WHERE local_id=9"), note);
    EXPECT_EQ(DbText("SELECT time FROM bookings WHERE local_id=9"), "2026-12-01 12:00:00");
    EXPECT_EQ(DbInt("SELECT uid FROM bookings WHERE local_id=9"), p.uid);

    Params attempt = Attempt(p, 9901, 1, 10, "2026-12-01 12:00:00");
    for (auto& kv : attempt)
        if (kv.first == "boosters") kv.second = "1:2 & 3:4";
    ASSERT_EQ(Get("/report_level", attempt, p.token).status, 200);
    EXPECT_EQ(DbText("SELECT boosters FROM attempts"), "1:2 & 3:4");
}

TEST_P(UploadTest, AnAttemptIsStoredOnceByItsWholeContent) {
    Player p = NewPlayer();
    Params row = Attempt(p, 5, 2, 900, "2026-12-01 12:00:00");
    Answer first = Get("/report_level", row, p.token);
    ASSERT_EQ(first.status, 200);
    EXPECT_GT(IdOf(first), 0);
    // No wait is needed, since the row is already stored: whichever repeat is handled first, the
    // answer must carry the first id.
    SendAndHangUp(port_, base_ + "/report_level?" + Query(row), p.token);
    EXPECT_EQ(IdOf(Get("/report_level", row, p.token)), IdOf(first));
    // Any difference makes it another attempt: here only the goals.
    Params other = row;
    for (auto& kv : other)
        if (kv.first == "goal") kv.second = "8";
    Answer second = Get("/report_level", other, p.token);
    EXPECT_NE(IdOf(second), IdOf(first));
    EXPECT_GT(IdOf(second), 0);
    // Two rows are the first attempt and the one with 8 goals; neither repeat added any.
    EXPECT_EQ(DbInt("SELECT COUNT(*) FROM attempts"), 2);
}

TEST_P(UploadTest, ASnapshotIsThePlayersProfileWithTheNameCutAndTheDressChecked) {
    Player p = NewPlayer();
    Snapshot(p, "A_very-long name 1234567890", 7);
    Answer u = Get("/queryuser", {{"uid", std::to_string(p.uid)}}, p.token);
    ASSERT_EQ(u.status, 200);
    const auto& user = u.body["user"];
    // The name sent has 27 characters. The expected text is cut with the server's own limit, so
    // the check follows a change of that limit.
    EXPECT_EQ(user["uname"], std::string("A_very-long name 1234567890").substr(0, GameServer::kNicknameMax));
    EXPECT_EQ(user["avatar"], 7);
    EXPECT_EQ(user["gem"], 5);
    EXPECT_EQ(user["coin"], 10);
    // The dress goes out as text in a form field and comes back as JSON; comparing parsed values
    // ignores spacing and key order.
    EXPECT_EQ(user["dress"], nlohmann::json::parse(R"({"1":[1,4],"2":[1]})"));
    Snapshot(p, "Second", 2);
    EXPECT_EQ(DbInt("SELECT COUNT(*) FROM profiles"), 1);
    EXPECT_EQ(DbText("SELECT uname FROM profiles"), "Second");
}

}  // namespace swish::server::test

namespace swish::server::test {

namespace {
// A store whose every deferred ledger commit fails, as on a full disk.
class FailingCommits : public SqliteStore {
public:
    using SqliteStore::SqliteStore;
    void SetCommitListener(std::function<void(std::uint64_t, const std::vector<std::uint64_t>&)> l) override {
        // The listener is kept here and not handed to SqliteStore, so the calls below are the only
        // commit reports it gets from this store.
        listener_ = std::move(l);
    }
    BookingAudit AddBooking(const BookingRow&) override {
        if (!CommitTicket::Deferring()) throw StoreError("disk full");
        const std::uint64_t seq = ++seq_;
        // The ticket is set before the listener hears of its failure, and both happen before this
        // method returns. The caller must therefore cope with a result that arrives before it
        // starts to wait.
        CommitTicket::Set(seq);
        if (listener_) listener_(seq, {seq});
        // The returned audit looks like a success with a valid id. A server that answered from it
        // without waiting for the commit would send 200, which the test below rules out.
        return BookingAudit{static_cast<std::int64_t>(seq), true, -1};
    }

private:
    std::function<void(std::uint64_t, const std::vector<std::uint64_t>&)> listener_;
    std::atomic<std::uint64_t> seq_{0};
};

class FailedCommitTest : public ServerFixture {
protected:
    // Only the directory and the number are passed, so unlike the fixture's own stores this one is
    // not given the test clock.
    std::unique_ptr<Store> MakeStore() override { return std::make_unique<FailingCommits>(dir_, 4); }
};
}  // namespace

TEST_F(FailedCommitTest, AnUploadWhoseCommitFailsIsAnswered500AndLoggedAs500) {
    // Signing in works as usual, because only AddBooking is replaced.
    Player p = NewPlayer();
    Answer a = Get("/report_booking", Booking(p, 1, 2, 1, 1), p.token);
    EXPECT_EQ(a.status, 500);
    EXPECT_FALSE(a.body.contains("id_in_server"));
    Restart();  // closes the log
    // The log is read after the new server has started, so the restart must also keep the earlier
    // lines.
    const std::string log = AccessLogText();
    EXPECT_NE(log.find("/report_booking 500"), std::string::npos) << log;
    EXPECT_EQ(log.find("/report_booking 200"), std::string::npos) << log;
}

}  // namespace swish::server::test
