// The level start and target panels' target lines with their progress and
// check marks, the bonus lines' layout, and the time block's digits and
// sounds.
#include <gtest/gtest.h>

#include "content/LevelStartTargetsView.h"
#include "content/TimeCdBlockView.h"
#include "level/LevelPanelsFixture.h"
#include "level/LevelStartBonusTargets.h"
#include "level/LevelStartTargetItem.h"
#include "level/LevelStartTargets.h"
#include "level/TimeCdBlock.h"
#include "platform/engine/Time.h"

namespace swish {
namespace {

// Drives the level panels and the clock block built by the shared fixture, with play state set by
// hand instead of by playing. Tests write counters on the game controller and goals, level and
// clock on the level controller, then show a panel or run frames and read back texts, check marks,
// child counts and recorded sounds. Those controllers are shared by everything in one test, so a
// test that checks several states resets or overwrites the values between them. Single lines come
// from the shipped template, while whole lists are read from the fixture's start and target
// panels.
class LevelPanels : public testing::LevelPanelsFixture {
protected:
    // A target line made from the shipped template, outside any panel.
    LevelStartTargetItem* MakeItem() {
        // The item comes back without a target; the caller must run Init before reading its text
        // or check mark.
        GameObject* o = Templates::Instantiate(LevelStartTargetsView::kTargetTemplate);
        return o->GetComponent<LevelStartTargetItem>();
    }
    static LevelTargetConfig Target(int code, int amount) {
        LevelTargetConfig t;
        t.targetId = code;
        t.targetNum = amount;
        return t;
    }
    // The first level with two bonus targets.
    static int LevelWithTwoBonus() {
        // Levels are numbered from 1 up to and including NumLevels. A result of 0 means that no
        // level qualifies, so it can't be mistaken for a real level.
        for (int n = 1; n <= BSKGameConfig::NumLevels(); ++n)
            if (BSKGameConfig::GetLevelConfig(n)->bonusTargets.size() == 2) return n;
        return 0;
    }
};

TEST_F(LevelPanels, TargetTextWithProgressAndCheckMark) {
    // Each row sets the play, then gives the exact text and check mark expected. For a target of
    // 100, a score of 40 gives "(40/100)" and no mark, while exactly 100 gives the mark, so
    // reaching the number is enough. Without progress the bracketed part is left out.
    struct Case {
        LevelTargetConfig target;
        bool progress;
        std::function<void()> play;
        const char* text;
        bool check;
    } cases[] = {
        {Target(0, 100), true, [&] { gc->score = 40; }, "Score 100 points(40/100)", false},
        {Target(0, 100), true, [&] { gc->score = 100; }, "Score 100 points(100/100)", true},
        {Target(0, 100), false, [&] { gc->score = 40; }, "Score 100 points", false},
        // Goals of this level play, not the game controller's goal counter.
        {Target(1, 10), true, [&] { lc->_goalNum = 4; gc->fieldGoalCount = 12; }, "Goal 10 balls(4/10)", false},
        {Target(101, 3), true, [&] { gc->maxCombo = 3; }, "Make 3 combo(3/3)", true},
        {Target(102, 5), true, [&] { gc->numClear = 2; }, "Make 5 clean goals(2/5)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // All rows share the same controllers, so the counters go back to zero first; otherwise
        // the score of 100 from the second row would still be there in later ones.
        gc->score = gc->maxCombo = gc->numClear = gc->fieldGoalCount = lc->_goalNum = 0;
        // The play is set before Init because the text and the mark are read straight after it,
        // with no frame in between.
        c.play();
        LevelStartTargetItem* item = MakeItem();
        item->Init(c.target, c.progress);
        EXPECT_TRUE(item->textContent->gameObject()->activeSelf());
        EXPECT_EQ(item->textContent->text, c.text);
        EXPECT_EQ(item->iconCheck->activeSelf(), c.check);
        EXPECT_FALSE(item->textTitle->gameObject()->activeSelf());
        EXPECT_FALSE(item->nodeCollects->activeSelf());
    }
    // A code without a rule shows nothing.
    LevelStartTargetItem* other = MakeItem();
    other->Init(Target(51, 3), true);
    EXPECT_FALSE(other->textContent->gameObject()->activeSelf());
    EXPECT_FALSE(other->iconCheck->activeSelf());
}

TEST_F(LevelPanels, StartPanelListsTheLevelsTargetsBonusLinesEightyApart) {
    const int level = LevelWithTwoBonus();
    ASSERT_GT(level, 0);
    Prepare(level);
    const LevelConfig* cfg = lc->_levelCfg;
    LevelStartTargets* main = panels.start.targets;
    // A fatal check, since the next statement indexes the list.
    ASSERT_EQ(main->items.size(), 1u);
    EXPECT_EQ(main->items[0]->textContent->text,
              LevelStartTargetItem::TargetText(cfg->target.targetId, cfg->target.targetNum));
    LevelStartBonusTargets* bonus = panels.start.bonus;
    EXPECT_EQ(bonus->offsetY, 80);
    ASSERT_EQ(bonus->items.size(), 2u);
    for (size_t a = 0; a < 2; ++a) {
        Vector3 p = bonus->items[a]->transform().localPosition;
        EXPECT_FLOAT_EQ(p.x, 0);
        EXPECT_FLOAT_EQ(p.y, -80.0f * static_cast<float>(a)) << a;
        EXPECT_EQ(bonus->items[a]->targetConfig->targetId, cfg->bonusTargets[a].targetId);
        // The progress part begins with a bracket, so finding none shows that the start panel
        // builds its lines without progress.
        EXPECT_EQ(bonus->items[a]->textContent->text.find('('), std::string::npos) << "no progress before play";
        EXPECT_NE(bonus->items[a]->gameObject()->FindChild("star"), nullptr);
    }
    // Prepared for another level, the panel lists that level's targets only
    // (every shipped level has two bonus targets: this one is given one).
    const int next = level == 1 ? 2 : 1;
    // This is the loaded configuration itself, not a copy, so cutting its bonus list changes what
    // other code reads. The full list is kept aside and put back right after Prepare has used it.
    LevelConfig* other = BSKGameConfig::GetLevelConfig(next);
    std::vector<LevelTargetConfig> kept = other->bonusTargets;
    other->bonusTargets.resize(1);
    Prepare(next);
    other->bonusTargets = kept;
    EXPECT_EQ(bonus->items.size(), 1u);
    // Counts the children in the hierarchy as well as the entries in the list, so a line left over
    // from the first level would be noticed even if the list had dropped it.
    EXPECT_EQ(panels.start.bonus->gameObject()->childCount(), 1);
    EXPECT_EQ(panels.start.targets->gameObject()->childCount(), 1);
}

TEST_F(LevelPanels, TargetPanelShowsProgressAndChecksEachTimeItShows) {
    const int level = LevelWithTwoBonus();
    lc->_level = level;
    lc->_levelCfg = BSKGameConfig::GetLevelConfig(level);
    const LevelConfig& cfg = *lc->_levelCfg;
    // Every target reached but the first bonus.
    gc->score = 100000;
    lc->_goalNum = 1000;
    gc->maxCombo = 1000;
    gc->numClear = 1000;
    const LevelTargetConfig& missed = cfg.bonusTargets[0];
    // The first bonus is missed by exactly one: a combo target of 5 leaves maxCombo at 4. Only the
    // counter belonging to that target's kind is lowered.
    if (missed.targetId == LevelConfig::LEVEL_TARGET_COMBO) gc->maxCombo = missed.targetNum - 1;
    if (missed.targetId == LevelConfig::LEVEL_TARGET_CLEAR) gc->numClear = missed.targetNum - 1;
    if (missed.targetId == LevelConfig::LEVEL_TARGET_SCORE) gc->score = missed.targetNum - 1;
    panels.target.root->SetActive(true);
    RunFrame();
    ASSERT_EQ(panels.target.targets->items.size(), 1u);
    ASSERT_EQ(panels.target.bonus->items.size(), 2u);
    LevelStartTargetItem* main = panels.target.targets->items[0].get();
    EXPECT_NE(main->textContent->text.find("(" ), std::string::npos) << main->textContent->text;
    EXPECT_TRUE(main->iconCheck->activeSelf());
    EXPECT_FALSE(panels.target.bonus->items[0]->iconCheck->activeSelf());
    // If both bonuses were of the same kind, the lowered counter could miss the second one too, so
    // its mark is required only when the kinds differ.
    EXPECT_TRUE(panels.target.bonus->items[1]->iconCheck->activeSelf() ||
                cfg.bonusTargets[1].targetId == missed.targetId);
    EXPECT_EQ(target()->_boosterItems.size(), 1u);

    // Shown again later, it reads the play as it is then.
    panels.target.root->SetActive(false);
    gc->score = 0;
    lc->_goalNum = 0;
    panels.target.root->SetActive(true);
    RunFrame();
    // The line is fetched from the panel again, not through the earlier pointer, because showing
    // the panel anew may have replaced its items.
    main = panels.target.targets->items[0].get();
    // With score and goals both zero, a main target counted by either must read, for an amount of
    // 100, "(0/100)".
    EXPECT_NE(main->textContent->text.find("(0/" + std::to_string(cfg.target.targetNum) + ")"), std::string::npos)
        << main->textContent->text;
    EXPECT_FALSE(main->iconCheck->activeSelf());
}

TEST_F(LevelPanels, TimeBlockShowsMinutesAndSecondsInTwoDigits) {
    auto block = TimeCdBlockView::Build(panels.start.root, {0, 0});
    // 75 seconds splits into 1 minute and 15 seconds, and 3599 into 59 and 59. A negative time
    // shows as zero, and single digits get a leading zero.
    struct Case {
        int sec;
        const char* min;
        const char* s;
    } cases[] = {{75, "01", "15"}, {-5, "00", "00"}, {0, "00", "00"}, {9, "00", "09"}, {600, "10", "00"}, {3599, "59", "59"}};
    for (const Case& c : cases) {
        block.block->SetSecond(c.sec);
        EXPECT_EQ(block.minute->text, c.min) << c.sec;
        EXPECT_EQ(block.second->text, c.s) << c.sec;
    }
}

TEST_F(LevelPanels, TimeBlockTicksThroughTheLastTenSecondsAndWarnsOnce) {
    GameObject* canvas = panels.start.root->parent();
    auto block = TimeCdBlockView::Build(canvas, {0, 700});
    RunFrame();
    // The clock is driven here, not by the level rules.
    lc->SetEnabled(false);
    gc->gameState = GameController::State::InGame;
    Time::SetTimeScale(BSKGameConfig::gameTimeScale);
    // Runs frames until the given span of scaled time has passed, however many frames that takes.
    // The small tolerance keeps rounding in the summed frame times from costing an extra frame.
    auto gameSeconds = [&](double s) {
        const double until = Time::time() + s;
        while (Time::time() < until - 1e-9) RunFrame();
    };
    AudioBackend::ClearRecorded();
    // With the level controller disabled the clock stands still, so the block sees twelve seconds
    // for the whole two-second span.
    lc->_currentTimeCdMs = 12000;
    gameSeconds(2);
    EXPECT_EQ(Plays("tictac"), 0) << "silent above ten seconds";

    // Just under the ten-second limit and held there. Five game seconds at one tick per half
    // second make ten, with one either way for where the frames fall.
    lc->_currentTimeCdMs = 9999;
    gameSeconds(5);
    const int ticks = Plays("tictac");
    EXPECT_GE(ticks, 9);
    EXPECT_LE(ticks, 11) << "about one every half second of game time";
    EXPECT_EQ(Plays("countdown"), 0);
    for (const auto& r : AudioBackend::Recorded()) {
        if (r.clip == "tictac") {
            EXPECT_EQ(r.source, "timeCdBlock");
        }
    }

    // The remaining time drops below three seconds and then below one, with frames run at both
    // values, yet the warning may be recorded only once in all.
    lc->_currentTimeCdMs = 2999;
    gameSeconds(1);
    lc->_currentTimeCdMs = 500;
    gameSeconds(1);
    EXPECT_EQ(Plays("countdown"), 1) << "the warning sounds once";

    // Paused play and a finished level are silent.
    gc->gameState = GameController::State::Paused;
    // The count is taken after pausing, so any later tick must come from the paused time.
    const int before = Plays("tictac");
    gameSeconds(2);
    EXPECT_EQ(Plays("tictac"), before);
    gc->gameState = GameController::State::Complete;
    // One frame lets the block notice the finished state before its source is checked.
    RunFrame();
    EXPECT_FALSE(block.root->GetComponent<AudioSource>()->isPlaying());
}

}  // namespace
}  // namespace swish
