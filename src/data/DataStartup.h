#pragma once
#include <initializer_list>
#include <string>

#include "data/DbRow.h"

namespace swish {

// The records' start-up step, run once the catalogue has loaded: every table
// is created (DBController::initTables), then the records are loaded in the
// fixed order, since the cosmetics take their first-run defaults from the
// catalogue and the level records feed the unlock checks.
class DataStartup {
public:
    // Creates and loads everything in one transaction (a first start's
    // defaults cost one sync, not one per row). False when a statement failed
    // or a record did not fit; then nothing of it reached the file, and
    // Error() says why.
    static bool LoadAll();
    // The game's start-up step. A save that does not load is never played
    // on: with DBController::moveAsideBadSave a damaged one is moved aside and
    // a fresh save loaded; otherwise the save is closed as it was, the
    // problem logged, and the engine asked to quit with EXIT_SAVE_ERROR.
    static bool LoadSave();

    // Record loaders: what the file holds does not fit (what says where).
    static void ReportDamage(const std::string& what);
    // True when the given columns of a loaded row all hold 32-bit integers;
    // otherwise reports the damage (a value read as 0 would later be
    // written over what the file holds).
    static bool RowFits(const DbRow& row, std::initializer_list<int> columns, const char* table);
    // Why the last LoadAll failed, "" after a success.
    static const std::string& Error();
    // Whether that failure lies in what the file holds (not in the disk).
    static bool Damaged();

    // LoadAll has run in this engine (whatever it answered).
    static bool recordsLoaded() { return loaded_; }
    static void ResetForNewEngine() { loaded_ = false; }

private:
    static bool loaded_;
};

}  // namespace swish
