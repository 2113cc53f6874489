/*
 * Opens saves that are broken, too new or out of reach, and checks that they are reported and
 * their bytes kept. The tests build the bad file themselves, through plain writes or a separate
 * SQLite connection, before DBController::Open sees it. Without the move-aside flag a bad save is
 * refused; with it the files are renamed and a fresh save begins. Problems with the path are
 * reported as Io and not as BadFile.
 */
#include <sqlite3.h>

#include <filesystem>

#include "DataFixture.h"
#include "data/DataPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace swish {

namespace fs = std::filesystem;

// Saves that must never be written over, each made by a small recipe.
class SaveFileTest : public DataFixture {
protected:
    // Goes past DataFixture::SetUp to the engine's, so that a test can put its file in place
    // before the first open.
    void SetUp() override {
        EngineFixture::SetUp();  // no save opened yet
    }

    // A real save with some coins, closed again.
    void MakeGoodSave() {
        Boot();
        ASSERT_TRUE(DataPlayer::getInstance().AddCoin(23, BookingEventType::SINGLE_ARCADE));
        Restart();
    }

    static std::string Bytes(const std::string& path) { return ReadFile(path); }

    // Works on its own connection, outside DBController, so the save should be closed when this
    // runs. It returns void because the ASSERT macros need that.
    static void RawExec(const std::string& path, const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        // Closing the last connection folds a write-ahead log back into the main file, so a later
        // byte comparison sees the change.
        sqlite3_close(db);
    }
};

TEST_F(SaveFileTest, BadSavesAreReportedAndLeftUntouched) {
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* says;
    };
    const Case cases[] = {
        {"text file", [this] { WriteFile(SavePath(), "these are not the saves you are looking for\n"); },
         "is not a database"},
        {"newer schema",
         [this] {
             MakeGoodSave();
             RawExec(SavePath(), "PRAGMA user_version=7");
         },
         "newer release"},
        {"damaged pages",
         [this] {
             MakeGoodSave();
             // Leaving WAL mode puts all pages into the main file; a leftover log could otherwise
             // hide the scribbled page.
             RawExec(SavePath(), "PRAGMA journal_mode=DELETE");
             // Scribble over the second page (the first table's b-tree).
             std::string bytes = ReadFile(SavePath());
             ASSERT_GT(bytes.size(), 8192u);
             // With 4096-byte pages the second one starts at offset 4096. Its first 8 bytes stay
             // as they were, and bytes 4104 to 4295 are overwritten.
             for (size_t i = 4096 + 8; i < 4096 + 200; ++i) bytes[i] = '\x5a';
             WriteFile(SavePath(), bytes);
         },
         "damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An emptied directory keeps files of the previous case, side files included, from
        // influencing this one.
        fs::remove_all(dataDir());
        fs::create_directories(dataDir());
        c.make();
        // A failed ASSERT inside a recipe only leaves that function, so the test has to stop here
        // itself.
        if (HasFatalFailure()) return;
        const std::string before = Bytes(SavePath());
        EXPECT_FALSE(DBController::Open(dataDir()));
        EXPECT_EQ(DBController::OpenErrorKind(), SaveDatabase::OpenError::BadFile);
        EXPECT_NE(DBController::OpenError().find(c.says), std::string::npos) << DBController::OpenError();
        EXPECT_NE(DBController::OpenError().find("left untouched"), std::string::npos);
        EXPECT_EQ(Bytes(SavePath()), before);
        EXPECT_FALSE(fs::exists(SavePath() + "-wal"));
        // Nothing reaches the file afterwards either.
        EXPECT_FALSE(DataPlayer::getInstance().AddCoin(5, BookingEventType::SINGLE_ARCADE));
        EXPECT_EQ(Bytes(SavePath()), before);
    }
}

TEST_F(SaveFileTest, TheComponentAsksTheGameToQuitOnABadSave) {
    WriteFile(SavePath(), "garbage garbage garbage garbage");
    GameObject* go = GameObject::Create("DBController");
    // Adding the component is enough to run its first initialisation, which tries to open the
    // save.
    go->AddComponent<DBController>();
    EXPECT_TRUE(engine().quitRequested());
    EXPECT_EQ(engine().exitCode(), DBController::EXIT_SAVE_ERROR);
    EXPECT_TRUE(LogContains("DBControlle.FirstInit " + dataDir()));
    EXPECT_TRUE(LogContains("is not a database"));
    EXPECT_EQ(Bytes(SavePath()), "garbage garbage garbage garbage");
}

TEST_F(SaveFileTest, MovingABadSaveAsideKeepsItsFilesTogether) {
    MakeGoodSave();
    RawExec(SavePath(), "PRAGMA user_version=9");
    // A stand-alone side file shows that companions are moved under the same new name as the save.
    WriteFile(SavePath() + "-shm", "stale");
    const std::string before = Bytes(SavePath());
    DBController::moveAsideBadSave = true;
    ASSERT_TRUE(DBController::Open(dataDir())) << DBController::OpenError();
    std::vector<std::string> moved;
    for (auto& e : fs::directory_iterator(dataDir()))
        if (e.path().filename().string().find("quimba.bad-") == 0) moved.push_back(e.path().filename().string());
    // Directory iteration has no fixed order; after sorting, the plain name comes before the one
    // ending in -shm.
    std::sort(moved.begin(), moved.end());
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_EQ(moved[0], "quimba.bad-20260301-120000");
    EXPECT_EQ(moved[1], "quimba.bad-20260301-120000-shm");
    EXPECT_EQ(Bytes(DataPath(moved[0])), before);
    EXPECT_TRUE(LogContains("moved aside to"));
    // A fresh save begins.
    ASSERT_TRUE(DataStartup::LoadAll());
    // The old save held 123 coins, so 100 shows that the defaults were loaded.
    EXPECT_EQ(DataPlayer::getInstance().NumCoin(), 100);

    // A second bad save in the same second does not replace the first.
    DBController::Close();
    WriteFile(SavePath(), "a second broken save");
    ASSERT_TRUE(DBController::Open(dataDir())) << DBController::OpenError();
    EXPECT_EQ(Bytes(DataPath(moved[0])), before);
    // The fixture's clock still gives the same stamp, so the second file is told apart by the
    // suffix -2.
    EXPECT_EQ(Bytes(DataPath("quimba.bad-20260301-120000-2")), "a second broken save");
}

TEST_F(SaveFileTest, AnUnusableDirectoryIsAClearError) {
    // A plain file where the data directory should be.
    const std::string blocker = DataPath("blocker");
    WriteFile(blocker, "x");
    EXPECT_FALSE(DBController::Open(blocker + "/inner"));
    EXPECT_EQ(DBController::OpenErrorKind(), SaveDatabase::OpenError::Io);
    EXPECT_NE(DBController::OpenError().find("cannot be created"), std::string::npos) << DBController::OpenError();
    // A directory where the save file should be.
    fs::create_directories(DataPath("other/quimba"));
    EXPECT_FALSE(DBController::Open(DataPath("other")));
    EXPECT_EQ(DBController::OpenErrorKind(), SaveDatabase::OpenError::Io);
    EXPECT_NE(DBController::OpenError().find("cannot be"), std::string::npos) << DBController::OpenError();
}

}  // namespace swish
