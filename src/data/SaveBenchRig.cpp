/*
 * Builds a throwaway save in its own temporary directory and runs the operations to be timed on
 * it. The constructor sets up engine, catalogue, machines, database and records in that order,
 * stopping at the first failure with ok_ still false. Load and FirstStart close and reopen that
 * save, while SqliteUpdate uses a separate file beside it.
 */
#include "data/SaveBenchRig.h"

#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>

#include "config/BSKGameConfig.h"
#include "data/DBController.h"
#include "data/DataBooking.h"
#include "data/DataLevels.h"
#include "data/DataPlayer.h"
#include "data/DataStartup.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace swish {

namespace {
// Keeps directories apart when one process makes several rigs; the process id does so between
// processes.
std::atomic<int> g_serial{0};
}  // namespace

SaveBenchRig::SaveBenchRig() {
    dir_ = (std::filesystem::temp_directory_path() /
            ("swish-save-bench-" + std::to_string(::getpid()) + "-" + std::to_string(g_serial++)))
               .string();
    Log::SetEcho(false);
    EngineOptions o;
    o.dataDir = dir_;
    engine_ = std::make_unique<Engine>(o);
    if (!BSKGameConfig::FirstInit()) {
        error_ = "catalogue: " + BSKGameConfig::DataError();
        return;
    }
    // The machines the content registers in a real run.
    for (int id = 1; id <= 6; ++id) BSKGameConfig::RegisterMachine(id, "machine_" + std::to_string(id));
    if (!DBController::Open(dir_)) {
        error_ = DBController::OpenError();
        return;
    }
    if (!DataStartup::LoadAll()) {
        error_ = "load: " + DataStartup::Error();
        return;
    }
    ok_ = true;
}

SaveBenchRig::~SaveBenchRig() {
    // The statement goes first, because sqlite3_close refuses a connection that still has
    // unfinalized statements.
    if (rawUpdate_) sqlite3_finalize(rawUpdate_);
    if (raw_) sqlite3_close(raw_);
    DBController::Close();
    engine_.reset();
    Log::SetEcho(true);
    std::error_code ec;
    // Comes after the closes above, and reports a failure through ec instead of throwing from the
    // destructor.
    std::filesystem::remove_all(dir_, ec);
}

void SaveBenchRig::BookedChange() { DataPlayer::getInstance().AddCoin(1, BookingEventType::SINGLE_ARCADE); }

bool SaveBenchRig::Fill(int ledgerRows, int attempts) {
    return DBController::InTransaction([&] {
        for (int i = 0; i < ledgerRows; ++i)
            if (!DataBooking::getInstance().Add(BookingEventType::SINGLE_ARCADE, MoneyType::COIN, 1, 100 + i, ""))
                return false;
        // Levels cycle through 1 to 30: i = 29 goes to level 30, i = 30 back to level 1.
        for (int i = 0; i < attempts; ++i) {
            if (!DBController::Exec("INSERT INTO t_level_try (level, pass, score, shoot, goal, upload, start_time_local, "
                                    "end_time_local, ver) VALUES (?, 2, 150, 20, 12, 1, '2026-03-01 12:00:00', "
                                    "'2026-03-01 12:02:00', '0.1.0')",
                                    {1 + i % 30}))
                return false;
        }
        for (int level = 1; level <= 30; ++level)
            if (!DataLevels::getInstance().Pass(level, 100 + level, 1 + level % 3)) return false;
        return true;
    });
}

void SaveBenchRig::Load() {
    DBController::Close();
    DBController::Open(dir_);
    DataStartup::LoadAll();
}

void SaveBenchRig::FirstStart() {
    DBController::Close();
    std::error_code ec;
    // The log and its index go with the main file, so no old -wal stays beside the new database. A
    // missing file is no error.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(dir_ + "/quimba" + suffix, ec);
    DBController::Open(dir_);
    DataStartup::LoadAll();
}

void SaveBenchRig::SqliteUpdate() {
    // Only the first call opens the file, creates the table and prepares the statement.
    if (!raw_) {
        const std::string path = dir_ + "/raw";
        sqlite3_open(path.c_str(), &raw_);
        sqlite3_exec(raw_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; CREATE TABLE IF NOT EXISTS t (id INTEGER "
                           "PRIMARY KEY, v INT); INSERT OR IGNORE INTO t VALUES (1, 0);",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(raw_, "UPDATE t SET v=v+1 WHERE id=1", -1, &rawUpdate_, nullptr);
    }
    sqlite3_step(rawUpdate_);
    // Readies the statement so the next call can step it again.
    sqlite3_reset(rawUpdate_);
}

}  // namespace swish
