// Three players' autoplayed arcade games against one real swish-server on a
// free loopback port, then one player's board in the home.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/SwishProcess.h"
#include "support/ServerProcess.h"

namespace {

using swish::testing::ServerProcess;

// Runs one server per test. Every player keeps a save in a directory of its own under dir, beside
// the server's, so the players share nothing but the server.
class OnlineBoardTest : public swish::testing::SwishProcessTest {
protected:
    void SetUp() override {
        SwishProcessTest::SetUp();
        // A skip raised in the base SetUp returns only from the base, so this method has to stop
        // by itself. Server then stays null.
        if (IsSkipped()) return;
        std::filesystem::create_directories(dir + "/server");
        server = std::make_unique<ServerProcess>((swish::testing::SwishPath().parent_path() / "swish-server").string(),
                                                 dir + "/server");
        // A fatal failure here keeps the test body from running without a server to talk to.
        ASSERT_GT(server->Port(), 0);
    }
    void TearDown() override {
        // Null when SetUp stopped early.
        if (server) server->Signal(SIGTERM);
        SwishProcessTest::TearDown();
    }
    // The data directory is named after the player, so a second call with the same name goes on
    // with that player's save. A bad exit code is recorded without stopping, and the JSON is still
    // read from the output.
    nlohmann::json Run(const std::string& player, const std::string& args) {
        auto r = swish::testing::RunSwish("--headless " + args + " --summary --server http://127.0.0.1:" +
                                              std::to_string(server->Port()) + "/quimbastage --data-dir " + dir + "/" +
                                              player,
                                          false);
        EXPECT_EQ(r.code, 0) << player;
        return swish::testing::LastJson(r.out);
    }

    std::unique_ptr<ServerProcess> server;
};

TEST_F(OnlineBoardTest, ThreePlayersShowInScoreOrderWithTheOwnRowHighlighted) {
    std::vector<int> scores;
    for (int p = 1; p <= 3; ++p) {
        auto game = Run("p" + std::to_string(p), "--scene gameArcade --autoplay --seed " + std::to_string(p));
        // A fresh player's best is the score the game ended with, as reported.
        ASSERT_TRUE(game.contains("best")) << game.dump();
        scores.push_back(game["best"].get<int>());
    }

    // Player 2 opens the arcade board; the run ends once the answer filled it.
    auto home = Run("p2", "--scene GameLevel --open-board single --seconds 30");
    ASSERT_TRUE(home.contains("rank_board")) << home.dump();
    const auto& rows = home["rank_board"];
    // Fatal, because the checks below index the rows.
    ASSERT_EQ(rows.size(), 3u) << rows.dump();
    std::vector<int> shown;
    // Stays -1 until an own row is seen, which lets the loop notice a second one.
    int own = -1;
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]["rank"], std::to_string(i + 1)) << rows.dump();
        EXPECT_FALSE(rows[i]["name"].get<std::string>().empty()) << rows.dump();
        EXPECT_FALSE(rows[i]["age"].get<std::string>().empty()) << rows.dump();
        shown.push_back(std::stoi(rows[i]["score"].get<std::string>()));
        if (rows[i]["own"].get<bool>()) {
            EXPECT_EQ(own, -1) << "one own row: " << rows.dump();
            own = static_cast<int>(i);
        }
    }
    // Read from the back, the scores must not fall: 30, 20, 20 becomes 20, 20, 30. Equal scores
    // therefore pass.
    EXPECT_TRUE(std::is_sorted(shown.rbegin(), shown.rend())) << rows.dump();
    ASSERT_GE(own, 0) << rows.dump();
    std::vector<int> sorted = scores;
    std::sort(sorted.rbegin(), sorted.rend());
    EXPECT_EQ(shown, sorted) << rows.dump();
    // Players count from 1 and scores from 0, so player 2's game is scores[1].
    EXPECT_EQ(shown[static_cast<size_t>(own)], scores[1]) << rows.dump();
}

}  // namespace
