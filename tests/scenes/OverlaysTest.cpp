/*
 * Builds small scenes around the panels laid over a round (count-down, result, pause, revive) and
 * checks what they show and how they change the game's status. Each test wires a panel's public
 * fields by hand, sets its input on the panel or on the game controller `gc`, then shows the panel
 * or calls its method and reads back texts and active flags. Where timing matters, frames are run
 * for a set number of seconds between the checks.
 */
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "scenes/BSKCountDownLayer.h"
#include "scenes/BSKPauseLayer.h"
#include "scenes/BSKSingleOverLayer.h"
#include "scenes/GameControllerEndless.h"
#include "scenes/GameUIController.h"
#include "scenes/RevivePanelSingle.h"
#include "scenes/SubBallsCount.h"
#include "scenes/ModesFixture.h"

namespace swish {
namespace {

using Status = GameController::GameStatus;

class OverlaysTest : public ModesFixture {
protected:
    // A result layer with every text and the two buttons' objects.
    BSKSingleOverLayer* MakeOverLayer() {
        GameObject* layer = GameObject::Create("SingleOver");
        auto* over = layer->AddComponent<BSKSingleOverLayer>();
        auto text = [&](const char* name) {
            GameObject* o = GameObject::Create(name, layer);
            return Ref<Text>(o->AddComponent<Text>());
        };
        over->scoreText = text("score");
        over->bestText = text("best");
        over->totalText = text("total");
        over->fieldGoalText = text("goals");
        over->cleanShotsText = text("clean");
        over->percentText = text("percent");
        over->rewarText = text("reward");
        over->recoredImage = GameObject::Create("record", layer);
        over->doubleBtn = GameObject::Create("double", layer);
        // Hidden once wired, so that a later SetActive(true) is a real change of state. Tests set
        // the values on `gc` first and show the layer after.
        layer->SetActive(false);
        return over;
    }
};

TEST_F(OverlaysTest, CountDownStartsPlayAfterAboutTwoPointThreeRealSeconds) {
    // At scale 0 game time stands still, so only a count-down on real time can finish there. The
    // two waits add up to 2.4 s: play must begin after 2.2 s and no later than 2.4 s at each
    // scale.
    for (float scale : {0.0f, 1.0f, 1.32f}) {
        MakeScene<GameControllerEndless>();
        GameObject* layer = GameObject::Create("CountDown");
        auto* cd = layer->AddComponent<BSKCountDownLayer>();
        cd->readyImg = GameObject::Create("ready", layer)->AddComponent<Image>();
        cd->goImg = GameObject::Create("go", layer)->AddComponent<Image>();
        layer->SetActive(false);
        gc->countDownLayer = layer;
        Time::SetTimeScale(scale);
        // Cleared by hand after the scene's start-up frames, so that the later true can come only
        // from this count-down.
        gc->isPlaying = false;
        gc->CountDown();
        EXPECT_EQ(gc->gameStatus, Status::Status_CountDown);
        RunSeconds(2.2);
        EXPECT_FALSE(gc->isPlaying) << "scale " << scale;
        EXPECT_TRUE(cd->goImg->gameObject()->activeSelf());
        RunSeconds(0.2);
        EXPECT_TRUE(gc->isPlaying) << "scale " << scale;
        EXPECT_EQ(gc->gameStatus, Status::Status_Normal);
        EXPECT_FALSE(layer->activeSelf());
        // The next pass builds a controller and a layer of its own; the old ones go first, with a
        // frame run in between.
        Destroy(gc->gameObject());
        Destroy(layer);
        RunFrame();
    }
}

TEST_F(OverlaysTest, DoubleButtonOnlyForOneToNineHundredNinetyNineCoins) {
    MakeScene<GameControllerEndless>();
    auto* over = MakeOverLayer();
    struct Case { int coins; bool shown; };
    // Both sides of both limits: 0 and 1, then 999 and 1000.
    for (Case c : {Case{0, false}, Case{1, true}, Case{999, true}, Case{1000, false}}) {
        gc->coinReward = c.coins;
        over->gameObject()->SetActive(true);
        EXPECT_EQ(over->doubleBtn->activeSelf(), c.shown) << c.coins;
        over->gameObject()->SetActive(false);
    }
}

TEST_F(OverlaysTest, ResultShowsTheRecordBadgeAndTheModesBest) {
    MakeScene<GameControllerEndless>();
    // The two modes get different bests, so that reading the wrong one shows: 9901 is held against
    // 12, 9902 against 30.
    ASSERT_TRUE(DataPlayer::getInstance().UpdateBestArcade(12));
    ASSERT_TRUE(DataPlayer::getInstance().UpdateBestTimeMode(30));
    auto* over = MakeOverLayer();

    struct Case { int level, score; bool record; const char* best; };
    // A record shows itself as the best, not the best it beat.
    for (Case c : {Case{9901, 13, true, "13"}, Case{9901, 12, false, "12"}, Case{9901, 11, false, "12"},
                   Case{9902, 12, false, "30"}, Case{9902, 31, true, "31"}, Case{9902, 0, false, "30"}}) {
        gc->levelCode = c.level;
        gc->score = c.score;
        // Showing the layer does not store the score: after the 13 is shown as a record, the next
        // case still finds 12 as the best. Equalling the best, 12 against 12, is no record.
        over->gameObject()->SetActive(true);
        EXPECT_EQ(over->recoredImage->activeSelf(), c.record) << c.level << " " << c.score;
        EXPECT_EQ(over->bestText->text, c.best);
        EXPECT_EQ(over->scoreText->text, std::to_string(c.score));
        over->gameObject()->SetActive(false);
    }
}

TEST_F(OverlaysTest, PauseButtonActsOnlyInNormalPlay) {
    MakeScene<GameControllerEndless>();
    GameObject* pause = GameObject::Create("Pause");
    pause->AddComponent<BSKPauseLayer>();
    pause->SetActive(false);
    auto* ui = GameObject::Create("UI")->AddComponent<GameUIController>();
    ui->pauseLayer = pause;

    for (Status s : {Status::Status_CountDown, Status::Status_End}) {
        gc->gameStatus = s;
        ui->PauseBtnCallback();
        EXPECT_FALSE(pause->activeSelf());
        EXPECT_EQ(gc->gameStatus, s);
    }
    gc->gameStatus = Status::Status_Normal;
    // A scale other than 1 shows that ContinueGame brings back the speed from before the pause,
    // not a fixed 1.
    Time::SetTimeScale(1.32f);
    ui->PauseBtnCallback();
    EXPECT_TRUE(pause->activeSelf());
    EXPECT_EQ(gc->gameStatus, Status::Status_Pause);
    EXPECT_EQ(Time::timeScale(), 0);
    pause->GetComponent<BSKPauseLayer>()->ContinueGame();
    EXPECT_EQ(gc->gameStatus, Status::Status_Normal);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.32f);
}

TEST_F(OverlaysTest, SmallLabels) {
    GameObject* o = GameObject::Create("labels");
    auto* balls = o->AddComponent<SubBallsCount>();
    balls->textNum = o->AddComponent<Text>();
    struct Case { int n; const char* text; };
    // The label is a minus sign and the size of the number, so 3 and -3 read the same and 0 keeps
    // its sign.
    for (Case c : {Case{3, "-3"}, Case{0, "-0"}, Case{-3, "-3"}}) {
        balls->setNum(c.n);
        EXPECT_EQ(balls->textNum->text, c.text);
    }
    GameObject* w = GameObject::Create("revive");
    auto* panel = w->AddComponent<RevivePanelSingle>();
    panel->textNumLeft = w->AddComponent<Text>();
    // Only counts above one take the plural; 0 reads "chance" like 1.
    for (Case c : {Case{1, "1 chance left"}, Case{3, "3 chances left"}, Case{0, "0 chance left"}}) {
        panel->SetNumLeft(c.n);
        EXPECT_EQ(panel->textNumLeft->text, c.text);
    }
}

TEST_F(OverlaysTest, TheAdLoadingTipGivesTheChancesCountBackAfterThreeSeconds) {
    GameObject* w = GameObject::Create("revive");
    auto* panel = w->AddComponent<RevivePanelSingle>();
    GameObject* count = GameObject::Create("count");
    count->SetParent(w);
    panel->textNumLeft = count->AddComponent<Text>();
    GameObject* tip = GameObject::Create("tip");
    tip->SetParent(w);
    tip->SetActive(false);
    panel->tipAdLoading = tip;
    panel->showTipAdLoading();
    EXPECT_TRUE(tip->activeSelf());
    // Only the text component is switched off, not its object, so the check is on enabled() rather
    // than activeSelf().
    EXPECT_FALSE(panel->textNumLeft->enabled());
    // The tip's wait runs on game time while RunSeconds counts real seconds, hence the division:
    // at scale 1.32, 2.5 game seconds are about 1.9 real ones. The tip is still up at 2.5 and gone
    // by 3.5.
    RunSeconds(2.5 / Time::timeScale());
    EXPECT_TRUE(tip->activeSelf());
    RunSeconds(1.0 / Time::timeScale());
    EXPECT_FALSE(tip->activeSelf());
    EXPECT_TRUE(panel->textNumLeft->enabled());
}

}  // namespace
}  // namespace swish
