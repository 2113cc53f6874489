/*
 * Drives the ad facade through simulated time and checks what it requests, when its gate lets an
 * interstitial through, how it retries failed loads and which callers' handlers run. The facade
 * sends its requests only once a frame has run, so tests step the engine before they read a
 * placement, and some script the network's load results before that first step. Results are read
 * from the facade's fields, the ad network, the recorded events and the captured log, so the exact
 * log texts, trailing spaces included, are part of what is checked.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ads/AdController.h"
#include "ads/EventController.h"
#include "ads/AdsFixture.h"
#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/services/BannerView.h"
#include "platform/services/InterstitialAd.h"
#include "platform/services/RewardedAd.h"

namespace swish {
namespace {

// A caller of the rewarded flow; counts land outside it so they can be read
// after it is destroyed.
class Watcher : public Component {
public:
    int* earned = nullptr;
    int* closed = nullptr;
    // Records whether the facade had already let go of its ad when this handler ran, which reveals
    // the order of the closed handlers.
    bool adGoneInClosed = false;
    // The counters have no default target, so a test must set both pointers before an ad can call
    // back.
    void HandleEarned() { ++*earned; }
    void HandleClosed() {
        ++*closed;
        adGoneInClosed = !AdController::instance->getRewardedAd();
    }
};

class AdControllerTest : public testing::AdsFixture {
protected:
    AdController* MakeFacade() {
        GameObject* go = GameObject::Create("Ads");
        go->AddComponent<EventController>();
        return go->AddComponent<AdController>();
    }
    // Moves both gaps far into the past, as if the game had run for a while.
    static void ClocksLongAgo(AdController* ads) {
        // Both clocks move together because either one alone can make the gate answer TOO_SOON.
        ads->lastInterstitialTime = ads->lastRewardedShowTime = Device::monotonicSeconds() - 1000;
    }
};

TEST_F(AdControllerTest, StartRequestsFourPlacementsInOrder) {
    MakeFacade();
    engine().RunFrame();
    std::vector<std::string> requests;
    // Searching backwards from position 0 matches only at the start of a line, so log lines of
    // other classes drop out and the indices below count the facade's lines alone.
    for (const auto& l : Log::Captured())
        if (l.rfind("AdController.", 0) == 0) requests.push_back(l);
    // Stops the test before the indexing below could run past the end; further lines are allowed.
    ASSERT_GE(requests.size(), 5u);
    EXPECT_EQ(requests[0], "AdController.Start");
    EXPECT_EQ(requests[1], "AdController.RequestBanner");
    EXPECT_EQ(requests[2], "AdController.RequestInterstitial");
    EXPECT_EQ(requests[3], "AdController.RequestRewardedAd ");
    EXPECT_EQ(requests[4], "AdController.RequestShopRewardedAd");
}

TEST_F(AdControllerTest, GateIsTooSoonForTheFirstIntervalEvenWithAnAdLoaded) {
    AdController* ads = MakeFacade();
    Seconds(1);
    // Without a loaded ad a refusal could have another cause than the gap.
    ASSERT_TRUE(ads->normalInterstitial && ads->normalInterstitial->IsLoaded());
    EXPECT_EQ(ads->TryShowInterstitial(false, 1), InterstitialResult::TOO_SOON);
    Seconds(ads->rewardedInterval);  // past the rewarded gap, not the interstitial one
    EXPECT_EQ(ads->TryShowInterstitial(false, 1), InterstitialResult::TOO_SOON);
    // The first argument asks for a check only, so this answer shows nothing and leaves the clock
    // as it was for the next wait.
    EXPECT_EQ(ads->TryShowInterstitial(true, 0), InterstitialResult::SHOWN);  // a ratio of 0 removes the gaps
    // The waits add up to 1 + rewardedInterval + (interstitialInterval - rewardedInterval), one
    // second more than the interstitial gap.
    Seconds(ads->interstitialInterval - ads->rewardedInterval);
    EXPECT_EQ(ads->TryShowInterstitial(false, 1), InterstitialResult::SHOWN);
    EXPECT_TRUE(AdNetwork::Get().overlay().showing);
    EXPECT_EQ(ads->TryShowInterstitial(true, 1), InterstitialResult::TOO_SOON);  // the one just shown starts a new gap
}

TEST_F(AdControllerTest, RewardedAdOfEitherKindHoldsInterstitialsBack) {
    for (bool shop : {false, true}) {
        SCOPED_TRACE(shop ? "store rewarded ad" : "rewarded ad");
        AdController* ads = AdController::instance.get();
        // The second pass goes on with the facade of the first, as the instance is still there.
        if (!ads) ads = MakeFacade();
        Seconds(2);
        // Puts the interstitial clock out of play, so a TOO_SOON below can only come from the
        // rewarded ad. On the second pass it also wipes out the first pass's show.
        ClocksLongAgo(ads);
        ASSERT_EQ(ads->TryShowInterstitial(true, 1), InterstitialResult::SHOWN);
        ASSERT_TRUE(shop ? ads->ShowShopRewardedAd() : ads->ShowRewardedAd());
        engine().RunFrame();  // the ad opens
        EXPECT_EQ(ads->TryShowInterstitial(true, 1), InterstitialResult::TOO_SOON);
        EXPECT_EQ(ads->TryShowInterstitial(true, 0.5f), InterstitialResult::TOO_SOON);
        // Half the gap plus half a second: enough for a ratio of 0.5, still short of the full gap
        // asked for two lines on.
        Seconds(ads->rewardedInterval * 0.5 + 0.5);
        EXPECT_EQ(ads->TryShowInterstitial(true, 0.5f), InterstitialResult::SHOWN);
        EXPECT_EQ(ads->TryShowInterstitial(true, 1), InterstitialResult::TOO_SOON);
        Seconds(6);  // the ad closes and its placement reloads
    }
}

TEST_F(AdControllerTest, OnlyCheckNeverShowsNorMovesTheClock) {
    AdController* ads = MakeFacade();
    Seconds(1);
    ClocksLongAgo(ads);
    // Compared exactly later on, since a check must not write the clock at all.
    const double before = ads->lastInterstitialTime;
    EXPECT_EQ(ads->TryShowInterstitial(true, 1), InterstitialResult::SHOWN);
    EXPECT_EQ(ads->TryShowInterstitial(true, 1), InterstitialResult::SHOWN);
    EXPECT_FALSE(AdNetwork::Get().overlay().showing);
    EXPECT_TRUE(ads->normalInterstitial->IsLoaded());
    EXPECT_EQ(ads->lastInterstitialTime, before);
    // The same call with false does show the ad, which proves that the checks above had a ready ad
    // to show.
    EXPECT_EQ(ads->TryShowInterstitial(false, 1), InterstitialResult::SHOWN);
    EXPECT_TRUE(AdNetwork::Get().overlay().showing);
    EXPECT_NEAR(ads->lastInterstitialTime, Device::monotonicSeconds(), 1e-6);
}

TEST_F(AdControllerTest, GateAnswersNoneReadyWithoutALoadedInterstitial) {
    // One scripted failure is enough: the first retry comes 10 s later, long after this test has
    // ended.
    AdNetwork::Get().ScriptLoads("swish-interstitial", {false});
    AdController* ads = MakeFacade();
    Seconds(1);
    // With the gaps out of the way, the missing ad is the only reason left to refuse.
    ClocksLongAgo(ads);
    EXPECT_EQ(ads->TryShowInterstitial(false, 1), InterstitialResult::NONE_READY);
    EXPECT_EQ(ads->ShowInterstitialForce(), 0);
    EXPECT_FALSE(AdNetwork::Get().overlay().showing);
    // Shows that the load really failed and was not just still under way.
    EXPECT_TRUE(Log::Contains("HandleInterstitialFailedToLoad event received with message: "));
}

TEST_F(AdControllerTest, FailedLoadsRetryAfter10_20_30_30SecondsWithOneReport) {
    struct Case {
        const char* unit;
        const char* requestLine;
        const char* placement;
        double slack;  // the rewarded retry is checked once a second
    } cases[] = {
        {"swish-banner", "AdController.RequestBanner", "banner", 0.1},
        {"swish-interstitial", "AdController.RequestInterstitial", "interstitial", 0.1},
        {"swish-rewarded", "AdController.RequestRewardedAd ", "reward", 1.1},
        {"swish-shop-rewarded", "AdController.RequestShopRewardedAd", "reward_shop", 0.1},
    };
    AdNetworkSettings s = AdNetwork::Get().settings();
    // With no latency a load fails as soon as it is requested, so the time between two request
    // lines is the retry delay alone.
    s.loadLatency = 0;
    AdNetwork::Get().Configure(s);
    // Eight failures are more than the five tries that fit into the run, so no load can succeed
    // and end the series.
    for (const Case& c : cases) AdNetwork::Get().ScriptLoads(c.unit, std::vector<bool>(8, false));
    MakeFacade();

    std::map<std::string, std::vector<double>> times;
    size_t seen = 0;
    // Tries fall at about 0, 10, 30, 60 and 90 s, and the next would be due at 120. Even with 1.1
    // s of slack on each of the four gaps the fifth comes by 94.4 s, inside the limit.
    while (Time::unscaledTime() < 95) {
        engine().RunFrame();
        const auto& lines = Log::Captured();
        // The index carries over between frames, so each log line is stamped once, with the time
        // of the frame that wrote it.
        for (; seen < lines.size(); ++seen)
            for (const Case& c : cases)
                if (lines[seen] == c.requestLine) times[c.placement].push_back(Time::unscaledTime());
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placement);
        const auto& t = times[c.placement];
        ASSERT_EQ(t.size(), 5u);
        const double gaps[] = {10, 20, 30, 30};
        for (int i = 0; i < 4; ++i) {
            // A retry may be late by the slack but never early.
            EXPECT_GE(t[i + 1] - t[i], gaps[i]);
            EXPECT_LE(t[i + 1] - t[i], gaps[i] + c.slack);
        }
        // Five failures in a row must give a single event, sent with a count of 1.
        int reports = 0;
        for (auto& e : Events("ad_fail_load"))
            if (e["values"]["name"] == c.placement) {
                ++reports;
                EXPECT_EQ(e["values"]["cnt"], 1);
            }
        EXPECT_EQ(reports, 1);
    }
    EXPECT_EQ(AdController::instance->bannerFailLoadNum, 5);  // the fifth try, at 90 s, failed too
    EXPECT_TRUE(Log::Contains("RequestBannerLater after 30 seconds"));
    EXPECT_TRUE(Log::Contains("RequestShopRewardedAdLater after 20 seconds"));
}

TEST_F(AdControllerTest, RewardedRetryClockKeepsTimeAtHighFrameRates) {
    engine().SetFrameTime(1.0 / 2000);  // 0.5 ms frames: whole milliseconds alone would stay at 0
    AdNetwork::Get().ScriptLoads("swish-rewarded", {false});
    AdController* ads = MakeFacade();
    Seconds(1);
    // Makes sure that there is a failure to retry; otherwise the loaded ad at the end would prove
    // nothing.
    ASSERT_EQ(ads->rewardedAdFailLoadNum, 1);
    // 2000 frames of half a millisecond make 1000 ms, so fractions have to be carried from frame
    // to frame.
    EXPECT_NEAR(ads->_cntMs, 1000, 2);
    // At the latest the check comes at 11.5 s and the ad is loaded at 12; the two waits together
    // reach 12.6.
    Seconds(11.6);  // due 10 s after the failure at 0.5 s, checked once a second, then 0.5 s to load
    EXPECT_TRUE(ads->isRewardedAdLoaded());
}

TEST_F(AdControllerTest, RewardedRequestWhileLoadingOrLoadedOnlyLogs) {
    AdController* ads = MakeFacade();
    engine().RunFrame();
    ASSERT_TRUE(ads->rewardedAd);
    // The serial identifies the ad object, so an equal value later means that the request did not
    // replace it.
    const uint64_t first = ads->rewardedAd->serial();
    ads->RequestRewardedAd();
    // The load is still under way here; the second half repeats the request with the ad loaded and
    // expects the other log line.
    EXPECT_EQ(CountLines("AdController.RequestRewardedAd  requesting"), 1);
    EXPECT_EQ(ads->rewardedAd->serial(), first);

    Seconds(1);
    ASSERT_TRUE(ads->isRewardedAdLoaded());
    ads->RequestRewardedAd();
    EXPECT_EQ(CountLines("AdController.RequestRewardedAd exists "), 1);
    EXPECT_EQ(ads->rewardedAd->serial(), first);
    // The log alone would not show a second load started behind it, so the network's own count is
    // checked too.
    EXPECT_EQ(AdNetwork::Get().loadCount("swish-rewarded"), 1);
    EXPECT_EQ(AdNetwork::Get().pendingLoads(), 0);
}

TEST_F(AdControllerTest, HandlersOfAClosedAdAreNotCalledForTheNext) {
    AdController* ads = MakeFacade();
    Seconds(1);
    int earned = 0, closed = 0;
    Watcher* w = GameObject::Create("Panel")->AddComponent<Watcher>();
    w->earned = &earned;
    w->closed = &closed;
    ads->addRewardedAdOnUserEarnedReward(AdHandler::Bind(w, &Watcher::HandleEarned));
    ads->addRewardedAdOnAdClosed(AdHandler::Bind(w, &Watcher::HandleClosed));
    // Taken before the show, because the facade drops this ad when it closes.
    const uint64_t first = ads->rewardedAd->serial();
    ASSERT_TRUE(ads->ShowRewardedAd());
    Seconds(6);
    EXPECT_EQ(earned, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(w->adGoneInClosed);  // the facade's own closed handler ran first

    Seconds(2);  // replacement requested 1 s after the close
    ASSERT_TRUE(ads->isRewardedAdLoaded());
    EXPECT_NE(ads->rewardedAd->serial(), first);
    // This ad is also watched to its end, yet the counts stay at 1: handlers belong to one ad
    // object, and a caller must add them again for the next.
    ASSERT_TRUE(ads->ShowRewardedAd());
    Seconds(6);
    EXPECT_EQ(earned, 1);
    EXPECT_EQ(closed, 1);
}

TEST_F(AdControllerTest, HandlerOfADestroyedOwnerIsSkipped) {
    AdController* ads = MakeFacade();
    Seconds(1);
    // The counters are locals of the test, so they can still be read once the component is gone.
    int earned = 0, closed = 0;
    GameObject* panel = GameObject::Create("Panel");
    Watcher* w = panel->AddComponent<Watcher>();
    w->earned = &earned;
    w->closed = &closed;
    ads->addShopRewardedAdOnUserEarnedReward(AdHandler::Bind(w, &Watcher::HandleEarned));
    ads->addShopRewardedAdOnAdClosed(AdHandler::Bind(w, &Watcher::HandleClosed));
    Destroy(panel);  // the scene ends while the ad is still up
    ASSERT_TRUE(ads->ShowShopRewardedAd());
    Seconds(6);
    EXPECT_EQ(earned, 0);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(ads->shopRewardedAd);  // replaced at once after its close
    // Proves that the ad did close, so the zero counts mean skipped handlers and not a missing
    // event.
    EXPECT_TRUE(Log::Contains("HandleShopRewardedAdClosed event received"));
}

TEST_F(AdControllerTest, RemovedHandlerIsNotCalled) {
    AdController* ads = MakeFacade();
    Seconds(1);
    int earned = 0, closed = 0;
    Watcher* w = GameObject::Create("Panel")->AddComponent<Watcher>();
    w->earned = &earned;
    w->closed = &closed;
    ads->addRewardedAdOnUserEarnedReward(AdHandler::Bind(w, &Watcher::HandleEarned));
    ads->addRewardedAdOnAdClosed(AdHandler::Bind(w, &Watcher::HandleClosed));
    // The handler is bound afresh here, so removal has to match by owner and method, not by the
    // object that was added.
    ads->removeRewardedAdOnUserEarnedReward(AdHandler::Bind(w, &Watcher::HandleEarned));
    ASSERT_TRUE(ads->ShowRewardedAd());
    Seconds(6);
    EXPECT_EQ(earned, 0);
    // The closed handler still runs: removing one leaves the other event's list alone.
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(Log::Contains("AdController.removeRewardedAdOnUserEarnedReward"));
}

TEST_F(AdControllerTest, ShowBannerReportsErrCantShow) {
    AdController* ads = MakeFacade();
    ads->ShowBanner();  // before its first frame: no banner object
    engine().RunFrame();
    ads->ShowBanner();  // requested, not loaded yet
    // The wish to show is kept while the banner loads, so it can appear without a further call.
    EXPECT_TRUE(ads->bannerView->shown());
    Seconds(1);
    ads->ShowBanner();
    EXPECT_TRUE(AdNetwork::Get().visibleBanner());
    // The strip object follows the banner's state on the next frame, so a frame is run before each
    // look at it.
    engine().RunFrame();
    EXPECT_TRUE(AdNetwork::Get().bannerStrip()->activeSelf());
    ads->HideBanner();
    EXPECT_FALSE(AdNetwork::Get().visibleBanner());
    engine().RunFrame();
    EXPECT_FALSE(AdNetwork::Get().bannerStrip()->activeSelf());

    std::vector<std::string> names;
    for (auto& e : Events("banner_ad")) names.push_back(e["values"]["name"]);
    // One event for each ShowBanner call, in order: no banner object, not loaded, shown.
    // HideBanner adds none.
    EXPECT_EQ(names, (std::vector<std::string>{"err", "cant", "show"}));
    EXPECT_TRUE(Log::Contains("EventController.bannerAd cant"));
}

TEST_F(AdControllerTest, ALaterFacadeLeavesTheFirstInPlace) {
    AdController* first = MakeFacade();
    engine().RunFrame();
    AdController* second = GameObject::Create("Ads2")->AddComponent<AdController>();
    engine().RunFrame();
    // The instance stays with whichever facade came first, and the later one is neither promoted
    // nor destroyed.
    EXPECT_EQ(AdController::instance.get(), first);
    EXPECT_FALSE(second->isDestroyed());
}

}  // namespace
}  // namespace swish
