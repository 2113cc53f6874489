// The start-up wiring between layers: the catalogue, the shared helpers
// and the analytics reporter reach the records, the rate popup and the
// dialog factory through it, as the game runs them.
#include <gtest/gtest.h>

#include "ads/EventController.h"
#include "app/LayerWiring.h"
#include "config/BSKGameConfig.h"
#include "content/UITemplates.h"
#include "data/DataChallenge.h"
#include "data/DataDressUse.h"
#include "data/DataFixture.h"
#include "data/DataLevels.h"
#include "data/DataPlayer.h"
#include "foundation/CommonUtil.h"
#include "level/LevelController.h"
#include "level/LevelPassSink.h"
#include "menus/MessageDialog.h"
#include "menus/UIController.h"
#include "online/ProfileController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/RatePopup.h"

namespace swish {
namespace {

// Drives the wiring between layers with the real classes on both sides: a call goes in at one
// layer and the effect is read at the other. SetUp installs the wiring before booting with the
// records unloaded, so a test can see the answers from before and after DataStartup::LoadAll. The
// dialog tests also need the UI templates registered, a UIController and one frame run before a
// message is sent.
class LayerWiringTest : public DataFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        LayerWiring::Install();
        Boot(false);  // the records load in each test, as the profile controller would
    }
};

TEST_F(LayerWiringTest, TheCatalogueAsksTheRecordsOnceTheyAreLoaded) {
    BSKGameConfig::UsingBall(4);
    EXPECT_EQ(BSKGameConfig::BallDressInUse(), 4);  // records not loaded: the preference
    EXPECT_EQ(BSKGameConfig::PassedLevelCount(), 0);
    ASSERT_TRUE(DataStartup::LoadAll());
    // The loaded record wins over the preference: the answer moves from 4 to 1 although nobody
    // chose ball 1.
    EXPECT_EQ(BSKGameConfig::BallDressInUse(), 1);  // the first-run ball dress
    ASSERT_TRUE(DataDressUse::getInstance().Use(DressType::BALL, 0, 3));
    EXPECT_EQ(BSKGameConfig::BallDressInUse(), 3);
    EXPECT_EQ(BSKGameConfig::GetBallTemplate(), "ball_3");
    for (int l = 1; l <= 2; ++l) ASSERT_TRUE(DataLevels::getInstance().Pass(l, 10, 1));
    EXPECT_EQ(BSKGameConfig::PassedLevelCount(), 2);
}

TEST_F(LayerWiringTest, ALevelPassCountsForThatLevelsChallenge) {
    ASSERT_TRUE(DataStartup::LoadAll());
    DataChallenge& c = DataChallenge::getInstance();
    ASSERT_EQ(c.Insert(ChallengeType::LEVEL, 7, 1, 5), 1);
    ASSERT_EQ(c.Insert(ChallengeType::LEVEL, 8, 1, 5), 1);
    LevelController::PassSink().LevelPassed(7);
    int done = 0;
    // Progress of level 7's challenge adds and that of the others subtracts. A pass counted for
    // both gives 1 - 1 = 0, and one counted for neither gives 0 too, so 1 means level 7 alone
    // advanced.
    for (const auto& item : c.items) done += item.cfgId == 7 ? item.progress : -item.progress;
    EXPECT_EQ(done, 1) << "level 7's challenge only";
}

TEST_F(LayerWiringTest, RatePopupWaitsForTheServersPermission) {
    ASSERT_TRUE(DataStartup::LoadAll());
    CommonUtil::ShowRatePopup([](int, int) {});
    EXPECT_FALSE(RatePopup::Get().isShowing());
    // The flag is set straight on the record in place of a server answer. The same call that did
    // nothing above must now open the popup.
    DataPlayer::getInstance().isPromRate = true;
    CommonUtil::ShowRatePopup([](int, int) {});
    EXPECT_TRUE(RatePopup::Get().isShowing());
}

TEST_F(LayerWiringTest, ReporterMessagesGoToTheDialogFactoryOrTheLog) {
    // No UIController exists yet, so the text has to turn up in the log instead of being lost.
    EventController::RateUsCb(RatePopup::Answer::RATE, 2);  // no dialog factory yet
    EXPECT_TRUE(Log::Contains("EventController.RateUsCb Thank you for your feedback!"));

    UITemplates::RegisterAll();
    GameObject::Create("UIController")->AddComponent<UIController>();
    RunFrame();
    EventController::RateUsCb(RatePopup::Answer::RATE, 2);
    RunFrame();
    int shown = 0;
    // Dialogs are found through the objects tagged "Untagged" and matched by text, so an unrelated
    // dialog does not count. A message delivered twice would give 2.
    for (auto* o : GameObject::FindGameObjectsWithTag("Untagged"))
        if (auto* d = o->GetComponent<MessageDialog>(); d && d->message && d->message->text == "Thank you for your feedback!")
            ++shown;
    EXPECT_EQ(shown, 1);
}

TEST_F(LayerWiringTest, EnterLevelShowsItsDataErrorInADialogAndSetsTheLevelToPlay) {
    UITemplates::RegisterAll();
    GameObject::Create("UIController")->AddComponent<UIController>();
    RunFrame();
    CommonUtil::Host().ShowMessage(CommonUtil::kDataError);
    RunFrame();
    int shown = 0;
    for (auto* o : GameObject::FindGameObjectsWithTag("Untagged"))
        if (auto* d = o->GetComponent<MessageDialog>(); d && d->message && d->message->text == "Data Error") ++shown;
    EXPECT_EQ(shown, 1);
    // Written through the helpers' host and read back from the profile controller's static, which
    // shows that both ends are joined.
    CommonUtil::Host().SetLastPlayedLevel(7);
    EXPECT_EQ(ProfileController::lastPlayedLevel, 7);
}

}  // namespace
}  // namespace swish
