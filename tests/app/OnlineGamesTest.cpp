// Whole autoplayed games against a real swish-server on a free loopback
// port: what the game books and plays ends up on the server, nothing waits
// in the save, and the board shows the score.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/SwishProcess.h"
#include "support/ServerProcess.h"

namespace {

using swish::testing::ServerProcess;

// One server and one game directory per test. Both games in the test write to the same save, so
// they belong to one player.
class OnlineGamesTest : public swish::testing::SwishProcessTest {
protected:
    void SetUp() override {
        SwishProcessTest::SetUp();
        // The base's skip does not end this method, and no server should be started for a skipped
        // test.
        if (IsSkipped()) return;
        serverDir = dir + "/server";
        gameDir = dir + "/game";
        std::filesystem::create_directories(serverDir);
        server = std::make_unique<ServerProcess>((swish::testing::SwishPath().parent_path() / "swish-server").string(),
                                                 serverDir);
        ASSERT_GT(server->Port(), 0);
    }
    void TearDown() override {
        if (server) server->Signal(SIGTERM);
        SwishProcessTest::TearDown();
    }

    // Runs the game to its end before returning, so the save can be read and the server asked
    // straight afterwards.
    nlohmann::json Play(const std::string& args) {
        auto r = swish::testing::RunSwish("--headless " + args + " --summary --server http://127.0.0.1:" +
                                              std::to_string(server->Port()) + " --data-dir " + gameDir,
                                          false);
        EXPECT_EQ(r.code, 0);
        return swish::testing::LastJson(r.out);
    }
    // One number from the save.
    int64_t SaveCount(const std::string& sql) {
        // The result is -1 if the file cannot be opened, the statement fails or no row comes back.
        // A broken query therefore cannot pass for a count of 0.
        sqlite3* db = nullptr;
        int64_t n = -1;
        // Read-only, so the check can neither create a missing save nor change the one it looks
        // at.
        if (sqlite3_open_v2((gameDir + "/quimba").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
                n = sqlite3_column_int64(st, 0);
            // Finalizing comes before closing, since sqlite3_close refuses a connection that still
            // has statements. A null statement, left by a failed prepare, is a no-op here.
            sqlite3_finalize(st);
        }
        // Also needed after a failed open, which can still hand back a handle.
        sqlite3_close(db);
        return n;
    }
    // Asks as the player: the bearer token is the one the game left beside its save, so this works
    // only after a game has run.
    nlohmann::json Ask(const std::string& target) {
        std::ifstream in(gameDir + "/quimba.token");
        std::string token;
        in >> token;
        httplib::Client cli("127.0.0.1", server->Port());
        auto r = cli.Get(("/quimbastage" + target).c_str(), {{"Authorization", "Bearer " + token}});
        // No answer or another status gives a null JSON value. It contains no "ranks", so the
        // caller's assertion reports it.
        if (!r || r->status != 200) return {};
        // With exceptions off, a malformed body gives a discarded value, which fails the same
        // check.
        return nlohmann::json::parse(r->body, nullptr, false);
    }

    std::string serverDir, gameDir;
    std::unique_ptr<ServerProcess> server;
};

TEST_F(OnlineGamesTest, ArcadeAndALevelLandOnTheServerAndTheBoard) {
    auto arcade = Play("--scene gameArcade --autoplay --seed 1");
    ASSERT_TRUE(arcade.contains("score")) << arcade.dump();
    auto level = Play("--scene GameLevel --autoplay --levels 1 --seed 1");
    ASSERT_TRUE(level.contains("levels")) << level.dump();

    // The id names the player in both board queries below and picks out the player's row in the
    // answers.
    const int64_t uid = SaveCount("SELECT val FROM t_player WHERE name='uid'");
    ASSERT_GT(uid, 0) << "the game logged in";
    // Rows the server has taken are marked (ledger) or dropped (attempts).
    EXPECT_EQ(SaveCount("SELECT COUNT(*) FROM t_booking WHERE server_id=0"), 0) << "no ledger row waits";
    EXPECT_EQ(SaveCount("SELECT COUNT(*) FROM t_level_try WHERE upload=1 AND server_id=0"), 0)
        << "no finished attempt waits";

    auto board = Ask("/queryrank?uid=" + std::to_string(uid) + "&ver=0&l=9901&day=1");
    ASSERT_TRUE(board.contains("ranks")) << board.dump();
    // Without this flag a board that lacks the player would pass, because the score is compared
    // only inside a matching row.
    bool found = false;
    for (const auto& row : board["ranks"])
        if (row.value("uid", 0) == uid) {
            found = true;
            // The default of -1 makes a row without a score fail instead of matching a game that
            // scored 0.
            EXPECT_EQ(row.value("score", -1), arcade["score"].get<int>()) << row.dump();
        }
    EXPECT_TRUE(found) << board.dump();

    // The autoplayed level may be passed or failed. The test does not fix the outcome, it only
    // requires the board to agree with it.
    const bool passed = level["levels"][0].value("passed", false);
    auto levelBoard = Ask("/query_level_rank?uid=" + std::to_string(uid) + "&ver=0&l=1");
    ASSERT_TRUE(levelBoard.contains("ranks")) << levelBoard.dump();
    bool onLevelBoard = false;
    // The or keeps an earlier match when later rows belong to other players.
    for (const auto& row : levelBoard["ranks"]) onLevelBoard = onLevelBoard || row.value("uid", 0) == uid;
    EXPECT_EQ(onLevelBoard, passed) << "a passed level is on its board; " << levelBoard.dump();
}

}  // namespace
