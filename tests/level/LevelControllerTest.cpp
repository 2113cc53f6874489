// The level controller's rules on the shipped catalogue and a fresh save:
// limits and the end at the last judged ball, clean goals giving back a
// miss, goal to proceed, stars and rewards, revives, the shooter choice
// across levels, the per-play reset and the way on after a level.
#include <gtest/gtest.h>

#include "ads/AdController.h"
#include "ads/EventController.h"
#include "config/BSKGameConfig.h"
#include "config/ChapterConfig.h"
#include "content/BallTemplates.h"
#include "content/LevelStartPanels.h"
#include "data/DBController.h"
#include "config/AchieveType.h"
#include "data/DataAchieve.h"
#include "data/DataItems.h"
#include "data/DataLevels.h"
#include "data/DataPlayer.h"
#include "data/DataStartup.h"
#include "level/LevelBooster.h"
#include "level/LevelController.h"
#include "level/PanelLevelStart.h"
#include "online/ProfileController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/services/AdNetwork.h"
#include "scenes/GameController.h"
#include "shooting/BSKBall.h"
#include "shooting/BSKPlayerController.h"
#include "shooting/BallResultData.h"
#include "shooting/RingShooter.h"
#include "support/EngineFixture.h"
#include "support/ShippedGame.h"

namespace swish {
namespace {

using State = LevelController::LevelState;

// Stand-ins for the dunker and the reverse shooter: they count the balls
// asked of them and hand out numbered balls as the real ones do.
class StandInShooter : public RingShooter {
public:
    // Counts requests only: spawnBall makes no ball, so a test decides itself when one appears by
    // calling HandOut.
    int asked = 0;
    void spawnBall() override { ++asked; }
    // The ball gets its number and a place in currentBall and Balls before _OnAddBall fires, so a
    // listener can already read all three when it is told of the ball.
    GameObject* HandOut() {
        GameObject* b = GameObject::Create("ball");
        b->AddComponent<BSKBall>()->ballId = nextBallId++;
        currentBall = b;
        Balls.push_back(b);
        _OnAddBall.Invoke(uid, b);
        return b;
    }
};

// Tests play a level without physics: they fire the static BSKBall events for throws, goals and
// misses, run frames to move the clock, and read the controllers' fields. A test calls MakeScene
// first, then usually SetRules and Play.
class LevelControllerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        LoadShippedGame(dataDir());
        // A failed ASSERT inside LoadShippedGame leaves only that function, so the failure has to
        // be looked for here before going on with no catalogue.
        if (HasFatalFailure()) return;
        BallTemplates::RegisterAll();
    }

    // The controllers on one object, with plain objects for the panels.
    void MakeScene(int level) {
        // Set before the controllers exist, because the level loaded in the first frame is taken
        // from here.
        ProfileController::lastPlayedLevel = level;
        GameObject* flick = GameObject::Create("Shooter");
        flick->AddComponent<BSKPlayerController>();
        GameObject* root = GameObject::Create("GameController");
        gc = root->AddComponent<GameController>();
        lc = root->AddComponent<LevelController>();
        revivePanel = Panel("revivePanel");
        failPanel = Panel("failPanel");
        hud = GameObject::Create("hud");
        lc->revivePanel = revivePanel;
        lc->failPanel = failPanel;
        lc->hideNodes = {hud};
        lc->rShooter = GameObject::Create("reverse")->AddComponent<StandInShooter>();
        lc->dunker = GameObject::Create("dunker")->AddComponent<StandInShooter>();
        RunFrames(2);  // the first frame loads the level
    }
    // Panels start hidden, so one found active later was opened by the controller.
    static GameObject* Panel(const char* name) {
        GameObject* p = GameObject::Create(name);
        p->SetActive(false);
        return p;
    }
    // Rewrites the loaded level's rules and loads it again.
    void SetRules(std::map<LevelLimitType, int32_t> limits, int code, int amount,
                  std::vector<std::pair<int, int>> bonus = {}) {
        // Edits the shared catalogue entry in place, so the rules outlast this load: a later
        // RestartLevel of the same level plays by them too. Fields not named here, such as the
        // ball list, play mode and goal to proceed, stay as shipped.
        LevelConfig* cfg = BSKGameConfig::GetLevelConfig(lc->_level);
        cfg->limits = std::move(limits);
        cfg->target.targetId = code;
        cfg->target.targetNum = amount;
        // Without this the shipped bonus targets would remain and could add stars that a test does
        // not expect.
        cfg->bonusTargets.clear();
        for (auto [c, n] : bonus) {
            LevelTargetConfig t;
            t.targetId = c;
            t.targetNum = n;
            cfg->bonusTargets.push_back(t);
        }
        // Loading fills _levelData afresh, so a test that changes _levelData directly must do so
        // after SetRules and before Play.
        lc->loadLevel();
    }
    // From the start panel into play (no count-down layer: play starts at once).
    void Play() {
        // The order matters: the first two calls leave the start panel and apply the boosters, and
        // only StartPlay puts the game in play.
        lc->StartPanelPlay();
        lc->ChooseStart();
        gc->StartPlay();
    }
    BallResultData Result(bool clear) {
        BallResultData r;
        // A reverse level has no tray balls, hence the null case; tests of such levels build their
        // own result with the ball from HandOut.
        r.ball = gc->balls.empty() ? nullptr : gc->balls.front().get();
        r.clear = clear;
        return r;
    }
    void Throw() { BSKBall::OnThrow.Invoke(); }
    // Each judgement is paired with a throw because the controller keeps track of balls in the
    // air, and an end that is due waits until none is left. Use Throw and the bare events to leave
    // a ball in flight.
    void Goal(bool clear = false) {
        Throw();
        BSKBall::OnGoal.Invoke(Result(clear));
    }
    void Miss() {
        Throw();
        BSKBall::OnFail.Invoke(Result(false));
    }
    int64_t Gems() { return DataPlayer::getInstance().NumGem(); }
    int TryRows() {
        int n = 0;
        DBController::Query("SELECT COUNT(*) FROM t_level_try", {}, [&](const DbRow& r) { n = r.Int32Or(0, -1); });
        return n;
    }

    // Null until MakeScene has run.
    GameController* gc = nullptr;
    LevelController* lc = nullptr;
    GameObject *revivePanel = nullptr, *failPanel = nullptr, *hud = nullptr;
};

TEST_F(LevelControllerTest, TimeLevelEndsAtTheLastJudgedBallAfterTimeUp) {
    MakeScene(1);
    SetRules({{LevelLimitType::TIME, 2}}, LevelConfig::LEVEL_TARGET_SCORE, 100);
    Play();
    Throw();  // in the air when the time runs out
    // 0.2 s past the limit of 2 s, so the clock has run out for certain while the thrown ball is
    // still unjudged.
    RunSeconds(2.2);
    EXPECT_EQ(lc->TimeCdMs(), 0);
    EXPECT_EQ(lc->_levelState, State::PLAY) << "a ball in the air decides";
    BSKBall::OnFail.Invoke(Result(false));
    EXPECT_EQ(lc->_levelState, State::OVER);
    EXPECT_EQ(lc->endLimitType, LevelLimitType::TIME);
    EXPECT_TRUE(revivePanel->activeSelf()) << "score below the target: a revive is offered";
    EXPECT_FALSE(hud->activeSelf());
}

TEST_F(LevelControllerTest, TheClockKeepsTheFractionsOfAMillisecond) {
    MakeScene(1);
    SetRules({{LevelLimitType::TIME, 60}}, LevelConfig::LEVEL_TARGET_SCORE, 100);
    Play();
    RunFrames(600);  // ten seconds of 1/60 s frames
    // 600 frames are 10,000 ms of the 60,000; at 16 ms each they would take off only 9,600. The
    // tolerance of 2 ms leaves room for rounding but not for that drift.
    EXPECT_NEAR(lc->TimeCdMs(), 50000, 2) << "truncating each frame to 16 ms would leave 50400";
}

TEST_F(LevelControllerTest, MissLevelCleanGoalsGiveBackAMiss) {
    MakeScene(1);
    SetRules({{LevelLimitType::MISS, 2}}, LevelConfig::LEVEL_TARGET_GOAL, 2);
    Play();
    Goal(false);
    EXPECT_EQ(lc->_currentBallsCount, 2) << "a goal costs nothing";
    Goal(true);
    EXPECT_EQ(lc->_currentBallsCount, 3) << "a clean goal gives one back";
    // PASS is not the end: play goes on in this state until a limit runs out, and only then turns
    // to OVER.
    EXPECT_EQ(lc->_levelState, State::PASS) << "the target is reached; the misses decide the end";
    // The count goes 3, 2, 1 over these two misses and reaches 0 with the next.
    Miss();
    Miss();
    EXPECT_EQ(lc->_levelState, State::PASS);
    Miss();
    EXPECT_EQ(lc->_levelState, State::OVER) << "ends at the judgement leaving no misses";
    // The one star is for the target itself, as SetRules left no bonus targets.
    EXPECT_EQ(lc->_star, 1);
    EXPECT_EQ(lc->endLimitType, LevelLimitType::MISS);
}

TEST_F(LevelControllerTest, TheLastMissIsMissedByEveryBallInTheAirAtOnce) {
    MakeScene(1);
    SetRules({{LevelLimitType::MISS, 1}}, LevelConfig::LEVEL_TARGET_GOAL, 5);
    Play();
    Throw();
    Throw();
    // This takes the count from 1 to 0 with one ball still up. The next fail finds it at 0 already
    // and must not make it -1.
    BSKBall::OnFail.Invoke(Result(false));
    EXPECT_EQ(lc->_levelState, State::PLAY) << "the other ball decides";
    BSKBall::OnFail.Invoke(Result(false));
    EXPECT_EQ(lc->_currentBallsCount, 0) << "no miss below none";
    EXPECT_EQ(lc->_levelState, State::OVER);
    EXPECT_EQ(lc->endLimitType, LevelLimitType::MISS);
}

TEST_F(LevelControllerTest, GoalToProceedEndsOnTheTenthGoalWithTimeLeft) {
    MakeScene(5);  // its level file asks for goal to proceed
    SetRules({{LevelLimitType::TIME, 60}}, LevelConfig::LEVEL_TARGET_GOAL, 10);
    // SetRules does not touch this flag, so it comes from the level file. If the file changed, the
    // test would stop here rather than fail on the later states.
    ASSERT_TRUE(lc->_levelCfg->isGoalToProceed);
    Play();
    for (int i = 0; i < 9; ++i) Goal();
    EXPECT_EQ(lc->_levelState, State::PLAY);
    Goal();
    EXPECT_EQ(lc->_levelState, State::OVER);
    // No frames run between the goals, so hardly any time has gone: the goals ended the level, not
    // the clock.
    EXPECT_GT(lc->TimeCdMs(), 50000);
    // The pass is also stored in the save, under the level's own number.
    EXPECT_NE(DataLevels::getInstance().getItem(5), nullptr);
}

TEST_F(LevelControllerTest, StarsFirstPassAndReplayRewards) {
    MakeScene(1);
    // Score 250 with a longest combo of 3: the score bonus holds, the combo one not.
    SetRules({{LevelLimitType::TIME, 1}}, LevelConfig::LEVEL_TARGET_SCORE, 100, {{0, 200}, {101, 5}});
    Play();
    // Set after Play so that the three one-point goals bring it to 250, above the bonus of 200,
    // while the combo of 3 stays below the 5 asked for.
    gc->score = 247;
    for (int i = 0; i < 3; ++i) Goal();
    RunSeconds(1.1);
    ASSERT_EQ(lc->_levelState, State::OVER);
    // One star for the target of 100 and one for the score bonus.
    EXPECT_EQ(lc->_star, 2);
    EXPECT_TRUE(lc->isFirstPass());
    EXPECT_EQ(lc->GemReward(), 5);
    EXPECT_EQ(gc->expAdd, 20);
    EXPECT_EQ(lc->_comboBonus, 2) << "combo runs 1+2+3 = 6, a third rounded up";
    // Passing level 1 moves the saved level on to 2, yet the controller itself stays on level 1,
    // which is why the restart below replays it.
    EXPECT_EQ(ProfileController::lastPlayedLevel, 2);
    // Read after the first reward is paid, so the later comparison sees the replay's gem alone.
    const int64_t afterFirst = Gems();

    lc->RestartLevel();
    EXPECT_EQ(gc->score, 0) << "a restart starts from nothing";
    EXPECT_EQ(gc->maxCombo, 0);
    Play();
    // 99 and one goal make exactly 100: reaching the target is enough, it need not be passed. The
    // score bonus of 200 is missed this time.
    gc->score = 99;
    Goal();
    RunSeconds(1.1);
    EXPECT_EQ(lc->_star, 1);
    EXPECT_FALSE(lc->isFirstPass());
    EXPECT_EQ(lc->GemReward(), 1);
    EXPECT_EQ(gc->expAdd, 100) << "a replay earns ten times the experience";
    EXPECT_EQ(Gems(), afterFirst + 1);
    int booked = 0;
    DBController::Query("SELECT delta, note FROM t_booking WHERE event = ? ORDER BY id",
                        {DbValue(static_cast<int64_t>(BookingEventType::LEVEL_TRY))}, [&](const DbRow& r) {
                            ++booked;
                            // The note is the level and the stars, so the first pass reads 1_2 and
                            // the replay 1_1. The order by id puts them in the order of play.
                            EXPECT_EQ(r.Text(1), booked == 1 ? "1_2" : "1_1");
                        });
    EXPECT_EQ(booked, 2);
}

TEST_F(LevelControllerTest, ComboAndCleanGoalBonusTargetsEachJudgeTheirOwnFigure) {
    // Plays whose longest combo and clean-goal count differ, so a star for
    // one target cannot be earned by the other's figure.
    struct Case {
        const char* play;  // g goal, c clean goal, m miss
        int bonusCode, bonusNum, stars;
    };
    // A miss breaks the combo, so "cmc" has two clean goals but a longest combo of 1. In the third
    // row, judging the combo by the clean-goal count would wrongly give 2 stars; the fourth row
    // checks the opposite mix-up.
    const Case cases[] = {
        {"ggg", LevelConfig::LEVEL_TARGET_COMBO, 3, 2},  // combo 3, no clean goal
        {"cmc", LevelConfig::LEVEL_TARGET_CLEAR, 2, 2},  // two clean goals, combo 1
        {"cmc", LevelConfig::LEVEL_TARGET_COMBO, 2, 1},
        {"ggg", LevelConfig::LEVEL_TARGET_CLEAR, 1, 1},
    };
    MakeScene(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.play) + " bonus " + std::to_string(c.bonusCode));
        // The address comparison picks out the first row, which plays on the fresh scene; the
        // others restart to clear the figures of the play before.
        if (&c != cases) lc->RestartLevel();
        // Both kinds of play score at least two goals, so the first star is certain and the second
        // depends on the bonus alone.
        SetRules({{LevelLimitType::TIME, 1}}, LevelConfig::LEVEL_TARGET_GOAL, 2, {{c.bonusCode, c.bonusNum}});
        Play();
        for (const char* t = c.play; *t; ++t) {
            if (*t == 'm')
                Miss();
            else
                Goal(*t == 'c');
        }
        RunSeconds(1.1);
        ASSERT_EQ(lc->_levelState, State::OVER);
        EXPECT_EQ(lc->_star, c.stars);
    }
}

TEST_F(LevelControllerTest, FiveRevivesThenTheSixthFailGoesToTheFailPanel) {
    MakeScene(1);
    SetRules({{LevelLimitType::MISS, 1}}, LevelConfig::LEVEL_TARGET_GOAL, 50);
    // Five revives cost 100, so at least 100 gems are left at the sixth fail: the cap refuses it,
    // not the purse.
    DataPlayer::getInstance().AddGem(200, BookingEventType::LEVEL_TRY, "");
    Play();
    for (int i = 0; i < LevelController::MAX_REVIVE; ++i) {
        Miss();
        ASSERT_TRUE(revivePanel->activeSelf()) << "fail " << i + 1;
        lc->PressReviveButtonGem();
        EXPECT_FALSE(revivePanel->activeSelf());
        EXPECT_TRUE(hud->activeSelf()) << "play resumes with its UI";
        // The fail left 0 misses and a revive adds 3.
        EXPECT_EQ(lc->_currentBallsCount, 3);
        // Back to a single miss, so that the next Miss ends the play again.
        lc->_currentBallsCount = 1;
    }
    EXPECT_EQ(gc->reviveGem, 100);
    Miss();
    EXPECT_FALSE(revivePanel->activeSelf());
    EXPECT_TRUE(failPanel->activeSelf());
    EXPECT_EQ(gc->gameState, GameController::State::Complete);
}

TEST_F(LevelControllerTest, ReviveAmountsPerLimit) {
    struct Case {
        std::map<LevelLimitType, int32_t> limits;
        bool dunk;
        int addedMs, addedMisses;
    };
    // The added amounts are 14 s for a time limit, 3 misses for a shooting level and 2 for a dunk
    // level.
    const Case cases[] = {{{{LevelLimitType::TIME, 1}}, false, 14000, 0},
                          {{{LevelLimitType::MISS, 1}}, false, 0, 3},
                          {{{LevelLimitType::MISS, 1}}, true, 0, 2}};
    MakeScene(16);  // a dunk level
    DataPlayer::getInstance().AddGem(100, BookingEventType::LEVEL_TRY, "");
    for (const Case& c : cases) {
        SetRules(c.limits, LevelConfig::LEVEL_TARGET_GOAL, 50);
        // Must follow SetRules, whose load brings back the dunk mode of level 16; the last case
        // relies on that to be a dunk again.
        if (!c.dunk) lc->_levelData.playMode = LevelConfig::LevelPlayMode::SHOOT;
        Play();
        if (c.limits.count(LevelLimitType::TIME)) RunSeconds(1.1);
        else Miss();
        ASSERT_TRUE(revivePanel->activeSelf());
        // Taken at the fail, so the checks measure only what the revive adds, and the limit a case
        // does not use must stay unchanged.
        const int ms = lc->TimeCdMs(), misses = lc->_currentBallsCount;
        lc->PressReviveButtonGem();
        EXPECT_EQ(lc->TimeCdMs() - ms, c.addedMs);
        EXPECT_EQ(lc->_currentBallsCount - misses, c.addedMisses);
    }
}

TEST_F(LevelControllerTest, NoGemsForARevive) {
    MakeScene(1);
    SetRules({{LevelLimitType::MISS, 1}}, LevelConfig::LEVEL_TARGET_GOAL, 50);
    Play();
    Miss();
    const int64_t gems = Gems();
    // The test means something only if the fresh save cannot pay for a revive.
    ASSERT_LT(gems, LevelController::kReviveGems);
    lc->PressReviveButtonGem();
    EXPECT_TRUE(revivePanel->activeSelf());
    EXPECT_EQ(gc->reviveNum, 0);
    EXPECT_EQ(Gems(), gems);
}

// A revive through a rewarded ad: one closed early counts but revives
// nothing and leaves the panel; the next ad, watched to the end, revives.
TEST_F(LevelControllerTest, ARewardedAdRevivesOnlyWhenWatchedToTheEnd) {
    GameObject* facade = GameObject::Create("Ads");
    facade->AddComponent<EventController>();
    facade->AddComponent<AdController>();
    MakeScene(1);
    SetRules({{LevelLimitType::MISS, 1}}, LevelConfig::LEVEL_TARGET_GOAL, 50);
    Play();
    Miss();
    ASSERT_TRUE(revivePanel->activeSelf());
    for (bool watched : {false, true}) {
        SCOPED_TRACE(watched ? "watched" : "closed early");
        // Waits anew in both rounds, as the second showing needs an ad of its own; 600 frames is
        // the most it waits.
        ASSERT_TRUE(RunUntil([] { return AdController::instance->isRewardedAdLoaded(); }, 600));
        lc->PressReviveButton();
        RunFrames(2);
        AdNetwork::instance->FinishShowing(watched);
        RunSeconds(0.5);
    }
    EXPECT_EQ(gc->reviveAdWatch, 2);
    EXPECT_EQ(gc->reviveAd, 2);
    EXPECT_EQ(gc->reviveNum, 1) << "one revive, for the watched ad only";
    EXPECT_FALSE(revivePanel->activeSelf());
    EXPECT_EQ(lc->_levelState, State::PLAY);
    EXPECT_EQ(lc->_currentBallsCount, 3);
    // The mark of a finished ad is cleared once its revive has been given.
    EXPECT_FALSE(lc->isRewardedAdFinished);
}

TEST_F(LevelControllerTest, ExactlyOneShooterActsPerLevelAcrossNextLevel) {
    // Levels 12, 13 and 14 of chapter 2: flick, reverse, flick; 16 is a dunk.
    MakeScene(12);
    // Lists all enabled shooters in one string, so a second one left on by mistake shows up as,
    // say, "flick reverse " and fails the comparison.
    auto active = [&] {
        std::string s;
        if (gc->shooter && gc->shooter->enabled()) s += "flick ";
        if (gc->reverseShooter && gc->reverseShooter->enabled()) s += "reverse ";
        if (gc->dunker && gc->dunker->enabled()) s += "dunk ";
        return s;
    };
    EXPECT_EQ(active(), "flick ");
    lc->NextLevel();
    EXPECT_EQ(lc->_level, 13);
    EXPECT_EQ(active(), "reverse ");
    EXPECT_FALSE(lc->rShooter->enableSlomo) << "a timed reverse level plays without slow motion";
    lc->NextLevel();
    EXPECT_EQ(active(), "flick ");
    EXPECT_FALSE(lc->dunker->gameObject()->activeSelf());
    // Two steps, from 14 through 15 to the dunk level 16.
    lc->NextLevel();
    lc->NextLevel();
    EXPECT_EQ(lc->_level, 16);
    EXPECT_EQ(active(), "dunk ");
    EXPECT_TRUE(lc->hasShooterForLevel());
}

TEST_F(LevelControllerTest, SpecialShootersGetABallAtTheStartAndAfterEachJudgedBall) {
    MakeScene(29);  // reverse: 2 balls of 1 point, then 1 of 2 points
    // The cast holds because MakeScene puts a StandInShooter here.
    auto* rs = static_cast<StandInShooter*>(lc->rShooter.get());
    SetRules({{LevelLimitType::TIME, 60}}, LevelConfig::LEVEL_TARGET_SCORE, 100);
    Play();
    EXPECT_TRUE(gc->balls.empty()) << "no tray balls in a reverse level";
    EXPECT_EQ(rs->asked, 1) << "a ball as play starts";
    // Judges the very ball handed out, since its number decides the points, then lets a second
    // pass for the next request to arrive. The limit of 60 s leaves room for all of these waits.
    auto judge = [&](GameObject* b, bool goal) {
        Throw();
        BallResultData r;
        r.ball = b;
        if (goal) BSKBall::OnGoal.Invoke(r);
        else BSKBall::OnFail.Invoke(r);
        RunSeconds(1);
    };
    // The special shooter numbers its balls from 1; they score as the
    // level file's balls in turn, round again after the last.
    const int points[] = {1, 1, 2, 1, 1, 2};
    int score = 0;
    for (int i = 0; i < 6; ++i) {
        judge(rs->HandOut(), true);
        score += points[i];
        // The running score is 1, 2, 4, 5, 6, 8: ball 4 counts as the first in the list again.
        EXPECT_EQ(gc->score, score) << "ball " << i + 1;
        // One request from the start of play and one for each of the i + 1 balls judged so far.
        EXPECT_EQ(rs->asked, i + 2) << "a ball after each judged one";
    }
    judge(rs->HandOut(), false);
    EXPECT_EQ(rs->asked, 8) << "after a miss too";

    // A level that lists no balls scores one point a ball.
    lc->loadLevel();
    // Cleared after the load, which would otherwise fill the list again.
    lc->_levelData.balls.clear();
    Play();
    GameObject* left = rs->HandOut();
    judge(left, true);
    EXPECT_EQ(gc->score, 1);

    // The next level flicks: nothing the reverse shooter handed out stays.
    left->SetActive(true);
    lc->_level = 30;
    lc->loadLevel();
    EXPECT_FALSE(left->activeSelf());
}

TEST_F(LevelControllerTest, NextLevelAfterTheChapterEndLoadsTheHome) {
    MakeScene(20);
    // The test depends on 20 being the last level of its chapter in the shipped catalogue.
    ASSERT_EQ(BSKGameConfig::GetChapterConfig(2)->levels.back()->level, 20);
    SetRules({{LevelLimitType::MISS, 1}}, LevelConfig::LEVEL_TARGET_GOAL, 1);
    Play();
    Goal();
    Miss();
    ASSERT_EQ(ProfileController::lastPlayedLevel, 21);
    SceneManager::Register("GameLevel", [] { GameObject::Create("home"); });
    lc->NextLevel();
    RunFrames(2);
    EXPECT_EQ(SceneManager::activeSceneName(), "GameLevel");
    EXPECT_TRUE(GameObject::Find("home"));
}

TEST_F(LevelControllerTest, OneAttemptRowPerPlayWithTheLevel) {
    MakeScene(1);
    EXPECT_EQ(TryRows(), 0) << "nothing is opened before the level is known";
    SetRules({{LevelLimitType::MISS, 1}}, LevelConfig::LEVEL_TARGET_GOAL, 1);
    Play();
    Goal();
    Miss();
    lc->RestartLevel();
    // The restart drops the old row's id but opens no new row; that waits for the next play.
    EXPECT_EQ(gc->_tryId, 0);
    EXPECT_EQ(gc->reviveNum, 0);
    Play();
    EXPECT_EQ(TryRows(), 2);
    int withLevel = 0;
    DBController::Query("SELECT COUNT(*) FROM t_level_try WHERE level = 1", {},
                        [&](const DbRow& r) { withLevel = r.Int32Or(0, -1); });
    // Equal to the total above, so no row was stored without its level.
    EXPECT_EQ(withLevel, 2);
}

TEST_F(LevelControllerTest, QuitEarlyEndsThePlayForGood) {
    MakeScene(1);
    SetRules({{LevelLimitType::MISS, 3}}, LevelConfig::LEVEL_TARGET_GOAL, 1);
    Play();
    // Meets the target of 1, so quitting counts as a pass and is paid.
    Goal();
    Throw();  // still in flight when the player quits
    gc->togglePause();
    lc->quitEarly();
    // Read after the quit, so the pass's own pay is already in it.
    const int64_t gems = Gems();
    EXPECT_EQ(lc->_levelState, State::OVER);
    // The ball that was in flight is judged now, and the three misses after it would use up the
    // whole limit if the play were still alive.
    BSKBall::OnGoal.Invoke(Result(false));
    Miss();
    Miss();
    Miss();
    EXPECT_EQ(Gems(), gems) << "no second pass is paid";
    EXPECT_FALSE(revivePanel->activeSelf());
    EXPECT_EQ(LogCount("LevelController.Fail"), 0);
}

TEST_F(LevelControllerTest, TargetPanelOnlyInPlay) {
    MakeScene(1);
    GameObject* target = Panel("targetPanel");
    lc->targetPanel = target;
    lc->StartPanelPlay();
    lc->ShowTargetPanel();  // during the count-down
    EXPECT_FALSE(target->activeSelf());
    // The refused panel must not stop the clock either, or the count-down would freeze.
    EXPECT_GT(Time::timeScale(), 0);
    gc->StartPlay();
    lc->ShowTargetPanel();
    EXPECT_TRUE(target->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0);
    lc->TargetPanelPlay();
    EXPECT_FALSE(target->activeSelf());
    EXPECT_EQ(gc->gameState, GameController::State::InGame);
}

TEST_F(LevelControllerTest, BoostersSwitchedOnApplyAndAreConsumedAtTheStart) {
    MakeScene(1);
    auto* canvas = RectTransform::Create("Canvas", nullptr);
    canvas->gameObject()->AddComponent<Canvas>();
    LevelStartPanels::Panels panels = LevelStartPanels::Build(canvas->gameObject(), {});
    // Set before the rules are loaded, because loading a level also fills this panel with its
    // booster buttons.
    lc->startPanel = panels.start.panel;
    // Both limits are present so that the time booster and the miss booster each have something to
    // add to.
    SetRules({{LevelLimitType::TIME, 30}, {LevelLimitType::MISS, 4}}, LevelConfig::LEVEL_TARGET_GOAL, 5);
    DataItems::getInstance().SetNum(1, 2);
    DataItems::getInstance().SetNum(2, 2);
    lc->loadLevel();  // the buttons see the counts
    // Without it the children would still include the old buttons, and the count of 2 below would
    // fail.
    RunFrame();       // the buttons of the earlier loads go at the end of a frame
    ASSERT_EQ(panels.start.nodeBoosters->children().size(), 2u);
    for (auto& button : panels.start.nodeBoosters->children()) button->GetComponent<LevelBooster>()->Touch();
    ASSERT_EQ(panels.start.panel->getActiveBoosters().size(), 2u);

    lc->StartPanelPlay();
    lc->ChooseStart();
    // 30 s and 12 s; the misses go from 4 to 7 in the same way. Both are in place before
    // StartPlay.
    EXPECT_EQ(lc->TimeCdMs(), 42000) << "12 s more";
    EXPECT_EQ(lc->_currentBallsCount, 7) << "3 misses more";
    EXPECT_EQ(DataItems::getInstance().getNum(1), 1);
    EXPECT_EQ(DataItems::getInstance().getNum(2), 1);
    gc->StartPlay();
    std::string stored;
    DBController::Query("SELECT boosters FROM t_level_try WHERE id = ?", {DbValue(gc->_tryId)},
                        [&](const DbRow& r) { stored = r.Text(0); });
    EXPECT_FALSE(stored.empty()) << "the play's row keeps the boosters used";

    // Still switched on for the next play of the level.
    lc->RestartLevel();
    // One of each item is left from the two, so both can stay on.
    EXPECT_EQ(panels.start.panel->getActiveBoosters().size(), 2u);
}

TEST_F(LevelControllerTest, ADunkLevelsPointsCountForTheDunkAchievementsPassedOrNot) {
    auto progress = [](AchieveType t) {
        const DataAchieveItem* i = DataAchieve::getInstance().getItem(t);
        // -1 tells a missing entry from one that stands at 0.
        return i ? i->progress : -1;
    };
    MakeScene(16);  // a dunk level
    SetRules({{LevelLimitType::MISS, 1}}, LevelConfig::LEVEL_TARGET_GOAL, 2);
    Play();
    Goal();
    Goal();
    Miss();
    ASSERT_EQ(lc->_levelState, State::OVER);
    EXPECT_EQ(progress(AchieveType::DUNK), 2);
    EXPECT_EQ(progress(AchieveType::DUNK_TOTAL), 2);

    lc->RestartLevel();
    Play();
    // One goal of the two needed, so the miss fails the level and giving up at the revive panel
    // closes the play.
    Goal();
    Miss();
    ASSERT_TRUE(revivePanel->activeSelf());
    lc->PressGiveupButton();
    EXPECT_EQ(progress(AchieveType::DUNK), 2) << "the best dunk game stays";
    EXPECT_EQ(progress(AchieveType::DUNK_TOTAL), 3) << "a failed play's point adds up too";

    // A flick level is no dunk game.
    lc->RestartLevel();
    // After the restart, whose load would set the dunk mode again. The two goals that follow must
    // leave the total at 3.
    lc->_levelData.playMode = LevelConfig::LevelPlayMode::SHOOT;
    Play();
    Goal();
    Goal();
    Miss();
    EXPECT_EQ(progress(AchieveType::DUNK_TOTAL), 3);
    EXPECT_EQ(progress(AchieveType::ARCADE_TOTAL), 0);
}

TEST_F(LevelControllerTest, TheBarFollowsWhatTheTargetCounts) {
    MakeScene(1);
    auto* fillObj = GameObject::Create("fill");
    Image* fill = fillObj->AddComponent<Image>();
    lc->scoreTargetProgress = fill;
    lc->scoreTargetComplete = GameObject::Create("done");
    SetRules({{LevelLimitType::MISS, 5}}, LevelConfig::LEVEL_TARGET_GOAL, 4);
    Play();
    // Far above the target of 4, so a bar that followed the score would be full at once instead of
    // at 1 of 4 goals.
    gc->score = 10;  // points from elsewhere do not count towards goals
    Goal();
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.25f);
    EXPECT_FALSE(lc->scoreTargetComplete->activeSelf());
    for (int i = 0; i < 3; ++i) Goal();
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);
    EXPECT_TRUE(lc->scoreTargetComplete->activeSelf());
}

}  // namespace
}  // namespace swish
