// Each mini game's core rule in its real scene: the peg board always ends a
// ball in a slot, the flippers answer within one physics step, the lucky
// shot's perfect flick goes in and its hints grow with the days without a
// win; a second play of the day waits for the replay ad; the prize shows
// over the result.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ads/AdController.h"
#include "ads/EventController.h"
#include "content/DropBallScene.h"
#include "content/LuckyShotScene.h"
#include "content/PanelGiftView.h"
#include "content/PinballScene.h"
#include "data/DataPlayer.h"
#include "menus/PanelGift.h"
#include "minigames/DropBallGame.h"
#include "minigames/LuckyShotGame.h"
#include "minigames/MiniGameSession.h"
#include "minigames/PinballGame.h"
#include "online/OnlineFixture.h"
#include "online/TimeManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/ui/UITest.h"
#include "platform/services/AdNetwork.h"

namespace swish {
namespace {

class MiniGameRules : public OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        StartGame();
        PanelGiftView::RegisterTemplates();  // the gift panel
    }
    static bool Playing() {
        return MiniGameSession::instance && MiniGameSession::instance->phase() == MiniGameSession::Phase::Playing;
    }
};

TEST_F(MiniGameRules, EveryDroppedBallEndsInASlotByBouncingDown) {
    DropBallGame* game = DropBallScene::Build();
    Ref<DropBallGame> g = game;
    ASSERT_TRUE(RunUntil(Playing, 10));
    // By the walls, straight over pegs of both row kinds, between pegs.
    const float xs[] = {-9.0f, -4.5f, -4.0f, -3.5f, 0.0f, 0.5f, 2.25f, 4.0f, 4.5f};
    int played = 0;
    for (float x : xs) {
        SCOPED_TRACE(x);
        if (!g->playing()) {
            g->BeginPlay();  // a fresh round of balls on the same board
        }
        ASSERT_TRUE(g->DropAt(x));
        const size_t before = g->landed().size();
        double dropped = Time::time();
        ASSERT_TRUE(RunUntil([g, before] { return g->landed().size() > before; }, 60 * 14));
        // It got there by falling, not by the time limit.
        EXPECT_LT(Time::time() - dropped, DropBallGame::kMaxFlightSeconds);
        const int slot = g->landed().back();
        EXPECT_GE(slot, 0);
        EXPECT_LT(slot, static_cast<int>(g->slotValues.size()));
        ++played;
    }
    EXPECT_EQ(played, 9);
}

TEST_F(MiniGameRules, APressedFlipperMovesInTheNextPhysicsStepAndBatsTheBall) {
    PinballGame* game = PinballScene::Build();
    Ref<PinballGame> g = game;
    ASSERT_TRUE(RunUntil(Playing, 10));
    RunFrames(3);
    EXPECT_FLOAT_EQ(g->FlipperAngle(true), PinballGame::kRestAngle);
    int steps = 0;
    struct StepCounter : Component {
        int* n = nullptr;
        void FixedUpdate() override { ++*n; }
    };
    GameObject::Create("counter")->AddComponent<StepCounter>()->n = &steps;
    RunFrame();
    g->SetFlipper(true, true);
    const int at = steps;
    ASSERT_TRUE(RunUntil([&] { return steps > at; }, 5));
    EXPECT_GT(g->FlipperAngle(true), PinballGame::kRestAngle);
    EXPECT_FLOAT_EQ(g->FlipperAngle(false), PinballGame::kRestAngle);

    // A ball lying on the flipper's face leaves upwards when it swings.
    g->SetFlipper(true, false);
    RunFrames(10);
    ASSERT_TRUE(g->Launch());
    RigidBody* ball = g->ball();
    ASSERT_TRUE(ball);
    const Vector3 pivot = g->leftFlipper.body->transform.position();
    ball->transform().SetPosition(pivot + Vector3{1.1f, 0.05f, 0});
    ball->SetVelocity({});
    RunFrame();
    g->SetFlipper(true, true);
    RunFrames(6);
    ASSERT_TRUE(g->ball());
    EXPECT_GT(g->ball()->velocity().y, 6.0f);

    // A ball that rolls back down the launch lane waits on the plunger again.
    g->ball()->transform().SetPosition(g->launchPoint + Vector3{0, 2.5f, 0});
    g->ball()->SetVelocity({});
    ASSERT_TRUE(RunUntil([g] { return g->ballWaiting(); }, 120));
    EXPECT_TRUE(g->Launch());
}

TEST_F(MiniGameRules, ThePerfectFlickGoesInAndAWideOneMisses) {
    struct Case {
        Vector2 swipe;
        bool made;
    };
    const Case cases[] = {{{0, LuckyShotGame::kIdealSwipe}, true},
                          {{0, LuckyShotGame::kIdealSwipe * 0.85f}, false},
                          {{0.12f, LuckyShotGame::kIdealSwipe}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.swipe.x * 100 + c.swipe.y);
        LuckyShotGame* game = LuckyShotScene::Build();
        Ref<LuckyShotGame> g = game;
        ASSERT_TRUE(RunUntil(Playing, 10));
        EXPECT_EQ(g->WouldScore(g->FlickVelocity(c.swipe)), c.made);
        ASSERT_TRUE(g->Shoot(c.swipe));
        EXPECT_FALSE(g->Shoot(c.swipe)) << "one flick per play";
        ASSERT_TRUE(RunUntil([] { return MiniGameSession::instance->phase() == MiniGameSession::Phase::Done; }, 400));
        EXPECT_EQ(g->made(), c.made);
        EXPECT_EQ(MiniGameSession::last.prizeType, c.made ? MoneyType::GEM : MoneyType::COIN);
        for (GameObject* o : {GameObject::Find("Court"), GameObject::Find("MiniGame"), GameObject::Find("MiniGameCanvas"),
                              GameObject::Find("Main Camera")})
            if (o) Destroy(o);
        RunFrame();
    }
}

TEST_F(MiniGameRules, ThePrizeShowsOverTheResultAndAPressClaimsIt) {
    LuckyShotGame* game = LuckyShotScene::Build();
    Ref<LuckyShotGame> g = game;
    ASSERT_TRUE(RunUntil(Playing, 10));
    const int64_t gems = DataPlayer::getInstance().NumGem();
    ASSERT_TRUE(g->Shoot({0, LuckyShotGame::kIdealSwipe}));
    ASSERT_TRUE(RunUntil([] { return MiniGameSession::instance->phase() == MiniGameSession::Phase::Done; }, 400));
    EXPECT_EQ(DataPlayer::getInstance().NumGem(), gems + LuckyShotGame::PrizeGems(0));
    RunFrames(40);  // the panels pop in
    GameObject* gift = GameObject::Find("PanelGift");
    ASSERT_TRUE(gift);
    // Nothing of the result layer lies over the claim button: a finger reaches it.
    EXPECT_TRUE(UITest::Click(gift->FindInDescendants("claim")));
    EXPECT_TRUE(gift->GetComponent<PanelGift>()->closed);
    EXPECT_EQ(DataPlayer::getInstance().NumGem(), gems + LuckyShotGame::PrizeGems(0)) << "shown, not paid again";
}

TEST_F(MiniGameRules, TheOfferAndTheResultCoverEverythingTheScenesPutOnTheirCanvas) {
    // Canvas children draw in order: the two layers must come last, or a
    // slot value or badge shines through their shade.
    const std::function<void()> builds[] = {[] { DropBallScene::Build(); }, [] { PinballScene::Build(); },
                                            [] { LuckyShotScene::Build(); }};
    for (const auto& build : builds) {
        build();
        GameObject* canvas = GameObject::Find("MiniGameCanvas");
        ASSERT_TRUE(canvas);
        const int n = canvas->childCount();
        ASSERT_GE(n, 2);
        EXPECT_EQ(canvas->GetChild(n - 2)->name, "offerLayer");
        EXPECT_EQ(canvas->GetChild(n - 1)->name, "resultLayer");
        for (const char* name : {"MiniGameCanvas", "MiniGame", "Main Camera", "DropBoard", "PinballTable", "Court"})
            if (GameObject* o = GameObject::Find(name)) Destroy(o);
        RunFrame();
    }
}

TEST_F(MiniGameRules, HintDotsAndHelpGrowWithTheDaysWithoutAWin) {
    int lastDots = 0;
    float lastHelp = -1;
    for (int days : {0, 1, 2, 4, 7, 30}) {
        SCOPED_TRACE(days);
        EXPECT_GE(LuckyShotGame::HintDots(days), lastDots);
        EXPECT_GE(LuckyShotGame::Correction(days), lastHelp);
        lastDots = LuckyShotGame::HintDots(days);
        lastHelp = LuckyShotGame::Correction(days);
    }
    EXPECT_LT(LuckyShotGame::HintDots(0), LuckyShotGame::HintDots(4));
    EXPECT_EQ(LuckyShotGame::Correction(1), 0.0f);
    EXPECT_LE(LuckyShotGame::HintDots(30), LuckyShotGame::kMaxDots);

    // On the court: the dots shown match the days, and a short flick that
    // the help turns into a make is reported.
    LuckyShotGame* game = LuckyShotScene::Build();
    Ref<LuckyShotGame> g = game;
    ASSERT_TRUE(RunUntil(Playing, 10));
    g->failDays = 6;
    g->BeginPlay();
    int shown = 0;
    for (auto& d : g->dots) shown += d->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, LuckyShotGame::HintDots(6));
    const Vector2 shortFlick{0, LuckyShotGame::kIdealSwipe * 0.93f};
    ASSERT_FALSE(g->WouldScore(g->FlickVelocity(shortFlick)));
    const int before = AnalyticsCount("luckyshot_correction");
    ASSERT_TRUE(g->Shoot(shortFlick));
    EXPECT_TRUE(g->corrected());
    EXPECT_EQ(AnalyticsCount("luckyshot_correction"), before + 1);
}

TEST_F(MiniGameRules, ASecondPlayOfTheDayWaitsForTheReplayAdAndStartsWhenItWasWatched) {
    GameObject* ads = GameObject::Create("Ads");
    ads->AddComponent<EventController>();
    ads->AddComponent<AdController>();
    // Today's lucky shot is already in the local log.
    ASSERT_TRUE(RunUntil([] { return TimeManager::instance != nullptr; }, 10));
    TimeManager::instance->SetServerTime(*DateTime::ParseExact("2026-03-01 12:00:00"));
    MiniGamePlay earlier(MiniGameMode::ROULETTE);
    ASSERT_TRUE(earlier.Begin(0));
    LuckyShotGame* game = LuckyShotScene::Build();
    Ref<LuckyShotGame> g = game;
    RunFrames(3);
    Ref<MiniGameSession> session = MiniGameSession::instance;
    ASSERT_TRUE(session);
    EXPECT_EQ(session->phase(), MiniGameSession::Phase::Offer);
    EXPECT_TRUE(session->offerLayer->activeInHierarchy());
    EXPECT_FALSE(g->Shoot({0, LuckyShotGame::kIdealSwipe}));

    // An ad closed early gives nothing; a watched one starts the play.
    ASSERT_TRUE(RunUntil([] { return AdController::instance->isRewardedAdLoaded(); }, 600));
    session->WatchAd();
    RunFrames(2);
    AdNetwork::instance->FinishShowing(false);
    RunSeconds(0.5);
    EXPECT_EQ(session->phase(), MiniGameSession::Phase::Offer);
    ASSERT_TRUE(RunUntil([] { return AdController::instance->isRewardedAdLoaded(); }, 3600));
    session->WatchAd();
    RunFrames(2);
    AdNetwork::instance->FinishShowing(true);
    RunSeconds(0.5);
    EXPECT_EQ(session->phase(), MiniGameSession::Phase::Playing);
    EXPECT_FALSE(session->offerLayer->activeInHierarchy());
    EXPECT_GT(session->play().miniGameId(), earlier.miniGameId());
    EXPECT_TRUE(g->Shoot({0, LuckyShotGame::kIdealSwipe}));
}

}  // namespace
}  // namespace swish
