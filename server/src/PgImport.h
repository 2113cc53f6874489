#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace swish::server {

// Moves a game from the embedded store to PostgreSQL: copies every table of
// an SQLite server database (accounts and their token hashes, devices,
// profiles, ledger rows, attempts with their idempotency keys, the kept
// boards and the settings) into a PostgreSQL database, in one transaction,
// and sets the id counters past every id the SQLite store ever gave, so
// that no id is given twice. A target that holds any player's data is
// refused and left as it was.
class PgImport {
public:
    struct Table {
        std::string name;
        std::int64_t rows = 0;
    };
    // `dataDir`: the SQLite server's data directory (brought up to date
    // first, as a server start would). Throws StoreError on any failure.
    static std::vector<Table> Run(const std::string& dataDir, const std::string& conninfo);
    // The tables copied, in order.
    static const std::vector<std::string>& Tables();
};

}  // namespace swish::server
