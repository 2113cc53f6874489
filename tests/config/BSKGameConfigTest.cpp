/*
 * Runs the game's data catalogue against a small set of files and checks what its static lookups
 * give back. One group calls FirstInit directly through Load and then reads the tables; another
 * adds the BSKGameConfig component to an object, so that start-up, publishing and error reporting
 * run as they would in a scene. The switch tests never read the data files and cover preferences
 * and template names instead. The catalogue's state is static, so the cases that break a file
 * write it first, then call Restart, then wake a new component.
 */
#include <gtest/gtest.h>

#include <memory>

#include <filesystem>
#include <string>
#include <vector>

#include "config/BSKGameConfig.h"
#include "config/ConfigFixture.h"
#include "foundation/CustomConfig.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SceneManager.h"

namespace swish {
namespace {

using Mode = LevelConfig::LevelPlayMode;

// The expected numbers in the tests below come from the fixture's "basic" file set, so a change to
// those files has to be matched here.
class CatalogueTest : public ConfigFixture {
protected:
    // An ASSERT inside a helper ends only the helper, so when the data fails to load the test
    // still goes on; the DataError printed here is then the first message to read.
    void Load() { ASSERT_TRUE(BSKGameConfig::FirstInit()) << BSKGameConfig::DataError(); }
};

TEST_F(CatalogueTest, ReadsTheSmallTables) {
    Load();
    // Stage limits: a repeated code keeps the last value; numbers as text read as numbers.
    EXPECT_EQ(BSKGameConfig::getStageLimit(9901), 4);
    EXPECT_EQ(BSKGameConfig::getStageLimit(9902), 6);
    EXPECT_EQ(BSKGameConfig::getStageLimit(9805), 9);
    EXPECT_EQ(BSKGameConfig::getStageLimit(9812), 0);
    // The number of passed levels is compared with the limit inclusively: 9902 has limit 6, so 5
    // leaves it locked and 6 opens it, while 9812 with limit 0 is open to a new player.
    EXPECT_TRUE(BSKGameConfig::isLevelUnlocked(9812, 0));
    EXPECT_FALSE(BSKGameConfig::isLevelUnlocked(9902, 5));
    EXPECT_TRUE(BSKGameConfig::isLevelUnlocked(9902, 6));

    // Avatars: no price key is 0; a later duplicate replaces the earlier.
    ASSERT_NE(BSKGameConfig::GetAvatarCfg(1), nullptr);
    EXPECT_EQ(BSKGameConfig::GetAvatarCfg(1)->price, 0);
    EXPECT_EQ(BSKGameConfig::GetAvatarCfg(2)->price, 500);
    EXPECT_EQ(BSKGameConfig::GetAvatarCfg(9), nullptr);

    // Balls: file order, duplicates side by side, the first one wins a lookup.
    ASSERT_EQ(BSKGameConfig::BallsConfig().size(), 4u);
    EXPECT_EQ(BSKGameConfig::GetBallDataWithId(2)->price, 150);
    EXPECT_EQ(BSKGameConfig::GetBallDataWithId(2)->image, "ball/2");
    EXPECT_EQ(BSKGameConfig::GetBallDataWithId(7), nullptr);

    // Machines per scene level, in document order.
    EXPECT_EQ(BSKGameConfig::LevelMachinesOrder(), (std::vector<int>{2, 1, 3}));
    // Scene level and machine id are separate numbers: the default machine of level 2 has id 4.
    EXPECT_EQ(BSKGameConfig::GetDefaultLevelMachineCfg(2)->id, 4);
    const LevelMachineConfig* m = BSKGameConfig::GetLevelMachineCfg(1, 2);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->levelLimit, 5);
    EXPECT_EQ(m->price, 250);
    EXPECT_EQ(BSKGameConfig::GetLevelMachineCfg(1, 4), nullptr);
    // Level 3 is in the table but names no default, so its list is found while the default is
    // null. Level 7 is not in the table at all, so even the list is null.
    ASSERT_NE(BSKGameConfig::GetLevelMachinesCfgByLevel(3), nullptr);
    EXPECT_EQ(BSKGameConfig::GetDefaultLevelMachineCfg(3), nullptr);
    EXPECT_EQ(BSKGameConfig::GetLevelMachinesCfgByLevel(7), nullptr);
}

TEST_F(CatalogueTest, AchievementsAndItems) {
    Load();
    const auto& a = BSKGameConfig::AchievesConfig();
    ASSERT_EQ(a.size(), 4u);
    EXPECT_EQ(a[0].countType, AchieveCountType::SUM);
    EXPECT_EQ(a[1].countType, AchieveCountType::SMALL);
    EXPECT_EQ(a[2].countType, AchieveCountType::BIG);  // "best"
    EXPECT_EQ(a[3].countType, AchieveCountType::BIG);  // missing
    EXPECT_EQ(a[0].type, AchieveType::ARCADE);
    EXPECT_EQ(a[3].type, AchieveType::LEVEL_PASS);
    // getSub counts from 0: index 1 is the second entry, and its idx holds the same 1. Index 2 is
    // past the end and -1 before the start, and both give null.
    ASSERT_NE(a[0].getSub(1), nullptr);
    EXPECT_EQ(a[0].getSub(1)->idx, 1);
    EXPECT_EQ(a[0].getSub(1)->goal, 25);
    EXPECT_EQ(a[0].getSub(1)->title, "B");
    EXPECT_EQ(a[0].getSub(2), nullptr);
    EXPECT_EQ(a[0].getSub(-1), nullptr);
    EXPECT_TRUE(a[2].subList.empty());

    // An item without packs has price 0, as item 4 shows, but item 2 also has price 0 with one
    // pack, so a price of 0 does not mean an empty list. Item 3 shows that a negative price is
    // passed on as it is and not clamped to 0.
    struct Case {
        int id;
        int unitPrice;
        size_t packs;
    } cases[] = {{1, 2, 2}, {2, 0, 1}, {3, -30, 1}, {4, 0, 0}};
    for (const auto& c : cases) {
        const ItemConfig* item = BSKGameConfig::getItem(c.id);
        ASSERT_NE(item, nullptr) << c.id;
        EXPECT_EQ(item->getPrice(), c.unitPrice) << c.id;
        EXPECT_EQ(item->priceList.size(), c.packs) << c.id;
    }
    EXPECT_EQ(BSKGameConfig::getItem(1)->name, "Extra Balls");
    EXPECT_EQ(BSKGameConfig::getItem(3)->desc, "");
    EXPECT_EQ(BSKGameConfig::getItem(9), nullptr);
    EXPECT_EQ(BSKGameConfig::ItemsConfig().size(), 4u);
}

TEST_F(CatalogueTest, LevelTable) {
    Load();
    ASSERT_EQ(BSKGameConfig::NumLevels(), 5);
    ASSERT_EQ(BSKGameConfig::NumChapters(), 2);
    // The level number runs through the whole game while inChapter starts again at 1 in each
    // chapter, so level 4 is the first of chapter 2. A time or miss of -1 means that the level has
    // no such limit.
    struct Case {
        int level, chapter, inChapter, time, miss, machine, set;
    } cases[] = {
        {1, 1, 1, 60, 5, 1, 1},
        {2, 1, 2, -1, 8, 2, 3},   // a later pair of the same type replaces the earlier
        {3, 1, 3, -1, -1, 3, 2},  // [] gives no limits
        {4, 2, 1, 30, 4, 1, 1},   // a trailing odd element is ignored
        {5, 2, 2, -1, -1, 1, 2},  // no "limit" key
    };
    for (const auto& c : cases) {
        const LevelConfig* l = BSKGameConfig::GetLevelConfig(c.level);
        ASSERT_NE(l, nullptr) << c.level;
        EXPECT_EQ(l->level, c.level);
        EXPECT_EQ(l->chapter, c.chapter) << c.level;
        EXPECT_EQ(l->levelInChapter, c.inChapter) << c.level;
        EXPECT_EQ(l->getLimitTime(), c.time) << c.level;
        EXPECT_EQ(l->getLimitMiss(), c.miss) << c.level;
        // The flag follows from the table's -1: level 4 with 30 seconds is limited by time, level
        // 2 with -1 is not, although it does have a miss limit of 8.
        EXPECT_EQ(l->isLimitTime(), c.time >= 0) << c.level;
        EXPECT_EQ(l->machineId, c.machine) << c.level;
        EXPECT_EQ(l->basketsSetId, c.set) << c.level;
        // Reading the catalogue leaves this flag false even for level 2, whose own level file has
        // the goal value 1; that value arrives in LevelData when the level file is loaded.
        EXPECT_FALSE(l->isGoalToProceed);
    }
    // The two limits are the time 30 and the miss count 4; the element without a partner adds no
    // third entry.
    EXPECT_EQ(BSKGameConfig::GetLevelConfig(4)->limits.size(), 2u);
    // Levels count from 1, so with five levels the valid range is 1 to 5, and 0, 6 and -1 all give
    // null.
    EXPECT_EQ(BSKGameConfig::GetLevelConfig(0), nullptr);
    EXPECT_EQ(BSKGameConfig::GetLevelConfig(6), nullptr);
    EXPECT_EQ(BSKGameConfig::GetLevelConfig(-1), nullptr);

    const LevelConfig* l1 = BSKGameConfig::GetLevelConfig(1);
    EXPECT_EQ(l1->target.targetId, LevelConfig::LEVEL_TARGET_SCORE);
    EXPECT_EQ(l1->target.targetNum, 100);
    // The size is asserted, not just expected, because the next line indexes the second element.
    ASSERT_EQ(l1->bonusTargets.size(), 2u);
    EXPECT_EQ(l1->bonusTargets[1].targetId, LevelConfig::LEVEL_TARGET_COMBO);
    EXPECT_EQ(l1->hard, 2);
    EXPECT_EQ(BSKGameConfig::GetLevelConfig(3)->target.targetNum, 12);

    const ChapterConfig* c1 = BSKGameConfig::GetChapterConfig(1);
    ASSERT_NE(c1, nullptr);
    EXPECT_EQ(c1->levels.size(), 3u);
    EXPECT_EQ(c1->maxLevel, 3);
    EXPECT_EQ(c1->name, "First");
    EXPECT_EQ(BSKGameConfig::GetChapterConfig(2)->chapter, 2);
    // A chapter's levels carry their global number: the first level of chapter 2 is 4, not 1.
    EXPECT_EQ(BSKGameConfig::GetChapterConfig(2)->levels.front()->level, 4);
    EXPECT_EQ(BSKGameConfig::GetChapterConfig(3), nullptr);
}

TEST_F(CatalogueTest, LevelFiles) {
    Load();
    // Each row gives the level file's expected result; the rows for levels 2 and 3 pin down how
    // the play mode is chosen when a mode key has an odd value or two mode keys meet.
    struct Case {
        int level;
        Mode mode;
        int boss, mobile;
        int goalToProceed;  // -1: key absent
        size_t balls;
    } cases[] = {
        {1, Mode::SHOOT, 0, 1, -1, 2},
        {2, Mode::REVERSE, 2, 0, 1, 1},  // "reverse" wins over "dunk"
        {3, Mode::DUNK, 0, 0, 0, 0},     // "dunk": 0 still counts: presence, not value
        {4, Mode::REVERSE, 0, 0, -1, 0},
        {5, Mode::SHOOT, 0, 0, -1, 1},
    };
    for (const auto& c : cases) {
        // The output is created anew for each row, so a value left from the level before cannot
        // make a check pass.
        LevelData d;
        std::string err;
        ASSERT_TRUE(BSKGameConfig::LoadLevelData(c.level, d, err)) << err;
        EXPECT_EQ(d.playMode, c.mode) << c.level;
        EXPECT_EQ(d.boss, c.boss) << c.level;
        EXPECT_EQ(d.mobile, c.mobile) << c.level;
        // The optional is folded into one number to fit the table: level 3 has the key with value
        // 0, level 1 has no key and shows as -1. A real -1 in a file would look like a missing
        // key, so no row uses one.
        EXPECT_EQ(d.goalToProceed.value_or(-1), c.goalToProceed) << c.level;
        EXPECT_EQ(d.balls.size(), c.balls) << c.level;
    }
    // This output is filled from level 1 and then handed to the failing loads further down, which
    // is how the test sees whether a failure touches it.
    LevelData d;
    std::string err;
    ASSERT_TRUE(BSKGameConfig::LoadLevelData(1, d, err));
    EXPECT_EQ(d.balls[0].ballId, 3);
    EXPECT_EQ(d.balls[0].num, 1);
    EXPECT_EQ(d.balls[0].score, 1);
    EXPECT_EQ(d.balls[1].ballId, 2);
    EXPECT_EQ(d.balls[1].num, 3);
    EXPECT_EQ(d.balls[1].score, 2);
    ASSERT_EQ(d.collects.size(), 2u);
    EXPECT_EQ(d.collects[0].templateId, 51);
    EXPECT_FLOAT_EQ(d.collects[0].pos.x, 0.5f);
    EXPECT_FLOAT_EQ(d.collects[0].pos.z, 1.5f);
    EXPECT_EQ(d.collects[0].score, 1);
    EXPECT_EQ(d.collects[1].score, 3);
    EXPECT_FLOAT_EQ(d.collects[1].pos.y, 4.5f);

    // A missing level file is reported, and the out value keeps what it had.
    EXPECT_FALSE(BSKGameConfig::LoadLevelData(6, d, err));
    EXPECT_EQ(err, "Config/levels/6: is missing");
    // The two balls are those of level 1, loaded into the same object above.
    EXPECT_EQ(d.balls.size(), 2u);
    // Level 5 loaded without error in the table above, so the failure after this write also shows
    // that the file is read again on this call and not served from an earlier read.
    WriteAsset("Config/levels/5.json", R"({"balls": [{"id": 1, "num": "many"}]})");
    EXPECT_FALSE(BSKGameConfig::LoadLevelData(5, d, err));
    EXPECT_EQ(err, "Config/levels/5: \"balls\"[0].num is not a number");
    // A failed load is reported in two places: the message goes to the caller through err, and the
    // log names the method and the file.
    EXPECT_TRUE(LogContains("BSKGameConfig.LoadLevelData Config/levels/5"));
}

// The target rule is plain arithmetic on its arguments, so this test uses no fixture and loads no
// data.
TEST(LevelTargetTest, AchievedAgainstThePlay) {
    // The code selects which result counts: 0 the score, 101 the longest combo, 102 the clears.
    // The goal is met when reached exactly, so combo 5 passes a goal of 5. The other results are
    // often set against the answer: score 99 and 9 clears do not help a combo of 4, so comparing
    // the wrong number fails a row.
    struct Case {
        int code, num, score, maxCombo, numClear;
        bool achieved;
    } cases[] = {
        {101, 5, 0, 5, 0, true},  {101, 5, 99, 4, 9, false}, {102, 3, 0, 0, 3, true},
        {102, 3, 0, 9, 2, false}, {0, 200, 250, 0, 0, true},  {0, 200, 199, 0, 0, false},
        {1, 1, 99, 99, 99, false},  // goal counts are no bonus rule
    };
    for (const auto& c : cases) {
        LevelTargetConfig t;
        t.targetId = c.code;
        t.targetNum = c.num;
        EXPECT_EQ(t.isAchieved(c.score, c.maxCombo, c.numClear), c.achieved) << c.code << " " << c.num;
    }
    // A collect target does not depend on the three results: once collects is filled it counts as
    // achieved even with score, combo and clears all at 0.
    LevelTargetConfig collect;
    collect.collects.emplace();
    EXPECT_TRUE(collect.isCollect());
    EXPECT_TRUE(collect.isAchieved(0, 0, 0));
    // The path changes between 50 and 51: the first is drawn as a ball, the second as a
    // collectable sprite.
    EXPECT_EQ(LevelConfig::getTargetIcon(50), "ball/50");
    EXPECT_EQ(LevelConfig::getTargetIcon(51), "Sprites/collects/51");
}

TEST(CatalogueFormulas, ExperienceAndNames) {
    // The values fit level = 1 + the whole part of sqrt(exp / 100), so level n starts at 100 * (n
    // - 1) * (n - 1). The pairs sit on both sides of a step: 399 is still level 2 and 400 is level
    // 3. The pair around 99600400, which is 100 * 998 * 998, would show a rounding slip of a
    // single point.
    struct Exp {
        int64_t exp;
        int level;
    } exps[] = {{0, 1}, {99, 1}, {100, 2}, {399, 2}, {400, 3}, {99600399, 998}, {99600400, 999}};
    for (const auto& e : exps) EXPECT_EQ(BSKGameConfig::exp2Level(e.exp), e.level) << e.exp;
    // The way back gives the last experience value that still belongs to the level, 100 * n * n -
    // 1: for level 2 that is 399, and one point more is level 3.
    EXPECT_EQ(BSKGameConfig::level2Exp(1), 99);
    EXPECT_EQ(BSKGameConfig::level2Exp(2), 399);
    EXPECT_EQ(BSKGameConfig::level2Exp(998), 99600399);

    // The two lookups differ only for some codes: 9901, 9902 and the unknown 12 share "Mini Game"
    // in one, while the other names 9902 "Time Attack" and falls back to "Arcade" for 12.
    struct Name {
        int code;
        const char* single;
        const char* mini;
    } names[] = {{9901, "Arcade", "Mini Game"},  {9812, "Scratch", "Scratch"},      {9811, "Lucky Shot", "Lucky Shot"},
                 {9904, "Dunk", "Dunk"},         {9902, "Time Attack", "Mini Game"}, {9805, "Drop Ball", "Drop Ball"},
                 {9806, "Pinball", "Pinball"},   {12, "Arcade", "Mini Game"}};
    for (const auto& n : names) {
        EXPECT_EQ(BSKGameConfig::singleLevelName(n.code), n.single) << n.code;
        EXPECT_EQ(BSKGameConfig::miniGameName(n.code), n.mini) << n.code;
    }
}

// Uses the bare engine fixture without the catalogue's files: these tests never call FirstInit, so
// what they check works before any table is read.
class CatalogueSwitchTest : public EngineFixture {};

TEST_F(CatalogueSwitchTest, PreferenceBackedSwitches) {
    // This has to come before the first IsBMGOn, because that read itself stores the key.
    EXPECT_FALSE(PlayerPrefs::HasKey("Music"));
    EXPECT_TRUE(BSKGameConfig::IsBMGOn());
    EXPECT_EQ(PlayerPrefs::GetInt("Music", -1), 1);  // stored on the first read
    BSKGameConfig::SaveBMGPrefs(0);
    EXPECT_FALSE(BSKGameConfig::IsBMGOn());
    // Only 0 and 2 are tried after the stored 1, and both read as off, so the switch is not a test
    // for "not zero".
    BSKGameConfig::SaveBMGPrefs(2);
    EXPECT_FALSE(BSKGameConfig::IsBMGOn());
    // Music was just turned off, yet the audio switch still reads as on: the two are kept apart.
    EXPECT_TRUE(BSKGameConfig::IsAudioOn());
    BSKGameConfig::SaveAudioPrefs(0);
    EXPECT_FALSE(BSKGameConfig::IsAudioOn());

    EXPECT_EQ(BSKGameConfig::GetInUsingBall(), 1);
    BSKGameConfig::UsingBall(7);
    EXPECT_EQ(BSKGameConfig::GetInUsingBall(), 7);
    // Seven materials and ball 7 give "m7", the last entry, so ball ids count from 1 and the list
    // index is the id minus 1.
    BSKGameConfig::ballMaterials = {"m1", "m2", "m3", "m4", "m5", "m6", "m7"};
    EXPECT_EQ(BSKGameConfig::GetBallMaterial(), "m7");
    EXPECT_EQ(BSKGameConfig::GetBallTemplate(), "ball_7");  // no ball templates assigned
    // A minimal player progress whose dress in use is 3. Once it is set, the template follows the
    // dress and not the ball 7 saved through UsingBall above.
    struct Dress3 : PlayerProgress {
        int PassedLevelCount() const override { return 0; }
        int BallDressInUse() const override { return 3; }
    };
    BSKGameConfig::SetPlayerProgress(std::make_shared<Dress3>());
    EXPECT_EQ(BSKGameConfig::GetBallTemplate(), "ball_3");
    EXPECT_EQ(BSKGameConfig::HomeUrl(), CustomConfig::homeUrl);
}

TEST_F(CatalogueSwitchTest, TemplatesByName) {
    // Stand-ins for the content's templates.
    auto make = [](const std::string& name) {
        // The builder captures the name by copy because it is called after make has returned, when
        // the reference parameter is gone.
        Templates::Register(name, [name](GameObject* parent) { return GameObject::Create(name, parent); });
    };
    make("machine_1");
    make("machine_4");
    make("collect_51");
    BSKGameConfig::RegisterMachine(1, "machine_1");
    BSKGameConfig::RegisterMachine(4, "machine_4");
    EXPECT_EQ(BSKGameConfig::getMachineById(4), "machine_4");
    EXPECT_EQ(BSKGameConfig::getMachineById(9), "machine_1");  // the first registered machine
    EXPECT_EQ(BSKGameConfig::FallbackMachineId(), 1);
    // The order is the reverse of the registrations on purpose: an unknown id now gives machine_4
    // where it gave machine_1 before, so the scene's list takes precedence over the registered
    // machines for the fallback.
    BSKGameConfig::machineTemplates = {"machine_4", "machine_1"};
    EXPECT_EQ(BSKGameConfig::getMachineById(9), "machine_4");  // the first scene-assigned template
    EXPECT_EQ(BSKGameConfig::FallbackMachineId(), 4);
    EXPECT_EQ(BSKGameConfig::getLevelCollectTemplate(51), "collect_51");
    EXPECT_EQ(BSKGameConfig::getLevelCollectTemplate(106), "");
    EXPECT_EQ(BSKGameConfig::MachinesCfg().at(4), "machine_4");
    // Registrations outlive the engine, as the templates do.
    Restart();
    EXPECT_EQ(BSKGameConfig::MachinesCfg().count(1), 1u);
    // The list assigned by a scene is cleared with the engine, unlike the registered machines, so
    // code that runs after a restart has to assign it again.
    EXPECT_TRUE(BSKGameConfig::machineTemplates.empty());
    BSKGameConfig::ballTemplates = {"ball_a", "ball_b"};
    // Ids count from 1 here as well, so 2 picks the second template.
    EXPECT_EQ(BSKGameConfig::GetBallTemplateById(2), "ball_b");
}

// ---- the component: start-up, publishing, bad data ----

class CatalogueStartupTest : public ConfigFixture {
protected:
    // Reading happens while the component is being added: callers check FinishedLoad on the
    // returned pointer without running a frame.
    BSKGameConfig* Wake(const std::string& name = "Global") {
        GameObject* g = GameObject::Create(name);
        return g->AddComponent<BSKGameConfig>();
    }
};

TEST_F(CatalogueStartupTest, FirstCatalogueReadsAndPublishesASecondCopyRemovesItself) {
    BSKGameConfig* first = Wake();
    EXPECT_TRUE(first->FinishedLoad());
    EXPECT_TRUE(BSKGameConfig::IsLoaded());
    EXPECT_EQ(BSKGameConfig::instance.get(), first);
    EXPECT_EQ(BSKGameConfig::NumLevels(), 5);

    // A later copy does not read again and goes away with its object.
    WriteAsset("Config/LevelsData.json", "broken");
    // The levels file is now broken, so a second read would show up as a data error or a changed
    // level count. The checks below find neither.
    BSKGameConfig* second = Wake("SceneCopy");
    // FinishedLoad belongs to the single component, so the copy answers false although the
    // catalogue as a whole is loaded.
    EXPECT_FALSE(second->FinishedLoad());
    // The copy's object is looked up only after a frame has run, which gives its removal time to
    // take effect.
    RunFrame();
    EXPECT_EQ(GameObject::Find("SceneCopy"), nullptr);
    EXPECT_EQ(BSKGameConfig::instance.get(), first);
    EXPECT_EQ(BSKGameConfig::NumLevels(), 5);
    EXPECT_FALSE(BSKGameConfig::HasDataError());
}

// Each row damages one file and expects start-up to stop with a message giving the file, then the
// path to the value with indexes from 0. The items table must be empty in every row, even where
// the items file itself fails at its third entry, so the good entries before a bad one are not
// kept.
TEST_F(CatalogueStartupTest, BadDataStopsStartUpWithOnePlacedError) {
    struct Case {
        const char* file;
        const char* text;  // nullptr: delete the file
        // Only the start of the message is compared, so a row may stop at "does not parse" and
        // leave out the position and the parser's own words.
        const char* error;
    } cases[] = {
        {"ItemsData", R"({"ItemsData": [{"id": 1}, {"id": 2}, {"id": 3, "price_list": [{"num": 1, "gem": "ten"}]}]})",
         R"(Config/ItemsData: "ItemsData"[2].price_list[0].gem is not a number)"},
        {"ItemsData", R"({"ItemsData": [{"id": 1}, {"id": 2}, {"id": 1}]})",
         R"(Config/ItemsData: "ItemsData"[2].id repeats item id 1)"},
        {"LevelsData", nullptr, "Config/LevelsData: is missing"},
        {"StageLimitsData", "{\"StageLimitsData\": [", "Config/StageLimitsData: does not parse"},
        {"AvatarsData", R"({"AvatarsData": {"id": 1}})", R"(Config/AvatarsData: "AvatarsData" is not an array)"},
        {"BallsData", R"({"BallsData": [[1, "a", 0], {"id": 2}]})",
         R"(Config/BallsData: "BallsData"[1] is not an array [id, image, price])"},
        {"BallsData", R"({"BallsData": [[1, ["a"], 0]]})", R"(Config/BallsData: "BallsData"[0][1] is not a text)"},
        {"LevelMachinesData", R"({"LevelMachinesData": {"one": []}})",
         R"(Config/LevelMachinesData: "LevelMachinesData".one is keyed by text that is not a whole number)"},
        {"AchievesData", R"({"AchievesData": [{"type_code": 11, "list": [{"goal": 2.5}]}]})",
         R"(Config/AchievesData: "AchievesData"[0].list[0].goal is not a whole number)"},
        {"LevelsData", R"({"ChapterData": [{"id": 1}], "LevelData": [{"id": 1, "chapter": 2}]})",
         R"(Config/LevelsData: "LevelData"[0].chapter is 2, which names no chapter of "ChapterData")"},
        {"LevelsData", R"({"ChapterData": [{"id": 1}], "LevelData": [{"id": 1, "chapter": 1, "target": [-1, 3]}]})",
         R"(Config/LevelsData: "LevelData"[0].target[0] is a per-collectable target, which the game does not support)"},
        {"LevelsData", R"({"ChapterData": [{"id": 1}], "LevelData": [{"id": 1, "chapter": 1, "limit": {"2": 60}}]})",
         R"(Config/LevelsData: "LevelData"[0].limit is not an array)"},
        {"LevelsData", "[1, 2]", "Config/LevelsData: the document is not an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        const std::string rel = std::string("Config/") + c.file + ".json";
        // The good text is kept and written back at the end of the round, so that a row never sees
        // the damage of the row before; a deleted file comes back the same way.
        const std::string saved = ReadFile(AssetPath(rel));
        if (c.text)
            WriteAsset(rel, c.text);
        else
            std::filesystem::remove(AssetPath(rel));
        // Without the restart the component from the previous row would still be around, and the
        // new one would be treated as a second copy or meet the old error.
        Restart();

        BSKGameConfig* cfg = Wake();
        EXPECT_FALSE(cfg->FinishedLoad());
        EXPECT_FALSE(BSKGameConfig::IsLoaded());
        ASSERT_TRUE(BSKGameConfig::HasDataError());
        EXPECT_EQ(BSKGameConfig::DataError().substr(0, std::string(c.error).size()), c.error);
        EXPECT_TRUE(LogContains(std::string("BSKGameConfig.FirstInit ") + c.error));
        // Tables after the failing step stay empty.
        EXPECT_TRUE(BSKGameConfig::ItemsConfig().empty());

        WriteAsset(rel, saved);
    }
}

// Damaged and hostile data files: every one is a data error that names the
// file and the place, never a crash, an abort or a silent load.
TEST_F(CatalogueStartupTest, DamagedFilesAreDataErrorsWithFileAndPlace) {
    // Each object level adds the five characters {"a": so level 65 opens at column 64 * 5 + 1 =
    // 321, the column the unclosed row expects. That row takes the first half of the 600001
    // characters, which is 60000 openings and no closing brace.
    const std::string deepArrays(100000, '['), deepObjects = [] {
        std::string t;
        for (int i = 0; i < 100000; ++i) t += "{\"a\":";
        return t + "1" + std::string(100000, '}');
    }();
    // The root object counts as a level too: nested(63) inside it reaches exactly 64 and loads,
    // nested(64) makes 65 and fails at the last opening bracket.
    auto nested = [](int levels) { return std::string(levels, '[') + std::string(levels, ']'); };
    struct Case {
        const char* what;
        // Held as std::string, not as a C string, because one row contains a NUL byte; its length
        // of 24 is passed explicitly so that the text does not end there.
        std::string text;
        std::string error;  // "" when the file must load
    } cases[] = {
        {"overflowing number", R"({"StageLimitsData": [{"level": 9901, "limit": 1e400}]})",
         "Config/StageLimitsData: does not parse at line 1, column 51: number overflow parsing '1e400'"},
        {"overflowing negative number", "{\"StageLimitsData\": [\n{\"level\": -1e999}]}",
         "Config/StageLimitsData: does not parse at line 2, column 16: number overflow parsing '-1e999'"},
        {"integer beyond 64 bits", R"({"StageLimitsData": [{"level": 123456789012345678901234567890}]})",
         R"(Config/StageLimitsData: "StageLimitsData"[0].level is out of range)"},
        {"100 000 nested arrays", "{\"StageLimitsData\": " + deepArrays + std::string(100000, ']') + "}",
         "Config/StageLimitsData: does not parse at line 1, column 84: arrays and objects nest deeper than 64 levels"},
        {"100 000 nested objects, unclosed", deepObjects.substr(0, deepObjects.size() / 2),
         "Config/StageLimitsData: does not parse at line 1, column 321: arrays and objects nest deeper than 64"},
        {"nesting at the limit", "{\"StageLimitsData\": [], \"extra\": " + nested(63) + "}", ""},
        {"nesting one past the limit", "{\"StageLimitsData\": [], \"extra\": " + nested(64) + "}",
         "Config/StageLimitsData: does not parse at line 1, column 97: arrays and objects nest deeper than 64 levels"},
        {"brackets inside a text", "{\"StageLimitsData\": [], \"note\": \"" + std::string(200, '[') + "\\\"{\"}", ""},
        {"truncated", R"({"StageLimitsData": [{"level": 99)",
         "Config/StageLimitsData: does not parse at line 1, column 34: syntax error while parsing object - unexpected "
         "end of input"},
        {"empty", "", "Config/StageLimitsData: does not parse at line 1, column 1: syntax error"},
        {"only blanks", "  \n\t", "Config/StageLimitsData: does not parse at line 2, column 2: syntax error"},
        {"bad UTF-8 in a text", "{\"StageLimitsData\": [], \"note\": \"caf\xC3\x28\"}",
         "Config/StageLimitsData: does not parse at line 1, column 38: syntax error while parsing value - invalid "
         "string: ill-formed UTF-8 byte; last read: '\"caf\\xC3('"},
        {"lone surrogate", R"({"StageLimitsData": [], "note": "\ud800"})",
         "Config/StageLimitsData: does not parse at line 1, column 40: syntax error while parsing value - invalid "
         "string: surrogate"},
        {"NUL byte", std::string("{\"StageLimitsData\": [\0]}", 24), "Config/StageLimitsData: does not parse at line 1, "
                                                                      "column 22: syntax error"},
        {"text after the document", R"({"StageLimitsData": []} {})",
         "Config/StageLimitsData: does not parse at line 1, column 25: syntax error while parsing value - unexpected "
         "'{'; expected end of input"},
        {"root of the wrong type", R"("StageLimitsData")", "Config/StageLimitsData: the document is not an object"},
        {"element of the wrong type", R"({"StageLimitsData": [7]})",
         R"(Config/StageLimitsData: "StageLimitsData"[0] is not an object)"},
        {"member of the wrong type", R"({"StageLimitsData": [{"level": [9901], "limit": 1}]})",
         R"(Config/StageLimitsData: "StageLimitsData"[0].level is not a number)"},
    };
    const std::string rel = "Config/StageLimitsData.json";
    // Saved once before the loop, since every row overwrites this same file.
    const std::string saved = ReadFile(AssetPath(rel));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteAsset(rel, c.text);
        Restart();
        BSKGameConfig* cfg = Wake();
        // These rows hold unusual but valid text, such as brackets inside a string, and guard
        // against a depth check that is too strict.
        if (c.error.empty()) {
            EXPECT_TRUE(cfg->FinishedLoad()) << BSKGameConfig::DataError();
            continue;
        }
        EXPECT_FALSE(cfg->FinishedLoad());
        EXPECT_EQ(BSKGameConfig::DataError().substr(0, c.error.size()), c.error);
    }
    // The last row left a bad table behind; start-up would stop on it before the level file below
    // could be tried.
    WriteAsset(rel, saved);

    // Level files go through the same reader when their level loads.
    WriteAsset("Config/levels/2.json", R"({"balls": [{"id": 1, "score": 1e400}]})");
    Restart();
    // Start-up succeeds although the file of level 2 is damaged, because level files are not read
    // until LoadLevelData asks for them.
    ASSERT_TRUE(Wake()->FinishedLoad());
    LevelData d;
    std::string err;
    EXPECT_FALSE(BSKGameConfig::LoadLevelData(2, d, err));
    // The column is that of the number's last character: 1e400 fills columns 31 to 35.
    EXPECT_EQ(err, "Config/levels/2: does not parse at line 1, column 35: number overflow parsing '1e400'");
}

}  // namespace
}  // namespace swish
