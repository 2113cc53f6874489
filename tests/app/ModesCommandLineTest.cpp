// Whole autoplayed games of the built executable, as a player's save sees
// them across runs.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "app/SwishProcess.h"

namespace {

namespace fs = std::filesystem;

// The summary line of a run (stderr dropped: it carries the log). A run
// that does not end is stopped after 4 minutes (exit code 124).
nlohmann::json Summary(const std::string& args, int& code) {
    // The exit code goes back through the reference so that callers expecting a refusal can check
    // it when there is no summary to read.
    swish::testing::SwishRun r = swish::testing::RunSwish(args, false);
    code = r.code;
    return swish::testing::LastJson(r.out);
}

class ModesCommandLineTest : public swish::testing::SwishProcessTest {
protected:
    // Plays one game to its end. Every call in a test uses the same dir, so a later game starts
    // from the save the earlier one left.
    nlohmann::json Play(const std::string& scene, int seed) {
        int code = -1;
        auto j = Summary("--headless --scene " + scene + " --autoplay --seed " + std::to_string(seed) +
                             " --summary --data-dir " + dir,
                         code);
        // Does not stop the test, so the caller still receives whatever was parsed and must check
        // that it is an object.
        EXPECT_EQ(code, 0) << scene;
        return j;
    }
};

// Three games run one after another on one save, and the coins form a chain: each game must start
// with exactly what the one before it ended with. The order of the calls therefore matters.
TEST_F(ModesCommandLineTest, AutoplayedGamesEndAndAddUpOnOneSave) {
    auto first = Play("gameArcade", 3);
    ASSERT_TRUE(first.is_object());
    for (const char* key : {"scene", "mode", "score", "best", "shots", "goals", "clean", "max_combo", "coins_before",
                            "coins_after", "revives", "frames", "data_dir"})
        EXPECT_TRUE(first.contains(key)) << key << " in " << first.dump();
    EXPECT_EQ(first["scene"], "gameArcade");
    EXPECT_EQ(first["mode"], 9901);
    EXPECT_EQ(first["data_dir"], dir);
    EXPECT_GE(first["shots"].get<int>(), 30) << "played until the balls ran out";
    // Clean goals are a part of the goals, and goals a part of the shots, so the three can only
    // shrink in that order.
    EXPECT_LE(first["goals"].get<int>(), first["shots"].get<int>());
    EXPECT_LE(first["clean"].get<int>(), first["goals"].get<int>());
    EXPECT_GT(first["best"].get<int>(), 0);
    EXPECT_GT(first["coins_after"].get<int>(), first["coins_before"].get<int>());

    // Another seed gives a different game, so the score may be lower; the stored best must not
    // drop.
    auto second = Play("gameArcade", 4);
    EXPECT_EQ(second["coins_before"], first["coins_after"]) << "the coins were saved";
    EXPECT_GT(second["coins_after"].get<int>(), second["coins_before"].get<int>());
    EXPECT_GE(second["best"].get<int>(), first["best"].get<int>()) << "the best is kept";

    auto timed = Play("gameTimeAttack", 3);
    EXPECT_EQ(timed["scene"], "gameTimeAttack");
    EXPECT_EQ(timed["mode"], 9902);
    // Coins belong to the save and not to a mode, so time attack continues from the arcade total.
    EXPECT_EQ(timed["coins_before"], second["coins_after"]);
    EXPECT_GT(timed["coins_after"].get<int>(), timed["coins_before"].get<int>());
    EXPECT_GT(timed["shots"].get<int>(), 20);
}

// With no --scene given, the run must reach GameLevel by itself within the 60 frames.
TEST_F(ModesCommandLineTest, PlainRunOpensTheLevelHomeThroughTheStartPath) {
    int code = -1;
    auto j = Summary("--headless --frames 60 --summary --data-dir " + dir, code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(j["scene"], "GameLevel") << j.dump();
}

// Level 12 is played through every panel; 13 plays in reverse, whose
// shooter this build lacks, and is listed as skipped. Then the run ends.
TEST_F(ModesCommandLineTest, AutoplayedLevelRangeListsEveryLevel) {
    int code = -1;
    auto j = Summary("--headless --scene GameLevel --autoplay --levels 12-13 --attempts 2 --seed 3 --summary "
                     "--data-dir " + dir,
                     code);
    ASSERT_EQ(code, 0);
    ASSERT_TRUE(j.contains("levels")) << j.dump();
    const auto& levels = j["levels"];
    // Stops here on a wrong count, since both entries are indexed below.
    ASSERT_EQ(levels.size(), 2u) << j.dump();
    const auto& played = levels[0];
    EXPECT_EQ(played["level"], 12);
    for (const char* key : {"passed", "stars", "score", "goals", "clean", "max_combo", "gems", "revives", "attempts"})
        EXPECT_TRUE(played.contains(key)) << key;
    EXPECT_GE(played["attempts"].get<int>(), 1);
    // The limit comes from --attempts 2 and applies to each level, not to the range as a whole.
    EXPECT_LE(played["attempts"].get<int>(), 2);
    // Two attempts may not be enough to pass, so stars and gems are checked only after a pass. The
    // 5 gems depend on a save where level 12 has not been passed before.
    if (played["passed"].get<bool>()) {
        EXPECT_GE(played["stars"].get<int>(), 1);
        EXPECT_EQ(played["gems"], 5) << "a first pass pays 5 gems";
    }
    // A reverse level is played like any other.
    EXPECT_EQ(levels[1]["level"], 13);
    EXPECT_FALSE(levels[1].contains("skipped"));
    EXPECT_GE(levels[1]["attempts"].get<int>(), 1);
}

TEST_F(ModesCommandLineTest, BadLevelRangesAreRefused) {
    // In turn: a range starting below level 1, one running backwards, text that is no number, and
    // ranges missing their end or their start.
    for (const char* bad : {"0-3", "5-2", "x", "3-", "-4"}) {
        int code = -1;
        // The summary is ignored, because a refusal is judged by its exit code alone.
        Summary(std::string("--headless --scene GameLevel --levels ") + bad + " --data-dir " + dir, code);
        EXPECT_EQ(code, 2) << bad;
    }
}

}  // namespace
