/*
 * Turns the server's command line into option fields and refuses values that are out of range.
 * Parse walks the arguments as pairs of option and value. Each branch stores the value, leaves a
 * message in `error`, or does both, and one test below the branches ends the parse when a message
 * is there. What depends on several options, such as the default paths, is settled after the last
 * pair. A refused command line can leave some fields already changed, so the fields are ready for
 * use only when Parse returns true with `help` false.
 */
#include "ServerOptions.h"

#include "TrustedProxies.h"

#include <cstdlib>
#include <string_view>

#include "CorsPolicy.h"

namespace swish::server {

namespace {
// Takes plain digits only, so a sign, a space or a unit is refused. The limit of nine digits keeps
// `v` at 999999999 or less, which fits a 32-bit int, so the loop needs no overflow check. `out` is
// written on success only: 65536 against a maximum of 65535 leaves the old value in place.
bool ToInt(const std::string& s, int min, int max, int& out) {
    if (s.empty() || s.size() > 9) return false;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v < min || v > max) return false;
    out = v;
    return true;
}

// A variable that is set but empty counts as unset. With neither variable the folder is relative
// to the directory the server was started in.
std::string DefaultDataDir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/swish-server";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/swish-server";
    return "swish-server-data";
}
}  // namespace

const char* ServerOptions::Usage() {
    return "usage: swish-server [--data-dir DIR] [--database postgresql://...] [--host ADDR] [--port N]\n"
           "                    [--base PATH] [--threads N]\n"
           "                    [--sync full|normal] [--access-log FILE|-] [--access-log-max BYTES]\n"
           "                    [--max-connections N] [--max-per-peer N] [--request-timeout SECONDS]\n"
           "                    [--signup-burst N] [--signup-every SECONDS] [--workers N]\n"
           "                    [--trust-proxy ADDR[,ADDR...]] [--web DIR] [--cors-origins ORIGIN,...|*]\n"
           "  --port 0 picks a free port; the listening line on stdout gives the address.\n"
           "  --sync full (default): an answered upload is fsynced and survives a power loss;\n"
           "  --sync normal: it survives a crash of the server, not one of the machine.\n"
           "  --database: keep everything in PostgreSQL (a URI or libpq key=value words) instead of\n"
           "  DIR/swish-server.db; DIR then holds the access log only.\n"
           "  --workers N: N processes on the one port (needs --database), restarted when one dies.\n"
           "  --trust-proxy: from these addresses X-Forwarded-For names the client (sign-up limit).\n"
           "  --web DIR serves the built browser page in DIR on the API's own origin.\n"
           "  --cors-origins lets pages of other origins call the API (default: none).\n";
}

// `error` must be empty on entry, since text left in it would refuse the first option. A second
// --port replaces the first, while a second --trust-proxy adds to the list.
bool ServerOptions::Parse(int argc, char** argv, std::string& error, bool& help) {
    help = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Looked for before a value is demanded, because help takes none. It returns before the
        // default paths are filled in.
        if (arg == "--help" || arg == "-h") {
            help = true;
            return true;
        }
        if (i + 1 >= argc) {
            error = "missing value for " + std::string(arg);
            return false;
        }
        // The word after an option is its value whatever it looks like, even when it starts with
        // two dashes.
        std::string value = argv[++i];
        if (arg == "--data-dir") {
            dataDir = value;
        } else if (arg == "--database") {
            // rfind at position 0 tests the prefix. An empty value has neither a prefix nor an
            // equals sign, so it is refused too.
            if (value.rfind("postgresql://", 0) != 0 && value.rfind("postgres://", 0) != 0 &&
                value.find('=') == std::string::npos)
                error = "bad --database (a postgresql:// URI or key=value words)";  // never echoed: it may hold a password
            database = value;
        } else if (arg == "--host") {
            host = value;
        } else if (arg == "--port") {
            if (!ToInt(value, 0, 65535, port)) error = "bad --port " + value;
        } else if (arg == "--threads") {
            if (!ToInt(value, 1, 1024, threads)) error = "bad --threads " + value;
        } else if (arg == "--base") {
            while (value.size() > 1 && value.back() == '/') value.pop_back();
            // Trailing slashes are gone by now: /a// has become /a, and // has become /. A bare
            // slash means no prefix and is stored as empty.
            if (value == "/") value.clear();
            if (!value.empty() && value[0] != '/') error = "--base must start with /";
            base = value;
        } else if (arg == "--sync") {
            if (value == "full") fullSync = true;
            else if (value == "normal") fullSync = false;
            else error = "bad --sync " + value + " (full or normal)";
        } else if (arg == "--access-log") {
            accessLog = value;
        } else if (arg == "--access-log-max") {
            // The upper bound is the largest number ToInt can read.
            if (!ToInt(value, 4096, 999999999, accessLogMax)) error = "bad --access-log-max " + value;
        } else if (arg == "--max-connections") {
            if (!ToInt(value, 1, 1000000, maxConnections)) error = "bad --max-connections " + value;
        } else if (arg == "--max-per-peer") {
            if (!ToInt(value, 0, 1000000, maxPerPeer)) error = "bad --max-per-peer " + value;
        } else if (arg == "--request-timeout") {
            if (!ToInt(value, 1, 3600, requestTimeout)) error = "bad --request-timeout " + value;
        } else if (arg == "--signup-burst") {
            if (!ToInt(value, 0, 1000000, signupBurst)) error = "bad --signup-burst " + value;
        } else if (arg == "--workers") {
            if (!ToInt(value, 1, 128, workers)) error = "bad --workers " + value;
        } else if (arg == "--trust-proxy") {
            std::size_t at = 0;
            // `at` ends one past the size, which stops the loop after the last part. Empty parts
            // are skipped: a,,b gives a and b.
            while (at <= value.size()) {
                std::size_t comma = value.find(',', at);
                if (comma == std::string::npos) comma = value.size();
                if (comma > at) trustProxy.push_back(value.substr(at, comma - at));
                at = comma + 1;
            }
            if (trustProxy.empty() || !TrustedProxies().Set(trustProxy)) error = "bad --trust-proxy " + value;
        } else if (arg == "--signup-every") {
            if (!ToInt(value, 1, 86400, signupEvery)) error = "bad --signup-every " + value;
        } else if (arg == "--web") {
            if (value.empty()) error = "--web needs a folder";
            webDir = value;
        } else if (arg == "--cors-origins") {
            CorsPolicy::ParseList(value, corsOrigins, error);
        } else {
            error = "unknown option " + std::string(arg);
        }
        if (!error.empty()) return false;
    }
    // One SQLite file has one writer: several processes would wait on its lock.
    if (workers > 0 && database.empty()) {
        // Tested after the loop so that --workers and --database may come in either order.
        error = "--workers needs --database (a SQLite store is served by one process)";
        return false;
    }
    // Must come before the next line, which builds the log's path from the folder.
    if (dataDir.empty()) dataDir = DefaultDataDir();
    if (accessLog.empty()) accessLog = dataDir + "/access.log";
    return true;
}

}  // namespace swish::server
