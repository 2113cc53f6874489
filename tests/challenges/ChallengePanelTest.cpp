// The challenge panel in the home, pressed through its controls: the rows
// before and after the day's gift, a claim with its gems' flight, the gift
// box, the count-down, the go-to controls and the progress the modes post.
#include <gtest/gtest.h>

#include <algorithm>

#include "challenges/ChallengeFixture.h"
#include "challenges/ChallengeItem.h"
#include "challenges/ChallengePanel.h"
#include "challenges/GiftBoxNode.h"
#include "content/ArcadeScenes.h"
#include "content/LevelScene.h"
#include "data/DataItems.h"
#include "data/DataPlayer.h"
#include "level/LevelController.h"
#include "menus/MenuController.h"
#include "menus/MessageDialog.h"
#include "menus/PanelGift.h"
#include "online/ProfileController.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/audio/AudioBackend.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UITest.h"
#include "platform/services/AdNetwork.h"
#include "scenes/GameController.h"
#include "scenes/GameControllerEndless.h"

namespace swish {
namespace {

using T = ChallengeType;

// Runs the panel inside the real home scene, on a clock the tests set. Data changes go through the
// same singletons the game uses, and the presses go through the scene's own controls where they
// are shown.
class ChallengePanelTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        AdNetworkSettings s;
        s.loadLatency = 0.2;
        AdNetwork::Get().Configure(s);
        // Must come before OpenHome, so that the controller dates the day's set by the test's
        // clock and not by the machine's.
        DataClock::SetLocalClock([this] { return now; });
        LevelScene::Register();
        ArcadeScenes::Register();
        OpenHome();
        // The day's set, one second after the controller started.
        ASSERT_TRUE(RunUntil([] { return DataChallenge::getInstance().items.size() == 10; }, 200));
        AudioBackend::SetRecording(true);
    }
    void TearDown() override {
        // The callback captures this, so it has to be removed before the fixture is destroyed.
        DataClock::SetLocalClock(nullptr);
        EngineFixture::TearDown();
    }
    // Loads the home and waits until both controllers exist and a level configuration is in place,
    // then runs two more frames. Tests call it again after changing progress or leaving for
    // another scene, so pointers into the earlier home must not be kept across it.
    void OpenHome() {
        ASSERT_TRUE(SceneManager::LoadNow(LevelScene::kName));
        ASSERT_TRUE(RunUntil([] {
            return MenuController::instance && LevelController::instance && LevelController::instance->LevelCfg();
        }));
        RunFrames(2);
    }
    void SetClock(const std::string& text) { now = *DateTime::Parse(text); }

    static MenuController& m() { return *MenuController::instance; }
    static ChallengePanel& Panel() { return *m().panelChallenge->GetComponent<ChallengePanel>(); }
    // Opens the panel by pressing its tab, as a player would. The returned reference belongs to
    // the current home scene and is good only while that scene is loaded.
    ChallengePanel& Open() {
        GameObject* tab = m().gameObject()->FindInDescendants("tabChallenge");
        EXPECT_TRUE(tab && UITest::Click(tab));
        RunFrame();
        EXPECT_TRUE(m().panelChallenge->activeInHierarchy());
        return Panel();
    }
    static std::vector<DataChallengeItem>& Items() { return DataChallenge::getInstance().items; }
    // Finishes one row by posting its own target to the data directly, without a mode's report.
    static void Finish(size_t i) {
        const DataChallengeItem& it = Items()[i];
        DataChallenge::getInstance().Post(it.type, it.cfgId, it.target);
    }
    // Gathers the texts of the message dialogs in all loaded scenes, so a test can tell both that
    // a dialog is shown and that no second one is.
    static std::vector<std::string> Dialogs() {
        std::vector<std::string> out;
        for (Scene* s : SceneManager::loadedScenes())
            for (const auto& r : s->roots())
                for (MessageDialog* d : r->GetComponentsInChildren<MessageDialog>(false))
                    if (d->message) out.push_back(d->message->text);
        return out;
    }
    static void CloseDialogs() {
        for (Scene* s : SceneManager::loadedScenes())
            for (const auto& r : s->roots())
                for (MessageDialog* d : r->GetComponentsInChildren<MessageDialog>(false)) Destroy(d->gameObject());
    }
    // Counts the children of the list that are switched on. This is separate from the size of
    // items, so rows that are held but hidden, or left over from an earlier list, show up as a
    // difference.
    static int ActiveRows(ChallengePanel& p) {
        int n = 0;
        for (auto& c : p.content->gameObject()->children()) n += c->activeSelf() ? 1 : 0;
        return n;
    }
    static bool Shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }

    DateTime now = *DateTime::Parse("2026-03-01 12:00:00");
};

TEST_F(ChallengePanelTest, FiveRowsUntilTheGiftThenAllTenFromTheSixth) {
    ChallengePanel& p = Open();
    EXPECT_EQ(p.items.size(), 5u);
    EXPECT_EQ(ActiveRows(p), 5);
    EXPECT_TRUE(Shown(p.bg1));
    EXPECT_FALSE(Shown(p.bg2));

    // Three done: the box counts them and says what is missing.
    for (size_t i = 0; i < 3; ++i) Finish(i);
    // Finish changes the data, and this post makes the open panel read it again. The same pair of
    // steps is repeated for the fourth and fifth rows.
    NotificationCenter::getInstance().Notify(NotificationCenter::CHALLENGE_REFRESH);
    GiftBoxNode* box = p.giftNodes[0].get();
    ASSERT_TRUE(box && box->gameObject()->activeInHierarchy());
    EXPECT_FALSE(p.giftNodes[1]->gameObject()->activeInHierarchy());
    EXPECT_EQ(box->textFinishedNum->text, "3/5");
    EXPECT_FALSE(box->completed());
    // Pressing the box too early must give the "must complete" message and nothing else; the
    // dialog is then closed so that it cannot cover the next press.
    ASSERT_TRUE(UITest::Click(box->gameObject()));
    RunFrame();
    EXPECT_EQ(Dialogs(), std::vector<std::string>{ChallengePanel::kMustComplete});
    CloseDialogs();
    RunFrame();

    // Five done: two different boosters, all ten rows, the sixth at the top.
    for (size_t i = 3; i < 5; ++i) Finish(i);
    NotificationCenter::getInstance().Notify(NotificationCenter::CHALLENGE_REFRESH);
    EXPECT_TRUE(box->completed());
    // Counts are taken before the press because the save may already hold boosters; the gift must
    // add exactly one of item 1 and one of item 2.
    const int32_t balls = DataItems::getInstance().getNum(1), time = DataItems::getInstance().getNum(2);
    ASSERT_TRUE(UITest::Click(box->gameObject()));
    RunFrame();
    EXPECT_EQ(DataItems::getInstance().getNum(1), balls + 1);
    EXPECT_EQ(DataItems::getInstance().getNum(2), time + 1);
    bool giftShown = false;
    for (Scene* s : SceneManager::loadedScenes())
        for (const auto& r : s->roots())
            for (PanelGift* g : r->GetComponentsInChildren<PanelGift>(false)) giftShown |= g->rewards.rewardItems.size() == 2;
    EXPECT_TRUE(giftShown);
    EXPECT_EQ(p.items.size(), 10u);
    EXPECT_EQ(ActiveRows(p), 10);
    EXPECT_TRUE(Shown(p.bg2));
    EXPECT_FALSE(box->gameObject()->activeInHierarchy());
    const float viewH = p.scrollView->viewRect()->rect().height;
    // The sixth row at the top means scrolling past five rows of 130, or 650, but never beyond the
    // end of the list at 1300 minus the view's height. A view of 600 allows 700, so the offset is
    // 650; a view of 700 allows only 600, so the offset is 600.
    EXPECT_FLOAT_EQ(p.content->anchoredPosition().y, std::min(5 * 130.0f, 10 * 130.0f - viewH));

    // The first box is hidden by now, so the claim is called directly to show that the refusal
    // does not rest on the box being out of reach.
    p.ClaimGift(1);
    RunFrame();
    EXPECT_EQ(Dialogs().back(), ChallengePanel::kAlreadyClaimed);
    EXPECT_EQ(DataItems::getInstance().getNum(1), balls + 1) << "one gift a day";
}

TEST_F(ChallengePanelTest, AClaimShowsTheMarkPaysOnceAndFliesTheGems) {
    // Done before the panel opens, so the first list it builds already shows the claim button on
    // this row.
    Finish(1);  // the level row
    ChallengePanel& p = Open();
    // Kept to compare with the row that replaces it. After the rebuild the old row may be gone, so
    // this pointer is only compared there, never followed.
    ChallengeItem* row = p.items[1].get();
    ASSERT_TRUE(row);
    EXPECT_TRUE(Shown(row->buttonClaim));
    EXPECT_FALSE(Shown(row->nodeGoto));
    EXPECT_TRUE(Shown(p.items[0]->nodeGoto));
    const int reward = Items()[1].rewardGem;
    const int64_t gems = DataPlayer::getInstance().NumGem();
    // Recording has run since SetUp, so only sounds added after this index belong to the claim.
    const size_t sounds = AudioBackend::Recorded().size();
    ASSERT_TRUE(UITest::Click(row->buttonClaim.get()));
    EXPECT_EQ(DataPlayer::getInstance().NumGem(), gems + reward);
    // They fly on the home's flight layer, over every panel.
    ASSERT_TRUE(m().panelOverlay);
    int pieces = 0;
    // One flying piece is expected for each gem of the reward, counted before the next frame runs.
    for (auto& c : m().panelOverlay->children()) pieces += c->name == "gem_icon" ? 1 : 0;
    EXPECT_EQ(pieces, reward);
    bool collect = false;
    for (size_t i = sounds; i < AudioBackend::Recorded().size(); ++i)
        collect |= AudioBackend::Recorded()[i].clip == "collect_gem";
    EXPECT_TRUE(collect);
    RunFrame();
    // The claim's own post rebuilt the list: the new row shows the mark.
    ChallengeItem* again = p.items[1].get();
    ASSERT_TRUE(again);
    EXPECT_NE(again, row);
    EXPECT_TRUE(Shown(again->nodeClaimed));
    EXPECT_FALSE(Shown(again->buttonClaim));
    // Calls the claim behind the hidden button: the row itself must refuse a second payment, not
    // just hide its control.
    again->Claim();
    EXPECT_EQ(DataPlayer::getInstance().NumGem(), gems + reward);
}

TEST_F(ChallengePanelTest, TheCountDownReadsTheTimeToMidnightAndListsTheNewSetAfterIt) {
    EXPECT_EQ(ChallengePanel::FormatLeft(TimeSpan::Make(0, 7, 4, 9)), "07:04:09");
    // Ten seconds before midnight, so the open panel must read 00:00:10.
    SetClock("2026-03-01 23:59:50");
    ChallengePanel& p = Open();
    EXPECT_EQ(p.cdText->text, "00:00:10");
    // Finishes the 9811 row while the panel is open. Its title changing to (1/1) gives the test
    // something that must go back to (0/1) with the new set.
    ChallengeController::ReportMiniGamePlay(9811);
    EXPECT_NE(p.items[2]->textTitle->text.find("(1/1)"), std::string::npos);
    SetClock("2026-03-02 00:00:01");
    // Engine time moves on by 2.2 s, long enough for the day check and the count-down to run,
    // while the device clock stays at 00:00:01. That is why the count-down can be expected to read
    // exactly 23:59:59 afterwards.
    RunSeconds(2.2);
    EXPECT_EQ(p.items.size(), 5u);
    EXPECT_NE(p.items[2]->textTitle->text.find("(0/1)"), std::string::npos) << "the new day's set";
    EXPECT_EQ(p.cdText->text, "23:59:59");
}

TEST_F(ChallengePanelTest, GoToControlsLeadToTheChallengedPlay) {
    // A new player's score row names a locked mode: its go-to says how to open it.
    ChallengePanel& first = Open();
    ASSERT_TRUE(UITest::Click(first.items[0]->nodeGoto.get()));
    EXPECT_TRUE(Shown(m().panelLocked));
    // The locked panel must name the level limit of the very mode in the row, which is drawn at
    // random, so the expected value is looked up from the row's id.
    EXPECT_EQ(m().levelLocked, BSKGameConfig::getStageLimit(first.items[0]->_data.cfgId));
    m().CloseLocked();
    first.Close();

    // A level challenge: the challenged level when open, else the highest open.
    for (int l = 1; l <= 7; ++l) DataLevels::getInstance().Pass(l, 10, 3);
    EXPECT_EQ(ChallengeItem::GotoLevel(3), 3);
    EXPECT_EQ(ChallengeItem::GotoLevel(8), 8);
    EXPECT_EQ(ChallengeItem::GotoLevel(12), 8);
    EXPECT_EQ(ChallengeItem::DunkLevel(), 8) << "no dunk level open yet";
    for (int l = 8; l <= 20; ++l) DataLevels::getInstance().Pass(l, 10, 3);
    // With 20 levels passed the answer is the dunk level 16, not the highest open level, so the
    // fallback to 8 above applies only until a dunk level opens.
    EXPECT_EQ(ChallengeItem::DunkLevel(), 16);

    // The lucky shot's go-to opens its scene (a card while it is not built).
    ChallengePanel& p = Open();
    ASSERT_EQ(p.items[2]->_data.cfgId, 9811);
    ASSERT_TRUE(UITest::Click(p.items[2]->nodeGoto.get()));
    RunFrame();
    // Either outcome passes, depending on whether the scene is registered: the scene becomes
    // active, or the log shows the coming-soon card.
    if (SceneManager::Exists("gameLuckyshot")) EXPECT_EQ(SceneManager::activeSceneName(), "gameLuckyshot");
    else EXPECT_TRUE(LogContains("MenuController.ShowComingSoon Lucky Shot"));
}

TEST_F(ChallengePanelTest, ADunkLevelPlayCountsForTheDunkRow) {
    // Passing 15 levels opens level 16, and lastPlayedLevel has to be set before OpenHome so that
    // the reloaded home starts on it.
    for (int l = 1; l <= 15; ++l) DataLevels::getInstance().Pass(l, 10, 3);
    ProfileController::lastPlayedLevel = 16;
    OpenHome();
    ASSERT_TRUE(LevelController::instance->isDunk());
    // Starting the play is enough: the row must count it although the level is never finished
    // here.
    LevelController::instance->StartPanelPlay();
    // Looks the row up by type and id rather than by position, so a different row order would not
    // break this test.
    const auto dunk = std::find_if(Items().begin(), Items().end(),
                                   [](const DataChallengeItem& it) { return it.type == T::MINI && it.cfgId == 9904; });
    ASSERT_NE(dunk, Items().end());
    EXPECT_EQ(dunk->progress, 1);
}

TEST_F(ChallengePanelTest, AFinishedArcadeGameShowsInThePanel) {
    for (int l = 1; l <= 6; ++l) DataLevels::getInstance().Pass(l, 10, 3);
    DataPlayer::getInstance().ChallengeGiftTime(now);  // all ten rows listed
    ASSERT_TRUE(SceneManager::LoadNow(ArcadeScenes::kArcade));
    ASSERT_TRUE(RunUntil([] { return GameController::instance != nullptr; }));
    GameController* g = GameController::instance.get();
    auto* mode = g->gameObject()->GetComponent<GameControllerEndless>();
    ASSERT_TRUE(mode);
    // Score and best combo are set by hand and GameEnd is called directly, so the reported result
    // is known without playing a game.
    g->score = 120;
    g->maxCombo = 4;
    mode->GameEnd();
    // Leaving the arcade for a fresh home shows that the progress is kept in the challenge data
    // and not in either scene.
    OpenHome();
    ChallengePanel& p = Open();
    ASSERT_EQ(p.items.size(), 10u);
    int shown = 0;
    for (auto& r : p.items) {
        const DataChallengeItem& d = r->_data;
        // Only the arcade's rows, id 9901, are compared; score rows must show 120 and combo rows
        // 4, each over its own target.
        if (d.cfgId != 9901 || (d.type != T::SINGLE && d.type != T::COMBO)) continue;
        const int expected = d.type == T::SINGLE ? 120 : 4;
        EXPECT_NE(r->textTitle->text.find("(" + std::to_string(expected) + "/" + std::to_string(d.target) + ")"),
                  std::string::npos)
            << r->textTitle->text;
        ++shown;
    }
    // The number of arcade rows depends on the draw. If arcade is the first row's mode it has one
    // score row and two combo rows, three in all; otherwise it has one of each, so two is the
    // least. The check also keeps the loop from passing without comparing anything.
    EXPECT_GE(shown, 2);
}

}  // namespace
}  // namespace swish
