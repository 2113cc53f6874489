// The arcade and time attack scenes as built for play: real machine and
// physics, entered through the start path, buttons pressed through the UI.
#include <string>
#include <vector>

#include "config/BSKGameConfig.h"
#include "content/ArcadeScenes.h"
#include "content/LevelScene.h"
#include "level/LevelController.h"
#include "content/AutoThrower.h"
#include "content/ModeAutoPlayer.h"
#include "content/ModeSummary.h"
#include "data/BookingEventType.h"
#include "config/AchieveType.h"
#include "data/DBController.h"
#include "data/DataAchieve.h"
#include "data/DataBestScore.h"
#include "data/DataPlayer.h"
#include "data/DbRow.h"
#include "menus/PanelGift.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UITest.h"
#include "platform/services/AdNetwork.h"
#include "scenes/BSKSingleOverLayer.h"
#include "scenes/GameController.h"
#include "scenes/GameControllerEndless.h"
#include "scenes/GameControllerTime.h"
#include "shooting/BSKBall.h"
#include "shooting/BallResultData.h"
#include "shooting/BasketMachine.h"
#include "support/EngineFixture.h"

namespace swish {
namespace {

using Status = GameController::GameStatus;

// Plays the arcade and time attack scenes from count-down to result and back out, and checks what
// each step leaves in the interface, the controller and the database. A test enters a scene, then
// either presses buttons by name or fires the static ball events, so a score or a miss needs no
// real throw. The running controller is reached through its current instance, which changes with
// each scene load. The stored side is read back through SQL, so the tests compare what was booked
// with what was shown. Scenes must be registered before they are loaded, and play must have begun
// before goals and misses are sent.
class ArcadeScenesTest : public EngineFixture {
protected:
    void TearDown() override {
        // The switch is static and outlives the test that sets it. It goes off before the fixture
        // tears down, so the next test's scenes are not played by the thrower.
        AutoThrower::enabledForScenes = false;
        EngineFixture::TearDown();
    }

    // Into a mode scene through the start scene, up to its count-down.
    void Enter(const std::string& scene) {
        // Both sets of scenes are registered, because the home button of the result layer leads
        // from a mode scene into the level scene.
        ArcadeScenes::Register();
        LevelScene::Register();
        ASSERT_TRUE(SceneManager::LoadNow(scene));
        // The scene name is checked along with the controller, so that a controller seen on the
        // way through the start scene does not end the wait early.
        ASSERT_TRUE(RunUntil([&] { return GameController::instance && SceneManager::activeSceneName() == scene; }));
        RunFrames(2);
    }
    void EnterPlaying(const std::string& scene) {
        Enter(scene);
        // The wait covers the count-down, which Enter leaves running. A failed ASSERT here leaves
        // this helper and not the calling test.
        ASSERT_TRUE(RunUntil([] { return gc().isPlaying; }, 400));
    }
    // Reads the instance anew at each call, so after a replay it gives the new scene's controller.
    // It dereferences without a check, so a scene has to be entered first.
    static GameController& gc() { return *GameController::instance; }

    static GameObject* Ui(const std::string& name) {
        // The canvases are searched in this order and the first match wins. A name used in both
        // would give the object under CanvasLayers.
        for (const char* root : {"CanvasLayers", "CanvasNonBlock"})
            if (GameObject* r = GameObject::Find(root))
                if (GameObject* o = r->FindInDescendants(name)) return o;
        return nullptr;
    }
    // False both for an object that does not exist and for one hidden by itself or by a parent, so
    // a layer may be built late or kept inactive without changing the tests.
    static bool Shown(const std::string& name) {
        GameObject* o = Ui(name);
        return o && o->activeInHierarchy();
    }
    // A press through the EventSystem on the object's centre.
    static bool Press(const std::string& name) { return UITest::Click(Ui(name)); }

    static std::string Board(Ref<Text> BasketMachine::*label) {
        BasketMachine* m = gc().Machine();
        return m && (m->*label) ? (m->*label)->text : "<none>";
    }

    // event|delta of every ledger row, oldest first.
    static std::vector<std::string> Ledger() {
        // Rows are kept as text such as "5|11", so one comparison covers both the reason and the
        // amount. Sorting by id makes back() the latest booking.
        std::vector<std::string> rows;
        DBController::Query("SELECT event, delta FROM t_booking ORDER BY id", {},
                            [&](const DbRow& r) { rows.push_back(r.Text(0) + "|" + r.Text(1)); });
        return rows;
    }
    struct Try {
        int level, score, coin;
    };
    static std::vector<Try> Tries() {
        std::vector<Try> rows;
        DBController::Query("SELECT level, score, coin FROM t_level_try ORDER BY id", {}, [&](const DbRow& r) {
            // std::stoi throws on text that is no number, so an empty column would end the test
            // with an exception rather than read as 0.
            rows.push_back({std::stoi(r.Text(0)), std::stoi(r.Text(1)), std::stoi(r.Text(2))});
        });
        return rows;
    }
};

// Walks one game per mode through count-down, pause, resume, quit and home. Both rounds share one
// save, so bookings are compared with a count taken in the same round.
TEST_F(ArcadeScenesTest, ScoreboardPauseAndQuitAreBoundInBothModes) {
    struct Case {
        const char* scene;
        int mode;
        const char* title;
        const char* limit;
    };
    for (Case c : {Case{ArcadeScenes::kArcade, 9901, "BALLS", "030"}, Case{ArcadeScenes::kTimeAttack, 9902, "TIME", "060"}}) {
        SCOPED_TRACE(c.scene);
        Enter(c.scene);
        EXPECT_EQ(gc().levelCode, c.mode);
        EXPECT_EQ(Board(&BasketMachine::limitTitle), c.title);
        EXPECT_EQ(Board(&BasketMachine::timeText), c.limit);
        EXPECT_TRUE(Shown("CountDownLayer"));
        // The press itself must land, which shows that the controller turns the pause down and
        // that the button is not merely out of reach.
        ASSERT_TRUE(Press("pauseButton"));
        EXPECT_FALSE(Shown("PauseLayer")) << "no pause during the count-down";

        ASSERT_TRUE(RunUntil([] { return gc().isPlaying; }, 400));
        EXPECT_FALSE(Shown("CountDownLayer"));
        ASSERT_TRUE(Press("pauseButton"));
        EXPECT_TRUE(Shown("PauseLayer"));
        EXPECT_EQ(gc().gameStatus, Status::Status_Pause);
        EXPECT_EQ(Time::timeScale(), 0.0f);
        // There is no time attack controller in the arcade round, so the clock is checked in the
        // other round alone. The exact comparison is meant: with a time scale of 0 not even a
        // small step may be taken off.
        if (auto* t = GameControllerTime::instance.get()) {
            float left = t->timeLeft;
            RunSeconds(1);
            EXPECT_EQ(t->timeLeft, left) << "the clock stands while paused";
        }
        // Music is switched twice, which proves the button works both ways and leaves the setting
        // as it was for the second round.
        bool music = BSKGameConfig::IsBMGOn();
        ASSERT_TRUE(Press("musicButton"));
        EXPECT_NE(BSKGameConfig::IsBMGOn(), music);
        ASSERT_TRUE(Press("musicButton"));
        EXPECT_EQ(BSKGameConfig::IsBMGOn(), music);
        ASSERT_TRUE(Press("continueButton"));
        EXPECT_FALSE(Shown("PauseLayer"));
        EXPECT_EQ(gc().gameStatus, Status::Status_Normal);
        // Resuming has to return to the configured game speed, which need not be 1.
        EXPECT_FLOAT_EQ(Time::timeScale(), BSKGameConfig::gameTimeScale);

        // Ending from the pause layer books the game and shows the result.
        size_t rowsBefore = Ledger().size();
        ASSERT_TRUE(Press("pauseButton"));
        ASSERT_TRUE(Press("quitButton"));
        EXPECT_FALSE(Shown("PauseLayer"));
        EXPECT_TRUE(Shown("OverLayer"));
        EXPECT_EQ(gc().gameState, GameController::State::Complete);
        // A game without a single goal is booked too: one row is added even though there are no
        // coins to pay.
        EXPECT_EQ(Ledger().size(), rowsBefore + 1);
        // Passes if the press does not reach the button or if it opens nothing. Either way the
        // pause layer must stay shut over a finished game.
        EXPECT_FALSE(Press("pauseButton") && Shown("PauseLayer")) << "the result layer covers the controls";
        EXPECT_FALSE(Shown("pauseButton")) << "and no control peeks out behind it";
        // Nothing scored, nothing to double: the buttons close up under the
        // coins, and the box round them.
        RunSeconds(0.6);
        EXPECT_FALSE(Shown("doubleButton"));
        const Rect coins = Ui("rewarText")->GetComponent<RectTransform>()->screenRect();
        const Rect home = Ui("homeButton")->GetComponent<RectTransform>()->screenRect();
        const Rect box = Ui("OverLayer")->FindChild("bg")->GetComponent<RectTransform>()->screenRect();
        // Turns screen pixels into layout units by taking the box as 900 units wide. If it is
        // drawn 450 pixels wide, a unit is 0.5 pixels and the 80 unit limit becomes 40 pixels, so
        // the check does not depend on the screen size.
        const float unit = box.width / 900;
        // Screen y grows upwards here, so this is the gap from the top edge of the button to the
        // bottom edge of the coin text.
        EXPECT_LT(coins.y - (home.y + home.height), 80 * unit) << "no empty band between the coins and the buttons";
        EXPECT_LT(home.y - box.y, 80 * unit) << "nor under the buttons";

        // Home leads to the level mode's home, with nothing more booked.
        RunSeconds(0.6);
        // The id is kept, not the pointer, because the old controller is gone after the load and a
        // new one could sit at the same address.
        ObjectId before = GameController::instance.id();
        ASSERT_TRUE(Press("homeButton"));
        RunFrames(3);
        ASSERT_TRUE(GameController::instance);
        EXPECT_FALSE(GameController::instance.id() == before);
        EXPECT_EQ(SceneManager::activeSceneName(), LevelScene::kName);
        ASSERT_TRUE(LevelController::instance);
        EXPECT_EQ(LevelController::instance->_levelState, LevelController::LevelState::HOME);
        EXPECT_EQ(Ledger().size(), rowsBefore + 1);
    }
}

// Plays each mode to its end, revives through a rewarded ad, plays to a second end and gives up.
// The coins must be booked at that point, once for the whole game.
TEST_F(ArcadeScenesTest, ReviveThroughTheAdThenGiveUpBooksOnce) {
    for (const char* scene : {ArcadeScenes::kArcade, ArcadeScenes::kTimeAttack}) {
        SCOPED_TRACE(scene);
        EnterPlaying(scene);
        RunSeconds(1.5);  // the rewarded ad has loaded
        // One of the two is set, depending on the scene, and the checks below branch on it. Both
        // pointers hold for this scene only and are fetched again in the next round.
        auto* endless = GameControllerEndless::instance.get();
        auto* timed = GameControllerTime::instance.get();
        // The search has to reach inactive objects, since the light is still off at this point.
        GameObject* light = GameObject::Find("SceneRoot")->FindInDescendants("flashLight");
        ASSERT_TRUE(light);
        EXPECT_FALSE(light->activeSelf());
        BSKBall::OnGoal.Invoke(BallResultData{});  // 2 points
        if (endless) {
            for (int i = 0; i < 21; ++i) BSKBall::OnThrow.Invoke();
            EXPECT_TRUE(light->activeSelf()) << "on with the 21st throw";
            // Misses are enough to use up the stock, so as many of them as there were balls at the
            // start bring the game over.
            for (int i = 0; i < endless->InitialBalls; ++i) BSKBall::OnFail.Invoke(BallResultData{});
        } else {
            ASSERT_TRUE(RunUntil([] { return gc().basketMove; }, 31 * 60));
            EXPECT_TRUE(light->activeSelf()) << "on after 30 s";
            // Limits are written as seconds times 60. About 30 s of the 60 s clock are left here,
            // so 31 * 60 just covers the rest.
            ASSERT_TRUE(RunUntil([] { return gc().gameStatus == Status::Status_End; }, 31 * 60));
        }
        EXPECT_FALSE(light->activeSelf()) << "off at game over";
        ASSERT_TRUE(Shown("ReviveLayer"));
        RunSeconds(0.6);  // slid in
        ASSERT_TRUE(Press("reviveButton"));
        ASSERT_TRUE(RunUntil([] { return !Shown("ReviveLayer"); }, 12 * 60)) << "the ad closes and play goes on";
        EXPECT_EQ(gc().reviveNum, 1);
        EXPECT_EQ(gc().reviveAdWatch, 1);
        EXPECT_EQ(gc().gameStatus, Status::Status_Normal);
        EXPECT_FALSE(light->activeSelf());
        // The light comes back as after the start: 21 throws, or 12 s of play.
        if (endless) {
            EXPECT_EQ(endless->numBallsLeft, 20);
            // The count for the light starts over at the revive. If the 21 throws from before
            // still counted, the first throw here would switch it on.
            for (int i = 0; i < 20; ++i) BSKBall::OnThrow.Invoke();
            EXPECT_FALSE(light->activeSelf()) << "20 throws after the revive";
            BSKBall::OnThrow.Invoke();
            EXPECT_TRUE(light->activeSelf()) << "on with the 21st throw after the revive";
        } else {
            // The revive gives about 24 s, of which a moment may already have passed. With the
            // light due 12 s later, 24 - 12 leaves the 12 s checked below.
            EXPECT_GT(timed->timeLeft, 23.0f);
            ASSERT_TRUE(RunUntil([] { return gc().basketMove; }, 13 * 60));
            EXPECT_TRUE(light->activeSelf());
            EXPECT_NEAR(timed->timeLeft, 12.0f, 0.2f) << "on 12 s after the revive";
        }

        if (endless) {
            for (int i = 0; i < 20; ++i) BSKBall::OnFail.Invoke(BallResultData{});
        } else {
            // Ends the game directly instead of waiting for the remaining 12 s to run down.
            timed->GameOver();
        }
        ASSERT_TRUE(Shown("ReviveLayer"));
        RunSeconds(0.6);
        // Read before giving up, because that press pays the coins. The one goal made 2 points,
        // and 2 * 1.123 = 2.246 is cut to 2 coins.
        int64_t coins = DataPlayer::getInstance().NumCoin();
        ASSERT_TRUE(Press("giveUpButton"));
        EXPECT_FALSE(Shown("ReviveLayer"));
        EXPECT_TRUE(Shown("OverLayer"));
        EXPECT_EQ(gc().coinReward, 2);
        EXPECT_EQ(DataPlayer::getInstance().NumCoin(), coins + 2);
        std::string reason = std::to_string(static_cast<int>(endless ? BookingEventType::SINGLE_ARCADE : BookingEventType::SINGLE_TIME));
        EXPECT_EQ(Ledger().back(), reason + "|2");
    }
}

TEST_F(ArcadeScenesTest, ReviveWithNoAdLoadedKeepsTheLayerAndSaysSo) {
    AdNetworkSettings none;
    none.fillRate = 0;
    // The network is set to fill no request before the scene is entered, as the ad is loaded while
    // the scene runs.
    AdNetwork::Get().Configure(none);
    EnterPlaying(ArcadeScenes::kArcade);
    RunSeconds(1.5);
    // The arcade board starts at 030, so thirty misses empty the stock.
    for (int i = 0; i < 30; ++i) BSKBall::OnFail.Invoke(BallResultData{});
    ASSERT_TRUE(Shown("ReviveLayer"));
    RunSeconds(0.6);
    EXPECT_FALSE(Shown("noAdTip"));
    ASSERT_TRUE(Press("reviveButton"));
    EXPECT_TRUE(Shown("noAdTip"));
    // The refused attempt is counted apart from the revives: reviveNum is still 0 at the end, and
    // the game stays over until the player chooses.
    EXPECT_EQ(gc().reviveCant, 1);
    RunSeconds(2.5);
    EXPECT_TRUE(Shown("ReviveLayer"));
    EXPECT_FALSE(Shown("noAdTip")) << "the tip goes after 2 s";
    EXPECT_EQ(gc().reviveNum, 0);
    EXPECT_EQ(gc().gameStatus, Status::Status_End);
}

// Follows the coins of one game through the result, the gift panel, the doubling ad and a replay.
// The purse may grow once for the game and once for the ad.
TEST_F(ArcadeScenesTest, DoubleCoinsPaysOnceAndTheButtonGoes) {
    EnterPlaying(ArcadeScenes::kArcade);
    RunSeconds(1.5);
    for (int i = 0; i < 5; ++i) BSKBall::OnGoal.Invoke(BallResultData{});  // 10 points, 11 coins
    GameControllerEndless::instance->TouchQuitEarly();
    ASSERT_TRUE(Shown("OverLayer"));
    // 10 * 1.123 = 11.23, cut to 11.
    EXPECT_EQ(Ui("rewarText")->GetComponent<Text>()->text, "11");
    EXPECT_EQ(Ui("scoreText")->GetComponent<Text>()->text, "10");
    EXPECT_TRUE(Shown("recoredImage")) << "first game: a record";
    // By now the 11 coins of the game are in the purse. The gift must leave this number alone, and
    // the ad must raise it by another 11.
    int64_t coins = DataPlayer::getInstance().NumCoin();
    // The coins come as a gift over the result; claimed, they fly to its purse.
    ASSERT_TRUE(RunUntil([] { return GameObject::Find("PanelGift") != nullptr; }, 60));
    auto* gift = GameObject::Find("PanelGift")->GetComponent<PanelGift>();
    // The reference turns null once the canvas is destroyed, which is how the test later learns
    // that the animation is over. The plain gift pointer must not be used after that.
    Ref<GameObject> giftCanvas = gift->gameObject()->parent();
    ASSERT_TRUE(giftCanvas);
    ASSERT_EQ(gift->rewards.rewardItems.size(), 1u);
    EXPECT_TRUE(gift->rewards.rewardItems[0].isCoin());
    EXPECT_EQ(gift->rewards.rewardItems[0].num, 11);
    EXPECT_FALSE(Press("doubleButton")) << "under the gift";
    ASSERT_TRUE(UITest::Click(GameObject::Find("PanelGift")->FindInDescendants("claim")));
    // One frame lets the claim create its flying coins before they are counted among the canvas's
    // children.
    RunFrame();
    int flying = 0;
    for (auto& c : giftCanvas->children()) flying += c->name == "coin_icon";
    EXPECT_EQ(flying, PanelGift::kCoinPieces);
    ASSERT_TRUE(RunUntil([&] { return !giftCanvas; }, 5 * 60)) << "gone once the coins have landed";
    EXPECT_EQ(DataPlayer::getInstance().NumCoin(), coins) << "shown, not paid again";
    ASSERT_TRUE(Press("doubleButton"));
    ASSERT_TRUE(RunUntil([] { return gc().doubleRewardPaid(); }, 12 * 60));
    RunFrames(2);
    EXPECT_EQ(DataPlayer::getInstance().NumCoin(), coins + 11);
    EXPECT_FALSE(Shown("doubleButton"));
    EXPECT_EQ(Ledger().back(), std::to_string(static_cast<int>(BookingEventType::DOUBLE_REWARDED)) + "|11");

    // The "Received 11 Coins" message is on top until it is closed.
    EXPECT_FALSE(Press("replayButton"));
    GameObject* dialog = GameObject::Find("ui_message_dialog");
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(UITest::Click(dialog->FindInDescendants("buttonClose")));
    RunFrames(2);
    ObjectId before = GameController::instance.id();
    ASSERT_TRUE(Press("replayButton"));
    RunFrames(2);
    ASSERT_TRUE(GameController::instance);
    EXPECT_FALSE(GameController::instance.id() == before);
    EXPECT_EQ(SceneManager::activeSceneName(), ArcadeScenes::kArcade);
    // A replay is a fresh scene that begins with its own count-down, not a continuation of the
    // finished game.
    EXPECT_EQ(gc().gameStatus, Status::Status_CountDown);
    EXPECT_FLOAT_EQ(Time::timeScale(), BSKGameConfig::gameTimeScale);
}

// A ball still in the air when the game is booked scores nowhere: the
// machine's scoreboard, the result, the stored best, the attempt for the
// boards and the achievements all keep one score; a first game's result
// shows itself as the best under "NEW BEST!".
TEST_F(ArcadeScenesTest, TheScoreOfTheResultIsTheScoreEverywhere) {
    // The two achievements a mode feeds: one for the best single game, one for the sum over games.
    struct Case {
        const char* scene;
        AchieveType best, total;
    };
    for (Case c : {Case{ArcadeScenes::kArcade, AchieveType::ARCADE, AchieveType::ARCADE_TOTAL},
                   Case{ArcadeScenes::kTimeAttack, AchieveType::TIME, AchieveType::TIME_TOTAL}}) {
        SCOPED_TRACE(c.scene);
        EnterPlaying(c.scene);
        for (int i = 0; i < 4; ++i) BSKBall::OnGoal.Invoke(BallResultData{});  // 8 points
        BallResultData clean;
        clean.clear = true;
        // A clean goal is worth 3 points and a plain one 2, so 4 * 2 + 3 = 11.
        BSKBall::OnGoal.Invoke(clean);  // 11
        ASSERT_TRUE(Press("pauseButton"));
        ASSERT_TRUE(Press("quitButton"));
        ASSERT_TRUE(Shown("OverLayer"));
        // Balls that were in the air come down through the ring.
        BSKBall::OnGoal.Invoke(clean);
        BSKBall::OnGoal.Invoke(BallResultData{});
        RunFrames(2);

        auto* over = Ui("OverLayer")->GetComponent<BSKSingleOverLayer>();
        EXPECT_EQ(over->scoreText->text, "11");
        // D3 gives the board's own number format, which differs from the plain "11" of the result
        // layer.
        EXPECT_EQ(Board(&BasketMachine::scoreText), BasketMachine::D3(11));
        EXPECT_EQ(gc().score, 11);
        EXPECT_EQ(gc().fieldGoalCount, 5);
        EXPECT_EQ(over->fieldGoalText->text, "5");
        EXPECT_TRUE(over->recoredImage->activeSelf());
        EXPECT_EQ(over->bestText->text, "11") << "the new best, not the 0 it beat";
        const int code = gc().levelCode;
        EXPECT_EQ(code == 9901 ? DataPlayer::getInstance().getBestArcade() : DataPlayer::getInstance().getBestTimeMode(), 11);
        EXPECT_EQ(DataBestScore::getInstance().getBestScore(code), 11);
        // back() on an empty vector is undefined, so the test has to stop here if no attempt was
        // stored.
        ASSERT_FALSE(Tries().empty());
        EXPECT_EQ(Tries().back().score, 11) << "the attempt the boards get";
        const DataAchieveItem* best = DataAchieve::getInstance().getItem(c.best);
        const DataAchieveItem* total = DataAchieve::getInstance().getItem(c.total);
        ASSERT_TRUE(best && total);
        EXPECT_EQ(best->progress, 11);
        // The total equals the best because this is the first game of its mode in this test, and
        // the modes have separate achievements.
        EXPECT_EQ(total->progress, 11);
    }
}

// Lets the autoplayer finish two arcade games with a restart between them, then checks that
// attempts, ledger and purse agree across the restart.
TEST_F(ArcadeScenesTest, AutoplayedGamesOnOneSaveGrowTheCoinsAndKeepTheBest) {
    std::vector<int64_t> coins;
    for (int game = 0; game < 2; ++game) {
        SCOPED_TRACE(game);
        if (game > 0) Restart();
        AutoThrower::enabledForScenes = true;
        // Fixed seeds, 3 and then 4, give the two games different throws that can be repeated from
        // run to run.
        AutoThrower::seed = ModeAutoPlayer::seed = 3 + game;
        ModeAutoPlayer::endRunAfterResult = true;
        Enter(ArcadeScenes::kArcade);
        // The starting purse is noted once, so the vector ends with three entries: before, after
        // the first game and after the second. Game g therefore moves coins[g] to coins[g + 1].
        if (game == 0) coins.push_back(DataPlayer::getInstance().NumCoin());
        // The autoplayer asks the engine to quit after the result, so that request marks the end
        // of the game. The limit is 12 minutes at 60 steps a second.
        ASSERT_TRUE(RunUntil([this] { return engine().quitRequested(); }, 60 * 60 * 12));
        EXPECT_GE(ModeSummary::last.shots, 30) << "thrown until the stock ran out";
        coins.push_back(DataPlayer::getInstance().NumCoin());
    }
    // One attempt and one booking per game, the coins as the attempt says.
    auto tries = Tries();
    ASSERT_EQ(tries.size(), 2u);
    std::string arcade = std::to_string(static_cast<int>(BookingEventType::SINGLE_ARCADE));
    std::vector<std::string> ledger;
    for (int g = 0; g < 2; ++g) {
        EXPECT_EQ(tries[g].level, 9901);
        EXPECT_GT(tries[g].score, 0);
        // The cast cuts the fraction off: 50 points would give 56.15 and so 56 coins.
        EXPECT_EQ(tries[g].coin, static_cast<int>(tries[g].score * 1.123));
        EXPECT_EQ(coins[g + 1], coins[g] + tries[g].coin);
        ledger.push_back(arcade + "|" + std::to_string(tries[g].coin));
    }
    // Comparing the whole ledger also rules out further rows, such as a second booking made by the
    // restart.
    EXPECT_EQ(Ledger(), ledger);
    EXPECT_EQ(DataPlayer::getInstance().getBestArcade(), std::max(tries[0].score, tries[1].score));
}

}  // namespace
}  // namespace swish
