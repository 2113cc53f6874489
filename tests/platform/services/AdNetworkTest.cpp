/*
 * Takes simulated ads through load, show and close and checks which events come back. Settings go
 * to the shared AdNetwork before a load; they decide how long it takes, whether it fills and how a
 * shown ad ends. Loads are answered while frames run, so the tests start one, advance the engine
 * and then read the ad or the shared overlay. One overlay serves rewarded ads and interstitials
 * alike.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/BannerView.h"
#include "platform/services/InterstitialAd.h"
#include "platform/services/RewardedAd.h"
#include "support/EngineFixture.h"

namespace swish {
namespace {

class AdNetworkTest : public EngineFixture {
protected:
    void Configure(AdNetworkSettings s) { AdNetwork::Get().Configure(s); }
    // Loads `count` ads of one unit one after another; true where they filled.
    std::vector<bool> LoadSeries(const std::string& unit, int count) {
        std::vector<bool> filled;
        for (int i = 0; i < count; ++i) {
            auto ad = std::make_shared<InterstitialAd>(unit);
            // -1 stands for no answer yet; frames run until a handler writes 1 or 0. Each ad is
            // answered before the next one loads, so the results are in load order.
            int answer = -1;
            ad->OnAdLoaded.Add(AdHandler(nullptr, "l", [&answer](const AdEventArgs&) { answer = 1; }));
            ad->OnAdFailedToLoad.Add(AdHandler(nullptr, "f", [&answer](const AdEventArgs&) { answer = 0; }));
            ad->LoadAd();
            while (answer < 0) engine().RunFrame();
            filled.push_back(answer == 1);
        }
        return filled;
    }
};

TEST_F(AdNetworkTest, LoadOutcomesFollowScriptPatternAndSeed) {
    AdNetworkSettings s;
    s.loadLatency = 0.25;
    s.failurePattern = "oox";  // every third load fails
    Configure(s);
    EXPECT_EQ(LoadSeries("a", 6), (std::vector<bool>{true, true, false, true, true, false}));
    AdNetwork::Get().ScriptLoads("a", {false, true});  // a script goes first
    // The third answer comes from the pattern again and is its x, because scripted loads use up
    // places in the pattern too: this is the ninth load, and the script covered the seventh and
    // eighth.
    EXPECT_EQ(LoadSeries("a", 3), (std::vector<bool>{false, true, false}));

    s.failurePattern = "";
    s.fillRate = 0.5;
    s.seed = 42;
    Configure(s);
    const auto first = LoadSeries("b", 24);
    // Configuring again restarts the random series; otherwise the next 24 loads would carry on
    // where the first 24 stopped.
    Configure(s);
    EXPECT_EQ(LoadSeries("b", 24), first);  // same seed, same answers
    // Both outcomes must occur, or equal lists could just mean that all loads ended alike.
    EXPECT_NE(std::count(first.begin(), first.end(), true), 0);
    EXPECT_NE(std::count(first.begin(), first.end(), false), 0);
}

TEST_F(AdNetworkTest, LoadAnswersAfterItsLatencyOnRealTime) {
    AdNetworkSettings s;
    s.loadLatency = 1.0;
    Configure(s);
    auto ad = std::make_shared<RewardedAd>("r");
    ad->LoadAd();
    Time::SetTimeScale(0);  // a paused game still gets its ads
    // Real time still advances at time scale 0: 0.9 is short of the latency of 1, and 0.9 + 0.2 =
    // 1.1 is past it.
    engine().RunSeconds(0.9);
    EXPECT_TRUE(ad->isLoading());
    EXPECT_FALSE(ad->IsLoaded());
    engine().RunSeconds(0.2);
    EXPECT_TRUE(ad->IsLoaded());
}

TEST_F(AdNetworkTest, RewardOnlyWhenWatchedToTheEnd) {
    AdNetworkSettings s;
    s.loadLatency = 0;
    s.showDuration = 3;
    s.autoClose = false;  // as on desktop: the player closes it
    Configure(s);
    struct Case {
        // The ad lasts 3 seconds, so 1.0 leaves early and 3.5 is past the end. With autoClose off
        // the overlay is still up at 3.5 and has to be closed by a press.
        double watchSeconds;
        bool rewarded;
    } cases[] = {{1.0, false}, {3.5, true}};
    for (const Case& c : cases) {
        auto ad = std::make_shared<RewardedAd>("r");
        std::vector<std::string> events;
        auto record = [&events](const char* n) {
            return AdHandler(nullptr, n, [&events, n](const AdEventArgs&) { events.push_back(n); });
        };
        ad->OnAdOpening.Add(record("opening"));
        ad->OnUserEarnedReward.Add(record("reward"));
        ad->OnAdClosed.Add(record("closed"));
        ad->LoadAd();
        // Even without latency the load needs a frame to be answered.
        engine().RunFrame();
        ASSERT_TRUE(ad->IsLoaded());
        ad->Show();
        engine().RunSeconds(c.watchSeconds);
        const AdOverlay& o = AdNetwork::Get().overlay();
        EXPECT_TRUE(o.showing);
        EXPECT_EQ(o.title, "Advertisement");
        EXPECT_TRUE(o.closeVisible);  // a rewarded ad can always be skipped
        GameObject* panel = AdNetwork::Get().overlayPanel();
        ASSERT_TRUE(panel && panel->activeInHierarchy());
        Graphic* hit = EventSystem::Raycast({540, 300});  // a press anywhere lands on the ad
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->gameObject(), panel);
        EventSystem::current()->ClickAt({540, 300});
        EXPECT_TRUE(o.showing);  // only the close button closes it
        EXPECT_EQ(panel->FindChild("Title")->GetComponent<Text>()->text, "Advertisement");
        // ClickAt returns the object that took the click. Closing hides the panel without
        // destroying it, so the pointer can still be read below.
        EXPECT_EQ(EventSystem::current()->ClickAt({o.closeX, o.closeY}), panel->FindChild("Close"));
        EXPECT_FALSE(AdNetwork::Get().overlay().showing);
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_FALSE(EventSystem::IsPointerOverUI({540, 300}));  // gone: the game gets presses again
        const std::vector<std::string> expected =
            c.rewarded ? std::vector<std::string>{"opening", "reward", "closed"}
                       : std::vector<std::string>{"opening", "closed"};
        EXPECT_EQ(events, expected) << c.watchSeconds;
        EXPECT_FALSE(ad->IsLoaded());  // shown once per load
    }
}

TEST_F(AdNetworkTest, InterstitialCountsDownThenClosesHeadless) {
    AdNetworkSettings s;
    s.loadLatency = 0;
    s.showDuration = 2;
    Configure(s);
    auto ad = std::make_shared<InterstitialAd>("i");
    int closed = 0;
    ad->OnAdClosed.Add(AdHandler(nullptr, "c", [&closed](const AdEventArgs&) { ++closed; }));
    ad->LoadAd();
    engine().RunFrame();
    ad->Show();
    engine().RunSeconds(1.0);
    const AdOverlay& o = AdNetwork::Get().overlay();
    // One of the 2 seconds is left, so the text reads 1 and a press on the hidden close button
    // does nothing. At 2.1 the ad has closed by itself.
    EXPECT_EQ(o.countdownText(), "1");
    EXPECT_FALSE(o.closeVisible);
    EXPECT_FALSE(AdNetwork::Get().overlayPanel()->FindChild("Close")->activeSelf());
    AdNetwork::Get().PressClose();  // no close button yet
    EXPECT_TRUE(o.showing);
    engine().RunSeconds(1.1);
    EXPECT_FALSE(AdNetwork::Get().overlay().showing);
    EXPECT_EQ(closed, 1);
}

TEST_F(AdNetworkTest, ShowingWhatIsNotLoadedFailsToShow) {
    auto ad = std::make_shared<RewardedAd>("r");
    std::string why;
    ad->OnAdFailedToShow.Add(AdHandler(nullptr, "f", [&why](const AdEventArgs& a) { why = a.message; }));
    // The failure is raised inside Show: the message is checked with no frame in between.
    ad->Show();
    EXPECT_EQ(why, "Ad not loaded");
    EXPECT_FALSE(AdNetwork::Get().overlay().showing);
}

TEST_F(AdNetworkTest, DroppedAdGetsNoAnswer) {
    int answers = 0;
    {
        auto ad = std::make_shared<BannerView>("b");
        ad->OnAdLoaded.Add(AdHandler(nullptr, "l", [&answers](const AdEventArgs&) { ++answers; }));
        // The last reference ends with this block while the load is pending. The network must then
        // drop the load, neither keeping the ad alive nor calling its handler.
        ad->LoadAd();
    }
    engine().RunSeconds(2);
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(AdNetwork::Get().pendingLoads(), 0);
}

}  // namespace
}  // namespace swish
