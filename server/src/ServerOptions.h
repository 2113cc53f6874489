#pragma once
#include <string>

namespace swish::server {

// The command line of swish-server.
class ServerOptions {
public:
    std::string dataDir;               // default: $XDG_DATA_HOME/swish-server
    std::string host = "127.0.0.1";
    int port = 8080;                   // 0: any free port
    std::string base = "/quimbastage"; // path prefix of every endpoint
    int threads = 4;
    bool fullSync = true;              // --sync full|normal
    std::string accessLog;             // default: <data-dir>/access.log; "-" is stderr

    // False with `error` set on a bad command line; `help` for --help.
    bool Parse(int argc, char** argv, std::string& error, bool& help);
    static const char* Usage();
};

}  // namespace swish::server
