/*
 * Runs a real game server on a thread inside the test process and talks to it over HTTP. SetUp
 * prepares the storage and calls Start, which builds the store, then the server that refers to it,
 * binds a port and listens. StopServer takes these down in the reverse order, and the Restart
 * forms join the two over the same dir_ and conninfo_. The request helpers need port_, so they
 * work only while the server runs. The Db helpers open the database themselves, so a test can see
 * what was really stored.
 */
#include "ServerFixture.h"

#include "PgCluster.h"

#include <openssl/sha.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace swish::server::test {

std::string Encode(const std::string& value) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Bytes are taken as unsigned: a negative char would be undefined for isalnum and would index
    // kHex out of range. A space, 0x20, becomes %20.
    for (unsigned char c : value) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string Query(const Params& params) {
    std::string q;
    // Only values are encoded, so keys must already fit a URL: {a, 1} and {b, x y} give
    // a=1&b=x%20y.
    for (const auto& [k, v] : params) q += (q.empty() ? "" : "&") + k + "=" + Encode(v);
    return q;
}

void ServerFixture::SetUp() {
    if (Kind() == StoreKind::Postgres) {
        std::string why;
        PgCluster* cluster = PgCluster::Get(why);
        // After a skip gtest leaves out the test body but still calls TearDown, which then finds
        // server_ null and dir_ and conninfo_ empty.
        if (!cluster) GTEST_SKIP() << why;
        conninfo_ = cluster->NewDatabase();
    }
    char tmpl[] = "/tmp/swish-server-test.XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    Start();
}

void ServerFixture::TearDown() {
    // The server goes first, since its store still uses the directory and the database removed
    // below.
    StopServer();
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
    std::string why;
    if (!conninfo_.empty()) PgCluster::Get(why)->DropDatabase(conninfo_);
}

std::unique_ptr<Store> ServerFixture::MakeStore() {
    // The store gets the clock as a callback, so a later SetNow also reaches a store that is
    // already running.
    if (Kind() == StoreKind::Postgres) return std::make_unique<PgStore>(conninfo_, 4, [this] { return Now(); });
    return std::make_unique<SqliteStore>(dir_, 4, true, [this] { return Now(); });
}

void ServerFixture::Start() {
    // A copy is filled in, so options_ keeps just what the test set and the defaults are worked
    // out again on each start.
    ServerOptions options = options_;
    options.dataDir = dir_;
    // Port 0 lets the system choose a free port, which Bind returns; port_ may therefore change on
    // a restart.
    options.port = 0;
    if (options.accessLog.empty()) options.accessLog = dir_ + "/access.log";
    store_ = MakeStore();
    server_ = std::make_unique<GameServer>(*store_, options, [this] { return Now(); });
    port_ = server_->Bind();
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_->Listen(); });
    // Answered once the accept loop runs (connections queue until then).
    ASSERT_EQ(Get("/time", {{"uid", "0"}}).status, 200);
}

void ServerFixture::StopServer() {
    if (!server_) return;
    // Stop makes Listen return, join waits for that, and only then may the server be destroyed.
    // The store goes last because the server refers to it.
    server_->Stop();
    thread_.join();
    server_.reset();
    store_.reset();
}

void ServerFixture::Restart() {
    StopServer();
    Start();
}

void ServerFixture::Restart(const std::function<void()>& whileStopped) {
    StopServer();
    // No server or store exists at this point, so DbExec can reshape the tables here, while a
    // request would get no answer.
    whileStopped();
    Start();
}

namespace {
Answer Parse(const httplib::Result& r) {
    Answer a;
    if (!r) return a;
    a.status = r->status;
    // With exceptions turned off, a body that is not JSON gives a discarded value, and the test
    // can still look at the status.
    a.body = nlohmann::json::parse(r->body, nullptr, false);
    return a;
}

httplib::Headers Auth(const std::string& token) {
    if (token.empty()) return {};
    return {{"Authorization", "Bearer " + token}};
}
}  // namespace

Answer ServerFixture::Get(const std::string& path, const Params& params, const std::string& token) {
    // A new client for each call means no connection is carried over a restart to an old port.
    httplib::Client cli("127.0.0.1", port_);
    return Parse(cli.Get((base_ + path + "?" + Query(params)).c_str(), Auth(token)));
}

Answer ServerFixture::PostForm(const std::string& path, const Params& query, const Params& form,
                               const std::string& token) {
    httplib::Client cli("127.0.0.1", port_);
    return Parse(cli.Post((base_ + path + "?" + Query(query)).c_str(), Auth(token), Query(form),
                          "application/x-www-form-urlencoded"));
}

Answer ServerFixture::Raw(const std::string& method, const std::string& target, const std::string& body) {
    httplib::Client cli("127.0.0.1", port_);
    httplib::Request req;
    req.method = method;
    // The target is taken as given: the caller adds base_ and does any encoding.
    req.path = target;
    req.body = body;
    if (!body.empty()) req.set_header("Content-Type", "application/x-www-form-urlencoded");
    return Parse(cli.send(req));
}

Player ServerFixture::NewPlayer() {
    // Signs in with uid 0 and no token, then takes the identity from the answer. Each call adds a
    // player, all with the same device name.
    Answer a = Get("/login", {{"uid", "0"}, {"ver", "0.1.0"}, {"did", "device-1"}, {"model", "Test PC"},
                              {"width", "540"}, {"height", "960"}});
    EXPECT_EQ(a.status, 200);
    Player p;
    p.uid = a.body.value("uid", 0);
    p.did = a.body.value("did", 0);
    p.token = a.body.value("token", "");
    return p;
}

Params ServerFixture::Booking(const Player& p, std::int64_t localId, std::int64_t type, std::int64_t delta,
                              std::int64_t result, const std::string& note) {
    const char* name = type == 1 ? "GEM" : type == 2 ? "COIN" : "ITEM";
    // The checksum covers event, currency name, delta and result: type 1 with delta 10 and result
    // 110 hashes "52_GEM_10_110". A test that changes one of these afterwards must also replace
    // sum, while note, did and id can change freely.
    std::string text = "52_" + std::string(name) + "_" + std::to_string(delta) + "_" + std::to_string(result);
    unsigned char d[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(text.data()), text.size(), d);
    std::string sum;
    for (unsigned char c : d) {
        static const char kHex[] = "0123456789ABCDEF";
        sum += kHex[c >> 4];
        sum += kHex[c & 15];
    }
    return {{"uid", std::to_string(p.uid)}, {"did", std::to_string(p.did)}, {"id", std::to_string(localId)},
            {"event", "52"}, {"type", std::to_string(type)}, {"delta", std::to_string(delta)},
            {"result", std::to_string(result)}, {"note", note}, {"time", "2026-12-01 12:00:00"},
            {"timelocal", "2026-12-01 13:00:00"}, {"sum", sum}, {"ver", "0.1.0"}};
}

Params ServerFixture::Attempt(const Player& p, std::int64_t level, std::int64_t pass, std::int64_t score,
                              const std::string& end) {
    // All four times are set to `end` and the other fields are constant, so equal arguments give
    // equal rows. The test for repeated attempts depends on this.
    return {{"uid", std::to_string(p.uid)}, {"level", std::to_string(level)}, {"pass", std::to_string(pass)},
            {"score", std::to_string(score)}, {"boosters", ""}, {"inter_ad", "0"}, {"shoot", "12"},
            {"goal", "7"}, {"remain", "0"}, {"revive_num", "0"}, {"revive_ad", "0"}, {"revive_gem", "0"},
            {"revive_cant", "0"}, {"starttimelocal", end}, {"endtimelocal", end}, {"starttime", end},
            {"endtime", end}, {"ver", "0.1.0"}};
}

void ServerFixture::Snapshot(const Player& p, const std::string& uname, int avatar) {
    Answer a = PostForm("/snapshot", {{"uid", std::to_string(p.uid)}},
                        {{"gem", "5"}, {"coin", "10"}, {"uname", uname}, {"avatar", std::to_string(avatar)},
                         {"dress", R"({"1":[1,4],"2":[1]})"}},
                        p.token);
    EXPECT_EQ(a.status, 200) << a.body.dump();
}

std::string ServerFixture::AccessLogText(const std::string& file) {
    std::ifstream f(dir_ + "/" + file);
    // A missing file reads as an empty string, not as a failure.
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

std::string ServerFixture::DbText(const std::string& sql) {
    if (Kind() == StoreKind::Postgres) {
        PgConnection db(conninfo_);
        PgResult r = db.Query(sql.c_str());
        if (r.Rows() == 0) {
            ADD_FAILURE() << "no row: " << sql;
            return "";
        }
        return r.Text(0, 0);
    }
    sqlite3* db = nullptr;
    std::string path = dir_ + "/" + SqliteStore::kFileName;
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    std::string out;
    // A faulty statement and a query without rows both end in the else branch. A NULL value counts
    // as found and reads as "".
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(st, 0);
        out = t ? reinterpret_cast<const char*>(t) : "";
    } else {
        ADD_FAILURE() << "query failed: " << sql << ": " << sqlite3_errmsg(db);
    }
    // The statement must be finalized before the close, because sqlite3_close refuses while one is
    // open.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

// When no row was found, DbText returns "" and stoll throws, which ends the test there.
std::int64_t ServerFixture::DbInt(const std::string& sql) { return std::stoll(DbText(sql)); }

void ServerFixture::DbExec(const std::string& sql) {
    if (Kind() == StoreKind::Postgres) {
        PgConnection(conninfo_).Exec(sql);
        return;
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir_ + "/" + SqliteStore::kFileName).c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

std::int64_t ServerFixture::AllRows() {
    // Comparing the sum before and after a request shows whether it added rows; an update in place
    // leaves it unchanged.
    return DbInt("SELECT (SELECT COUNT(*) FROM accounts) + (SELECT COUNT(*) FROM devices) + "
                 "(SELECT COUNT(*) FROM profiles) + (SELECT COUNT(*) FROM bookings) + "
                 "(SELECT COUNT(*) FROM attempts)");
}

}  // namespace swish::server::test
