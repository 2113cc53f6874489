#pragma once
#include <httplib.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "AccessLog.h"
#include "CorsPolicy.h"
#include "HttpFrontEnd.h"
#include "RateLimiter.h"
#include "RoutedServer.h"
#include "ServerTime.h"
#include "ServerOptions.h"
#include "StaticFiles.h"
#include "Store.h"
#include "TrustedProxies.h"

namespace swish::server {

// The game's HTTP endpoints under the base path: httplib's routing on our
// event-loop front end with a pool of worker threads (an upload's answer
// waits for its durable commit there, not on a worker).
// A request naming a uid > 0 must carry that account's bearer token (except
// the two clock endpoints); bad parameters are answered 400 and write nothing.
// With a web folder, any other GET is a file of the built page.
class GameServer {
public:
    // The one limit of a request body (the snapshot form): the HTTP layer's
    // form parser refuses longer forms, so the front end refuses them first.
    static constexpr std::size_t kMaxPayload = 8 * 1024;
    static constexpr std::size_t kNicknameMax = 16;
    static constexpr std::size_t kDressMax = 4096;
    static constexpr int kBoardSize = 50;
    // Optional on a login with uid 0: 64 lowercase hex digits the client
    // chose and kept; the same key answers the same account and token.
    static constexpr const char* kRegistrationKeyHeader = "Registration-Key";

    // `clock`: the server's now in seconds since 1970 (tests fix it).
    GameServer(Store& store, const ServerOptions& options, std::function<std::int64_t()> clock = &ServerTime::Now);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Binds the listening socket; the port (the free one picked for port 0),
    // or -1 when it cannot bind.
    int Bind();
    // Serves until Stop().
    void Listen();
    void Stop();
    // "http://host:port" + base.
    std::string Url() const;
    static std::string Url(const ServerOptions& options, int port);

private:
    using Request = httplib::Request;
    using Response = httplib::Response;

    void Route(const char* path, bool post, void (GameServer::*handler)(const Request&, Response&));
    static void Reply(Response& res, int status, const nlohmann::json& body);
    static void BadRequest(Response& res, const std::string& error);
    // True when uid is 0 or the request carries uid's token; answers 401 otherwise.
    bool Authorized(const Request& req, Response& res, std::int64_t uid);
    // The access line of an answer as it went out (a failed commit's 500, not the 200 made before).
    void LogAccess(const HttpFrontEnd::Answer& a, const std::string& peerIp);
    // May this peer make a new account now? Answers 429 when not.
    bool SignupAllowed(const Request& req, Response& res);
    HttpFrontEnd::Answer Process(HttpFrontEnd::Request& request);

    void Login(const Request& req, Response& res);
    void QueryUser(const Request& req, Response& res);
    void Snapshot(const Request& req, Response& res);
    void ReportBooking(const Request& req, Response& res);
    void ReportLevel(const Request& req, Response& res);
    void Time(const Request& req, Response& res);
    void ServerOpenTime(const Request& req, Response& res);
    void QueryRank(const Request& req, Response& res);
    void QueryLevelRank(const Request& req, Response& res);
    void QueryRankStage(const Request& req, Response& res);

    Store& store_;
    ServerOptions options_;
    std::function<std::int64_t()> now_;
    RoutedServer http_;
    HttpFrontEnd front_;
    int port_ = -1;
    std::shared_mutex tokensMutex_;
    std::unordered_map<std::int64_t, std::string> tokenHashes_;
    AccessLog log_;
    RateLimiter signups_;
    TrustedProxies proxies_;
    std::unordered_set<std::string> routes_;  // the endpoints' paths, which files never shadow
    std::unique_ptr<StaticFiles> web_;
    CorsPolicy cors_;
};

}  // namespace swish::server
