/*
 * Copies a whole game from the SQLite file of a data directory into a PostgreSQL database that
 * holds none yet. Run prepares both schemas, locks the target's tables, checks that the players'
 * tables are empty, streams each table through COPY and then moves the id counters past the copied
 * ids. The rows go in under one transaction, so a failure leaves none of them behind.
 */
#include "PgImport.h"

#include <algorithm>
#include <filesystem>

#include "PgConnection.h"
#include "PgMigrations.h"
#include "SqliteConnection.h"
#include "SqliteStatement.h"
#include "SqliteStore.h"

namespace swish::server {

namespace {

// The tables whose rows make a game; meta (the settings) is replaced.
const std::vector<std::string> kPlayerTables = {"devices",    "accounts",      "profiles",      "bookings",
                                                "attempts",   "board_best",    "board_scores",  "board_buckets",
                                                "level_stars", "stage_best"};
// Tables with ids of their own, and their id column.
const std::pair<const char*, const char*> kIdentities[] = {
    {"devices", "did"}, {"accounts", "uid"}, {"bookings", "id"}, {"attempts", "id"}};

// One value in COPY's text format.
void AppendValue(std::string& out, SqliteStatement& st, int col) {
    // NULL is the bare \N. A text that happens to read \N has its backslash doubled below, so the
    // two stay apart.
    if (st.IsNull(col)) {
        out += "\\N";
        return;
    }
    for (const char c : st.Text(col)) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default: out += c;
        }
    }
}

// The target's columns decide what is copied, and the same list names them in the SELECT and the
// COPY, so their order in the source does not matter. A column the source lacks makes the SELECT
// fail.
std::vector<std::string> Columns(PgConnection& pg, const std::string& table) {
    PgResult r = pg.Query(
        "SELECT column_name FROM information_schema.columns WHERE table_schema=current_schema() AND table_name=$1 "
        "ORDER BY ordinal_position",
        {table});
    std::vector<std::string> cols;
    for (int i = 0; i < r.Rows(); ++i) cols.push_back(r.Text(i, 0));
    if (cols.empty()) throw StoreError("the target has no table " + table);
    return cols;
}

std::string Joined(const std::vector<std::string>& cols) {
    std::string out;
    for (const std::string& c : cols) out += (out.empty() ? "" : ", ") + c;
    return out;
}

}  // namespace

const std::vector<std::string>& PgImport::Tables() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> t = {"meta"};
        t.insert(t.end(), kPlayerTables.begin(), kPlayerTables.end());
        return t;
    }();
    return all;
}

std::vector<PgImport::Table> PgImport::Run(const std::string& dataDir, const std::string& conninfo) {
    // A mistyped directory must not copy an empty game.
    const std::string file = dataDir + "/" + SqliteStore::kFileName;
    if (!std::filesystem::exists(file)) throw StoreError("no server database " + file);
    // The schema, key column and boards as this server keeps them.
    { SqliteStore upToDate(dataDir, 1, true); }
    SqliteConnection lite(file);
    PgConnection pg(conninfo);
    // Comes before BEGIN, so the rollback below does not undo it.
    PgMigrations::Run(pg);

    std::vector<Table> copied;
    // One read snapshot of the source, one transaction on the target.
    lite.Exec("BEGIN");
    pg.Exec("BEGIN");
    try {
        // No server may write while the game moves in.
        pg.Exec("LOCK TABLE " + Joined(Tables()) + " IN EXCLUSIVE MODE");
        // Checked under the lock, so no row can slip in between the check and the copy.
        for (const std::string& t : kPlayerTables)
            if (pg.Exec("SELECT EXISTS (SELECT 1 FROM " + t + ")").Text(0, 0) == "t")
                throw StoreError("the target database already holds " + t + ": refusing to copy into it");
        // meta is not among the tables checked above, so rows it already holds must go before the
        // source's come in.
        pg.Exec("DELETE FROM meta");
        for (const std::string& t : Tables()) {
            const std::vector<std::string> cols = Columns(pg, t);
            const std::string list = Joined(cols);
            // SQLite's plain BEGIN takes its snapshot at the first read, and the later tables are
            // read from that same one.
            SqliteStatement st(lite, ("SELECT " + list + " FROM " + t).c_str());
            Table done{t, 0};
            // A chunk ends with the row that takes it to 65536 bytes or more. When the rows run
            // out, the lambda returns false with the last ones still in `chunk`, and CopyIn sends
            // them.
            pg.CopyIn("COPY " + t + " (" + list + ") FROM STDIN", [&](std::string& chunk) {
                while (chunk.size() < (1 << 16)) {
                    if (!st.Step()) return false;
                    for (int c = 0; c < static_cast<int>(cols.size()); ++c) {
                        if (c) chunk += '\t';
                        AppendValue(chunk, st, c);
                    }
                    chunk += '\n';
                    ++done.rows;
                }
                return true;
            });
            copied.push_back(done);
        }
        // Past the highest id ever given (SQLite remembers ids of deleted rows too).
        for (const auto& [table, col] : kIdentities) {
            // COPY brings its own ids and does not advance the target's counters, so new rows
            // would collide with copied ones. If SQLite remembers 12 while the highest row left is
            // 9, the counter is set to 12 and the next id is 13.
            std::int64_t last = 0;
            {
                SqliteStatement seq(lite, "SELECT seq FROM sqlite_sequence WHERE name=?1");
                seq.Bind(1, std::string(table));
                if (seq.Step()) last = seq.Int(0);
            }
            PgResult top = pg.Exec(std::string("SELECT COALESCE(MAX(") + col + "), 0) FROM " + table);
            last = std::max(last, top.Int(0, 0));
            // An empty table with no remembered id keeps its fresh counter, since setval refuses
            // 0.
            if (last > 0)
                pg.Query("SELECT setval(pg_get_serial_sequence($1, $2), $3)", {table, col, last});
        }
        // Gives the planner statistics on the new rows by the time they become visible.
        pg.Exec("ANALYZE");
        pg.Exec("COMMIT");
    } catch (...) {
        // A failing rollback must not replace the error that led here; the `throw` below passes on
        // the original one.
        try {
            if (pg.Ok()) pg.Exec("ROLLBACK");
        } catch (const StoreError&) {
        }
        lite.Exec("ROLLBACK");
        throw;
    }
    lite.Exec("COMMIT");
    return copied;
}

}  // namespace swish::server
