/*
 * Routes the events of a level play to the helper objects that do the work. Goals and misses pass
 * through scoring_ and then, as a rule, EndIfShould, where judge_ gives the verdict; the clock in
 * Update reaches the same check. A pass goes to result_, a fail first to revives_. The helpers
 * hold references to this object's own state, so a change one makes is seen by the others at once.
 * Start leaves the first load to a routine that waits for the end of the frame.
 */
#include "level/LevelController.h"

#include "config/BSKGameConfig.h"
#include "config/ChapterConfig.h"
#include "foundation/NotificationCenter.h"
#include "level/LevelPassSink.h"
#include "level/TimeCdBlock.h"
#include "menus/BSKBmgController.h"
#include "online/ProfileController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProcessState.h"
#include "scenes/GameController.h"
#include "shooting/BSKBall.h"
#include "shooting/RingShooter.h"

namespace swish {

Ref<LevelController> LevelController::instance;

namespace {
// A function-local static is built on first use, so the slot can be filled during start-up
// whatever the order of static initialisation.
std::shared_ptr<LevelPassSink>& PassSinkSlot() {
    static std::shared_ptr<LevelPassSink> sink;
    return sink;
}

ProcessStateRegistrar resetLevelInstance([] {
    LevelController::instance.reset();
    PassSinkSlot().reset();
});
}  // namespace

void LevelController::SetPassSink(std::shared_ptr<LevelPassSink> sink) { PassSinkSlot() = std::move(sink); }

// The reference does not keep the sink alive: fetch it for each use, because SetPassSink may
// destroy the one before.
LevelPassSink& LevelController::PassSink() {
    static LevelPassSink none;
    return PassSinkSlot() ? *PassSinkSlot() : none;
}

LevelController::LevelController() = default;
LevelController::~LevelController() = default;

GameController* LevelController::gc() const { return gameObject()->GetComponent<GameController>(); }

// ---- life cycle ----

void LevelController::Awake() {
    instance = this;
    ChapterLevelSource::instance = this;
    _level = ProfileController::lastPlayedLevel;
    const int n = BSKGameConfig::NumLevels();
    // Brings a stored level into the table: with 40 levels, 0 becomes 1 and 57 becomes 40. An
    // empty table sets no upper bound, and Load then reports the missing level.
    if (_level < 1) _level = 1;
    if (n > 0 && _level > n) _level = n;
    if (auto* bmg = BSKBmgController::instance.get()) bmg->PlayOutGame();
}

void LevelController::OnEnable() {
    BSKBall::OnThrow.Add(this, &LevelController::Thrown);
    BSKBall::OnGoal.Add(this, &LevelController::Goal);
    BSKBall::OnFail.Add(this, &LevelController::Miss);
}

void LevelController::OnDisable() {
    BSKBall::OnThrow.Remove(this, &LevelController::Thrown);
    BSKBall::OnGoal.Remove(this, &LevelController::Goal);
    BSKBall::OnFail.Remove(this, &LevelController::Miss);
}

void LevelController::Start() {
    if (GameController* g = gc()) g->pauseFollower = this;
    StartRoutine(FirstFrame());
}

Routine LevelController::FirstFrame() {
    // Registered ahead of the wait, so that a camera move ending during it is heard.
    NotificationCenter::getInstance().Register(NotificationCenter::CAM_FINISH_MOVE,
                                               DelegateNoti(this, &LevelController::CamFinishMove));
    co_await WaitEndOfFrame();
    loadLevel();
}

void LevelController::OnDestroy() {
    Log::Info("LevelController.OnDestroy");
    // If another controller has already put itself in instance, its references must stay.
    if (instance.get() == this) {
        instance.reset();
        ChapterLevelSource::instance.reset();
    }
    NotificationCenter::getInstance().UnRegister(NotificationCenter::CAM_FINISH_MOVE,
                                                 DelegateNoti(this, &LevelController::CamFinishMove));
    revives_.Unsubscribe();
}

bool LevelController::OnMessage(const std::string& message) {
    if (message != "DoStartGame") return false;
    DoStartGame();
    return true;
}

void LevelController::Update() {
    if (Input::GetBackKeyDown()) start_.HandleBackKey();
    // Tick stays true on each frame in play once the time is at 0, so a verdict held back by a
    // ball in the air is asked for again until that ball is down. It is true only with a game
    // controller, so gc() is not null here.
    if (limits_.Tick()) EndIfShould(gc()->getCurrentBall());
}

// ---- loading ----

void LevelController::loadLevel() {
    if (!loader_.Load()) return;
    // Comes after Load, which reads the level's data and looks up the flick shooter.
    ChooseShooter();
    loader_.Present();
}

// The chosen special shooter's hand-outs come here, under this component,
// so they stop when it goes.
void LevelController::ChooseShooter() {
    // Kept before Choose changes the selection. Removing from the old one and then adding to the
    // new leaves a single handler even when both are the same shooter; a second would count each
    // ball twice.
    const Ref<RingShooter> old = shooters_.SpecialRef();
    shooters_.Choose();
    if (RingShooter* s = old.get()) s->_OnAddBall.Remove(this, &LevelController::SpecialBallAdded);
    if (RingShooter* s = shooters_.Special()) s->_OnAddBall.Add(this, &LevelController::SpecialBallAdded);
}

void LevelController::SpecialBallAdded(int64_t, GameObject* ball) { shooters_.BallAdded(ball); }

// ---- ball announcements and the end ----

void LevelController::Goal(const BallResultData& result) {
    if (!scoring_.Goal(result)) return;
    // On a dunk level a goal does not ask for the end; a miss or the clock does.
    if (!isDunk()) EndIfShould(result.ball.get());
    shooters_.NextSpecialBall(result.ball.get());
}

void LevelController::Miss(const BallResultData& result) {
    if (!scoring_.Miss(result)) return;
    EndIfShould(result.ball.get());
    shooters_.NextSpecialBall(result.ball.get());
}

void LevelController::EndIfShould(GameObject*) {
    const LevelEndJudge::Verdict verdict = judge_.Check();
    if (verdict == LevelEndJudge::Verdict::NONE) return;
    if (verdict == LevelEndJudge::Verdict::PASS) Success();
    else Fail();
    // Set after a fail too, even when only a revive was offered, so that Check answers NONE to
    // whatever is judged meanwhile.
    _levelState = LevelState::OVER;
}

void LevelController::Success() { result_.Success(PassSink()); }

void LevelController::Fail() {
    Log::Info("LevelController.Fail");
    GameController* g = gc();
    if (!g) return;
    // The fail is booked only when no revive is offered; otherwise PressGiveupButton books it if
    // the player declines.
    if (!revives_.Offer(*g)) result_.FailLast();
}

void LevelController::PressGiveupButton() {
    revives_.GiveUp();
    result_.FailLast();
}

// ---- pause and panels ----

void LevelController::OnPause(bool pause) {
    ShowHideNodes(!pause);
    if (timeCdBlock) timeCdBlock->Pause(pause);
}

void LevelController::quitEarly() {
    GameController* g = gc();
    if (!g || ended) return;
    g->togglePause();
    Show(pausePanel, false);
    // Asks for the target directly instead of through Check, so balls in the air or time left do
    // not hold the result back. With 10 goals asked, 10 made is a pass and 9 the last fail, with
    // no revive offered.
    if (isPass()) Success();
    else result_.FailLast();
    // Over for good: a ball still in flight must not end the play again.
    _levelState = LevelState::OVER;
}

void LevelController::ShowTargetPanel() {
    GameController* g = gc();
    // Only in play: during the count-down pausing would stop time but not the clock.
    if (!g || g->gameState != GameController::State::InGame || ended) return;
    if (_levelState != LevelState::PLAY && _levelState != LevelState::PASS) return;
    Show(targetPanel, true);
    g->Pause(true);
}

void LevelController::TargetPanelPlay() {
    Show(targetPanel, false);
    if (GameController* g = gc(); g && g->gameState == GameController::State::Paused) g->Pause(false);
}

// ---- after the level ----

void LevelController::NextLevel() {
    if (GameController* g = gc()) g->_TryShowInterstitial(false, 1);
    // Without a chapter or with an empty one there is no next level to step to, so this counts as
    // the last and leads to the home.
    const bool lastOfChapter = !_chapterCfg || _chapterCfg->levels.empty() || _chapterCfg->levels.back() == _levelCfg;
    const bool lastOfTable = _level >= BSKGameConfig::NumLevels();
    if (!lastOfChapter && !lastOfTable) {
        // Has to precede loadLevel, which loads whatever _level names; RestartLevel leaves it
        // alone and gets the same level again.
        ++_level;
        loadLevel();
        ShowStartPanel();
    } else {
        loadMenu();
    }
}

void LevelController::RestartLevel() {
    loadLevel();
    ShowStartPanel();
}

}  // namespace swish
