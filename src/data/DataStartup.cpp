/*
 * Brings the save into memory and decides what happens when that fails. LoadSave calls LoadAll,
 * which runs the loaders in one transaction; a loader that meets bad data calls ReportDamage, and
 * LoadAll turns that into a failed transaction and the damaged flag. LoadSave then either tries
 * once more on a fresh file or closes the database and asks the engine to quit.
 */
#include "data/DataStartup.h"

#include "data/DBController.h"
#include "data/DataAchieve.h"
#include "data/DataBestScore.h"
#include "data/DataChallenge.h"
#include "data/DataDress.h"
#include "data/DataDressLevel.h"
#include "data/DataDressUse.h"
#include "data/DataItems.h"
#include "data/DataLevels.h"
#include "data/DataMachineDress.h"
#include "data/DataMachineDressUse.h"
#include "data/DataPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProcessState.h"

namespace swish {

bool DataStartup::loaded_ = false;

namespace {
std::string g_damage;  // set by a loader during LoadAll
std::string g_error;
bool g_damaged = false;
ProcessStateRegistrar g_reset([] {
    g_damage.clear();
    g_error.clear();
    g_damaged = false;
    DataStartup::ResetForNewEngine();
});

bool CreateAndLoad() {
    // The chain stops at the first failure, so later loaders do not run. The tables come first
    // because the loaders query them.
    return DBController::initTables() && DataPlayer::getInstance().initData() &&
           DataBestScore::getInstance().initData() && DataDress::getInstance().initData() &&
           DataDressLevel::getInstance().initData() && DataMachineDress::getInstance().initData() &&
           DataMachineDressUse::getInstance().initData() && DataDressUse::getInstance().initData() &&
           DataAchieve::getInstance().initData() && DataChallenge::getInstance().initData() &&
           DataLevels::getInstance().initData() && DataItems::getInstance().initData();
}
}  // namespace

void DataStartup::ReportDamage(const std::string& what) {
    // Keeps the first report as the cause; later ones are only logged.
    if (g_damage.empty()) g_damage = what;
    Log::Error("DataStartup " + what);
}

bool DataStartup::RowFits(const DbRow& row, std::initializer_list<int> columns, const char* table) {
    for (int c : columns) {
        // Tests whether a value could be read, not what it is, so a stored 0 passes.
        if (row.Int32(c)) continue;
        ReportDamage(std::string(table) + " value of " + row.ColumnName(c) + " is not a whole number: '" + row.Text(c) +
                     "'");
        return false;
    }
    return true;
}

const std::string& DataStartup::Error() { return g_error; }
bool DataStartup::Damaged() { return g_damaged; }

bool DataStartup::LoadAll() {
    // Without this a second LoadAll would fail on the report left by the first, since the
    // transaction below also checks g_damage.
    g_damage.clear();
    g_error.clear();
    g_damaged = false;
    // A record that does not fit fails the load, so nothing of it is written.
    const bool ok = DBController::InTransaction([] { return CreateAndLoad() && g_damage.empty(); });
    loaded_ = true;
    if (ok) return true;
    if (!g_damage.empty()) {
        g_damaged = true;
        g_error = g_damage;
    } else {
        // Without a report, the failure counts as damage only if the database is open and storage
        // was not the cause, so a disk problem does not get the file moved aside.
        g_damaged = DBController::IsOpen() && !DBController::LastFailureIsStorage();
        g_error = DBController::LastError().empty() ? "the records could not be loaded" : DBController::LastError();
    }
    return false;
}

bool DataStartup::LoadSave() {
    if (LoadAll()) return true;
    // The connection is asked for its path only while open.
    const std::string path = DBController::IsOpen() ? DBController::getCon()->Path() : "quimba";
    const std::string bad = "is damaged (" + g_error + ")";
    if (g_damaged && DBController::moveAsideBadSave) {
        // One retry only. If the move or the second load fails, control falls through to the
        // closing path below.
        if (DBController::MoveAsideAndStartFresh(bad) && LoadAll()) return true;
    }
    std::string message;
    if (!DBController::IsOpen()) {
        message = DBController::OpenError();
    } else if (g_damaged) {
        message = "The save file " + path + " " + bad +
                  ". It was left untouched. Start the game with --move-bad-save to move it aside and begin a new save.";
    } else {
        message = "The save file " + path + " cannot be loaded: " + g_error + ". It was left untouched.";
    }
    // Nothing more may reach the file: the game is not played on it.
    DBController::Close();
    // Replaces the short cause with the full message, which Error() then returns.
    g_error = message;
    Log::Error("DataStartup.LoadSave " + message);
    // Without an engine the caller has only the false result to act on.
    if (Engine::Exists()) Engine::Get().RequestQuit(DBController::EXIT_SAVE_ERROR);
    return false;
}

}  // namespace swish
