// swish-server-fill: fills a server data directory with generated players,
// seeded, in the server's own schema, for the board benchmark:
//   swish-server-fill DIR PLAYERS SEED TOKENS_FILE [SAMPLE]
// Every player has an account, a profile, one arcade attempt, one level
// attempt and one play of a mini game, each within the last 30 days. The boards are left to the server's
// start, which builds them from the attempts as for a database of an older
// server. TOKENS_FILE gets "uid token" lines of SAMPLE players (default 1000)
// for the load scripts.
// A PostgreSQL database of the same players is this directory moved in
// with swish-server-copy, as server/bench/boards.sh does.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include "AccessToken.h"
#include "ServerTime.h"
#include "SqliteConnection.h"
#include "SqliteStatement.h"
#include "SqliteStore.h"

using namespace swish::server;

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: swish-server-fill DIR PLAYERS SEED TOKENS_FILE [SAMPLE]\n");
        return 2;
    }
    const std::string dir = argv[1];
    const long players = std::atol(argv[2]);
    const unsigned seed = static_cast<unsigned>(std::atol(argv[3]));
    const std::string tokensFile = argv[4];
    const long sample = argc > 5 ? std::atol(argv[5]) : 1000;
    try {
        { SqliteStore schema(dir, 1, false); }  // the schema, as the server creates it
        SqliteConnection db(dir + "/" + SqliteStore::kFileName);
        db.Exec("PRAGMA synchronous=OFF");
        db.Exec("BEGIN");
        std::mt19937_64 rng(seed);
        auto pick = [&](long lo, long hi) { return std::uniform_int_distribution<long>(lo, hi)(rng); };
        const std::int64_t now = ServerTime::Now();
        const std::string created = ServerTime::Format(now - 40 * 86400);
        std::ofstream tokens(tokensFile);
        const long every = players > sample ? players / sample : 1;
        for (long uid = 1; uid <= players; ++uid) {
            const std::string token = AccessToken::Hash("bench " + std::to_string(seed) + " " + std::to_string(uid));
            SqliteStatement(db, "INSERT INTO devices (did, device, created) VALUES (?1, ?2, ?3)")
                .Bind(1, std::int64_t{uid})
                .Bind(2, "bench-device-" + std::to_string(uid))
                .Bind(3, created)
                .Run();
            SqliteStatement a(db,
                              "INSERT INTO accounts (uid, did, token_hash, ver, model, width, height, created) "
                              "VALUES (?1, ?1, ?2, '0.1.0', 'bench', 1080, 2340, ?3)");
            a.Bind(1, std::int64_t{uid}).Bind(2, AccessToken::Hash(token)).Bind(3, created).Run();
            SqliteStatement p(db,
                              "INSERT INTO profiles (uid, gem, coin, uname, avatar, dress, updated) "
                              "VALUES (?1, 0, 0, ?2, ?3, '{}', ?4)");
            p.Bind(1, std::int64_t{uid}).Bind(2, "Player" + std::to_string(uid)).Bind(3, std::int64_t{pick(1, 12)});
            p.Bind(4, created).Run();
            static const std::int64_t kMiniGames[] = {9805, 9806, 9811, 9812, 9904};
            for (int k = 0; k < 3; ++k) {
                const std::int64_t level = k == 0 ? 9901 : k == 1 ? pick(1, 60) : kMiniGames[pick(0, 4)];
                const std::int64_t pass = k == 0 ? 1 : pick(0, 3);
                const std::int64_t score = k == 0 ? pick(0, 20000) : pick(0, 5000);
                const std::string played = ServerTime::Format(now - pick(0, 30 * 86400 - 1));
                SqliteStatement t(db,
                                  "INSERT INTO attempts (digest, uid, level, pass, score, boosters, inter_ad, shoot, "
                                  "goal, remain, revive_num, revive_ad, revive_gem, revive_cant, start_time_local, "
                                  "end_time_local, start_time, end_time, ver, played, received) VALUES (?1, ?2, ?3, "
                                  "?4, ?5, '', 0, 30, 12, 0, 0, 0, 0, 0, ?6, ?6, ?6, ?6, '0.1.0', ?6, ?6)");
                t.Bind(1, "bench " + std::to_string(uid) + " " + std::to_string(k)).Bind(2, std::int64_t{uid});
                t.Bind(3, level).Bind(4, pass).Bind(5, score).Bind(6, played).Run();
            }
            if (uid % every == 0) tokens << uid << " " << token << "\n";
        }
        db.Exec("DELETE FROM meta WHERE key='boards'");  // the server builds them at its start
        db.Exec("COMMIT");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "swish-server-fill: %s\n", e.what());
        return 1;
    }
    return 0;
}
