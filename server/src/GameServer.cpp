/*
 * Answers the game's requests by running httplib's routing inside an event-loop front end. The
 * front end passes a request's bytes to Process, which plays them through http_; there a handler
 * registered by Route reads its parameters, checks the token where an account is concerned, calls
 * the store and writes JSON with Reply. Thread-local values carry the logger's facts and the
 * pending commit number back to Process, so a request must stay on one thread until Process
 * returns. Handlers may run on several threads at once and share the token cache under
 * tokensMutex_. Bind has to come before Listen, as it sets the port that Process and Url use.
 */
#include "GameServer.h"

#include <arpa/inet.h>
#include <openssl/sha.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <limits>

#include "AccessToken.h"
#include "CommitTicket.h"
#include "MemoryStream.h"
#include "RequestParams.h"
#include "ServerTime.h"

namespace swish::server {

namespace {

using json = nlohmann::json;
constexpr std::int64_t kMaxId = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::size_t kShortText = 32;   // versions
constexpr std::size_t kMediumText = 128; // notes, device names
constexpr std::size_t kLongText = 512;   // booster lists
constexpr const char* kUnset = "1970-01-01 00:00:00";

struct MiniGame {
    std::int64_t code;
    const char* name;
};
constexpr MiniGame kMiniGames[] = {{9805, "drop"}, {9806, "pinball"}, {9811, "roulette"}, {9812, "scratch"},
                                   {9904, "dunk"}};

// httplib takes a route's path as a regular expression, so a base such as "/v1.0" has to become
// "/v1\.0", or its dot would match any character.
std::string EscapeRegex(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) out += '\\';
        out += c;
    }
    return out;
}

// These names are part of the text BookingSum hashes, so they must match the client's. An unknown
// type gives "" and leaves two underscores together: event 7, type 5, delta 10 and result 30 hash
// as "7__10_30".
const char* MoneyName(std::int64_t type) {
    switch (type) {
        case 0: return "NONE";
        case 1: return "GEM";
        case 2: return "COIN";
        case 99: return "ITEM";
        default: return "";
    }
}

// The ledger's checksum: SHA-1 of "event_TYPE_delta_result", upper-case hex.
std::string BookingSum(std::int64_t event, std::int64_t type, std::int64_t delta, std::int64_t result) {
    std::string text = std::to_string(event) + "_" + MoneyName(type) + "_" + std::to_string(delta) + "_" +
                       std::to_string(result);
    unsigned char d[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(text.data()), text.size(), d);
    static const char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (unsigned char c : d) {
        hex += kDigits[c >> 4];
        hex += kDigits[c & 15];
    }
    return hex;
}

// Cuts to at most n characters, never inside a UTF-8 sequence.
std::string CutChars(const std::string& s, std::size_t n) {
    std::size_t i = 0, chars = 0;
    while (i < s.size() && chars < n) {
        // Takes a first byte and the continuation bytes (top bits 10) after it as one character:
        // with n = 1, a two-byte letter followed by "a" is cut after byte 2.
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) >> 6) == 2) ++i;
        ++chars;
    }
    return s.substr(0, i);
}

const char* StatusText(int status) {
    switch (status) {
        case 400: return "bad request";
        case 404: return "not found";
        case 405: return "method not allowed";
        case 413: return "request too large";
        case 414: return "request line too long";
        default: return status >= 500 ? "server error" : "request refused";
    }
}

// What httplib's logger saw of the request this thread serves.
thread_local std::string tAsked;
thread_local int tStatus = 0;
thread_local std::size_t tBodySize = 0;

constexpr int kFailedStatus = 500;
constexpr const char* kFailedError = "server error";

HttpFrontEnd::Limits FrontEndLimits(const ServerOptions& o) {
    HttpFrontEnd::Limits l;
    l.maxHeader = 16 * 1024;
    l.maxBody = GameServer::kMaxPayload;
    // Equal to the keep-alive timeout the constructor gives httplib, which the answers announce;
    // change the two together.
    l.idle = std::chrono::seconds(5);
    l.request = std::chrono::seconds(o.requestTimeout);
    l.maxConnections = static_cast<std::size_t>(o.maxConnections);
    l.maxPerPeer = static_cast<std::size_t>(o.maxPerPeer);
    return l;
}

// Whose bucket a new account is taken from: an IPv4 address, or the /64 of
// an IPv6 one (a single host often holds a whole /64).
std::string PeerKey(const std::string& ip) {
    in6_addr a6{};
    if (ip.find(':') == std::string::npos || ::inet_pton(AF_INET6, ip.c_str(), &a6) != 1) return ip;
    if (IN6_IS_ADDR_V4MAPPED(&a6)) return ip.substr(ip.rfind(':') + 1);
    char prefix[INET6_ADDRSTRLEN];
    // The first 8 of the 16 bytes are the /64, so clearing the rest gives its hosts one shared
    // key: a:b:c:d:e:f:1:2 becomes "a:b:c:d::/64". Text that does not parse as IPv6 was already
    // returned as it came.
    std::memset(a6.s6_addr + 8, 0, 8);
    ::inet_ntop(AF_INET6, &a6, prefix, sizeof prefix);
    return std::string(prefix) + "/64";
}

json RankJson(const RankRow& r, bool withRank) {
    json j = {{"uid", r.uid}, {"uname", r.uname}, {"avatar", r.avatar}, {"score", r.score}, {"time", r.time}};
    if (withRank) j["rank"] = r.rank;
    return j;
}

}  // namespace

GameServer::GameServer(Store& store, const ServerOptions& options, std::function<std::int64_t()> clock)
    : store_(store), options_(options), now_(std::move(clock)),
      front_([this](HttpFrontEnd::Request& r) { return Process(r); },
             [this](const HttpFrontEnd::Answer& a, const std::string& ip) { LogAccess(a, ip); },
             static_cast<std::size_t>(options.threads), FrontEndLimits(options)),
      log_(options.accessLog, static_cast<std::uint64_t>(options.accessLogMax)),
      signups_(options.signupBurst, 1.0 / options.signupEvery), cors_(options.corsOrigins) {
    proxies_.Set(options.trustProxy);  // checked by the options already
    http_.set_payload_max_length(kMaxPayload);
    // What the answers announce: the front end keeps an idle connection 5 s.
    http_.set_keep_alive_timeout(5);
    http_.set_keep_alive_max_count(1000);
    // Closes the loop the handlers' Deferrable scopes open: Process tags an answer with a commit
    // number, and the store's report of that number reaches the front end holding the answer.
    store_.SetCommitListener(
        [this](std::uint64_t upTo, const std::vector<std::uint64_t>& failed) { front_.Committed(upTo, failed); });
    http_.set_logger([](const Request& req, const Response& res) {
        tAsked = req.method + " " + req.path;
        tStatus = res.status;
        tBodySize = res.body.size();
    });
    // Gives a JSON body to errors made by httplib itself and to the file route's 404. A refusal
    // written with Reply already has a body and stays as it is.
    http_.set_error_handler([](const Request&, Response& res) {
        if (res.body.empty())
            Reply(res, res.status, json{{"ret", res.status}, {"error", StatusText(res.status)}});
    });
    http_.set_exception_handler([](const Request&, Response& res, std::exception_ptr) {
        Reply(res, 500, {{"ret", 500}, {"error", "server error"}});
    });

    Route("/login", false, &GameServer::Login);
    Route("/queryuser", false, &GameServer::QueryUser);
    Route("/snapshot", true, &GameServer::Snapshot);
    Route("/report_booking", false, &GameServer::ReportBooking);
    Route("/report_level", false, &GameServer::ReportLevel);
    Route("/time", false, &GameServer::Time);
    Route("/serveropentime", false, &GameServer::ServerOpenTime);
    Route("/queryrank", false, &GameServer::QueryRank);
    Route("/query_level_rank", false, &GameServer::QueryLevelRank);
    Route("/query_rank_stage", false, &GameServer::QueryRankStage);

    // Registered after the endpoints, so they come first.
    if (!options_.webDir.empty()) {
        web_ = std::make_unique<StaticFiles>(options_.webDir);
        http_.Get(".*", [this](const Request& req, Response& res) {
            if (!web_->Serve(req, res)) res.status = 404;
        });
    }
    http_.Options(".*", [this](const Request& req, Response& res) { cors_.Preflight(req, res); });
    // Runs on the answers to OPTIONS too, which is where a preflight gets its
    // Access-Control-Allow-Origin.
    http_.set_post_routing_handler([this](const Request& req, Response& res) { cors_.Decorate(req, res); });
}

GameServer::~GameServer() {
    Stop();
    // The store may outlive us: no more commit news into a front end that goes.
    store_.SetCommitListener({});
}

// Wraps a handler so that no std::exception thrown in it escapes into httplib. StoreFull's text
// goes to the client with a 503; the text of another exception goes to stderr, and the client gets
// a plain 500.
void GameServer::Route(const char* path, bool post, void (GameServer::*handler)(const Request&, Response&)) {
    auto fn = [this, handler](const Request& req, Response& res) {
        try {
            (this->*handler)(req, res);
        } catch (const StoreFull& e) {
            Reply(res, 503, {{"ret", 503}, {"error", e.what()}});
        } catch (const std::exception& e) {
            std::fprintf(stderr, "swish-server: %s failed: %s\n", req.path.c_str(), e.what());
            Reply(res, 500, {{"ret", 500}, {"error", "server error"}});
        }
    };
    std::string pattern = EscapeRegex(options_.base + path);
    // Kept unescaped, because Process compares it with req.path, not with a pattern.
    routes_.insert(options_.base + path);
    if (post) http_.Post(pattern, fn);
    else http_.Get(pattern, fn);
}

int GameServer::Bind() {
    // Workers share the port: each has a listening socket of its own.
    port_ = front_.Bind(options_.host, options_.port, options_.workers > 0);
    return port_;
}

void GameServer::Listen() { front_.Run(); }

void GameServer::Stop() { front_.Stop(); }

// Serves one request on the calling thread: httplib reads the bytes from memory and writes its
// answer back into the stream. The result is the raw answer plus what the front end needs to log
// it, close the connection or hold it for a commit.
HttpFrontEnd::Answer GameServer::Process(HttpFrontEnd::Request& request) {
    MemoryStream strm(std::move(request.bytes), request.peerIp, request.peerPort, options_.host, port_);
    bool closed = false;
    HttpFrontEnd::Answer a;
    // Threads are reused, so the previous request's values must go: a request that fails before
    // the logger runs would otherwise be logged with the last path and status.
    tAsked = "- -";
    tStatus = 0;
    tBodySize = 0;
    http_.Serve(strm, closed, [this](Request& req) {
        if (web_ && !routes_.count(req.path)) StaticFiles::HideAcceptEncoding(req);
    });
    a.bytes = std::move(strm.output());
    a.close = closed;
    a.note = std::move(tAsked);
    a.status = tStatus;
    a.bodySize = tBodySize;
    // Take also clears the number. Without this call it would stay on the thread, and the next
    // request served here would wait for a commit that is not its own.
    a.commit = CommitTicket::Take();
    if (!a.commit) {
        // Sent as made: logged here, off the event loop.
        LogAccess(a, request.peerIp);
        a.logged = true;
    } else {
        // What the peer hears when the commit its answer waited for fails.
        static const std::string kFailed = HttpFrontEnd::Canned(kFailedStatus, "Internal Server Error", kFailedError);
        a.failed = kFailed;
    }
    return a;
}

std::string GameServer::Url() const { return Url(options_, port_); }

std::string GameServer::Url(const ServerOptions& options, int port) {
    // An IPv6 host needs brackets to keep its colons apart from the port's: "::1" becomes "[::1]".
    std::string host = options.host.find(':') != std::string::npos ? "[" + options.host + "]" : options.host;
    return "http://" + host + ":" + std::to_string(port) + options.base;
}

void GameServer::Reply(Response& res, int status, const json& body) {
    res.status = status;
    // The replace handler turns invalid UTF-8 into U+FFFD; with the default one, dump would throw
    // on such a string.
    res.set_content(body.dump(-1, ' ', false, json::error_handler_t::replace), "application/json");
}

void GameServer::BadRequest(Response& res, const std::string& error) {
    Reply(res, 400, {{"ret", 400}, {"error", error}});
}

// Compares the hash of the bearer token with the account's, taken from the cache or, on a miss,
// from the store. A missing token, a wrong one and an unknown uid all end in the same 401. When
// this returns false the answer is already written, so the caller just returns.
bool GameServer::Authorized(const Request& req, Response& res, std::int64_t uid) {
    if (uid <= 0) return true;
    std::string token = AccessToken::FromHeader(req.get_header_value("Authorization"));
    if (!token.empty()) {
        std::string known;
        {
            // The shared lock lets checks run side by side and is released before the store is
            // asked. Two threads may therefore miss together; each then stores the hash it read.
            // An unknown uid is not cached, so an account made later is still found.
            std::shared_lock<std::shared_mutex> lock(tokensMutex_);
            auto it = tokenHashes_.find(uid);
            if (it != tokenHashes_.end()) known = it->second;
        }
        if (known.empty()) {
            if (auto h = store_.TokenHash(uid)) {
                known = *h;
                std::unique_lock<std::shared_mutex> lock(tokensMutex_);
                tokenHashes_[uid] = known;
            }
        }
        if (!known.empty() && AccessToken::SameHash(AccessToken::Hash(token), known)) return true;
    }
    Reply(res, 401, {{"ret", 401}, {"error", "a valid token for this uid is required"}});
    return false;
}

void GameServer::LogAccess(const HttpFrontEnd::Answer& a, const std::string& peerIp) {
    if (a.logged) return;
    // Path only: the token travels in a header and never reaches this line.
    // A refusal of the front end's own has no method or path.
    const int status = a.failedCommit ? kFailedStatus : a.status;
    // The logged size is what follows the blank line of the canned answer: 150 bytes with
    // "\r\n\r\n" at 110 give 150 - 114 = 36.
    const std::size_t size = a.failedCommit ? a.failed.size() - (a.failed.find("\r\n\r\n") + 4) : a.bodySize;
    log_.Write(ServerTime::Format(now_()) + " " + peerIp + " " + (a.note.empty() ? "- -" : a.note) + " " +
               std::to_string(status) + " " + std::to_string(size) + "\n");
}

bool GameServer::SignupAllowed(const Request& req, Response& res) {
    // A steady clock, because a change of the system time must not refill or freeze the buckets.
    const double now =
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    // Behind a trusted proxy the client is the last address it forwarded.
    const std::size_t forwards = req.get_header_value_count("X-Forwarded-For");
    const std::string forwarded = forwards ? req.get_header_value("X-Forwarded-For", forwards - 1) : std::string();
    // A successful Take uses up one signup, so call this right before making an account, not as a
    // mere test.
    if (signups_.Take(PeerKey(proxies_.Client(req.remote_addr, forwarded)), now)) return true;
    res.set_header("Retry-After", std::to_string(options_.signupEvery));
    Reply(res, 429, {{"ret", 429}, {"error", "too many new accounts from this address, try again later"}});
    return false;
}

// Uid 0 asks for a new account, a higher uid for the data of an existing one. The uid is checked
// before the rest because Authorized depends on it. The device fields are validated in both cases,
// though just CreateAccount uses them.
void GameServer::Login(const Request& req, Response& res) {
    RequestParams p(req.params);
    std::int64_t uid = p.Int("uid", 0, kMaxId);
    if (!p.Ok()) return BadRequest(res, p.Error());
    if (!Authorized(req, res, uid)) return;
    DeviceInfo device;
    device.ver = p.Text("ver", kShortText);
    device.device = p.Text("did", kMediumText);
    device.model = p.Text("model", kMediumText);
    device.width = p.Int("width", 0, kMaxId);
    device.height = p.Int("height", 0, kMaxId);
    if (!p.Ok()) return BadRequest(res, p.Error());

    ServerSettings s = store_.Settings();
    json answer = {{"ret", 0},           {"lver", s.lver},         {"fu", s.fu},
                   {"showrank", s.showrank}, {"promrate", s.promrate}, {"openfuncs", s.openfuncs}};
    if (uid == 0) {
        // A client that keeps a key asks again with it when an answer is
        // lost, and gets the account its first ask made. In a header, like
        // the token it stands for: URLs end up in logs.
        std::string key = req.get_header_value(kRegistrationKeyHeader);
        if (!key.empty() && !AccessToken::WellFormed(key)) return BadRequest(res, "malformed registration key");
        // A retry with its key counts against the bucket too: the store alone
        // knows whether the key is new.
        if (!SignupAllowed(req, res)) return;
        // A token derived from the key comes out the same on a retry, so a lost answer can be
        // repeated although the store holds no token. Without a key, the answer below is the one
        // time the client is told its random token.
        std::string token = key.empty() ? AccessToken::Generate() : AccessToken::ForKey(key);
        std::string hash = AccessToken::Hash(token);
        Account a = store_.CreateAccount(device, hash, key.empty() ? std::string() : AccessToken::Hash(key));
        {
            // Fills the cache now, so the new account's first authorized request here needs no
            // TokenHash call.
            std::unique_lock<std::shared_mutex> lock(tokensMutex_);
            tokenHashes_[a.uid] = hash;
        }
        answer["uid"] = a.uid;
        answer["did"] = a.did;
        answer["token"] = token;
    } else {
        auto a = store_.FindAccount(uid);
        if (!a) return Reply(res, 401, {{"ret", 401}, {"error", "unknown account"}});
        answer["uid"] = a->uid;
        answer["did"] = a->did;
    }
    Reply(res, 200, answer);
}

void GameServer::QueryUser(const Request& req, Response& res) {
    RequestParams p(req.params);
    std::int64_t uid = p.Int("uid", 1, kMaxId);
    if (!p.Ok()) return BadRequest(res, p.Error());
    if (!Authorized(req, res, uid)) return;
    auto account = store_.FindAccount(uid);
    if (!account) return Reply(res, 200, {{"ret", 1}, {"error", "unknown account"}});
    json user = {{"uid", account->uid}, {"did", account->did}};
    if (auto prof = store_.FindProfile(uid)) {
        user["gem"] = prof->gem;
        user["coin"] = prof->coin;
        user["uname"] = prof->uname;
        user["avatar"] = prof->avatar;
        // Snapshot stores the dump of a parsed object, so this goes back as nested JSON, not as a
        // quoted string. The false makes parse return a discarded value instead of throwing.
        user["dress"] = json::parse(prof->dress, nullptr, false);
    }
    std::int64_t now = now_();
    for (const MiniGame& m : kMiniGames) {
        MiniGameFacts f = store_.MiniGame(uid, m.code);
        std::string name = m.name;
        user["mini_time_" + name] = f.lastPlay ? *f.lastPlay : kUnset;
        user["mini_win_" + name] = (f.lastPlay && f.lastScore > 0) ? 1 : 0;
        std::int64_t failDays = 0, since = 0;
        // Days without a win count from the last win, or from the first play if there was none. A
        // first play three days ago and no win gives 3; a game not yet played gives 0, and so does
        // a start ahead of now.
        const std::optional<std::string>& from = f.lastWin ? f.lastWin : f.firstPlay;
        if (from && ServerTime::Parse(*from, since)) failDays = std::max<std::int64_t>(0, ServerTime::DaysBetween(since, now));
        user["mini_fail_days_" + name] = failDays;
    }
    Reply(res, 200, {{"ret", 0}, {"user", user}});
}

void GameServer::Snapshot(const Request& req, Response& res) {
    RequestParams p(req.params);
    std::int64_t uid = p.Int("uid", 1, kMaxId);
    if (!p.Ok()) return BadRequest(res, p.Error());
    if (!Authorized(req, res, uid)) return;
    Profile prof;
    prof.uid = uid;
    prof.gem = p.Int("gem", kInt64Min, kInt64Max);
    prof.coin = p.Int("coin", kInt64Min, kInt64Max);
    std::string uname = p.Text("uname", kMediumText);
    prof.avatar = p.Int("avatar", 0, kMaxId);
    std::string dress = p.Text("dress", kDressMax);
    if (!p.Ok()) return BadRequest(res, p.Error());
    // Must be a JSON object: arrays, numbers and broken text are refused before anything is saved.
    // What is stored is the object dumped again, without the client's spacing.
    json d = json::parse(dress, nullptr, false);
    if (d.is_discarded() || !d.is_object()) return BadRequest(res, "malformed parameter dress");
    prof.uname = CutChars(uname, kNicknameMax);
    prof.dress = d.dump(-1, ' ', false, json::error_handler_t::replace);
    // No Deferrable scope is open here, so by CommitTicket's rule the write waits for its commit
    // on this thread, before the 200 is made.
    store_.SaveProfile(prof);
    Reply(res, 200, {{"ret", 0}});
}

void GameServer::ReportBooking(const Request& req, Response& res) {
    RequestParams p(req.params);
    BookingRow row;
    row.uid = p.Int("uid", 1, kMaxId);
    if (!p.Ok()) return BadRequest(res, p.Error());
    if (!Authorized(req, res, row.uid)) return;
    row.did = p.Int("did", 0, kMaxId);
    row.localId = p.Int("id", 1, kInt64Max);
    row.event = p.Int("event", kInt32Min, kMaxId);
    row.type = p.Int("type", kInt32Min, kMaxId);
    row.delta = p.Int("delta", kInt64Min, kInt64Max);
    row.result = p.Int("result", kInt64Min, kInt64Max);
    row.note = p.Text("note", kMediumText);
    row.time = p.DateTime("time");
    row.timeLocal = p.DateTime("timelocal");
    row.sum = p.Text("sum", 64);
    row.ver = p.Text("ver", kShortText);
    if (!p.Ok()) return BadRequest(res, p.Error());
    // A wrong checksum or a broken running balance is kept for audit, not
    // refused: the client sends its rows in order and would be stuck.
    row.sumOk = row.sum == BookingSum(row.event, row.type, row.delta, row.result);
    // The answer depends on this write alone: it may wait for its commit
    // in the front end instead of here.
    CommitTicket::Deferrable deferrable;
    // The scope above must be open before this call and last through it. Of the audit just the id
    // is sent, so the client is not told that its checksum was wrong.
    BookingAudit audit = store_.AddBooking(row);
    Reply(res, 200, {{"ret", 0}, {"id_in_server", audit.id}});
}

void GameServer::ReportLevel(const Request& req, Response& res) {
    RequestParams p(req.params);
    AttemptRow row;
    row.uid = p.Int("uid", 1, kMaxId);
    if (!p.Ok()) return BadRequest(res, p.Error());
    if (!Authorized(req, res, row.uid)) return;
    row.level = p.Int("level", kInt32Min, kMaxId);
    row.pass = p.Int("pass", kInt32Min, kMaxId);
    row.score = p.Int("score", kInt32Min, kMaxId);
    row.boosters = p.Text("boosters", kLongText);
    row.interAd = p.Int("inter_ad", kInt32Min, kMaxId);
    row.shoot = p.Int("shoot", kInt32Min, kMaxId);
    row.goal = p.Int("goal", kInt32Min, kMaxId);
    row.remain = p.Int("remain", kInt32Min, kMaxId);
    row.reviveNum = p.Int("revive_num", kInt32Min, kMaxId);
    row.reviveAd = p.Int("revive_ad", kInt32Min, kMaxId);
    row.reviveGem = p.Int("revive_gem", kInt32Min, kMaxId);
    row.reviveCant = p.Int("revive_cant", kInt32Min, kMaxId);
    row.startTimeLocal = p.DateTime("starttimelocal");
    row.endTimeLocal = p.DateTime("endtimelocal");
    row.startTime = p.DateTime("starttime");
    row.endTime = p.DateTime("endtime");
    row.ver = p.Text("ver", kShortText);
    if (!p.Ok()) return BadRequest(res, p.Error());

    // The play counts at its end on the server clock as the game saw it; an
    // abandoned play has no end and counts at its start. A game without the
    // clock sends 1970, and nothing may lie ahead of now.
    const std::int64_t now = now_();
    auto known = [now](const std::string& text) {
        std::int64_t t = 0;
        // The limit of one day past 1970 keeps a zero clock unset even when a time zone shifts it:
        // 08:00 on 1970-01-01 is still not taken as a real time.
        return ServerTime::Parse(text, t) && t > 86400 && t <= now;
    };
    // An end ahead of now is dropped in favour of the start, if that is usable; with neither, the
    // play counts at the moment it is handled.
    row.played = known(row.endTime) ? row.endTime : known(row.startTime) ? row.startTime : ServerTime::Format(now);

    // The whole row names the attempt: length-prefixed values cannot run together.
    std::string all;
    // Level 1, pass 23 gives "1:12:23", while level 12, pass 3 gives "2:121:3"; bare digits would
    // be "123" for both. The field played must stay out: it may be the server's now, and a row
    // sent again would then get another digest. Changing the order or set of fields also changes
    // the digest of the same attempt.
    for (const std::string& v :
         {std::to_string(row.uid), std::to_string(row.level), std::to_string(row.pass), std::to_string(row.score),
          row.boosters, std::to_string(row.interAd), std::to_string(row.shoot), std::to_string(row.goal),
          std::to_string(row.remain), std::to_string(row.reviveNum), std::to_string(row.reviveAd),
          std::to_string(row.reviveGem), std::to_string(row.reviveCant), row.startTimeLocal, row.endTimeLocal,
          row.startTime, row.endTime, row.ver})
        all += std::to_string(v.size()) + ":" + v;
    row.digest = AccessToken::Hash(all);
    CommitTicket::Deferrable deferrable;  // as for the ledger rows
    std::int64_t id = store_.AddAttempt(row);
    Reply(res, 200, {{"ret", 0}, {"id_in_server", id}});
}

// Needs no token. The uid is read just for its range check, so a malformed one still gets 400.
void GameServer::Time(const Request& req, Response& res) {
    RequestParams p(req.params);
    p.Int("uid", 0, kMaxId);
    if (!p.Ok()) return BadRequest(res, p.Error());
    Reply(res, 200, {{"ret", 0}, {"time", ServerTime::Format(now_())}});
}

void GameServer::ServerOpenTime(const Request& req, Response& res) {
    RequestParams p(req.params);
    p.Int("uid", 0, kMaxId);
    if (!p.Ok()) return BadRequest(res, p.Error());
    Reply(res, 200, {{"ret", 0}, {"time", store_.OpenTime()}});
}

void GameServer::QueryRank(const Request& req, Response& res) {
    RequestParams p(req.params);
    std::int64_t uid = p.Int("uid", 0, kMaxId);
    if (!p.Ok()) return BadRequest(res, p.Error());
    if (!Authorized(req, res, uid)) return;
    // Read for validation alone: the value is dropped, but a bad one makes the Ok() below fail.
    p.Text("ver", kShortText);
    std::int64_t level = p.Int("l", kInt32Min, kMaxId);
    std::int64_t days = p.Int("day", 1, 3650);
    if (!p.Ok()) return BadRequest(res, p.Error());
    json ranks = json::array(), mine = json::array();
    for (const RankRow& r : store_.PracticeRank(level, days, uid, kBoardSize)) {
        // Ranks 1 to 50 form the board. A row beyond it, say rank 73, goes to ranks_me and carries
        // its rank, since its place in that list does not tell it.
        if (r.rank <= kBoardSize) ranks.push_back(RankJson(r, false));
        else mine.push_back(RankJson(r, true));
    }
    json answer = {{"ret", 0}, {"ranks", ranks}};
    if (!mine.empty()) answer["ranks_me"] = mine;
    Reply(res, 200, answer);
}

// The uid serves the token check alone: the store is not told who asks, so there is no ranks_me as
// in QueryRank. Uid 0 may look without a token.
void GameServer::QueryLevelRank(const Request& req, Response& res) {
    RequestParams p(req.params);
    std::int64_t uid = p.Int("uid", 0, kMaxId);
    if (!p.Ok()) return BadRequest(res, p.Error());
    if (!Authorized(req, res, uid)) return;
    p.Text("ver", kShortText);
    std::int64_t level = p.Int("l", kInt32Min, kMaxId);
    if (!p.Ok()) return BadRequest(res, p.Error());
    json ranks = json::array();
    for (const RankRow& r : store_.LevelRank(level, kBoardSize)) ranks.push_back(RankJson(r, false));
    Reply(res, 200, {{"ret", 0}, {"ranks", ranks}});
}

// Builds its rows without RankJson, as a stage row has stage and star in place of a score.
void GameServer::QueryRankStage(const Request& req, Response& res) {
    RequestParams p(req.params);
    std::int64_t uid = p.Int("uid", 0, kMaxId);
    if (!p.Ok()) return BadRequest(res, p.Error());
    if (!Authorized(req, res, uid)) return;
    json ranks = json::array();
    for (const StageRow& r : store_.StageRank(kBoardSize))
        ranks.push_back({{"uid", r.uid},
                         {"uname", r.uname},
                         {"avatar", r.avatar},
                         {"stage", r.stage},
                         {"star", r.star},
                         {"time", r.time}});
    Reply(res, 200, {{"ret", 0}, {"ranks", ranks}});
}

}  // namespace swish::server
