/*
 * Checks the order in which the game's records come up. The process objects are created first and
 * wait; the records load in the frame in which the catalogue is there as well, and the log lines
 * show the sequence. A save that cannot be read makes the engine quit with the save error code and
 * leaves both the file and the records alone. The last test follows the server clock from unset to
 * running, through the times written into the ledger.
 */
#include <filesystem>

#include "config/BSKGameConfig.h"
#include "data/DBController.h"
#include "foundation/CustomConfig.h"
#include "data/DataBooking.h"
#include "data/DataPlayer.h"
#include "online/ProfileController.h"
#include "online/TimeManager.h"
#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"

namespace swish {

// The records' start-up as the game runs it: the process object with the
// save, the clock and the profile controller, and a catalogue that loads.
class ProfileStartupTest : public EngineFixture {
protected:
    // Only the assets directory differs from the base fixture's options. It points the catalogue
    // at the small test data.
    EngineOptions MakeOptions() override {
        EngineOptions o = EngineFixture::MakeOptions();
        o.assetsDir = std::string(SWISH_SOURCE_DIR) + "/tests/data/fixtures";
        return o;
    }
    // Kept apart from the process objects so that a test can run frames before the catalogue
    // exists.
    static void AddCatalogue() {
        GameObject::Create("Global")->AddComponent<BSKGameConfig>();
    }
    // Gives the first line that holds the fragment, or -1. Later repeats do not move the result.
    static int IndexOf(const std::vector<std::string>& lines, const std::string& fragment) {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find(fragment) != std::string::npos) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(ProfileStartupTest, RecordsLoadInTheFrameTheCatalogueFinishes) {
    ProfileController::CreateProcessObjects();
    RunFrames(3);
    ASSERT_TRUE(ProfileController::instance);
    EXPECT_FALSE(ProfileController::instance->isInited());  // no catalogue yet
    // The purse reads -1 until the records are loaded, which tells it from an empty one.
    EXPECT_EQ(DataPlayer::getInstance().NumCoin(), -1);

    AddCatalogue();
    RunFrame();
    EXPECT_TRUE(ProfileController::instance->recordsLoaded());
    // A fresh save starts with 100 coins.
    EXPECT_EQ(DataPlayer::getInstance().NumCoin(), 100);
    EXPECT_EQ(ProfileController::lastPlayedLevel, 1);
    const auto& lines = LogLines();
    const int open = IndexOf(lines, "DBControlle.FirstInit " + dataDir());
    const int tables = IndexOf(lines, "DBControlle.initTables");
    const int best = IndexOf(lines, "DataBestScore.initData");
    const int machines = IndexOf(lines, "DataMachineDress.initData End");
    const int items = IndexOf(lines, "DataItems.initData");
    // The strict chain also catches a missing line: if only the tables line were absent, its -1
    // would fail open < tables.
    EXPECT_TRUE(open >= 0 && open < tables && tables < best && best < machines && machines < items)
        << open << " " << tables << " " << best << " " << machines << " " << items;

    // Runs once per run; a second process object removes itself.
    ASSERT_TRUE(DataPlayer::getInstance().AddCoin(5, BookingEventType::SINGLE_ARCADE));
    // The 5 coins added just before make a reset visible: 100 + 5 must still be 105 after the
    // second object has come and gone, and the tables must have been set up once.
    ProfileController::CreateProcessObjects();
    RunFrames(2);
    EXPECT_EQ(DataPlayer::getInstance().NumCoin(), 105);
    EXPECT_EQ(LogCount("DBControlle.initTables"), 1);
}

TEST_F(ProfileStartupTest, ABadSaveStopsTheGameAndLoadsNothing) {
    // Written before the process objects exist, so the first open already meets the bad file.
    WriteFile(DataPath("quimba"), "not a save at all, but someone's notes");
    ProfileController::CreateProcessObjects();
    AddCatalogue();
    RunFrames(2);
    EXPECT_TRUE(engine().quitRequested());
    EXPECT_EQ(engine().exitCode(), DBController::EXIT_SAVE_ERROR);
    EXPECT_FALSE(ProfileController::instance->recordsLoaded());
    // Refusing the save must not cost the player its contents, so the text has to be the same as
    // before.
    EXPECT_EQ(ReadFile(DataPath("quimba")), "not a save at all, but someone's notes");
}

TEST_F(ProfileStartupTest, ServerClockIsUnsetUntilItsFirstAnswer) {
    // No server answers here, even when one runs on the default address.
    CustomConfig::SetServer("http://127.0.0.1:1");
    ProfileController::CreateProcessObjects();
    AddCatalogue();
    RunFrame();
    TimeManager* clock = TimeManager::instance.get();
    ASSERT_NE(clock, nullptr);
    EXPECT_FALSE(clock->isDateTimeInited());
    // Until an answer comes the server clock reads the epoch, while the device's local clock
    // already has its own date.
    EXPECT_EQ(clock->getDateTime().ToString(), "1970-01-01 00:00:00");
    EXPECT_EQ(clock->ServerOpenTime().ToString(), "1970-01-01 00:00:00");
    EXPECT_EQ(TimeManager::DateTimeLocal().ToDateString(), "2026-03-01");
    // Booked while the server clock is unset. This row must carry the epoch time, which is checked
    // at the end.
    ASSERT_TRUE(DataPlayer::getInstance().AddGem(3, BookingEventType::SHOP_REWARDED_AD));

    // An answer, then 10 s of real time at 30 frames per second.
    engine().SetFrameTime(1.0 / 30.0);
    clock->SetServerTime(*DateTime::FromParts(2024, 5, 1, 12, 0, 0));
    // 300 frames of 1/30 s need not add up to exactly 10 s, so the clock may still show second 9.
    // Hence the range below.
    RunSeconds(10);
    const DateTime now = clock->getDateTime();
    EXPECT_GE(now, *DateTime::FromParts(2024, 5, 1, 12, 0, 9));
    EXPECT_LE(now, *DateTime::FromParts(2024, 5, 1, 12, 0, 10));
    // No frame runs between reading now and this booking, so the row's time can be compared with
    // now exactly.
    ASSERT_TRUE(DataPlayer::getInstance().AddGem(3, BookingEventType::SHOP_REWARDED_AD));

    std::vector<std::string> times;
    // Ordered by id, the rows come in the order they were booked, whatever their times say.
    DBController::Query("SELECT time FROM t_booking ORDER BY id", {}, [&](const DbRow& r) { times.push_back(r.Text(0)); });
    ASSERT_EQ(times.size(), 2u);
    EXPECT_EQ(times[0], "1970-01-01 00:00:00");
    EXPECT_EQ(times[1], now.ToString());
}

}  // namespace swish
