/*
 * Pins the exact results of small shared helpers: elapsed-time texts, timestamps, sprite paths,
 * setting keys, reward items and the server address. The cases need no save or engine, so they use
 * plain tests without the data fixture. The server address is static state, so its test resets it
 * at the start and at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/CommonUtil.h"
#include "foundation/Const.h"
#include "foundation/CustomConfig.h"
#include "foundation/RewardItemConfig.h"
#include "platform/engine/ProcessState.h"

namespace swish {
namespace {

TEST(CommonUtilTest, TimeSpanToStr) {
    // Units are cut, not rounded, so 5 hours 30 minutes reads "5 Hours". Anything under a minute,
    // even 0, shows as 1, and the unit stays plural. One day and 5 hours already reads
    // "Yesterday".
    struct Case {
        TimeSpan ts;
        const char* text;
    } cases[] = {
        {TimeSpan::FromSeconds(30), "1 Minutes"},
        {TimeSpan::FromSeconds(0), "1 Minutes"},
        {TimeSpan::Make(0, 0, 59, 59), "59 Minutes"},
        {TimeSpan::Make(0, 5, 30, 0), "5 Hours"},
        {TimeSpan::Make(1, 5, 0, 0), "Yesterday"},
        {TimeSpan::FromDays(3), "3 Days Ago"},
        {TimeSpan::Make(0, 23, 59, 59), "23 Hours"},
    };
    for (const auto& c : cases) EXPECT_EQ(CommonUtil::TimeSpanToStr(c.ts), c.text) << c.ts.TotalSeconds();
}

TEST(CommonUtilTest, SameDayAndTimestamps) {
    auto ts = [](const char* s) { return CommonUtil::ConvertToTimestamp(std::string(s)); };
    // These two are one second apart but on different dates; the next pair is almost a day apart
    // on the same date.
    EXPECT_FALSE(CommonUtil::isSameDay(ts("2026-12-23 23:59:59"), ts("2026-12-24 00:00:00")));
    EXPECT_TRUE(CommonUtil::isSameDay(ts("2026-12-23 00:00:00"), ts("2026-12-23 23:59:59")));
    // One day of 86400 seconds plus 1: the text is read as UTC, without a local offset.
    EXPECT_EQ(ts("1970-01-02 00:00:01"), 86401);
    EXPECT_EQ(ts("2026-12-23T12:05:09+05:00"), ts("2026-12-23 12:05:09"));  // zone marker ignored
    // Text that cannot be parsed gives 0, the same number as the epoch itself.
    EXPECT_EQ(ts("not a date"), 0);
}

TEST(CommonUtilTest, RewardSpritePaths) {
    // For MONEY the id selects the currency, 1 for gems and 2 for coins; for ITEM it becomes part
    // of the file name.
    EXPECT_EQ(CommonUtil::RewardSpritePath(RewardType::MONEY, 1), "Sprites/ui/gem_icon");
    EXPECT_EQ(CommonUtil::RewardSpritePath(RewardType::MONEY, 2), "Sprites/ui/coin_icon");
    EXPECT_EQ(CommonUtil::RewardSpritePath(RewardType::ITEM, 2), "Sprites/ui/item_2");
    EXPECT_EQ(CommonUtil::RewardSpritePath(RewardType::DROP, 0), "Sprites/ui/icon_gift");
    EXPECT_EQ(CommonUtil::RewardSpritePath(RewardType::NONE, 5), "");
    EXPECT_FALSE(CommonUtil::isTutorialRunning());
}

TEST(SharedDefinitionsTest, ConstKeysAndModes) {
    EXPECT_EQ(Const::SingleModes(), (std::vector<int>{9901, 9902}));
    EXPECT_EQ(Const::vsModeIconPath(9902), "Sprites/ui/9902");
    EXPECT_EQ(Const::Key(Const::PREF_BOOSTER_CHECK, 2), "booster_check_2");
    RewardItemConfig coin = RewardItemConfig::createMoney(MoneyType::COIN, 50);
    EXPECT_TRUE(coin.isCoin());
    EXPECT_FALSE(coin.isGem());
    RewardItemConfig item = RewardItemConfig::createItem(2, 3);
    EXPECT_EQ(item.type, RewardType::ITEM);
    EXPECT_FALSE(item.isCoin() || item.isGem());
    // An ITEM whose id happens to be 2 is not coins.
    EXPECT_FALSE(RewardItemConfig::createItem(static_cast<int>(MoneyType::COIN), 1).isCoin());
}

TEST(SharedDefinitionsTest, ServerSettingEndsInTheGamePath) {
    ProcessState::ResetAll();
    EXPECT_EQ(CustomConfig::homeUrl, "http://127.0.0.1:8080/quimbastage");
    struct Case {
        const char* server;
        const char* home;
    } cases[] = {
        {"http://example.test:9000", "http://example.test:9000/quimbastage"},
        {"https://example.test/", "https://example.test/quimbastage"},
        {"http://example.test/quimbastage", "http://example.test/quimbastage"},
        {"", "http://127.0.0.1:8080/quimbastage"},
    };
    // There is no reset between cases, so the empty entry shows that SetServer itself goes back to
    // the default. The other cases show the game path being added once, without a double slash or
    // a repeat.
    for (const auto& c : cases) {
        CustomConfig::SetServer(c.server);
        EXPECT_EQ(CustomConfig::homeUrl, c.home) << c.server;
    }
    // Puts the default back, so tests that run later in this process do not see the last server.
    ProcessState::ResetAll();
    EXPECT_EQ(CustomConfig::homeUrl, "http://127.0.0.1:8080/quimbastage");
}

}  // namespace
}  // namespace swish
