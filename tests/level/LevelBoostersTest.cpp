// The booster buttons of the level panels and the booster panel: which
// boosters a level offers, the switch kept in the preferences, the ad flow,
// pack prices and purchases.
#include <gtest/gtest.h>

#include "content/PanelGetBoosterView.h"
#include "foundation/Const.h"
#include "level/GetBoosterItem.h"
#include "level/PanelGetBooster.h"
#include "level/LevelPanelsFixture.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/services/AdNetwork.h"

namespace swish {
namespace {

// Num() and Pref() read the item count and the preference straight from their stores, so a test
// can tell what was saved from what a button merely displays.
class LevelBoosters : public testing::LevelPanelsFixture {
protected:
    PanelGetBooster* booster() { return panels.booster.panel; }
    // Fetched anew on each call, because the entries are replaced when the panel is set to an
    // item. Pointers kept across such a change would be stale.
    std::vector<GetBoosterItem*> Packs() {
        return panels.booster.itemsNode->GetComponentsInChildren<GetBoosterItem>(true);
    }
    static int Num(int item) { return DataItems::getInstance().getNum(item); }
    // A switch that was never touched reads as 0, the same as one turned off.
    static int Pref(int item) { return PlayerPrefs::GetInt(Const::Key(Const::PREF_BOOSTER_CHECK, item), 0); }
    // Brings the balance to the given number by booking the difference: with 30 held,
    // GiveGems(100) adds 70 and GiveGems(9) adds -21. Nothing is booked when the balance already
    // fits. A failed ASSERT leaves only this helper, not the test that called it.
    static void GiveGems(int64_t gems) {
        DataPlayer& p = DataPlayer::getInstance();
        if (gems != p.NumGem()) {
            ASSERT_TRUE(p.AddGem(gems - p.NumGem(), BookingEventType::LEVEL_TRY, "test"));
        }
    }
};

TEST_F(LevelBoosters, EachLevelOffersTheBoosterOfItsLimitInOrder) {
    const int timed = FirstLevelWith(LevelLimitType::TIME);
    const int missed = FirstLevelWith(LevelLimitType::MISS);
    ASSERT_GT(timed, 0);
    ASSERT_GT(missed, 0);
    // Both variants are copies, so the shared level configuration stays as it is for other tests.
    // The first gains a miss limit beside its time limit, the second has its limits replaced by
    // SITE alone, for which no booster is offered.
    LevelConfig both = *BSKGameConfig::GetLevelConfig(timed);
    both.limits[LevelLimitType::MISS] = 5;
    LevelConfig site = *BSKGameConfig::GetLevelConfig(timed);
    site.limits = {{LevelLimitType::SITE, 1}};
    struct Case {
        const char* name;
        const LevelConfig* cfg;
        std::vector<int> ids;
    } cases[] = {
        {"timed", BSKGameConfig::GetLevelConfig(timed), {Const::ITEM_ID_BOOSTER_TIME}},
        {"miss", BSKGameConfig::GetLevelConfig(missed), {Const::ITEM_ID_BOOSTER_BALL}},
        {"both", &both, {Const::ITEM_ID_BOOSTER_TIME, Const::ITEM_ID_BOOSTER_BALL}},
        {"neither", &site, {}},
    };
    // Only the ball booster is given a count, yet the expected ids do not depend on it: what a
    // level offers follows from its limits, not from what the player owns.
    DataItems::getInstance().SetNum(Const::ITEM_ID_BOOSTER_BALL, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(start()->InitWithLevelCfg(*c.cfg));
        panels.target.panel->InitWithLevelCfg(*c.cfg);
        // Without this frame the removed buttons would still hang under the node and upset the
        // child count at the end of the loop.
        RunFrame();  // the previous level's buttons are gone
        for (const auto* row : {&start()->_boosterItems, &target()->_boosterItems}) {
            // An ASSERT, because the loop below indexes the row by the expected ids and would run
            // past the end of a shorter one.
            ASSERT_EQ(row->size(), c.ids.size());
            for (size_t i = 0; i < c.ids.size(); ++i) {
                LevelBooster* b = (*row)[i].get();
                ASSERT_NE(b, nullptr);
                EXPECT_EQ(b->ItemId(), c.ids[i]);
                // Every offered item exists in the data, with its picture.
                EXPECT_NE(BSKGameConfig::getItem(b->ItemId()), nullptr);
                EXPECT_EQ(b->button->sprite, "Sprites/ui/item_" + std::to_string(c.ids[i]));
                Vector3 p = b->transform().localPosition;
                // Buttons stand 115 apart starting at 17, so the second one, in the case with both
                // limits, is at x = 132.
                EXPECT_FLOAT_EQ(p.x, 17 + 115 * static_cast<float>(i));
                EXPECT_FLOAT_EQ(p.y, 0);
                EXPECT_FLOAT_EQ(p.z, 0);
            }
        }
        // Counts the objects themselves, which catches an old button that the panel's list has
        // dropped but the scene still holds.
        EXPECT_EQ(panels.start.nodeBoosters->childCount(), static_cast<int>(c.ids.size()));
    }
}

TEST_F(LevelBoosters, SwitchIsAToggleThatSurvivesARestart) {
    const int level = FirstLevelWith(LevelLimitType::MISS);
    DataItems::getInstance().SetNum(Const::ITEM_ID_BOOSTER_BALL, 2);
    Prepare(level);
    LevelBooster* b = StartBooster();
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->IsUse());
    EXPECT_TRUE(b->nodeNum->activeSelf());
    EXPECT_EQ(b->textNum->text, "2");
    // Goes through the Button component rather than calling Touch(), so the wiring of the click
    // and its sound are covered too.
    ASSERT_TRUE(b->gameObject()->GetComponent<Button>()->Click());
    EXPECT_TRUE(b->IsUse());
    EXPECT_TRUE(b->iconCheck->activeSelf());
    EXPECT_FALSE(b->nodeNum->activeSelf());
    // The value is how many will be used, not how many are owned: 1 here, although the player has
    // 2.
    EXPECT_EQ(start()->getActiveBoosters(), (std::map<int32_t, int32_t>{{Const::ITEM_ID_BOOSTER_BALL, 1}}));
    EXPECT_EQ(Plays("button"), 1);

    Restart();
    Boot();
    Prepare(level);
    // The restart destroyed the earlier button, so b must be looked up again before any use.
    b = StartBooster();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->IsUse()) << "the switch is kept in the preferences";
    EXPECT_TRUE(b->iconCheck->activeSelf());
    b->Touch();
    EXPECT_FALSE(b->IsUse());
    EXPECT_EQ(Pref(Const::ITEM_ID_BOOSTER_BALL), 0);
    EXPECT_TRUE(start()->getActiveBoosters().empty());
}

// Shares the way into the booster panel among the ad tests. The target panel is opened as well, so
// that a grant can be checked on a button other than the one that was touched.
class BoosterAd : public LevelBoosters {
protected:
    // A timed level with none of its booster owned: both panels show its
    // button with the plus sign.
    void OpenFromStartPanel() {
        Prepare(FirstLevelWith(LevelLimitType::TIME));
        panels.target.root->SetActive(true);
        RunFrame();
        ASSERT_EQ(target()->_boosterItems.size(), 1u);
        LevelBooster* b = StartBooster();
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->iconAdd->activeSelf());
        b->Touch();
        RunFrame();
        ASSERT_TRUE(panels.booster.root->activeSelf());
        EXPECT_EQ(booster()->textTitle->text, "Extra Time");
        // One entry is built for each price in the item's list.
        EXPECT_EQ(Packs().size(), BSKGameConfig::getItem(Const::ITEM_ID_BOOSTER_TIME)->priceList.size());
    }
    const int item = Const::ITEM_ID_BOOSTER_TIME;
};

TEST_F(BoosterAd, WatchedAdGrantsOneSwitchesItOnAndClosesThePanel) {
    OpenFromStartPanel();
    // The button is pressed only once an ad is loaded. Without one, WatchAd() would take the other
    // path and show the loading hint.
    ASSERT_TRUE(RunUntil([] { return AdController::instance->isRewardedAdLoaded(); }, 600));
    ASSERT_TRUE(panels.booster.watchAdButton->Click());
    RunFrames(2);
    ASSERT_TRUE(AdNetwork::instance->overlayPanel()->activeInHierarchy()) << "the ad shows";
    // The argument tells whether the ad was watched to its end. Only true earns the reward.
    AdNetwork::instance->FinishShowing(true);
    RunSeconds(0.5);
    // The grant and the switch are stored separately, the count in DataItems and the switch in the
    // preferences, so both are checked.
    EXPECT_EQ(Num(item), 1);
    EXPECT_EQ(Pref(item), 1);
    EXPECT_FALSE(panels.booster.root->activeSelf());
    // Every button of the item shows it owned and switched on.
    for (LevelBooster* b : {StartBooster(), target()->_boosterItems[0].get()}) {
        EXPECT_EQ(b->Num(), 1);
        EXPECT_TRUE(b->IsUse());
        EXPECT_TRUE(b->iconCheck->activeSelf());
        EXPECT_FALSE(b->iconAdd->activeSelf());
    }
    EXPECT_EQ(DialogTexts(), std::vector<std::string>{"Received 1 booster : Extra Time"});
    ASSERT_EQ(Events("reward_ad_complete").size(), 1u);
    EXPECT_EQ(Events("reward_ad_complete")[0].dump().find("booster_2") != std::string::npos, true);
    // The flag must be cleared once the reward is paid, or it would still speak of this ad when
    // the next one is shown.
    EXPECT_FALSE(booster()->isRewardedAdFinished);
}

TEST_F(BoosterAd, AdClosedEarlyGrantsNothingAndAnotherWatchStillPays) {
    OpenFromStartPanel();
    ASSERT_TRUE(RunUntil([] { return AdController::instance->isRewardedAdLoaded(); }, 600));
    booster()->WatchAd();
    RunFrames(2);
    AdNetwork::instance->FinishShowing(false);
    RunSeconds(0.5);
    // Closing early leaves everything as it was: no item, no message, and the panel still open for
    // another try.
    EXPECT_EQ(Num(item), 0);
    EXPECT_TRUE(panels.booster.root->activeSelf());
    EXPECT_TRUE(DialogTexts().empty());

    // Closed and opened again: the handlers are registered on the new ad.
    booster()->Close();
    StartBooster()->Touch();
    // The first ad is used up, so the test waits for the next one to load before watching again.
    ASSERT_TRUE(RunUntil([] { return AdController::instance->isRewardedAdLoaded(); }, 600));
    booster()->WatchAd();
    RunFrames(2);
    AdNetwork::instance->FinishShowing(true);
    RunSeconds(0.5);
    EXPECT_EQ(Num(item), 1);
    EXPECT_FALSE(panels.booster.root->activeSelf());
}

TEST_F(BoosterAd, NoAdReadyShowsTheHintForThreeSecondsOfGameTime) {
    // A fill rate of 0 leaves every request without an ad. The short latency lets that answer
    // arrive during the half second run below, so the check that nothing is loaded does not merely
    // catch a request still under way.
    AdNetworkSettings s;
    s.fillRate = 0;
    s.loadLatency = 0.1;
    AdNetwork::Get().Configure(s);
    OpenFromStartPanel();
    RunSeconds(0.5);
    ASSERT_FALSE(AdController::instance->isRewardedAdLoaded());
    // The game runs at its own time scale here, which would expose a countdown kept in real time:
    // the span below is measured with Time::time(), the scaled clock.
    Time::SetTimeScale(BSKGameConfig::gameTimeScale);
    booster()->WatchAd();
    ASSERT_TRUE(panels.booster.loadingHint->activeSelf());
    EXPECT_EQ(booster()->_tipAdLoadingCdMs, 3000);
    const double from = Time::time();
    ASSERT_TRUE(RunUntil([this] { return !panels.booster.loadingHint->activeSelf(); }, 600));
    const double shown = Time::time() - from;
    const double frame = Time::deltaTime();
    EXPECT_GE(shown, 3.0 - 1e-6);
    // The countdown moves once a frame, so the hint may outlast 3 seconds by up to one frame: with
    // frames of 0.02 s it is gone by 3.02. The 1e-6 absorbs rounding in the summed times.
    EXPECT_LT(shown, 3.0 + frame + 1e-6) << "3000 ms of game time, no more";
    EXPECT_FALSE(AdNetwork::instance->overlayPanel()->activeInHierarchy());
    EXPECT_EQ(Events("reward_ad_cant_watch").size(), 1u);
    EXPECT_EQ(Num(item), 0);
    // Shown again, the panel starts without the hint.
    booster()->WatchAd();
    booster()->Close();
    StartBooster()->Touch();
    EXPECT_FALSE(panels.booster.loadingHint->activeSelf());
    EXPECT_EQ(booster()->_tipAdLoadingCdMs, 0);
}

TEST_F(LevelBoosters, DiscountAgainstTheUnitPrice) {
    ItemConfig cfg;
    cfg.id = 1;
    cfg.priceList = {{1, 10}};
    cfg.ComputePrice();
    // Starts as a copy with a unit price of 10, so ComputePrice() has to run again after the price
    // list changes, or the old unit price would remain.
    ItemConfig free = cfg;
    free.priceList = {{0, 0}};
    free.ComputePrice();
    // The saving is measured against buying singles: 3 at 10 each cost 30, so a pack at 20 saves
    // 10 of 30, or 33 percent. A pack at 40 would come out negative and shows no label.
    struct Case {
        const ItemConfig* cfg;
        ItemPrice pack;
        const char* text;  // "" = hidden
    } cases[] = {
        {&cfg, {3, 20}, "%33 OFF"},  // 33.3 truncated
        {&cfg, {10, 70}, "%30 OFF"},
        {&cfg, {1, 10}, ""},         // full price
        {&cfg, {3, 40}, ""},         // dearer than singles
        {&cfg, {0, 25}, ""},         // no items: no saving, no division
        {&free, {3, 20}, ""},        // unit price 0
    };
    // One entry, built without the panel, serves all the cases in turn. A label shown for one case
    // must therefore be hidden again by the next InitWith().
    GameObject* o = Templates::Instantiate(PanelGetBoosterView::kPackTemplate);
    auto* entry = o->GetComponent<GetBoosterItem>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pack.num) + " for " + std::to_string(c.pack.gem));
        entry->InitWith(*c.cfg, c.pack);
        EXPECT_EQ(entry->numItem->text, "x" + std::to_string(c.pack.num));
        EXPECT_EQ(entry->numGem->text, std::to_string(c.pack.gem));
        EXPECT_EQ(entry->discount->gameObject()->activeSelf(), *c.text != 0);
        if (*c.text) {
            EXPECT_EQ(entry->discount->text, c.text);
        }
    }
    // The shipped packs of extra balls: 3 for 25 and 10 for 70 at 10 each.
    booster()->SetItemId(Const::ITEM_ID_BOOSTER_BALL);
    RunFrame();  // the entries of before are gone
    std::vector<std::string> shown;
    // A dash marks a hidden label, as for the single item at full price. 3 for 25 saves 5 of 30,
    // which is 16.7 percent and is cut to 16.
    for (GetBoosterItem* p : Packs()) shown.push_back(p->discount->gameObject()->activeSelf() ? p->discount->text : "-");
    EXPECT_EQ(shown, (std::vector<std::string>{"-", "%16 OFF", "%30 OFF"}));
    std::vector<float> ys;
    for (GetBoosterItem* p : Packs()) ys.push_back(p->transform().localPosition.y);
    // The entries run downwards in the order of the price list, 150 apart.
    EXPECT_EQ(ys, (std::vector<float>{200, 50, -100}));
}

TEST_F(LevelBoosters, BuyingAPackTwiceAddsBothAndKeepsThePanelOpen) {
    Prepare(FirstLevelWith(LevelLimitType::MISS));
    GiveGems(100);
    StartBooster()->Touch();
    RunFrame();
    ASSERT_TRUE(panels.booster.root->activeSelf());
    // The same entry is used for both rounds, which works only because a purchase does not rebuild
    // the list of packs.
    GetBoosterItem* three = Packs().at(1);
    ASSERT_EQ(three->_itemPriceCfg.num, 3);
    const int gem = three->_itemPriceCfg.gem;
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        // This only opens the confirmation. Gems are spent and items added when PressConfirm()
        // runs.
        three->TouchBuy();
        std::vector<PanelConfirm*> confirms = Live<PanelConfirm>();
        // In the second round this also shows that the first confirmation has gone. A leftover
        // would make it two.
        ASSERT_EQ(confirms.size(), 1u);
        EXPECT_EQ(confirms[0]->title->text, "Confirm");
        EXPECT_EQ(confirms[0]->content->text, "Spend " + std::to_string(gem) + " gems to buy?");
        confirms[0]->PressConfirm();
        RunFrame();
        EXPECT_EQ(Num(Const::ITEM_ID_BOOSTER_BALL), 3 * round);
        // At 25 gems a pack the balance goes from 100 to 75 and then to 50, while the count goes
        // from 3 to 6.
        EXPECT_EQ(DataPlayer::getInstance().NumGem(), 100 - gem * round);
        EXPECT_TRUE(panels.booster.root->activeSelf());
        EXPECT_EQ(StartBooster()->textNum->text, std::to_string(3 * round)) << "the button hears of it";
        EXPECT_EQ(Plays("buy"), round);
    }
    int success = 0;
    // Counts matching texts only, so other dialogs shown along the way do not disturb the result.
    for (const auto& t : DialogTexts()) success += t == "Purchase Success";
    EXPECT_EQ(success, 2);
}

TEST_F(LevelBoosters, TooFewGemsOnlyPlaysTheButtonSound) {
    Prepare(FirstLevelWith(LevelLimitType::MISS));
    StartBooster()->Touch();
    RunFrame();
    GetBoosterItem* single = Packs().at(0);
    // One gem short of the price, the closest balance that must still be refused.
    GiveGems(single->_itemPriceCfg.gem - 1);
    // Touching the booster button above may have recorded sounds of its own. Clearing them here
    // leaves only those of the buy button to be counted.
    AudioBackend::ClearRecorded();
    ASSERT_TRUE(single->gameObject()->FindChild("buyButton")->GetComponent<Button>()->Click());
    RunFrame();
    EXPECT_TRUE(Live<PanelConfirm>().empty());
    EXPECT_EQ(DataPlayer::getInstance().NumGem(), single->_itemPriceCfg.gem - 1);
    EXPECT_EQ(Num(Const::ITEM_ID_BOOSTER_BALL), 0);
    ASSERT_EQ(AudioBackend::Recorded().size(), 1u);
    EXPECT_EQ(AudioBackend::Recorded()[0].clip, "button");
}

}  // namespace
}  // namespace swish
