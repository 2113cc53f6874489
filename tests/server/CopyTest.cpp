/*
 * Fills a game on SQLite through the HTTP API, copies it to PostgreSQL while the server restarts,
 * and checks that rows and answers are unchanged. The fixture starts on SQLite with an empty
 * PostgreSQL database at hand; the copy and the change of store kind both happen inside the
 * Restart callback. Answers recorded before the restart are compared with the same requests
 * afterwards, and the tables are compared by reading both databases directly. Last come the copies
 * that must be turned down.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "PgCluster.h"
#include "PgImport.h"
#include "ServerFixture.h"
#include "SqliteConnection.h"
#include "SqliteStatement.h"

namespace swish::server::test {

// A game that grew on SQLite and moves to PostgreSQL.
class CopyTest : public ServerFixture {
protected:
    // Without a PostgreSQL cluster the test is skipped, with the reason as its text. GoogleTest
    // still calls TearDown after a skip, although the fixture's SetUp has not run then.
    void SetUp() override {
        std::string why;
        PgCluster* cluster = PgCluster::Get(why);
        if (!cluster) GTEST_SKIP() << why;
        conninfo_ = cluster->NewDatabase();  // the target; dropped by the fixture
        ServerFixture::SetUp();
    }
    // Reads a member instead of a constant, so that one test can start on SQLite and come back on
    // PostgreSQL.
    StoreKind Kind() const override { return kind_; }

    // Logs in as uid 0 with a registration key in the header. The key identifies the account:
    // sending the same one again must give the same uid and token. If no answer arrives, the
    // Answer keeps its initial values.
    Answer Register(const std::string& key) {
        httplib::Client cli("127.0.0.1", port_);
        const Params login = {{"uid", "0"}, {"ver", "0.1.0"}, {"did", "device-1"}, {"model", "Test PC"},
                              {"width", "540"}, {"height", "960"}};
        httplib::Result r = cli.Get((base_ + "/login?" + Query(login)).c_str(),
                                    httplib::Headers{{GameServer::kRegistrationKeyHeader, key}});
        Answer a;
        if (r) {
            a.status = r->status;
            // With exceptions turned off, a body that is not JSON becomes a discarded value
            // instead of ending the test with a throw.
            a.body = nlohmann::json::parse(r->body, nullptr, false);
        }
        return a;
    }

    // The column list is taken from the target and used to read both databases, so values line up
    // even if the two schemas order their columns differently. An unknown table gives an empty
    // list.
    std::vector<std::string> Columns(const std::string& table) {
        PgConnection db(conninfo_);
        PgResult r = db.Query(
            "SELECT column_name FROM information_schema.columns WHERE table_name=$1 ORDER BY ordinal_position",
            {table});
        std::vector<std::string> cols;
        for (int i = 0; i < r.Rows(); ++i) cols.push_back(r.Text(i, 0));
        return cols;
    }
    // Every row of a table, as sorted lines of its values.
    std::vector<std::string> SqliteRows(const std::string& table, const std::vector<std::string>& cols) {
        SqliteConnection db(dir_ + "/" + SqliteStore::kFileName);
        std::string list;
        for (const std::string& c : cols) list += (list.empty() ? "" : ", ") + c;
        SqliteStatement st(db, ("SELECT " + list + " FROM " + table).c_str());
        std::vector<std::string> rows;
        while (st.Step()) {
            std::string line;
            // The bar after each value keeps neighbours apart: 1 and 23 give "1|23|", while 12 and
            // 3 give "12|3|".
            for (int c = 0; c < static_cast<int>(cols.size()); ++c) line += (st.IsNull(c) ? "NULL" : st.Text(c)) + "|";
            rows.push_back(line);
        }
        // The SELECT has no ORDER BY, so the rows may come in any order. Sorting on both sides
        // makes the lists comparable.
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    std::vector<std::string> PgRows(const std::string& table, const std::vector<std::string>& cols) {
        PgConnection db(conninfo_);
        std::string list;
        for (const std::string& c : cols) list += (list.empty() ? "" : ", ") + c;
        // Table and column names cannot be passed as parameters, so they are joined into the text.
        PgResult r = db.Exec("SELECT " + list + " FROM " + table);
        std::vector<std::string> rows;
        for (int i = 0; i < r.Rows(); ++i) {
            std::string line;
            for (int c = 0; c < static_cast<int>(cols.size()); ++c)
                line += (r.IsNull(i, c) ? "NULL" : r.Text(i, c)) + "|";
            rows.push_back(line);
        }
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    StoreKind kind_ = StoreKind::Sqlite;
};

TEST_F(CopyTest, EveryTableMovesToPostgresAndThePlayersGoOnAsBefore) {
    // The clock is held for the whole test, so the answers before and after the copy cannot differ
    // merely because time went by.
    SetNow(ServerTime::Now());
    Player a = NewPlayer();
    Answer keyed = Register(std::string(64, 'e'));
    ASSERT_EQ(keyed.status, 200);
    Player b{keyed.body["uid"], keyed.body["did"], keyed.body["token"]};
    Snapshot(a, "Ann\ttab\\slash", 3);  // text that COPY must escape
    Snapshot(b, "Bob", 4);
    const std::string today = ServerTime::Format(Now());
    const Params booking = Booking(a, 1, 2, 5, 5, "line one\nline two");
    // A missing id reads as 0, which the next line rejects. The booking parameters are kept, to be
    // sent again after the copy.
    const std::int64_t bookingId = Get("/report_booking", booking, a.token).body.value("id_in_server", 0);
    ASSERT_GT(bookingId, 0);
    ASSERT_EQ(Get("/report_booking", Booking(a, 2, 2, 5, 10), a.token).status, 200);
    ASSERT_EQ(Get("/report_booking", Booking(a, 3, 99, -1, -1), a.token).status, 200);
    // The attempts give each compared answer some content: two players on the 9901 board, passed
    // levels for the stage board and a 9805 play for b's mini game state.
    for (const auto& [p, level, pass, score] :
         std::vector<std::tuple<Player, int, int, int>>{{a, 9901, 1, 300}, {b, 9901, 1, 500}, {a, 1, 3, 90},
                                                        {a, 2, 2, 80}, {b, 1, 1, 70}, {b, 9805, 1, 12}})
        ASSERT_EQ(Get("/report_level", Attempt(p, level, pass, score, today), p.token).status, 200);
    // The newest account is gone: its ids stay used.
    Player gone = NewPlayer();
    // Now the highest uid in the table is lower than the highest one ever given out. If the uids
    // were 1, 2 and 3, a counter restarted from the remaining rows would hand out 3 again.
    DbExec("DELETE FROM accounts WHERE uid=" + std::to_string(gone.uid));
    const Params board = {{"uid", std::to_string(a.uid)}, {"ver", "0.1.0"}, {"l", "9901"}, {"day", "7"}};
    const nlohmann::json boardBefore = Get("/queryrank", board, a.token).body;
    const nlohmann::json stageBefore = Get("/query_rank_stage", {{"uid", "0"}}).body;
    const nlohmann::json userBefore = Get("/queryuser", {{"uid", std::to_string(b.uid)}}, b.token).body;

    std::vector<PgImport::Table> copied;
    // The copy runs within the restart, and kind_ changes only after it returns, so the server
    // comes back on a database that is already filled.
    Restart([&] {
        copied = PgImport::Run(dir_, conninfo_);
        kind_ = StoreKind::Postgres;
    });
    ASSERT_EQ(copied.size(), PgImport::Tables().size());
    for (const std::string& table : PgImport::Tables()) {
        SCOPED_TRACE(table);
        const std::vector<std::string> cols = Columns(table);
        // No columns would mean that the table is missing from the target, and the SELECT lists
        // below would be empty.
        ASSERT_FALSE(cols.empty());
        const std::vector<std::string> before = SqliteRows(table, cols);
        EXPECT_EQ(PgRows(table, cols), before);
        // Two empty tables would compare equal and prove nothing. Each table in PgImport::Tables()
        // therefore needs at least one row from the setup above, and so does one added there
        // later.
        EXPECT_FALSE(before.empty());
    }

    // On PostgreSQL now: the tokens and keys log in, uploads sent again are
    // known, the boards are the same and no id comes again.
    Params login = {{"uid", std::to_string(a.uid)}, {"ver", "0.1.0"}, {"did", "device-1"}, {"model", "Test PC"},
                    {"width", "540"}, {"height", "960"}};
    EXPECT_EQ(Get("/login", login, a.token).status, 200);
    // A token belongs to one account: b's token is refused when it is sent with a's uid.
    EXPECT_EQ(Get("/login", login, b.token).status, 401);
    Answer again = Register(std::string(64, 'e'));
    EXPECT_EQ(again.body["uid"], b.uid);
    EXPECT_EQ(again.body["token"], b.token);
    // The same upload must be recognised by its copied row and answered with the old id, not
    // stored a second time.
    EXPECT_EQ(Get("/report_booking", booking, a.token).body.value("id_in_server", 0), bookingId);
    EXPECT_EQ(Get("/queryrank", board, a.token).body, boardBefore);
    EXPECT_EQ(Get("/query_rank_stage", {{"uid", "0"}}).body, stageBefore);
    EXPECT_EQ(Get("/queryuser", {{"uid", std::to_string(b.uid)}}, b.token).body, userBefore);
    Player next = NewPlayer();
    // Compared with the deleted account, not with the remaining ones, since that is where the
    // copied counters have to go on.
    EXPECT_GT(next.uid, gone.uid);
    EXPECT_GT(next.did, gone.did);
    EXPECT_GT(Get("/report_booking", Booking(a, 4, 2, 5, 15), a.token).body.value("id_in_server", 0), bookingId);

    // A second copy finds players there and changes nothing; a directory
    // without a server database is no empty game to copy.
    const std::int64_t rows = AllRows();
    // Caught by hand because the message matters too: the refusal must be the one for a database
    // already in use, not some other store error.
    try {
        PgImport::Run(dir_, conninfo_);
        ADD_FAILURE() << "copied into a database with players";
    } catch (const StoreError& e) {
        EXPECT_NE(std::string(e.what()).find("refusing"), std::string::npos) << e.what();
    }
    EXPECT_EQ(AllRows(), rows);
    EXPECT_THROW(PgImport::Run(dir_ + "/no-such-dir", conninfo_), StoreError);
    // Opening a database may create what is not there, so the failed copy must also leave no new
    // directory behind.
    EXPECT_FALSE(std::filesystem::exists(dir_ + "/no-such-dir"));
}

}  // namespace swish::server::test
