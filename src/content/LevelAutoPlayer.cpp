/*
 * Plays levels without a person by watching which panel is showing and pressing a button on it.
 * Update runs a small state machine: step_ says what the bot is in the middle of, and at_ is the
 * earliest time for its next press. A panel's first frame normally just sets the step and the
 * wait, and a later frame acts. The range, the records and the current level are static, so they
 * carry on when a scene load makes a new component, while step_, at_ and the counters start
 * afresh. LevelToOpen then tells the new scene where to go on.
 */
#include "content/LevelAutoPlayer.h"

#include "config/BSKGameConfig.h"
#include "content/AutoPress.h"
#include "data/DataPlayer.h"
#include "level/LevelController.h"
#include "online/BookingController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProcessState.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/UITest.h"
#include "scenes/GameController.h"

namespace swish {

int LevelAutoPlayer::from = 0;
int LevelAutoPlayer::to = 0;
int LevelAutoPlayer::attempts = 3;
uint64_t LevelAutoPlayer::seed = 1;
bool LevelAutoPlayer::endRunAtEnd = false;
bool LevelAutoPlayer::holdHome = false;
std::vector<LevelAutoPlayer::LevelRun> LevelAutoPlayer::results;

namespace {
// The level being played and whether the run is over: kept across scene loads.
int playing = 0;
bool runDone = false;
ProcessStateRegistrar resetRun([] {
    LevelAutoPlayer::from = LevelAutoPlayer::to = 0;
    LevelAutoPlayer::attempts = 3;
    LevelAutoPlayer::endRunAtEnd = false;
    LevelAutoPlayer::holdHome = false;
    LevelAutoPlayer::results.clear();
    playing = 0;
    runDone = false;
});

bool Shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }
}  // namespace

// Once MoveOn has advanced, its level wins over from. With a range of 3 to 5 this gives 3 at
// first, 4 after level 3 is done, and 0 once the run is over.
int LevelAutoPlayer::LevelToOpen() {
    if (runDone) return 0;
    if (playing > 0) return playing;
    return from > 0 ? from : 0;
}

LevelController* LevelAutoPlayer::lc() const { return LevelController::instance.get(); }

void LevelAutoPlayer::Start() {
    // Apart from the thrower's stream, so its shots stay as they were.
    rng_.seed(seed * 104729u + static_cast<uint64_t>(results.size()) * 31u + 5u);
    at_ = Time::unscaledTime() + thinkSeconds;
}

// Retries of a level share its record because the last one is compared by level, so attempts add
// up across plays. The reference holds until the next push_back, so take it anew once the level
// may have changed.
LevelAutoPlayer::LevelRun& LevelAutoPlayer::Current() {
    LevelController* l = lc();
    const int level = l ? l->_level : 0;
    if (results.empty() || results.back().level != level) {
        LevelRun r;
        r.level = level;
        results.push_back(r);
    }
    return results.back();
}

// The figures of the play so far; a fail's end clears the score, so they
// are kept while it runs.
void LevelAutoPlayer::Capture() {
    LevelController* l = lc();
    auto* gc = GameController::instance.get();
    if (!l || !gc || l->_levelState < LevelController::LevelState::PLAY) return;
    if (gc->gameState == GameController::State::Complete) return;
    LevelRun& r = Current();
    r.score = gc->score;
    r.goals = l->_goalNum;
    r.clean = l->_clearNum;
    r.maxCombo = gc->maxCombo;
    r.revives = gc->reviveNum;
}

// Returns whether the click landed. A miss moves at_ half a second ahead, so callers that first
// test at_ try again by themselves; a caller that sets at_ afterwards replaces that delay.
bool LevelAutoPlayer::Press(GameObject* button, double now) {
    // Something on top (an ad running) takes the press: try again shortly.
    if (UITest::Click(button)) return true;
    LogLine() << "LevelAutoPlayer press missed " << (button ? button->name : std::string("<none>"));
    at_ = now + 0.5;
    return false;
}

void LevelAutoPlayer::Finish() {
    runDone = true;
    step_ = Step::Done;
    Log::Info("LevelAutoPlayer.Finish");
    // The run ends once its records reached the server (when there is one).
    if (endRunAtEnd && Engine::Exists()) {
        if (auto* up = BookingController::instance.get()) up->QuitAfterUploads(0);
        else Engine::Get().RequestQuit(0);
    }
}

// After a pass, a skip or the last failed attempt: the next level of the
// range, or the end of the run.
void LevelAutoPlayer::MoveOn(double now) {
    LevelController* l = lc();
    const int level = l ? l->_level : 0;
    // A from of 0 means a single level, so the run ends with it. With to at 5, level 4 leads on to
    // 5 and level 5 ends the run, unless the game has fewer levels.
    const bool last = from <= 0 || level >= to || level >= BSKGameConfig::NumLevels();
    if (last) {
        Finish();
        return;
    }
    playing = level + 1;
    // Set before the press, since a miss writes its own at_. If it misses, Update meets the win
    // panel as new, refills the same record and comes back here.
    step_ = Step::Idle;
    at_ = now + thinkSeconds;
    // A passed level's next button leads on as a player's would; past a
    // level left unpassed or skipped the bot jumps, as no player can.
    if (!results.empty() && results.back().passed && Shown(winPanel)) {
        Press(nextButton.get(), now);
        return;
    }
    if (l) {
        l->_level = playing;
        l->loadLevel();
        l->ShowStartPanel();
    }
}

void LevelAutoPlayer::OnStartPanel(double now) {
    LevelController* l = lc();
    if (!l) return;
    if (step_ != Step::Start) {
        step_ = Step::Start;
        boosterTried_ = false;
        at_ = now + thinkSeconds;
        return;
    }
    if (now < at_) return;
    if (!l->hasShooterForLevel()) {
        LevelRun& r = Current();
        r.skipped = true;
        LogLine() << "LevelAutoPlayer skips level " << r.level << ": its shooter is not in this build";
        MoveOn(now);
        return;
    }
    if (Shown(boosterPanel)) {
        Press(boosterCloseButton.get(), now);
        at_ = now + thinkSeconds;
        return;
    }
    // Marked before the draw, so one opening of the panel gets one draw. At a chance of 0.35 a
    // draw of 0.2 presses the first booster, and 0.6 goes straight on to the play button.
    if (!boosterTried_) {
        boosterTried_ = true;
        std::uniform_real_distribution<float> u(0, 1);
        GameObject* row = boosterRow.get();
        if (row && !row->children().empty() && u(rng_) < boosterChance) {
            Press(row->children().front().get(), now);
            at_ = now + thinkSeconds;
            return;
        }
    }
    if (Press(startPlayButton.get(), now)) {
        ++Current().attempts;
        revivesThisPlay_ = 0;
        step_ = Step::Play;
        lastShotAt_ = now;
    }
}

void LevelAutoPlayer::OnRevivePanel(double now) {
    lastShotAt_ = now;
    if (step_ != Step::Revive && step_ != Step::RevivePressed) {
        step_ = Step::Revive;
        at_ = now + thinkSeconds;
        return;
    }
    if (now < at_) return;
    if (step_ == Step::RevivePressed) {
        // No ad came (none loaded, or closed early): give up.
        Press(giveUpButton.get(), now);
        return;
    }
    std::uniform_real_distribution<float> u(0, 1);
    const bool take = revivesThisPlay_ < maxRevives && u(rng_) < reviveChance;
    if (!take) {
        Press(giveUpButton.get(), now);
        return;
    }
    const bool gems = DataPlayer::getInstance().NumGem() >= LevelController::kReviveGems;
    if (Press((gems ? reviveGemButton : reviveAdButton).get(), now)) {
        ++revivesThisPlay_;
        // After gems the step stays at Revive, so a panel still up after the think time is decided
        // anew; after an ad press the longer wait runs and then the bot gives up.
        step_ = gems ? Step::Revive : Step::RevivePressed;
        at_ = now + (gems ? thinkSeconds : adWaitSeconds);
    }
}

void LevelAutoPlayer::WatchForStall(double now) {
    auto* gc = GameController::instance.get();
    if (!gc) return;
    if (gc->shootCount != lastShots_ || !gc->isPlaying) {
        lastShots_ = gc->shootCount;
        lastShotAt_ = now;
    }
    if (Shown(pausePanel)) {
        if (now >= at_) Press(quitButton.get(), now);
        return;
    }
    // With stallSeconds at 25, a last throw at 100 s leads to the pause button at 125 s; the
    // branch above then presses quit on a later frame.
    if (gc->gameStatus != GameController::GameStatus::Status_Normal || now - lastShotAt_ < stallSeconds) return;
    LogLine() << "LevelAutoPlayer no throw for " << stallSeconds << " s: quitting the play";
    // Restarted so that a missed pause press is tried again after another full stall time, not on
    // the next frame.
    lastShotAt_ = now;
    at_ = now + thinkSeconds;
    Press(pauseButton.get(), now);
}

void LevelAutoPlayer::Update() {
    if (step_ == Step::Done || runDone) return;
    double now = Time::unscaledTime();
    if (AutoPress::CloseFinishedAd() || AutoPress::ClaimGift()) return;
    Capture();

    if (Shown(winPanel) || Shown(failPanel)) {
        if (step_ != Step::Result) {
            step_ = Step::Result;
            LevelController* l = lc();
            LevelRun& r = Current();
            r.passed = Shown(winPanel);
            // The counters stand until the next load; only a fail's score is cleared.
            if (l) {
                r.goals = l->_goalNum;
                r.clean = l->_clearNum;
            }
            if (auto* gc = GameController::instance.get()) {
                r.maxCombo = gc->maxCombo;
                r.revives = gc->reviveNum;
            }
            r.stars = r.passed && l ? l->_star : 0;
            r.gems = r.passed && l ? l->GemReward() : 0;
            if (r.passed && l) r.score = l->_totalScore;
            LogLine() << "LevelAutoPlayer level " << r.level << (r.passed ? " passed, stars " : " failed, stars ")
                      << r.stars << ", score " << r.score << ", attempt " << r.attempts;
            // Long enough to see the stars come in.
            at_ = now + 2.5 * thinkSeconds + 1.5;
            return;
        }
        if (now < at_) return;
        // The list cannot be empty here: step_ became Result in the same frame in which Current()
        // found or made the record.
        const LevelRun& r = results.back();
        // With attempts at 3 the first two fails press restart and the third moves on.
        if (!r.passed && r.attempts < attempts) {
            if (Press(restartButton.get(), now)) step_ = Step::Idle;
            return;
        }
        MoveOn(now);
        return;
    }
    if (Shown(revivePanel)) {
        OnRevivePanel(now);
        return;
    }
    if (Shown(startPanel)) {
        OnStartPanel(now);
        return;
    }
    if (Shown(homeUI)) {
        if (holdHome) return;
        if (step_ != Step::Idle) {
            step_ = Step::Idle;
            at_ = now + thinkSeconds;
            return;
        }
        if (now >= at_ && Press(homePlayButton.get(), now)) at_ = now + thinkSeconds;
        return;
    }
    if (step_ == Step::RevivePressed || step_ == Step::Revive) step_ = Step::Play;
    if (step_ == Step::Play) WatchForStall(now);
}

}  // namespace swish
