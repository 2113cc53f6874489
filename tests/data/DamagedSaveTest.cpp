/*
 * Damages, fills or locks a save on disk, runs the start-up load on it and checks both what the
 * game reports and what is left in the file. A typical test builds a played save, closes it,
 * alters it through plain SQLite and loads it again. The save has to be closed before each outside
 * change or byte comparison, because an open one is locked and may still hold unwritten pages.
 */
#include <sqlite3.h>

#include <filesystem>
#include <functional>

#include "DataFixture.h"
#include "data/DataBestScore.h"
#include "data/DataItems.h"
#include "data/DataLevels.h"
#include "data/DataPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SaveLockGate.h"

namespace swish {

namespace fs = std::filesystem;

// Saves that open but whose records do not load, and the one-transaction
// start-up load that keeps them as they were.
class DamagedSaveTest : public DataFixture {
protected:
    // Skips DataFixture's own SetUp, so each test decides when the save is opened and in what
    // state.
    void SetUp() override {
        EngineFixture::SetUp();  // no save opened yet
    }

    // A played save (205 coins, a ledger), closed again.
    void MakePlayedSave() {
        // Wiping the directory keeps one case's damage out of the next. A fresh save starts with
        // 100 coins, and the 105 added below give the ledger its single entry.
        fs::remove_all(dataDir());
        fs::create_directories(dataDir());
        Boot();
        ASSERT_TRUE(DataPlayer::getInstance().AddCoin(105, BookingEventType::SINGLE_ARCADE));
        ASSERT_TRUE(DataLevels::getInstance().Pass(1, 94, 2));
        ASSERT_TRUE(DataItems::getInstance().SetNum(1, 3, true));
        ASSERT_TRUE(DataBestScore::getInstance().Update(9901, 70));
        DBController::Close();
        Restart();
    }

    // Goes round DBController to write what the game itself would not. Closing the last connection
    // also merges any write-ahead log into the main file, so the bytes read afterwards are
    // complete.
    static void RawExec(const std::string& path, const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db) << sql;
        sqlite3_close(db);
    }

    // Opens the save and runs the game's start-up load on it.
    bool OpenAndLoad() {
        BSKGameConfig::FirstInit();
        if (!DBController::Open(dataDir())) return false;
        return DataStartup::LoadSave();
    }
};

TEST_F(DamagedSaveTest, RecordsThatDoNotLoadStopTheGameAndLeaveTheFileAsItWas) {
    struct Case {
        const char* name;
        const char* sql;
        const char* says;
    };
    // Each case breaks one thing and names the fragment the error must contain. 5000000000 is too
    // wide for coins because it exceeds the 32-bit limit of 2147483647. The missing player table
    // counts as damage only because the ledger still holds the entry from MakePlayedSave.
    const Case cases[] = {
        {"column gone", "ALTER TABLE t_player DROP COLUMN str", "no such column: str"},
        {"later table's column gone", "ALTER TABLE t_level DROP COLUMN num", "no such column: num"},
        {"coins as text", "UPDATE t_player SET val='abc' WHERE name='coin'", "'coin' is not a whole number"},
        {"coins as a fraction", "UPDATE t_player SET val=12.5 WHERE name='coin'", "'coin'"},
        {"coins as a blob", "UPDATE t_player SET val=x'3230' WHERE name='coin'", "'coin'"},
        {"coins NULL", "UPDATE t_player SET val=NULL WHERE name='coin'", "'coin'"},
        {"coins too wide", "UPDATE t_player SET val=5000000000 WHERE name='coin'", "'coin'"},
        {"experience as text", "UPDATE t_player SET val='lots' WHERE name='exp'", "'exp'"},
        {"player table gone", "DROP TABLE t_player", "ledger holds 1 entries"},
        {"level score as text", "UPDATE t_level SET score='many'", "t_level value of score"},
        {"booster count as a fraction", "UPDATE t_item SET num=2.5", "t_item value of num"},
        {"best score NULL", "UPDATE t_best_score SET score=NULL", "t_best_score value of score"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakePlayedSave();
        RawExec(SavePath(), c.sql);
        // A failed ASSERT inside a helper returns from that helper only, so the test has to stop
        // itself here.
        if (HasFatalFailure()) return;
        const std::string before = ReadFile(SavePath());

        EXPECT_FALSE(OpenAndLoad());
        EXPECT_TRUE(DataStartup::Damaged());
        EXPECT_NE(DataStartup::Error().find(SavePath() + " is damaged"), std::string::npos) << DataStartup::Error();
        EXPECT_NE(DataStartup::Error().find(c.says), std::string::npos) << DataStartup::Error();
        EXPECT_NE(DataStartup::Error().find("--move-bad-save"), std::string::npos);
        EXPECT_TRUE(engine().quitRequested());
        EXPECT_EQ(engine().exitCode(), DBController::EXIT_SAVE_ERROR);
        // Nothing reaches the file, now or later in the run.
        EXPECT_FALSE(DBController::IsOpen());
        EXPECT_FALSE(DataPlayer::getInstance().AddCoin(78, BookingEventType::SINGLE_ARCADE));
        // The engine is stopped before the comparison so that a write made during shutdown would
        // be caught too.
        StopEngine();
        // Comparing inside EXPECT_TRUE keeps the binary contents of both files out of a failure
        // message.
        EXPECT_TRUE(ReadFile(SavePath()) == before) << "the save was written";
        EXPECT_FALSE(fs::exists(SavePath() + "-wal"));
        StartEngine();
    }
}

TEST_F(DamagedSaveTest, ValuesAnEarlierReleaseMayHoldStillLoad) {
    MakePlayedSave();
    // Numbers kept as text, and a server id wider than 32 bits.
    RawExec(SavePath(), "UPDATE t_player SET val='250' WHERE name='coin'; UPDATE t_player SET val=5000000000 WHERE "
                        "name='uid'; UPDATE t_player SET val=-3 WHERE name='gem'");
    ASSERT_TRUE(OpenAndLoad()) << DataStartup::Error();
    EXPECT_EQ(DataPlayer::getInstance().NumCoin(), 250);
    // The same 5000000000 that is refused for coins is accepted here, so the width check depends
    // on the record and must not be applied to all of them alike.
    EXPECT_EQ(DataPlayer::getInstance().Uid(), 5000000000);
    EXPECT_EQ(DataPlayer::getInstance().NumGem(), -3);
    // A lost player table with an empty ledger is a first start.
    DBController::Close();
    Restart();
    // The ledger has to be emptied as well: with entries left, a missing player table is reported
    // as damage instead of being filled with the defaults.
    RawExec(SavePath(), "DROP TABLE t_player; DELETE FROM t_booking");
    ASSERT_TRUE(OpenAndLoad()) << DataStartup::Error();
    EXPECT_EQ(DataPlayer::getInstance().NumCoin(), 100);
}

TEST_F(DamagedSaveTest, MoveBadSaveKeepsTheDamagedFileAndStartsFresh) {
    MakePlayedSave();
    RawExec(SavePath(), "UPDATE t_player SET val='abc' WHERE name='coin'");
    const std::string before = ReadFile(SavePath());
    // With this flag set, the same text value that otherwise stops the game leads to a rename and
    // a new save: 100 coins instead of 205, and no ledger entries.
    DBController::moveAsideBadSave = true;
    ASSERT_TRUE(OpenAndLoad()) << DataStartup::Error();
    EXPECT_FALSE(engine().quitRequested());
    EXPECT_EQ(DataPlayer::getInstance().NumCoin(), 100);
    EXPECT_EQ(Count("t_booking"), 0);
    EXPECT_TRUE(LogContains("moved aside to " + SavePath() + ".bad-20260301-120000"));
    DBController::Close();
    EXPECT_TRUE(ReadFile(SavePath() + ".bad-20260301-120000") == before) << "not the damaged save";
}

TEST_F(DamagedSaveTest, AFullDiskAtStartStopsTheGameButIsNotMovedAside) {
    DBController::moveAsideBadSave = true;  // a full disk is no reason to set the save aside
    Boot(false);
    // SQLite answers with the limit in force, which is never below the file's present size.
    // Getting 2 back proves that the cap took hold, so creating the tables soon runs out of pages,
    // just as on a full disk.
    ASSERT_EQ(One("PRAGMA max_page_count=2"), "2");
    EXPECT_FALSE(DataStartup::LoadSave());
    // Not being marked as damaged is what keeps the save in place although the move-aside flag is
    // set.
    EXPECT_FALSE(DataStartup::Damaged());
    EXPECT_NE(DataStartup::Error().find("cannot be loaded: the disk is full"), std::string::npos)
        << DataStartup::Error();
    EXPECT_EQ(engine().exitCode(), DBController::EXIT_SAVE_ERROR);
    EXPECT_FALSE(DBController::IsOpen());
    for (auto& e : fs::directory_iterator(dataDir()))
        EXPECT_EQ(e.path().filename().string().find("quimba.bad-"), std::string::npos) << e.path();
}

TEST_F(DamagedSaveTest, AFirstStartWritesItsDefaultsInOneCommit) {
    Boot(false);
    int commits = 0;
    // SQLite calls the hook at each commit. Returning 0 lets the commit go ahead; any other value
    // would turn it into a rollback.
    sqlite3_commit_hook(
        DBController::getCon()->handle(),
        [](void* n) {
            ++*static_cast<int*>(n);
            return 0;
        },
        &commits);
    ASSERT_TRUE(DataStartup::LoadAll()) << DataStartup::Error();
    // The hook holds a pointer to the local counter, so it must be removed before the test
    // returns.
    sqlite3_commit_hook(DBController::getCon()->handle(), nullptr, nullptr);
    // A single commit means that a game killed during its first start leaves either all the
    // defaults or none, not a half-filled save.
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(Count("t_player"), 14);
    EXPECT_EQ(Count("t_machine_dress"), 10);
}

TEST_F(DamagedSaveTest, ASaveHeldByAnotherConnectionIsInUseUntilReleased) {
    Boot();
    // Another open of the same file (as a second game would make) is refused
    // before it looks at the file.
    auto second = SaveDatabase::Open(SavePath());
    EXPECT_EQ(second.db, nullptr);
    EXPECT_EQ(second.error, SaveDatabase::OpenError::InUse);
    EXPECT_NE(second.message.find("in use by another game"), std::string::npos) << second.message;
    // A moved-aside save keeps the lock it had.
    ASSERT_TRUE(DBController::MoveAsideAndStartFresh("is a test"));
    // The path now leads to a new file, yet the open is still refused. If the lock were dropped
    // during the move, a second game could take the save at that moment.
    EXPECT_EQ(SaveDatabase::Open(SavePath()).error, SaveDatabase::OpenError::InUse);
    DBController::Close();
    auto third = SaveDatabase::Open(SavePath());
    EXPECT_NE(third.db, nullptr) << third.message;
}

namespace {
// Starts by refusing and is switched by the test, so one gate object covers both answers.
struct ClosedGate : SaveLockGate {
    bool open = false;
    bool SaveAvailable() override { return open; }
};
}  // namespace

// Where the lock file means nothing (a browser's tabs), the platform's gate
// refuses the save with the words a second desktop game gets.
TEST_F(DamagedSaveTest, ASaveTheGateRefusesIsInUseAndLeftUntouched) {
    // Booting creates the file and closing releases its lock, which leaves the gate as the only
    // reason for the refusal below.
    Boot();
    DBController::Close();
    const std::string before = ReadFile(SavePath());
    ClosedGate gate;
    SaveLockGate::Install(&gate);
    auto refused = SaveDatabase::Open(SavePath());
    EXPECT_EQ(refused.db, nullptr);
    EXPECT_EQ(refused.error, SaveDatabase::OpenError::InUse);
    EXPECT_EQ(refused.message, "The save file " + SavePath() +
                                   " is in use by another game. It was left untouched. Close the other game and "
                                   "start again.");
    EXPECT_TRUE(ReadFile(SavePath()) == before);
    gate.open = true;
    // The gate is asked again at this open, so a refusal does not stick once the save becomes
    // available.
    auto allowed = SaveDatabase::Open(SavePath());
    // The gate lives on this test's stack, so it is uninstalled before the function ends;
    // otherwise later opens would call a dead object.
    SaveLockGate::Install(nullptr);
    EXPECT_NE(allowed.db, nullptr) << allowed.message;
}

}  // namespace swish
