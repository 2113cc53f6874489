// The mini games autoplayed by the built executable: each plays to its end
// and its summary names the game, its score and the prize that rule pays.
#include <nlohmann/json.hpp>
#include <string>

#include "app/SwishProcess.h"

namespace {

class MiniGamesCommandLineTest : public swish::testing::SwishProcessTest {};

TEST_F(MiniGamesCommandLineTest, EachMiniGamePlaysToItsEndAndReportsScoreAndPrize) {
    struct Case {
        const char* scene;
        const char* name;
    };
    for (const Case& c : {Case{"gameDropball", "dropball"}, Case{"gamePinball", "pinball"},
                          Case{"gameLuckyShot", "luckyshot"}}) {
        SCOPED_TRACE(c.scene);
        swish::testing::SwishRun r = swish::testing::RunSwish(
            std::string("--headless --scene ") + c.scene + " --autoplay --summary --data-dir " + dir + "/" + c.name, false);
        EXPECT_EQ(r.code, 0);
        nlohmann::json j = swish::testing::LastJson(r.out);
        ASSERT_TRUE(j.is_object()) << r.out;
        ASSERT_TRUE(j.contains("score") && j.contains("prize")) << j.dump();
        EXPECT_EQ(j["mini_game"], c.name);
        const int score = j["score"].get<int>(), prize = j["prize"].get<int>();
        const std::string name = c.name;
        if (name == "dropball") {
            EXPECT_EQ(prize, score);
        } else if (name == "pinball") {
            EXPECT_EQ(prize, score / 10);
        } else {
            EXPECT_EQ(j["prize_type"], score > 0 ? "gem" : "coin");
        }
        EXPECT_GT(prize, 0);
    }
}

}  // namespace
