// swish-server-copy: moves a game from the embedded SQLite store to
// PostgreSQL (see PgImport):
//   swish-server-copy --data-dir DIR --database postgresql://...
// Prints the rows copied per table. The target must hold no player's data.
#include <cstdio>
#include <string>

#include "PgImport.h"
#include "Store.h"

using namespace swish::server;

int main(int argc, char** argv) {
    std::string dataDir, database;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--data-dir") dataDir = argv[i + 1];
        else if (arg == "--database") database = argv[i + 1];
        else dataDir.clear(), database.clear(), i = argc;
    }
    if (dataDir.empty() || database.empty() || argc != 5) {
        std::fprintf(stderr, "usage: swish-server-copy --data-dir DIR --database postgresql://...\n");
        return 2;
    }
    try {
        for (const PgImport::Table& t : PgImport::Run(dataDir, database))
            std::printf("%s %lld\n", t.name.c_str(), static_cast<long long>(t.rows));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "swish-server-copy: %s\n", e.what());
        return 1;
    }
    return 0;
}
