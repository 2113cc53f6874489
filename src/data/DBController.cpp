/*
 * Holds the one SaveDatabase connection and forwards the SQL of the record classes to it. Awake or
 * a direct Open fills con_; from then on Exec and Query pass statements through, and without a
 * connection they log the SQL and return false. The column, update and insert id helpers build
 * their statements here and go through those two. initTables needs an open save. The state is
 * static, so callers share it until Close or a process state reset.
 */
#include "data/DBController.h"

#include "data/DataAchieve.h"
#include "data/DataBestScore.h"
#include "data/DataBooking.h"
#include "data/DataChallenge.h"
#include "data/DataDress.h"
#include "data/DataDressLevel.h"
#include "data/DataDressUse.h"
#include "data/DataItems.h"
#include "data/DataLevels.h"
#include "data/DataLevelsTry.h"
#include "data/DataMachineDress.h"
#include "data/DataMachineDressUse.h"
#include "data/DataMiniGame.h"
#include "data/DataPlayer.h"
#include "data/SaveTransaction.h"
#include "platform/engine/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProcessState.h"

namespace swish {

Ref<DBController> DBController::instance;
bool DBController::moveAsideBadSave = false;
std::unique_ptr<SaveDatabase> DBController::con_;
std::string DBController::openError_;
SaveDatabase::OpenError DBController::openErrorKind_ = SaveDatabase::OpenError::None;

namespace {
ProcessStateRegistrar g_reset([] {
    DBController::instance.reset();
    DBController::Close();
    DBController::moveAsideBadSave = false;
});
const std::string kNoError;
}  // namespace

// The first component to wake becomes the instance and survives scene changes; a later one
// destroys its own game object and leaves the save alone. A save already opened through Open is
// kept, not opened again.
void DBController::Awake() {
    if (instance && instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
    if (IsOpen()) return;
    if (!FirstInit()) {
        // The game cannot run without its save, and must not start a new one
        // over a file it could not read.
        if (Engine::Exists()) Engine::Get().RequestQuit(EXIT_SAVE_ERROR);
    }
}

bool DBController::FirstInit() {
    const std::string dir = Device::persistentDataPath();
    Log::Info("DBControlle.FirstInit " + dir);
    return Open(dir);
}

// Closing first drops the old connection and its error text, so after a failed open no save is
// open and LastError tells about this attempt.
bool DBController::Open(const std::string& dataDir) {
    Close();
    return Adopt(SaveDatabase::Open(dataDir + "/" + SaveDatabase::kFileName, moveAsideBadSave), "FirstInit");
}

// The error fields are set on success too, which replaces whatever an earlier attempt left. On
// failure con_ is not touched here.
bool DBController::Adopt(SaveDatabase::OpenResult r, const char* operation) {
    openErrorKind_ = r.error;
    openError_ = r.message;
    if (!r.db) {
        Log::Error(std::string("DBController.") + operation + " " + r.message);
        return false;
    }
    con_ = std::move(r.db);
    return true;
}

// Ownership of the open connection passes to SaveDatabase, and Adopt stores the one that comes
// back. Without an open save there is nothing to move, and the recorded open error stays as it
// was.
bool DBController::MoveAsideAndStartFresh(const std::string& why) {
    if (!con_) return false;
    return Adopt(SaveDatabase::MoveAsideAndStartFresh(std::move(con_), why), "MoveAsideAndStartFresh");
}

void DBController::Close() {
    con_.reset();
    openError_.clear();
    openErrorKind_ = SaveDatabase::OpenError::None;
}

// With a save open this is the connection's own error, otherwise the reason the last open failed.
// Copy the text before calling Close, which destroys the connection and clears openError_.
const std::string& DBController::LastError() { return con_ ? con_->LastError() : openError_; }

bool DBController::Exec(const std::string& sql, const std::vector<DbValue>& params, int* changes) {
    if (!con_) {
        Log::Error("DBController no save is open: " + sql);
        return false;
    }
    return con_->Exec(sql, params, changes);
}

bool DBController::Query(const std::string& sql, const std::vector<DbValue>& params,
                         const std::function<void(const DbRow&)>& onRow) {
    if (!con_) {
        Log::Error("DBController no save is open: " + sql);
        return false;
    }
    return con_->Query(sql, params, onRow);
}

bool DBController::InTransaction(const std::function<bool()>& body) {
    SaveTransaction scope;
    // If the transaction cannot begin, body is not run at all. If body returns false, Commit is
    // skipped and the scope rolls back as it ends.
    if (!scope.Began()) return false;
    // Thrown through, the scope's destructor rolls it back.
    return body() && scope.Commit();
}

// Table and column names cannot be bound as SQL parameters, so the helpers below paste them into
// the statement only after this test. For example "time_local" passes, while "2x", "a b" and the
// empty name fail.
bool DBController::IsIdentifier(const std::string& name) {
    if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

// A missing table yields no rows and so reads as a missing column, as does a failed query. The
// column is only compared, never pasted into SQL, and must match the schema's spelling including
// case.
bool DBController::isColumnExists(const std::string& table, const std::string& column) {
    if (!IsIdentifier(table)) {
        Log::Error("DBController.isColumnExists bad table name " + table);
        return false;
    }
    bool found = false;
    Query("PRAGMA table_info(" + table + ")", {}, [&](const DbRow& row) {
        // Rows after the match are skipped, so their names are not logged.
        if (found) return;
        const std::string name = row.Text("name");
        Log::Info(table + " column " + name);
        if (name == column) found = true;
    });
    return found;
}

// SQLite rejects adding a column that is already there, so the lookup comes first and makes
// repeated calls at every start harmless. The type text goes into the statement as it stands and
// must be a constant of the code.
bool DBController::addColumnIfNotExists(const std::string& table, const std::string& column,
                                        const std::string& type) {
    if (!IsIdentifier(table) || !IsIdentifier(column)) {
        Log::Error("DBController.addColumnIfNotExists bad name " + table + "." + column);
        return false;
    }
    if (isColumnExists(table, column)) return true;
    return Exec("ALTER TABLE " + table + " ADD COLUMN " + column + " " + type);
}

bool DBController::updateValues(const std::string& tableName, const Conditions& conStrs, const Pairs& pairs,
                                int* changes) {
    // Without a condition the statement would change every row of the table.
    if (!IsIdentifier(tableName) || pairs.empty() || conStrs.empty()) {
        Log::Error("DBController.updateValues bad statement for " + tableName);
        return false;
    }
    // Placeholders are filled by position, so the SET values must enter params before the WHERE
    // values. Pairs a=5 and b=7 with a condition on id and 3 give "SET a=?, b=?", then the
    // condition, and params 5, 7, 3.
    std::string sql = "UPDATE " + tableName + " SET ";
    std::vector<DbValue> params;
    for (size_t i = 0; i < pairs.size(); ++i) {
        if (!IsIdentifier(pairs[i].first)) {
            Log::Error("DBController.updateValues bad column " + pairs[i].first);
            return false;
        }
        if (i) sql += ", ";
        sql += pairs[i].first + "=?";
        params.push_back(pairs[i].second);
    }
    for (size_t i = 0; i < conStrs.size(); ++i) {
        if (!IsIdentifier(conStrs[i].column)) {
            Log::Error("DBController.updateValues bad column " + conStrs[i].column);
            return false;
        }
        sql += i ? " AND " : " WHERE ";
        sql += conStrs[i].column + DbCondition::OpText(conStrs[i].op) + "?";
        params.push_back(conStrs[i].value);
    }
    // The expanded text is only for the log; the statement that runs keeps its placeholders and
    // bound values.
    Log::Info("DBController.updateValues " + SaveDatabase::Expanded(sql, params));
    return Exec(sql, params, changes);
}

// SQLite keeps this value per connection, so read it before any other insert, including a ledger
// entry. It is 0 when nothing was inserted or the query fails.
int64_t DBController::lastInsertId() {
    int64_t id = 0;
    Query("SELECT last_insert_rowid()", {}, [&](const DbRow& row) { id = row.IntOr(0, 0); });
    return id;
}

bool DBController::initTables() {
    Log::Info("DBControlle.initTables");
    // The &= operator evaluates its right side even when ok is already false, so one failing table
    // does not keep the later ones from being created.
    bool ok = true;
    ok &= DataPlayer::getInstance().initTables();
    ok &= DataBestScore::getInstance().initTables();
    ok &= DataAchieve::getInstance().initTables();
    ok &= DataChallenge::getInstance().initTables();
    ok &= DataDress::getInstance().initTables();
    ok &= DataDressLevel::getInstance().initTables();
    ok &= DataMachineDress::getInstance().initTables();
    ok &= DataMachineDressUse::getInstance().initTables();
    ok &= DataDressUse::getInstance().initTables();
    ok &= DataLevels::getInstance().initTables();
    ok &= DataItems::getInstance().initTables();
    ok &= DataBooking::getInstance().initTables();
    ok &= DataLevelsTry::getInstance().initTables();
    ok &= DataMiniGame::getInstance().initTables();
    return ok;
}

}  // namespace swish
