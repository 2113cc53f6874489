#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/DbCondition.h"
#include "data/DbRow.h"
#include "data/DbValue.h"
#include "data/SaveDatabase.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

// Owner of the one connection to the save file "quimba" in the data
// directory. The component opens it when its object is first created; the
// record classes reach it through the static operations below.
//
// A save file that cannot be used (not a database, damaged, from a newer
// release, in use by another game) is never written: the error is logged
// and the engine is asked to quit with EXIT_SAVE_ERROR. With moveAsideBadSave (the --move-bad-save
// option) it is moved aside under a dated name and a new save begins.
class DBController : public Component {
public:
    static Ref<DBController> instance;
    static constexpr int EXIT_SAVE_ERROR = 3;
    static bool moveAsideBadSave;

    // Typed column/value pairs of an UPDATE, in the order given.
    using Pairs = std::vector<std::pair<std::string, DbValue>>;
    using Conditions = std::vector<DbCondition>;

    void Awake() override;

    // Opens the save of Device::persistentDataPath(); logs
    // "DBControlle.FirstInit " + the directory. False on failure (OpenError()).
    static bool FirstInit();
    // Opens the save of a given directory (tests and benchmarks).
    static bool Open(const std::string& dataDir);
    static void Close();
    // The open save holds records that do not load (why says what): it is
    // moved aside under a dated name and a fresh save opened in its place.
    static bool MoveAsideAndStartFresh(const std::string& why);
    // True when the last statement failure came from the storage (disk
    // full, I/O, read-only) rather than from what the file holds.
    static bool LastFailureIsStorage() { return con_ && con_->LastFailureIsStorage(); }
    static bool IsOpen() { return con_ != nullptr; }
    static SaveDatabase* getCon() { return con_.get(); }
    static const std::string& OpenError() { return openError_; }
    static SaveDatabase::OpenError OpenErrorKind() { return openErrorKind_; }
    // The last statement failure, "" when none since the open.
    static const std::string& LastError();

    // Statement helpers on the shared connection; false when it failed or
    // no save is open.
    static bool Exec(const std::string& sql, const std::vector<DbValue>& params = {}, int* changes = nullptr);
    static bool Query(const std::string& sql, const std::vector<DbValue>& params,
                      const std::function<void(const DbRow&)>& onRow);
    // Runs body inside one SaveTransaction: committed when it returns true,
    // rolled back otherwise (or when the commit fails). Inside another scope
    // it joins it as a savepoint.
    static bool InTransaction(const std::function<bool()>& body);

    // PRAGMA table_info: logs table + " column " + name for each column.
    static bool isColumnExists(const std::string& table, const std::string& column);
    // type is a column definition of the game ("INT DEFAULT 0").
    static bool addColumnIfNotExists(const std::string& table, const std::string& column, const std::string& type);
    // UPDATE table SET pairs WHERE conditions (at least one, joined with AND),
    // values bound; logs "DBController.updateValues " + the statement with
    // its values.
    static bool updateValues(const std::string& tableName, const Conditions& conStrs, const Pairs& pairs,
                             int* changes = nullptr);
    static int64_t lastInsertId();
    // Logs "DBControlle.initTables" and creates every table in order.
    static bool initTables();

    // True for names made of letters, digits and '_' (not starting with a digit).
    static bool IsIdentifier(const std::string& name);

private:
    // Keeps the opened save, or the error ("DBController.<operation> why").
    static bool Adopt(SaveDatabase::OpenResult r, const char* operation);
    static std::unique_ptr<SaveDatabase> con_;
    static std::string openError_;
    static SaveDatabase::OpenError openErrorKind_;
};

}  // namespace swish
