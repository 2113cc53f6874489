// The game controller in the test shooting scene: combos and effects, tray
// slots, machine replacement, completion with its try record and ads, and
// the double reward.
#include <gtest/gtest.h>

#include "content/ShootingTray.h"

#include "ads/AdController.h"
#include "config/BSKGameConfig.h"
#include "config/LevelDataCollect.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "content/MachineTemplates.h"
#include "data/DBController.h"
#include "data/DataLevelsTry.h"
#include "data/DataPlayer.h"
#include "level/CollectItem.h"
#include "menus/MessageDialog.h"
#include "menus/SoundController.h"
#include "platform/engine/audio/AudioBackend.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/physics/Cloth.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "shooting/GoalEffect.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/BannerView.h"
#include "platform/services/InterstitialAd.h"
#include "shooting/BSKPlayerController.h"
#include "shooting/BasketMachine.h"
#include "shooting/BasketsSet.h"
#include "shooting/RingShooter.h"
#include "shooting/ShootingSceneFixture.h"

namespace swish {
namespace {

// Checks the game controller by calling it directly in a small shooting scene and reading back its
// counters, its scene objects and the rows it writes. Goals and misses are passed in as ready-made
// results, so combos and crowd sounds follow an exact script without a throw. The later tests end
// a game and trace what follows from it: the stored try, the delayed ads and the doubled coins.
// Static settings and services are shared between tests, so a test that needs an ad waits for it
// to load, and one that changes the item templates clears them again.
class GameControllerScene : public ShootingSceneFixture {
protected:
    // Builds the result of a throw with the first ball and the first ring of the machine. Both
    // lists must have an entry, since front() on an empty one is undefined.
    BallResultData Result(bool clear) {
        BallResultData r;
        r.ball = gc().balls.front().get();
        r.ring = gc().Machine()->Baskets().front().get();
        r.clear = clear;
        return r;
    }
    bool ComboShown() const { return GameController::instance->presentation.comboTextRoot->activeSelf(); }
};

// Feeds three goals and a miss and follows the counters after each. The widget appears from the
// second goal in a row and goes with the miss.
TEST_F(GameControllerScene, ComboRunOfCleanCleanRimThenMiss) {
    ASSERT_TRUE(gc().presentation.comboTextRoot);
    struct Step { bool goal, clear; int combo; bool widget; };
    // The third goal touches the rim and still raises the combo to 3: the run counts goals, while
    // clean ones are counted separately in numClear.
    const Step steps[] = {{true, true, 1, false}, {true, true, 2, true}, {true, false, 3, true}, {false, false, 0, false}};
    for (const Step& s : steps) {
        if (s.goal) gc().Goal(Result(s.clear));
        else gc().BallFail(Result(false));
        EXPECT_EQ(gc().comboGoals, s.combo);
        EXPECT_EQ(ComboShown(), s.widget) << s.combo;
        // The counter is the one sign of a combo: no picture pops over the play.
        if (s.widget) {
            EXPECT_EQ(gc().presentation.comboText->text, std::to_string(s.combo));
        }
        EXPECT_FALSE(gc().goalEffect);
    }
    ASSERT_EQ(BSKGameConfig::comboSprites.size(), 5u);
    EXPECT_EQ(BSKGameConfig::comboSprites.back(), "Sprites/combo/6");
    // The miss resets the running combo but not these totals: two clean goals, a longest run of 3
    // and three goals altogether.
    EXPECT_EQ(gc().numClear, 2);
    EXPECT_EQ(gc().maxCombo, 3);
    EXPECT_EQ(gc().fieldGoalCount, 3);
    // The clean-goal burst went up just above the ring.
    ASSERT_TRUE(gc().presentation.clearEffect);
    Vector3 ring = gc().Machine()->Baskets().front()->transform.position();
    // Only the height is compared, with 0.1 as the offset above the ring.
    EXPECT_NEAR(gc().presentation.clearEffect->transform.position().y, ring.y + 0.1f, 1e-4f);
}

TEST_F(GameControllerScene, TheCrowdRisesWithTheComboAndFallsSilentAfterAMiss) {
    GameObject* o = GameObject::Create("sound");
    // The audio sources are on the object before the sound controller joins them, so it finds them
    // in place when it starts.
    for (int i = 0; i < 3; ++i) o->AddComponent<AudioSource>();
    o->AddComponent<SoundController>();
    // With recording on, the test can read which clip was played and how loud.
    AudioBackend::SetRecording(true);
    // The crowd's plays of one goal: its clip and volume.
    auto cheer = [] {
        std::pair<std::string, float> out{"", 0};
        // The prefix test accepts "cheer" and "cheer_big" alike, and the last match is kept.
        // Clearing afterwards means that the next call sees just what was played since this one.
        for (auto& r : AudioBackend::Recorded())
            if (r.clip.rfind("cheer", 0) == 0) out = {r.clip, r.volume};
        AudioBackend::ClearRecorded();
        return out;
    };
    gc().Goal(Result(false));
    EXPECT_EQ(cheer().first, "") << "one goal is no run yet";
    // Each step of the run plays the crowd louder than the one before; the
    // bigger crowd (a louder clip, see the generated sounds' test) takes
    // over at no less than the gain the small one reached.
    struct Step { int combo; const char* clip; };
    const Step steps[] = {{2, "cheer"}, {3, "cheer"}, {4, "cheer"}, {5, "cheer_big"}, {6, "cheer_big"}, {7, "cheer_big"}};
    // With 0 and an empty clip name, the first step goes to the weaker comparison below and sets
    // the mark for the steps after it.
    float last = 0;
    std::string lastClip;
    for (const Step& s : steps) {
        // Even steps are clean and odd ones touch the rim, so the rise in volume has to come from
        // the combo and not from the kind of goal.
        gc().Goal(Result(s.combo % 2 == 0));
        auto [clip, volume] = cheer();
        EXPECT_EQ(clip, s.clip) << s.combo;
        // Within one clip the volume must really rise. At the change from combo 4 to 5 an equal
        // volume is enough, because the clip itself is louder.
        if (clip == lastClip) {
            EXPECT_GT(volume, last) << s.combo;
        } else {
            EXPECT_GE(volume, last) << s.combo;
        }
        EXPECT_LE(volume, 1.0f) << s.combo;
        last = volume;
        lastClip = clip;
    }
    gc().BallFail(Result(false));
    // The goal after the miss is the first of a new run and stays silent, even though it is clean.
    // The one after it makes 2 and brings back the small crowd.
    gc().Goal(Result(true));
    EXPECT_EQ(cheer().first, "") << "a miss ends the run";
    gc().Goal(Result(false));
    EXPECT_EQ(cheer().first, "cheer");
}

// A toggle counts while the game is running or paused. Before the start and after the end it must
// change neither the state, the panel nor the time scale.
TEST_F(GameControllerScene, TogglePauseIsIgnoredBeforePlayAndAfterCompletion) {
    GameObject* panel = GameObject::Create("pausePanel");
    // The panel starts hidden and the controls visible, as during play, so both changes of the
    // toggle can be seen.
    panel->SetActive(false);
    GameObject* op = GameObject::Create("opNode");
    gc().pausePanel = panel;
    gc().opNode = op;
    for (auto state : {GameController::State::StartUp, GameController::State::Complete}) {
        gc().gameState = state;
        gc().togglePause();
        EXPECT_EQ(gc().gameState, state);
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_GT(Time::timeScale(), 0.0f);
    }
    gc().gameState = GameController::State::InGame;
    // Play is switched on along with the state, so the controller is in the condition of a running
    // game before the toggle.
    gc().isPlaying = true;
    gc().togglePause();
    EXPECT_EQ(gc().gameState, GameController::State::Paused);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(op->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    gc().togglePause();
    EXPECT_EQ(gc().gameState, GameController::State::InGame);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(op->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), BSKGameConfig::gameTimeScale);
}

// The share of goals is cut down to a whole number: 3 of 7 is 42.86 and gives 42. Without shots
// the answer is 0, even with goals counted, so there is no division by zero. The controller needs
// no scene for this.
TEST(GameControllerMath, GoalPercentRoundsDown) {
    struct Case { int goals, shots, percent; };
    for (Case c : {Case{3, 7, 42}, Case{0, 0, 0}, Case{5, 0, 0}, Case{7, 7, 100}, Case{1, 3, 33}}) {
        GameController g;
        g.fieldGoalCount = c.goals;
        g.shootCount = c.shots;
        EXPECT_EQ(g.GetGoalPercent(), c.percent) << c.goals << "/" << c.shots;
    }
}

// Three slots lie in the first row, 0.6 apart. The next row has two, shifted by half a step to
// -0.3 and 0.3, and the tip sits alone at z 1.2. Index 6 lies past the tip and gets the tip's
// place again.
TEST(GameControllerMath, TraySlotsFormAPyramid) {
    const float xs[] = {-0.6f, 0, 0.6f, -0.3f, 0.3f, 0, 0};
    const float zs[] = {0, 0, 0, 0.6f, 0.6f, 1.2f, 1.2f};
    for (int i = 0; i < 7; ++i) {
        Vector3 p = GameController::SlotPosition(i);
        EXPECT_NEAR(p.x, xs[i], 1e-6f) << i;
        EXPECT_EQ(p.y, 3.0f);
        EXPECT_NEAR(p.z, zs[i], 1e-6f) << i;
    }
}

TEST_F(GameControllerScene, ResetBallsLaysSixRestingBallsRegisteredWithTheNets) {
    gc().ResetBalls();
    // The balls need a moment to settle, as physics moves them. The tolerance of 0.06 below allows
    // for what is left of that.
    RunSeconds(1);
    ASSERT_EQ(gc().balls.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        Vector3 p = gc().balls[static_cast<size_t>(i)]->transform.position();
        // The scene's tray lays them side by side in its row.
        Vector3 spot = ShootingTray::RestSpot(i);
        EXPECT_NEAR(p.x, spot.x, 0.06f) << i;
        EXPECT_NEAR(p.y, spot.y, 0.06f) << i;
        EXPECT_NEAR(p.z, spot.z, 0.06f) << i;
        EXPECT_EQ(gc().balls[static_cast<size_t>(i)]->layer, 8);
    }
    auto* cloth = gc().Machine()->Baskets().front()->FindInDescendants("net")->GetComponent<Cloth>();
    int live = 0;
    // The list may hold empty pairs, so its size says nothing. Counting the filled ones shows that
    // the net knows the six balls lying in the tray.
    for (auto& pair : cloth->sphereColliders)
        if (pair.first) ++live;
    EXPECT_EQ(live, 6);
}

// Swaps the machine and checks that whatever pointed into the old one now points into the new one:
// the shooter's edge, the dunker's ring and net, and the parent in the scene.
TEST_F(GameControllerScene, ReplaceMachineWiresTheNewMachine) {
    // A component rather than a plain function, because the event takes an object together with
    // one of its methods. The count shows that it was told exactly once.
    struct Listener : Component {
        int told = 0;
        void Replaced() { ++told; }
    };
    auto* listener = GameObject::Create("listener")->AddComponent<Listener>();
    gc().OnMachineReplace.Add(listener, &Listener::Replaced);
    auto* dunkerObj = GameObject::Create("dunker");
    gc().dunker = dunkerObj->AddComponent<RingShooter>();
    // This reference turns null when the old machine is destroyed, which a plain pointer could not
    // show.
    Ref<GameObject> old = gc().basketMachine;

    gc().ReplaceMachine(3, 3, 0);
    // Destruction takes effect as frames pass, so the old machine must be given time to go before
    // the checks.
    RunFrames(2);
    EXPECT_FALSE(old);
    BasketMachine* m = gc().Machine();
    ASSERT_TRUE(m);
    EXPECT_EQ(gc().basketMachine->parent(), gc().sceneObj.get());
    EXPECT_EQ(m->CurrentSet()->GetId(), 3);
    EXPECT_EQ(m->Baskets().size(), 3u);
    EXPECT_EQ(listener->told, 1);
    EXPECT_EQ(gc().Shooter()->rightEdge.get(), m->rightBlock.get());
    EXPECT_EQ(gc().dunker->ring.get(), m->Baskets().front().get());
    EXPECT_TRUE(gc().dunker->net);
    // Searching by tag would also find an old machine left standing beside the new one.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("machine").size(), 1u);

    // A set id the machine lacks keeps the first set.
    gc().ReplaceMachine(1, 7, 0);
    RunFrames(2);
    EXPECT_EQ(gc().Machine()->CurrentSet()->GetId(), 1);
}

// Ends a game that belongs to no level. The experience is still paid and the ads still come, but
// the table of tries keeps its number of rows.
TEST_F(GameControllerScene, CompleteWithoutLevelCodeWritesNoTryButAsksForAdsAndBanner) {
    int64_t rowsBefore = 0;
    DBController::Query("SELECT COUNT(*) FROM t_level_try", {}, [&](const DbRow& r) { rowsBefore = r.IntOr(0, -1); });
    auto* ads = AdController::instance.get();
    ASSERT_TRUE(ads);
    // Moves both times far into the past so that the minimum gap has run out. The negative value
    // also serves as the mark below: while it is under 0, no interstitial has been shown.
    ads->lastInterstitialTime = ads->lastRewardedShowTime = -1e9;  // no gap in the way
    // The ad must be loaded before the game ends, or the check of its timing would fail for want
    // of an ad.
    ASSERT_TRUE(RunUntil([&] { return ads->normalInterstitial && ads->normalInterstitial->IsLoaded(); }, 600));
    gc().levelCode = 0;
    gc().expAdd = 40;
    int64_t exp = DataPlayer::getInstance().Exp();
    gc().Complete(1);
    EXPECT_EQ(gc().gameState, GameController::State::Complete);
    EXPECT_EQ(gc().gameStatus, GameController::GameStatus::Status_End);
    EXPECT_FALSE(gc().isPlaying);
    EXPECT_EQ(DataPlayer::getInstance().Exp(), exp + 40);
    int64_t rowsAfter = 0;
    DBController::Query("SELECT COUNT(*) FROM t_level_try", {}, [&](const DbRow& r) { rowsAfter = r.IntOr(0, -1); });
    EXPECT_EQ(rowsAfter, rowsBefore);
    // The end shows a moment before the ads cover it.
    EXPECT_LT(ads->lastInterstitialTime, 0);
    // Stops 0.2 s short of the caption's end. The next 0.3 s carry the game 0.1 s past it, so the
    // ad is pinned to that short window.
    RunSeconds(GameController::kEndCaptionSeconds - 0.2);
    EXPECT_LT(ads->lastInterstitialTime, 0);
    RunSeconds(0.3);
    EXPECT_GT(ads->lastInterstitialTime, 0);
    ASSERT_TRUE(ads->bannerView);
    EXPECT_TRUE(AdController::instance->bannerView->shown());
}

// Ends a game with a level code and reads the row back. The row is inserted first, and Complete
// finds it by the id kept in _tryId.
TEST_F(GameControllerScene, CompleteWithALevelCodeStoresTheTry) {
    gc().levelCode = 12;
    gc()._tryId = DataLevelsTry::getInstance().Insert(12);
    ASSERT_GT(gc()._tryId, 0);
    // The values differ from one another, so two columns swapped in the update would show.
    gc().score = 21;
    gc().shootCount = 9;
    gc().fieldGoalCount = 6;
    gc().coinReward = 15;
    gc().reviveNum = 1;
    gc().Complete(2);
    // No stored value is -1, so a missing row or an empty column fails the checks below.
    int pass = -1, score = -1, shoot = -1, goal = -1, coin = -1, revive = -1;
    DBController::Query("SELECT pass, score, shoot, goal, coin, revive_num FROM t_level_try WHERE id=?",
                        {DbValue(static_cast<long long>(gc()._tryId))}, [&](const DbRow& r) {
                            pass = static_cast<int>(r.IntOr(0, -1));
                            score = static_cast<int>(r.IntOr(1, -1));
                            shoot = static_cast<int>(r.IntOr(2, -1));
                            goal = static_cast<int>(r.IntOr(3, -1));
                            coin = static_cast<int>(r.IntOr(4, -1));
                            revive = static_cast<int>(r.IntOr(5, -1));
                        });
    EXPECT_EQ(pass, 2);
    EXPECT_EQ(score, 21);
    EXPECT_EQ(shoot, 9);
    EXPECT_EQ(goal, 6);
    EXPECT_EQ(coin, 15);
    EXPECT_EQ(revive, 1);
    RunSeconds(GameController::kEndCaptionSeconds + 0.1);
    EXPECT_TRUE(AdController::instance->bannerView->shown());
}

// Removes the ad controller and ends a game: the answer for a missing controller has to reach the
// database as 8, and the game must still complete.
TEST_F(GameControllerScene, WithoutAnAdFacadeTheTryKeepsInterstitialAnswer8) {
    ASSERT_TRUE(AdController::instance);
    Destroy(AdController::instance->gameObject());
    // The object goes with the next frame, and the static instance then reads as null.
    RunFrame();
    ASSERT_FALSE(AdController::instance);
    EXPECT_EQ(gc().CheckInterstitial(), InterstitialResult::NO_FACADE);
    gc().levelCode = 12;
    gc()._tryId = DataLevelsTry::getInstance().Insert(12);
    gc().Complete(1);
    int interAd = -1;
    DBController::Query("SELECT inter_ad FROM t_level_try WHERE id=?", {DbValue(static_cast<long long>(gc()._tryId))},
                        [&](const DbRow& r) { interAd = static_cast<int>(r.IntOr(0, -1)); });
    EXPECT_EQ(interAd, 8);
    EXPECT_EQ(gc().gameState, GameController::State::Complete);
}

TEST_F(GameControllerScene, GlobalCollectablesPopInOneAfterAnother) {
    // Registers a small stand-alone builder under the name the item list uses, so the items can be
    // created without their real art.
    Templates::Register("collect_51", [](GameObject* parent) {
        GameObject* o = GameObject::Create("collect_51", parent);
        o->AddComponent<CollectItem>();
        return o;
    });
    BSKGameConfig::levelCollectTemplates = {"collect_51"};
    std::vector<LevelDataCollect> collects(4);
    // The entries are the item id, its position and its score. Item 1 has x 0.2, which makes it
    // easy to check after the conversion.
    for (size_t i = 0; i < 4; ++i) collects[i] = {51, {0.2f * static_cast<float>(i), 4.0f, 3.0f}, 2};
    gc().CreateGlobalCollectObjs(collects);
    ASSERT_EQ(gc().getGlobalCollectObjs().size(), 4u);
    float machineX = gc().basketMachine->transform.position().x;
    // Across and in depth the result is 2.5 times the data: 0.2 becomes 0.5 and 3.0 becomes 7.5.
    // The height stays at 4.0, and x is counted from the machine.
    EXPECT_NEAR(gc().getGlobalCollectObjs()[1]->transform.position().x, 0.5f + machineX, 1e-4f);
    EXPECT_NEAR(gc().getGlobalCollectObjs()[1]->transform.position().y, 4.0f, 1e-4f);
    EXPECT_NEAR(gc().getGlobalCollectObjs()[1]->transform.position().z, 7.5f, 1e-4f);
    auto* item = gc().getGlobalCollectObjs()[1]->GetComponent<CollectItem>();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->collectId, 51);
    EXPECT_EQ(item->score, 2);
    // All four objects exist from the start, so those switched on are counted, not those created.
    auto shown = [&] {
        int n = 0;
        for (auto& o : gc().getGlobalCollectObjs())
            if (o->activeSelf()) ++n;
        return n;
    };
    // Game seconds 0.5, 1.0, 1.5, 2.0: sample between them.
    const double scale = Time::timeScale();
    double t0 = Time::time();
    for (int expected : {0, 1, 2, 3, 4}) {
        // Samples halfway between two appearances: at 0.25 s none is out, at 0.75 s one, and at
        // 2.25 s all four. A frame early or late does not matter then.
        double until = t0 + 0.25 + 0.5 * expected;
        while (Time::time() < until) RunFrame();
        EXPECT_EQ(shown(), expected) << "at " << (Time::time() - t0) << " s (scale " << scale << ")";
    }
    EXPECT_TRUE(gc().isCollectsCompleted(false));  // no per-ball items
    EXPECT_FALSE(gc().isCollectsCompleted(true));  // none collected yet
    // The list is static, so the template name would otherwise stay for the tests that follow.
    BSKGameConfig::levelCollectTemplates.clear();
}

// Adds a loaded rewarded ad and a reward of 30 coins to the scene, which is the state in which a
// player is offered the doubling.
class DoubleReward : public GameControllerScene {
protected:
    void SetUp() override {
        GameControllerScene::SetUp();
        ASSERT_TRUE(RunUntil([] { return AdController::instance && AdController::instance->isRewardedAdLoaded(); }, 600));
        gc().coinReward = 30;
        coins = DataPlayer::getInstance().NumCoin();
    }
    // Looks through the objects without a tag and counts those that carry a message dialog. Tests
    // compare two counts, so dialogs left from before do no harm.
    int Dialogs() const {
        int n = 0;
        for (auto* o : GameObject::FindGameObjectsWithTag("Untagged"))
            if (o->GetComponent<MessageDialog>()) ++n;
        return n;
    }
    int64_t coins = 0;
};

// Breaks the ad off first and then watches it to the end. The first case must leave no coins and
// no message, which the second then gives: 30 coins and one dialog.
TEST_F(DoubleReward, PaysOnlyWhenTheAdWasWatched) {
    struct Case { bool watched; int64_t gain; int dialogs; };
    for (Case c : {Case{false, 0, 0}, Case{true, 30, 1}}) {
        // Showing an ad uses it up, so the second round has to wait for the next one to load.
        ASSERT_TRUE(RunUntil([] { return AdController::instance->isRewardedAdLoaded(); }, 600));
        coins = DataPlayer::getInstance().NumCoin();
        int before = Dialogs();
        gc().WatchAdDoubleReward();
        // The ad has to be on screen before it can be finished, hence the frames between the
        // request and the closing.
        RunFrames(2);
        AdNetwork::instance->FinishShowing(c.watched);
        RunSeconds(0.5);
        EXPECT_EQ(DataPlayer::getInstance().NumCoin() - coins, c.gain) << c.watched;
        EXPECT_EQ(Dialogs() - before, c.dialogs) << c.watched;
        // The flag is down after both outcomes, so a finished ad cannot pay again in the next
        // round.
        EXPECT_FALSE(gc().isRewardedAdFinished);
    }
}

}  // namespace
}  // namespace swish
