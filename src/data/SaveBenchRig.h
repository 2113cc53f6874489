#pragma once
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace swish {

class Engine;

// The save as the benchmarks measure it: a headless engine on a temporary
// data directory (removed afterwards), the real catalogue, and the save
// opened with the game's settings (WAL, synchronous=FULL).
class SaveBenchRig {
public:
    SaveBenchRig();
    ~SaveBenchRig();
    SaveBenchRig(const SaveBenchRig&) = delete;
    SaveBenchRig& operator=(const SaveBenchRig&) = delete;

    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

    // One write-through: an AddCoin of 1 coin with its ledger row.
    void BookedChange();
    // Adds ledger rows and finished attempts (and a few passed levels) as a
    // played save holds them.
    bool Fill(int ledgerRows, int attempts);
    // The whole start-up load: open with its checks, create and load every
    // record in order.
    void Load();
    // The start-up load on a data directory without a save: the file is
    // made and every first-run default written.
    void FirstStart();
    // The raw cost of one autocommit UPDATE on a second file with the same
    // settings.
    void SqliteUpdate();

private:
    std::string dir_;
    std::unique_ptr<Engine> engine_;
    bool ok_ = false;
    std::string error_;
    sqlite3* raw_ = nullptr;
    sqlite3_stmt* rawUpdate_ = nullptr;
};

}  // namespace swish
