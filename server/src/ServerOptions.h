#pragma once
#include <string>
#include <vector>

namespace swish::server {

// The command line of swish-server.
class ServerOptions {
public:
    std::string dataDir;               // default: $XDG_DATA_HOME/swish-server
    std::string database;              // a PostgreSQL database (URI or key=value); empty: SQLite in dataDir
    std::string host = "127.0.0.1";
    int port = 8080;                   // 0: any free port
    std::string base = "/quimbastage"; // path prefix of every endpoint
    int threads = 4;
    bool fullSync = true;              // --sync full|normal
    std::string accessLog;             // default: <data-dir>/access.log; "-" is stderr
    int accessLogMax = 64 << 20;       // bytes; past it the log moves to FILE.1
    // New accounts per peer address: a token bucket of `signupBurst`,
    // refilled with one every `signupEvery` seconds.
    int signupBurst = 20;
    int signupEvery = 10;
    int maxConnections = 10000;        // in all (lowered to fit the descriptor limit)
    int maxPerPeer = 64;               // from one address (0: no cap, behind a proxy)
    int requestTimeout = 10;           // seconds for a whole request, however it trickles
    std::string webDir;                // --web: the built page served on the same origin ("": none)
    std::vector<std::string> corsOrigins;  // --cors-origins: other pages' origins allowed ("*": any)
    // 0: this process serves. N (up to 128): it supervises N worker processes that share
    // the port (SO_REUSEPORT), restarting any that dies.
    int workers = 0;
    // Peers (a proxy in front) whose X-Forwarded-For names the real client.
    std::vector<std::string> trustProxy;

    // False with `error` set on a bad command line; `help` for --help.
    bool Parse(int argc, char** argv, std::string& error, bool& help);
    static const char* Usage();
};

}  // namespace swish::server
