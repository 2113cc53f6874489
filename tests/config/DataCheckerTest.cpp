/*
 * Runs DataChecker over a copy of the shipped Config folder, first as it is and then with one
 * thing broken at a time. A run loads the catalogue, follows its references into the level files
 * and gathers what it finds in a Report, which the tests search for expected text. What the data
 * cannot answer alone, namely whether a template exists or a machine has a given baskets set or
 * boss, comes in through two optional callbacks. A test that changes a file calls Restart before
 * the next run, so that the catalogue is read anew.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "config/BSKGameConfig.h"
#include "config/DataChecker.h"
#include "support/EngineFixture.h"

namespace swish {
namespace {

// The shipped data, copied so that one file can be broken per case.
class DataCheckerTest : public EngineFixture {
protected:
    // The order matters: assets_ must be set and filled before Restart, because the new engine
    // takes its assets directory from MakeOptions.
    void SetUp() override {
        EngineFixture::SetUp();
        assets_ = DataPath("assets");
        // The recursive copy creates the Config folder itself but not the folders above it, so the
        // parent has to exist first.
        std::filesystem::create_directories(assets_);
        std::filesystem::copy(std::string(SWISH_SOURCE_DIR) + "/assets/Config", assets_ + "/Config",
                              std::filesystem::copy_options::recursive);
        Restart();
    }
    EngineOptions MakeOptions() override {
        EngineOptions o = EngineFixture::MakeOptions();
        o.assetsDir = assets_;
        return o;
    }
    // The path is relative to the Config folder and includes the extension, for example
    // "levels/7.json".
    void Write(const std::string& rel, const std::string& text) { WriteFile(assets_ + "/Config/" + rel, text); }
    // Every template the data names exists, except those listed.
    static DataChecker::Report Check(const std::string& missingTemplate = "") {
        // The name is captured by value, so the callback does not depend on the parameter of
        // Check.
        return DataChecker::Run([missingTemplate](const std::string& name) { return name != missingTemplate; });
    }
    // Looks for a fragment in any of the errors, so a case states only the part that matters and
    // is not upset by further errors.
    static bool HasError(const DataChecker::Report& r, const std::string& text) {
        for (const auto& e : r.errors)
            if (e.find(text) != std::string::npos) return true;
        return false;
    }
    std::string assets_;
};

TEST_F(DataCheckerTest, ShippedDataIsSound) {
    // This run also fills the catalogue, and the loop below reads its chapters and levels without
    // loading anything itself.
    DataChecker::Report r = Check();
    EXPECT_TRUE(r.ok()) << r.Text();
    EXPECT_NE(r.Text().find("60 levels in 6 chapters, 60 level files read"), std::string::npos) << r.Text();
    EXPECT_NE(r.Text().find("data OK"), std::string::npos);

    // The design promises: every chapter has both limits, both target kinds and
    // a goal-to-proceed level; reverse and dunk start in chapter 2.
    for (int c = 1; c <= BSKGameConfig::NumChapters(); ++c) {
        // Declared inside the loop so that each chapter starts with all flags false and has to
        // earn them from its own levels.
        bool time = false, miss = false, score = false, goals = false, gtp = false, reverse = false, dunk = false,
             mobile = false, boss = false;
        for (const LevelConfig* l : BSKGameConfig::GetChapterConfig(c)->levels) {
            time |= l->isLimitTime();
            miss |= l->isLimitMiss();
            score |= l->target.targetId == LevelConfig::LEVEL_TARGET_SCORE;
            goals |= l->target.targetId == LevelConfig::LEVEL_TARGET_GOAL;
            EXPECT_GE(l->bonusTargets.size(), 1u) << l->level;
            LevelData d;
            std::string e;
            ASSERT_TRUE(BSKGameConfig::LoadLevelData(l->level, d, e)) << e;
            // An absent key and a value of 0 both count as no goal to proceed here.
            gtp |= d.goalToProceed.value_or(0) > 0;
            reverse |= d.playMode == LevelConfig::LevelPlayMode::REVERSE;
            dunk |= d.playMode == LevelConfig::LevelPlayMode::DUNK;
            mobile |= d.mobile > 0;
            boss |= d.boss > 0;
        }
        // Placed after the level loop, so the chapter number is added to the checks below, while
        // those inside the loop already print the level or the load error.
        SCOPED_TRACE("chapter " + std::to_string(c));
        EXPECT_EQ(BSKGameConfig::GetChapterConfig(c)->levels.size(), 10u);
        EXPECT_TRUE(time && miss && score && goals && gtp && mobile && boss);
        // Comparing for equality works both ways: chapters 2 to 6 must have reverse levels, and
        // chapter 1 must have none. Dunk follows the same rule.
        EXPECT_EQ(reverse, c >= 2);
        EXPECT_EQ(dunk, c >= 2);
    }
}

TEST_F(DataCheckerTest, ReportsEachBrokenReference) {
    // Every row breaks one file or withholds one template, and error is a fragment of the message
    // it must cause. The stage limit row goes just past the edge, asking for 61 levels when the
    // data has 60.
    struct Case {
        const char* file;
        const char* text;
        const char* missingTemplate;
        const char* error;
    } cases[] = {
        {"levels/7.json", "{\"balls\": [{\"id\": 1,}]}", "", "Config/levels/7: does not parse"},
        {"levels/8.json", R"({"balls": [{"id": 25}]})", "", "Config/levels/8: ball id 25 is not a ball"},
        {"levels/9.json", R"({"balls": [{"id": 1, "num": 7}]})", "", "Config/levels/9: lays out 7 balls"},
        {"levels/10.json", R"({"balls": [{"id": 1}], "collects": [{"id": 51}]})", "collect_51",
         "Config/levels/10: collectable 51 has no template"},
        {"levels/16.json", R"({"dunk": 1, "balls": [{"id": 1}], "goal_to_proceed": 1})", "",
         "goal_to_proceed does not work in dunk play"},
        {"LevelMachinesData.json", R"({"LevelMachinesData": {"1": [{"id": 1}]}})", "machine_1",
         "level 1 uses machine 1, which has no template"},
        {"BallsData.json", R"({"BallsData": [[1, "ball/1", 0]]})", "", "Config/BallsData: ball 2 is missing"},
        {"ItemsData.json", R"({"ItemsData": [{"id": 1, "price_list": [{"num": 1, "gem": 5}]}]})", "",
         "Config/ItemsData: booster item 2 is missing"},
        {"ItemsData.json",
         R"({"ItemsData": [{"id": 1, "name": "Extra Balls", "price_list": [{"num": 1, "gem": 10}, {"num": 0, "gem": 25}]},
                           {"id": 2, "name": "Extra Time", "price_list": [{"num": 1, "gem": 12}]}]})",
         "", "Config/ItemsData: item 1 (Extra Balls) pack 2 holds 0 items"},
        {"StageLimitsData.json", R"({"StageLimitsData": [{"level": 9901, "limit": 61}]})", "",
         "code 9901 needs 61 levels of 60"},
    };
    // The file is saved, broken, checked and restored in each pass, so damage does not pile up
    // from row to row.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        const std::string path = assets_ + "/Config/" + c.file;
        const std::string saved = ReadFile(path);
        Write(c.file, c.text);
        Restart();
        DataChecker::Report r = Check(c.missingTemplate);
        // The report must both fail and hold the expected message. The number of errors is left
        // open, as one broken table can upset several references.
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(HasError(r, c.error)) << r.Text();
        EXPECT_NE(r.Text().find("data BROKEN"), std::string::npos);
        Write(c.file, saved);
    }
}

TEST_F(DataCheckerTest, ReportsTableOrder) {
    // Level 2 claims id 3 and chapter 2 sneaks into chapter 1.
    std::string table = ReadFile(assets_ + "/Config/LevelsData.json");
    // Replaces the first match in the shared table text, so the second call works on the result of
    // the first. The ASSERT catches a pattern that is no longer in the shipped file, which would
    // otherwise leave the table unbroken.
    auto swap = [&](const std::string& from, const std::string& to) {
        auto at = table.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        table.replace(at, from.size(), to);
    };
    // The second row now claims id 3, and the error names it as level 2, so the expected number
    // comes from the row's position.
    swap("{\"id\": 2, \"chapter\": 1", "{\"id\": 3, \"chapter\": 1");
    // Level 5 moves to chapter 2 while level 6 stays in chapter 1, so the chapter number drops
    // from 2 to 1 at level 6. That is why the error names level 6 and not the edited row.
    swap("{\"id\": 5, \"chapter\": 1", "{\"id\": 5, \"chapter\": 2");
    Write("LevelsData.json", table);
    Restart();
    // Both errors are expected from a single run, so the checker has to carry on after the first
    // one.
    DataChecker::Report r = Check();
    EXPECT_TRUE(HasError(r, "Config/LevelsData: level 2 has id 3")) << r.Text();
    EXPECT_TRUE(HasError(r, "Config/LevelsData: level 6 is in chapter 1 after chapter 2")) << r.Text();
}

TEST_F(DataCheckerTest, ChecksBasketsSetsAndBossesAgainstTheMachine) {
    // A stand-in machine 5 with only baskets set 1 and no boss.
    auto fits = [](int machine, int set, int boss) -> std::string {
        if (machine != 5) return "";
        // The baskets set is tested before the boss, so a machine that fails both gives only the
        // first complaint.
        if (set != 1) return "has no baskets set " + std::to_string(set);
        if (boss > 0) return "has no boss " + std::to_string(boss);
        return "";
    };
    DataChecker::Report r = DataChecker::Run([](const std::string&) { return true; }, fits);
    EXPECT_TRUE(HasError(r, "level 46 (with Config/levels/46): machine 5 has no baskets set 2")) << r.Text();
    // Level 41 passes with the shipped data, which makes the error expected after the rewrite the
    // work of its new boss alone. The space at the end of the text ends the level number.
    EXPECT_FALSE(HasError(r, "level 41 "));
    // Only the level file changes; the baskets set comes from the level table and still fits, so
    // the callback gets as far as the boss.
    Write("levels/41.json", R"({"boss": 1, "balls": [{"id": 8}]})");
    Restart();
    r = DataChecker::Run([](const std::string&) { return true; }, fits);
    EXPECT_TRUE(HasError(r, "level 41 (with Config/levels/41): machine 5 has no boss 1")) << r.Text();
}

TEST_F(DataCheckerTest, WithoutTemplatesTheReportSaysSo) {
    // With no callbacks the result is still ok, so ok() alone does not show that templates and
    // layouts were looked at. The report text has to say that those checks were left out.
    DataChecker::Report r = DataChecker::Run();
    EXPECT_TRUE(r.ok()) << r.Text();
    EXPECT_NE(r.Text().find("templates: not checked"), std::string::npos);
    EXPECT_NE(r.Text().find("machine layouts: not checked"), std::string::npos);
}

}  // namespace
}  // namespace swish
