/*
 * Runs the real game as a child process and judges it by its exit code, its printed text and the
 * files it leaves. The helpers make a save, damage or read it through SQLite between runs, and
 * compare its bytes. A save that is damaged, unwritable or held by another game must end the run
 * with code 3. With --move-bad-save a damaged one is put aside under a name made from the clock
 * and a new one is started, but one in use stays where it is. One more test checks that times are
 * written in the local zone.
 */
#include <signal.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/SwishProcess.h"
#include "support/ScopedTimeZone.h"

namespace {

namespace fs = std::filesystem;
using swish::testing::SwishRun;

SwishRun Swish(const std::string& args) { return swish::testing::RunSwish(args); }

// Binary mode keeps the bytes as they are, since whole saves are compared. A file that cannot be
// opened reads as "".
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// One statement on a save file, outside the game; "" or the first value.
std::string Sql(const fs::path& db, const std::string& sql) {
    // Errors of the statement itself are not reported. They show as "" where a value was expected.
    sqlite3* h = nullptr;
    std::string out;
    if (sqlite3_open(db.c_str(), &h) != SQLITE_OK) return "<cannot open>";
    sqlite3_exec(
        h, sql.c_str(),
        [](void* o, int n, char** v, char**) {
            // The callback runs once per row and writes only while out is empty, so later rows do
            // not replace the first value. A SQL null becomes the text "NULL".
            if (n > 0 && static_cast<std::string*>(o)->empty()) *static_cast<std::string*>(o) = v[0] ? v[0] : "NULL";
            // Any other value would make sqlite3_exec abort the statement.
            return 0;
        },
        &out, nullptr);
    sqlite3_close(h);
    return out;
}

// A game on a fresh directory that leaves a save with a ledger entry.
std::string MakeSave(const std::string& dir) {
    // A few frames are enough for the game to create its tables, which the insert below relies on.
    SwishRun first = Swish("--headless --frames 5 --clock \"2026-03-01 12:00:00\" --data-dir '" + dir + "'");
    EXPECT_EQ(first.code, 0) << first.out;
    // The ledger row and the purse are changed together so that they agree: 100 coins at the start
    // plus 105 gives 205. The 205 also tells this save from a fresh one, which has 100.
    Sql(fs::path(dir) / "quimba",
        "INSERT INTO t_booking (event, type, delta, result, version, checksum) VALUES (1, 2, 105, 205, '1', 'X'); "
        "UPDATE t_player SET val=205 WHERE name='coin'");
    // The same clock goes into later runs, which makes the name of a moved save predictable:
    // quimba.bad-20260301-120000.
    return "--headless --frames 5 --clock \"2026-03-01 12:00:00\" --data-dir '" + dir + "'";
}

using SaveProcessTest = swish::testing::SwishProcessTest;

// Runs each damaged save twice: a plain start must refuse it without writing, then a start with
// the option must move it and begin anew.
TEST_F(SaveProcessTest, ADamagedSaveStopsTheGameUntouchedUntilItIsMovedAside) {
    struct Case {
        const char* name;
        const char* sql;
    };
    // In each case the file is still a valid SQLite database and only its content is wrong, so
    // opening it is not enough to notice.
    const Case cases[] = {
        {"column gone", "ALTER TABLE t_player DROP COLUMN str"},
        {"coins that are no number", "UPDATE t_player SET val='abc' WHERE name='coin'"},
        {"player table gone", "DROP TABLE t_player"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path d = fs::path(dir) / c.name;
        fs::create_directories(d);
        const std::string args = MakeSave(d.string());
        Sql(d / "quimba", c.sql);
        // Taken after the damage, so it is the damaged file that has to survive both runs.
        const std::string before = Read(d / "quimba");

        SwishRun refused = Swish(args);
        EXPECT_EQ(refused.code, 3) << refused.out;
        EXPECT_NE(refused.out.find((d / "quimba").string() + " is damaged"), std::string::npos) << refused.out;
        EXPECT_NE(refused.out.find("--move-bad-save"), std::string::npos);
        // Compared inside EXPECT_TRUE, so a failure does not print two binary files.
        EXPECT_TRUE(Read(d / "quimba") == before) << "the save was written";

        SwishRun fresh = Swish(args + " --move-bad-save");
        EXPECT_EQ(fresh.code, 0) << fresh.out;
        EXPECT_TRUE(Read(d / "quimba.bad-20260301-120000") == before) << "not the damaged save";
        // 100 and not 205: the new save starts over and takes nothing from the damaged one.
        EXPECT_EQ(Sql(d / "quimba", "SELECT val FROM t_player WHERE name='coin'"), "100");
    }
}

TEST_F(SaveProcessTest, ASaveThatCannotBeWrittenStopsTheGame) {
    // A tiny file size limit stands in for a full disk: writes past it fail
    // (SIGXFSZ ignored), at the open or in the middle of the first load.
    for (int kb : {40, 100}) {
        // Each limit gets a directory of its own, so the second run does not find what the first
        // one left.
        SCOPED_TRACE(kb);
        const fs::path d = fs::path(dir) / std::to_string(kb);
        fs::create_directories(d);
        // An ignored signal stays ignored in the programs the shell starts, so a write past the
        // limit returns an error to the game instead of killing it. A game that hangs is ended by
        // timeout, whose code 124 is not the 3 expected below.
        const std::string cmd = "trap '' XFSZ; ulimit -f " + std::to_string(kb) + "; timeout 120 '" +
                                swish::testing::SwishPath().string() +
                                "' --headless --scene gameArcade --autoplay --seed 1 --summary --frames 600 "
                                "--data-dir '" + d.string() + "' 2>&1";
        FILE* p = popen(cmd.c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::string out;
        char buf[4096];
        // Reads to the end of the output before pclose, so the game cannot block on a full pipe.
        for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
        const int status = pclose(p);
        // pclose returns a wait status, not the exit code. A death by signal is turned into -1 and
        // fails the check.
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 3) << out;
        EXPECT_NE(out.find("The save file " + (d / "quimba").string() + " cannot be"), std::string::npos) << out;
        // The purse reads -1 before the records load, so this value in a summary would mean the
        // game went on without them.
        EXPECT_EQ(out.find("\"coins_before\":-1"), std::string::npos) << out;
    }
    // A data directory that cannot be made (a file is in its way).
    std::ofstream(fs::path(dir) / "file") << "x";
    // The path leads through a regular file, so the directory cannot be created whatever the
    // permissions are.
    SwishRun blocked = Swish("--headless --frames 5 --data-dir '" + dir + "/file/save'");
    EXPECT_EQ(blocked.code, 3) << blocked.out;
    EXPECT_NE(blocked.out.find("cannot be created"), std::string::npos) << blocked.out;
}

// True once some process holds the lock file.
bool Held(const fs::path& lockFile) {
    // Opened without O_CREAT, so probing never makes the lock file. A missing file counts as not
    // held.
    const int fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // flock belongs to the open file, so this separate open conflicts with the game's lock.
    // LOCK_NB makes the call fail at once instead of waiting. If the lock is obtained, closing the
    // descriptor gives it back.
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

TEST_F(SaveProcessTest, ASecondGameOnTheSameSaveStopsUntilTheFirstEnds) {
    // This run has ended before the long one starts, so the two do not compete for the save.
    const std::string args = MakeSave(dir);
    // The first game, left running.
    const std::string start = "'" + swish::testing::SwishPath().string() + "' --headless --frames 100000000 --data-dir '" +
                              dir + "' >/dev/null 2>&1 & echo $!";
    // The shell puts the game in the background, prints its process id and exits, so pclose does
    // not wait for the game. The game's own output goes to /dev/null and keeps the pipe free for
    // the id.
    FILE* p = popen(start.c_str(), "r");
    ASSERT_NE(p, nullptr);
    long pid = 0;
    ASSERT_EQ(fscanf(p, "%ld", &pid), 1);
    pclose(p);
    ASSERT_GT(pid, 0);
    // Ended on every path, also when a check below fails.
    struct Reaper {
        long pid;
        // A failed ASSERT returns from the test, and this destructor still runs then. Without it
        // the game would go on for its 100000000 frames.
        ~Reaper() { ::kill(static_cast<pid_t>(pid), SIGKILL); }
    } reaper{pid};
    // A single deadline of 30 s serves both waiting loops, the one for the lock to appear and the
    // one for it to go.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!Held(fs::path(dir) / "quimba.lock") && std::chrono::steady_clock::now() < until) ::usleep(20000);
    ASSERT_TRUE(Held(fs::path(dir) / "quimba.lock")) << "the first game never took the save";

    // Started with the option on purpose: a save in use is not a bad one, so it must be neither
    // opened nor moved.
    SwishRun second = Swish(args + " --move-bad-save");
    EXPECT_EQ(second.code, 3) << second.out;
    EXPECT_NE(second.out.find("is in use by another game"), std::string::npos) << second.out;
    EXPECT_FALSE(fs::exists(fs::path(dir) / "quimba.bad-20260301-120000"));

    // Killed outright, the first game leaves no lock behind.
    ::kill(static_cast<pid_t>(pid), SIGKILL);
    while (Held(fs::path(dir) / "quimba.lock") && std::chrono::steady_clock::now() < until) ::usleep(20000);
    SwishRun third = Swish(args);
    EXPECT_EQ(third.code, 0) << third.out;
    // 205 shows that the third game took up the existing save instead of starting a new one at
    // 100.
    EXPECT_EQ(Sql(fs::path(dir) / "quimba", "SELECT val FROM t_player WHERE name='coin'"), "205");
}

TEST_F(SaveProcessTest, DeviceTimesAreTheClockInTheLocalZone) {
    swish::ScopedTimeZone zone("Asia/Tokyo");  // the game inherits it
    SwishRun run = Swish("--headless --scene gameArcade --autoplay --seed 1 --frames 1200 --clock \"2026-12-01 "
                         "12:00:00\" --data-dir '" + dir + "'");
    EXPECT_EQ(run.code, 0) << run.out;
    const fs::path db = fs::path(dir) / "quimba";
    EXPECT_EQ(Sql(db, "SELECT str FROM t_player WHERE name='create_time'"), "2026-12-01 12:00:00");
    // The first 15 characters end after the tens digit of the minutes, so an attempt that starts
    // between 12:00 and 12:09 matches.
    EXPECT_EQ(Sql(db, "SELECT substr(start_time_local, 1, 15) FROM t_level_try ORDER BY id LIMIT 1"), "2026-12-01 12:0");
    // Tokyo is nine hours ahead of UTC, so 12:00 there is 03:00 UTC. An entry at 03 would have
    // been written in UTC.
    EXPECT_EQ(Read(fs::path(dir) / "analytics.jsonl").find("\"time\":\"2026-12-01 03:"), std::string::npos);
    EXPECT_NE(Read(fs::path(dir) / "analytics.jsonl").find("\"time\":\"2026-12-01 12:0"), std::string::npos);
}

// Uses no shared fixture, so it makes its own directory. The process id keeps parallel runs apart,
// and whatever is left under that name is removed first.
TEST(SaveCommandLineTest, AnUnreadableSaveStopsTheGameUntilItIsMovedAside) {
    const fs::path dir = fs::temp_directory_path() / ("swish-save-cli-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string junk = "my shopping list, not a save\n";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // game starts.
    std::ofstream(dir / "quimba") << junk;
    const std::string common = "--headless --frames 5 --clock \"2026-03-01 12:00:00\" --data-dir '" + dir.string() + "'";

    SwishRun refused = Swish(common);
    EXPECT_EQ(refused.code, 3) << refused.out;
    EXPECT_NE(refused.out.find("is not a database"), std::string::npos) << refused.out;
    EXPECT_NE(refused.out.find("--move-bad-save"), std::string::npos);
    // The refused start must leave the file byte for byte as it was.
    EXPECT_EQ(Read(dir / "quimba"), junk);

    SwishRun fresh = Swish(common + " --move-bad-save");
    EXPECT_EQ(fresh.code, 0) << fresh.out;
    EXPECT_EQ(Read(dir / "quimba.bad-20260301-120000"), junk);
    // Searching from position 0 backwards can only match at the very start, which makes this a
    // prefix test. Every SQLite database file begins with these words.
    EXPECT_EQ(Read(dir / "quimba").rfind("SQLite format 3", 0), 0u);
    fs::remove_all(dir);
}

}  // namespace
