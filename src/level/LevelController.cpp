#include "level/LevelController.h"

#include <cmath>
#include <string>

#include "ads/AdController.h"
#include "ads/EventController.h"
#include "challenges/ChallengeController.h"
#include "foundation/MiniGameMode.h"
#include "config/BSKGameConfig.h"
#include "config/ChapterConfig.h"
#include "data/BookingEventType.h"
#include "data/DataItems.h"
#include "data/DataLevels.h"
#include "data/DataPlayer.h"
#include "foundation/Const.h"
#include "foundation/NotificationCenter.h"
#include "level/CollectItem.h"
#include "level/LevelPassSink.h"
#include "level/LevelWinHint.h"
#include "level/PanelLevelComplete.h"
#include "level/PanelGetBooster.h"
#include "level/PanelLevelStart.h"
#include "level/TimeCdBlock.h"
#include "menus/BSKBmgController.h"
#include "menus/SoundController.h"
#include "menus/UIController.h"
#include "online/ProfileController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProcessState.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Input.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/tween/Animator.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "scenes/GameAchievements.h"
#include "scenes/GameController.h"
#include "scenes/RevivePanelSingle.h"
#include "scenes/TryRecord.h"
#include "shooting/AdaptiveCamera.h"
#include "shooting/BSKBall.h"
#include "shooting/BSKPlayerController.h"
#include "shooting/BallsCountBlock.h"
#include "shooting/BasketMachine.h"
#include "shooting/RingShooter.h"

namespace swish {

Ref<LevelController> LevelController::instance;

namespace {
std::shared_ptr<LevelPassSink>& PassSinkSlot() {
    static std::shared_ptr<LevelPassSink> sink;
    return sink;
}

ProcessStateRegistrar resetLevelInstance([] {
    LevelController::instance.reset();
    PassSinkSlot().reset();
});

void Show(const Ref<GameObject>& o, bool v) {
    if (o) o->SetActive(v);
}
template <class T>
void Show(const Ref<T>& c, bool v) {
    if (c) c->gameObject()->SetActive(v);
}

void PlayButton() {
    if (auto* s = SoundController::instance.get()) s->playButton();
}

void PlaySound(const std::string& name) {
    if (auto* s = SoundController::instance.get()) s->PlaySoundByName(name, 1);
}

// 1.18, 1, 1.1, 1: a short bounce that draws the eye to a changed figure.
void Pulse(Transform& t) {
    Tweens::Kill(t.gameObject());
    t.localScale = Vector3::one();
    Sequence& s = Tweens::CreateSequence();
    for (float k : {1.18f, 1.0f, 1.1f, 1.0f}) s.Append(Tweens::Scale(t, k, 0.2f));
    s.SetTarget(t.gameObject());
}

const char* kAdName = "level";
}  // namespace

void LevelController::SetPassSink(std::shared_ptr<LevelPassSink> sink) { PassSinkSlot() = std::move(sink); }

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

void LevelController::Start() { StartRoutine(FirstFrame()); }

Routine LevelController::FirstFrame() {
    NotificationCenter::getInstance().Register(NotificationCenter::CAM_FINISH_MOVE,
                                               DelegateNoti(this, &LevelController::CamFinishMove));
    co_await WaitEndOfFrame();
    loadLevel();
}

void LevelController::OnDestroy() {
    Log::Info("LevelController.OnDestroy");
    if (instance.get() == this) {
        instance.reset();
        ChapterLevelSource::instance.reset();
    }
    NotificationCenter::getInstance().UnRegister(NotificationCenter::CAM_FINISH_MOVE,
                                                 DelegateNoti(this, &LevelController::CamFinishMove));
    if (auto* ads = AdController::instance.get()) {
        ads->removeRewardedAdOnUserEarnedReward(AdHandler::Bind(this, &LevelController::HandleRewardedAdWatchComplete));
        ads->removeRewardedAdOnAdClosed(AdHandler::Bind(this, &LevelController::HandleRewardedAdClosed));
    }
}

bool LevelController::OnMessage(const std::string& message) {
    if (message != "DoStartGame") return false;
    DoStartGame();
    return true;
}

// ---- loading ----

void LevelController::loadLevel() {
    _levelState = LevelState::HOME;
    _goalNum = _clearNum = comboScore = _totalScore = _numBallInAir = 0;
    _star = _gemReward = 0;
    _firstPass = false;
    endLimitType = LevelLimitType::NONE;
    timeCarryMs_ = 0;
    ended_ = false;
    isRewardedAdFinished = false;
    if (scoreTxt) scoreTxt->text = "0";
    if (scoreTargetProgress) scoreTargetProgress->SetFillAmount(0);
    Show(scoreTargetComplete, false);
    Show(plusScoreTxt, false);

    _levelCfg = BSKGameConfig::GetLevelConfig(_level);
    _chapterCfg = _levelCfg ? BSKGameConfig::GetChapterConfig(_levelCfg->chapter) : nullptr;
    _levelBallDatas.clear();
    GameController* g = gc();
    // Every play starts from nothing: a restart or the next level must not
    // inherit the score, combos or revives of the play before.
    if (g) g->ResetPlay();
    // Nor its balls: one still in flight would score in this play and take
    // its count of balls in the air below zero. (The special shooters'
    // balls go when the shooter is chosen below.)
    if (g) g->ClearBalls();
    if (!_levelCfg) {
        LogLine() << "LevelController.loadLevel no level " << _level;
        return;
    }

    Show(opNode, false);
    ShowHideNodes(false);
    Show(reviveTextBall, false);
    Show(reviveTextTime, false);

    Show(timeCdBlock, _levelCfg->isLimitTime());
    if (_levelCfg->isLimitTime()) {
        _currentTimeCdMs = _levelCfg->getLimitTime() * 1000;
        ShowTime(_levelCfg->getLimitTime());
        Show(reviveTextTime, true);
    } else {
        _currentTimeCdMs = 0;
    }
    Show(ballCountBlock, _levelCfg->isLimitMiss());
    if (_levelCfg->isLimitMiss()) {
        _currentBallsCount = _levelCfg->getLimitMiss();
        UpdateBallsCount();
        Show(reviveTextBall, true);
    } else {
        _currentBallsCount = 0;
    }
    Show(scoreBlock, true);
    // The machine shows the points; the target block counts what the target
    // counts: goals made of the goals asked, or the points asked.
    {
        const LevelTargetConfig& t = _levelCfg->target;
        const bool goals = t.targetId == LevelConfig::LEVEL_TARGET_GOAL;
        if (scoreTargetText) scoreTargetText->text = goals ? "GOALS" : "TARGET";
        if (scoreTxt) scoreTxt->text = goals ? "0/" + std::to_string(t.targetNum) : std::to_string(t.targetNum);
    }
    Show(targetsBlock, false);
    Show(winPanel, false);
    Show(failPanel, false);
    Show(siteInfoNode, false);

    if (g) g->levelCode = _level;
    if (GameObject* s = GameObject::Find("Shooter"))
        if (auto* pc = s->GetComponent<BSKPlayerController>()) flickShooter_ = pc;

    std::string error;
    if (!BSKGameConfig::LoadLevelData(_level, _levelData, error)) {
        _levelData = LevelData{};
        BSKGameConfig::ReportDataError(error);
    }
    if (g) g->ReplaceMachine(_levelCfg->machineId, _levelCfg->basketsSetId, _levelData.boss);
    // The machine's scoreboard shows the level's limit beside the score.
    if (BasketMachine* m = g ? g->Machine() : nullptr) {
        if (m->limitTitle) m->limitTitle->text = _levelCfg->isLimitTime() ? "TIME" : "MISSES";
        m->SetCdTime(_levelCfg->isLimitTime() ? _levelCfg->getLimitTime() : _currentBallsCount);
        m->SetScore(0);
    }
    mobileMode = _levelData.mobile;
    if (_levelData.goalToProceed) _levelCfg->isGoalToProceed = *_levelData.goalToProceed > 0;
    ChooseShooter();

    if (startPanel) {
        startPanel->gameObject()->SetActive(false);
        startPanel->InitWithLevelCfg(*_levelCfg);
    }
    const std::string stage = std::to_string(_levelCfg->chapter) + "-" + std::to_string(_levelCfg->levelInChapter);
    if (levelTextMain) levelTextMain->text = stage;
    for (const Ref<Text>& t : {levelTextStart, levelText, levelTargetPanel})
        if (t) t->text = "Stage " + stage;
    if (g) g->CreateGlobalCollectObjs(_levelData.collects);
}

// Every shooter stays known; exactly the one of this level's play mode acts.
void LevelController::ChooseShooter() {
    using Mode = LevelConfig::LevelPlayMode;
    const Mode mode = _levelData.playMode;
    auto enable = [](Component* c, bool on) {
        if (!c) return;
        c->SetEnabled(on);
        c->gameObject()->SetActive(on);
    };
    // The balls a special shooter left out do not stay in another level's play.
    for (RingShooter* s : {rShooter.get(), dunker.get()})
        if (s) s->HideBalls();
    enable(flickShooter_.get(), mode == Mode::SHOOT);
    enable(rShooter.get(), mode == Mode::REVERSE);
    enable(dunker.get(), mode == Mode::DUNK);
    if (GameController* g = gc()) {
        g->shooter = mode == Mode::SHOOT ? flickShooter_ : Ref<BSKPlayerController>();
        g->reverseShooter = mode == Mode::REVERSE ? rShooter : Ref<RingShooter>();
        g->dunker = mode == Mode::DUNK ? dunker : Ref<RingShooter>();
    }
    if (mode == Mode::REVERSE && rShooter && _levelCfg && _levelCfg->isLimitTime()) rShooter->enableSlomo = false;
    else if (rShooter) rShooter->enableSlomo = true;
    if (RingShooter* old = special_.get()) old->_OnAddBall.Remove(this, &LevelController::SpecialBallAdded);
    special_ = mode == Mode::REVERSE ? rShooter : mode == Mode::DUNK ? dunker : Ref<RingShooter>();
    if (RingShooter* s = special_.get()) s->_OnAddBall.Add(this, &LevelController::SpecialBallAdded);
}

RingShooter* LevelController::SpecialShooter() const { return special_.get(); }

// The level file's balls are handed out in their order, over and over; a
// level that lists none scores one point a ball.
void LevelController::SpecialBallAdded(int64_t, GameObject* ball) {
    auto* b = ball ? ball->GetComponent<BSKBall>() : nullptr;
    if (!b) return;
    int32_t total = 0;
    for (const LevelDataBall& e : _levelData.balls) total += std::max(0, e.num);
    LevelDataBall entry;
    entry.ballId = 0;
    entry.num = 1;
    entry.score = 1;
    if (total > 0) {
        int32_t k = specialHanded_ % total;
        for (const LevelDataBall& e : _levelData.balls) {
            if (k < e.num) {
                entry = e;
                break;
            }
            k -= std::max(0, e.num);
        }
    }
    ++specialHanded_;
    _levelBallDatas[b->ballId] = entry;
}

bool LevelController::hasShooterForLevel() const {
    switch (_levelData.playMode) {
        case LevelConfig::LevelPlayMode::SHOOT: return static_cast<bool>(flickShooter_);
        case LevelConfig::LevelPlayMode::REVERSE: return static_cast<bool>(rShooter);
        case LevelConfig::LevelPlayMode::DUNK: return static_cast<bool>(dunker);
    }
    return false;
}

// ---- start flow ----

void LevelController::StartPlayLevel() {
    if (!_levelCfg || _levelState != LevelState::HOME) return;  // not loaded yet, or already on its way
    _levelState = LevelState::PRE;
    Show(homeUI, false);
    GameController* g = gc();
    BasketMachine* m = g ? g->Machine() : nullptr;
    Camera* cam = AdaptiveCamera::cam.get();
    if (cam) {
        homeCamKnown_ = true;
        homeCamPos_ = cam->transform().position();
        homeCamRot_ = cam->transform().rotation();
    }
    if (m && m->cameraTrans && cam) {
        Transform& anchor = m->cameraTrans->transform;
        AdaptiveCamera::AdaptCam(cam->fieldOfView, anchor.position(), anchor.rotation(), kHomeGlideSeconds);
    } else {
        // Nothing to glide: the start panel comes up at once.
        CamFinishMove(nullptr);
    }
}

void LevelController::CamFinishMove(const GenericDictionary*) {
    if (_levelState != LevelState::PRE) return;
    _levelState = LevelState::INIT;
    StartRoutine(PopUpStartPanel());
}

Routine LevelController::PopUpStartPanel() {
    ShowStartPanel();
    co_await WaitEndOfFrame();
    if (startPanel)
        if (auto* anim = startPanel->gameObject()->GetComponentInChildren<Animator>()) anim->SetTrigger("popup");
}

void LevelController::ShowStartPanel() {
    if (startPanel) startPanel->gameObject()->SetActive(true);
}

void LevelController::CloseStartPanel() {
    if (!startPanel || !startPanel->gameObject()->activeInHierarchy()) return;
    startPanel->gameObject()->SetActive(false);
    if (PanelGetBooster* b = startPanel->panelGetBooster.get()) b->gameObject()->SetActive(false);
    const bool fromHome = _levelState == LevelState::PRE || _levelState == LevelState::INIT;
    if (!fromHome || !homeCamKnown_) {
        // The panel of a next try: the home comes fresh, as from the result panels.
        loadMenu();
        return;
    }
    _levelState = LevelState::HOME;
    Show(homeUI, true);
    if (Camera* cam = AdaptiveCamera::cam.get())
        AdaptiveCamera::AdaptCam(cam->fieldOfView, homeCamPos_, homeCamRot_, kHomeGlideSeconds);
}

void LevelController::HandleBackKey() {
    if (!startPanel || !startPanel->gameObject()->activeInHierarchy()) return;
    // The booster panel over the start panel goes first.
    if (PanelGetBooster* b = startPanel->panelGetBooster.get(); b && b->gameObject()->activeInHierarchy()) {
        b->Close();
        ClosePanelGetBooster();
        return;
    }
    CloseStartPanel();
}

void LevelController::StartPanelPlay() {
    if (!_levelCfg) return;
    _levelState = LevelState::PLAY;
    if (startPanel) startPanel->gameObject()->SetActive(false);
    Show(stageUI, true);
    GameController* g = gc();
    if (!g) return;
    // One attempt row per play, opened now that the level is known.
    TryRecord::Open(*g);
    // No screen offers the dunk mini game: a dunk level's play counts for it.
    if (isDunk()) ChallengeController::ReportMiniGamePlay(static_cast<int>(MiniGameMode::DUNK));
    g->CountDown();
    g->ClearBalls();
    _levelBallDatas.clear();
    specialHanded_ = 0;
    // A special shooter hands out its own balls once play starts.
    if (RingShooter* sp = special_.get()) sp->HideBalls();
    int slot = 0;
    if (!special_)
        for (const LevelDataBall& entry : _levelData.balls)
        for (int i = 0; i < entry.num; ++i)
            if (GameObject* ball = g->CreateBall(entry.ballId, slot++))
                if (auto* b = ball->GetComponent<BSKBall>()) _levelBallDatas[b->ballId] = entry;
    if (auto* bmg = BSKBmgController::instance.get()) bmg->PlayInGame();
}

void LevelController::ChooseStart() {
    if (startPanel) {
        if (auto* anim = startPanel->gameObject()->GetComponentInChildren<Animator>()) anim->SetTrigger("close");
        startPanel->gameObject()->SetActive(false);
    }
    Show(opNode, true);
    ShowHideNodes(true);
    GameController* g = gc();
    std::map<int32_t, int32_t> active = startPanel ? startPanel->getActiveBoosters() : std::map<int32_t, int32_t>{};
    if (g) g->boosters = active;
    for (const auto& [id, n] : active) {
        (void)n;
        if (id == Const::ITEM_ID_BOOSTER_TIME && isTimeLimit()) {
            _currentTimeCdMs += 12000;
            ShowTime(_levelCfg->getLimitTime() + 12);
        } else if (id == Const::ITEM_ID_BOOSTER_BALL) {
            _currentBallsCount += 3;
            UpdateBallsCount();
        }
        DataItems::getInstance().Add(id, -1, BookingEventType::LEVEL_TRY, "");
    }
    Show(ballsNode, false);
    Show(siteInfoNode, true);
    if (auto* s = SoundController::instance.get()) s->PlayOneShot(s->levelStart, 1);
}

void LevelController::DoStartGame() {
    Show(opNode, true);
    if (RingShooter* sp = special_.get()) sp->spawnBall();
    if (mobileMode > 0)
        if (GameController* g = gc())
            if (BasketMachine* m = g->Machine()) m->StartMoveBaskets();
    if (auto* ads = AdController::instance.get()) ads->HideBanner();
}

void LevelController::ShowHideNodes(bool show) {
    for (auto& n : hideNodes) Show(n, show);
}

void LevelController::ShowTime(int32_t seconds) {
    if (timeCdBlock) timeCdBlock->SetSecond(seconds);
}

bool LevelController::LimitUsedUp() const {
    if (!_levelCfg) return false;
    // Time running out does not end a goal-to-proceed level.
    if (_levelCfg->isLimitTime() && !_levelCfg->isGoalToProceed && _currentTimeCdMs <= 0) return true;
    return _levelCfg->isLimitMiss() && _currentBallsCount <= 0;
}

void LevelController::RefreshThrowGate() {
    if (GameController* g = gc()) g->limitUsedUp = LimitUsedUp();
}

void LevelController::UpdateBallsCount() {
    RefreshThrowGate();
    if (ballsCountTxt) ballsCountTxt->text = std::to_string(_currentBallsCount);
    if (isTimeLimit()) return;
    if (ballsCountTxt) Pulse(ballsCountTxt->transform());
    if (GameController* g = gc()) {
        g->numRemain = _currentBallsCount;
        if (BasketMachine* m = g->Machine()) m->SetCdTime(std::max(0, _currentBallsCount));
    }
}

// ---- every frame ----

void LevelController::Update() {
    if (Input::GetBackKeyDown()) HandleBackKey();
    GameController* g = gc();
    if (!g || g->gameState != GameController::State::InGame || !isTimeLimit()) return;
    // Whole milliseconds leave the clock; the rest waits for the next frame.
    timeCarryMs_ += static_cast<double>(Time::unscaledDeltaTime()) * 1000.0;
    const int32_t whole = static_cast<int32_t>(std::floor(timeCarryMs_));
    timeCarryMs_ -= whole;
    _currentTimeCdMs -= whole;
    const int32_t secs = std::max(0, _currentTimeCdMs / 1000);
    ShowTime(secs);
    if (BasketMachine* m = g->Machine()) m->SetCdTime(secs);
    g->numRemain = secs;
    if (_currentTimeCdMs <= 0) {
        _currentTimeCdMs = 0;
        RefreshThrowGate();
        EndIfShould(g->getCurrentBall());
    }
}

// ---- ball announcements ----

void LevelController::Thrown() { ++_numBallInAir; }

void LevelController::Goal(const BallResultData& result) {
    GameController* g = gc();
    if (!g || ended_ || !_levelCfg) return;
    ++_goalNum;
    int32_t points = 1;
    auto* ball = result.ball ? result.ball->GetComponent<BSKBall>() : nullptr;
    if (ball) {
        auto it = _levelBallDatas.find(ball->ballId);
        if (it != _levelBallDatas.end()) points = it->second.score;
    }
    // Each level-wide item pays once for every listed ball that scores.
    for (const Ref<GameObject>& obj : g->getGlobalCollectObjs())
        if (auto* item = obj ? obj->GetComponent<CollectItem>() : nullptr)
            if (item->CollectGoal(result.ball.get())) g->score += item->score;
    if (result.clear) {
        ++_clearNum;
        ++_currentBallsCount;
        UpdateBallsCount();
        if (ballCountBlock && ballCountBlock->ballIcon) {
            Transform& icon = ballCountBlock->ballIcon->transform;
            Tweens::Kill(icon.gameObject());
            icon.localScale = Vector3::one();
            Sequence& s = Tweens::CreateSequence();
            for (int i = 0; i < 2; ++i)
                s.Append(Tweens::Scale(icon, Vector3{1.3f, 1.3f, 1}, 0.1f)).Append(Tweens::Scale(icon, 1.0f, 0.1f));
            s.SetTarget(icon.gameObject());
        }
    }
    if (plusScoreTxt) {
        plusScoreTxt->text = "+" + std::to_string(points);
        plusScoreTxt->gameObject()->SetActive(true);
        // Pops in and fades after a moment.
        Tweens::Kill(plusScoreTxt.get());
        plusScoreTxt->color.a = 1;
        plusScoreTxt->transform().localScale = Vector3::one() * 1.4f;
        Tweens::Scale(plusScoreTxt->transform(), 1.0f, 0.2f).SetTarget(plusScoreTxt.get());
        Tweens::Fade(*plusScoreTxt, 0, 0.4f).SetDelay(0.7f).SetTarget(plusScoreTxt.get());
    }
    g->score += points;
    if (scoreTxt && _levelCfg->target.targetId == LevelConfig::LEVEL_TARGET_GOAL) {
        scoreTxt->text = std::to_string(_goalNum) + "/" + std::to_string(_levelCfg->target.targetNum);
        Pulse(scoreTxt->transform());
    }
    g->RefreshScore();
    comboScore += g->comboGoals;
    if (_levelState <= LevelState::PLAY && isPass()) _levelState = LevelState::PASS;
    // The bar follows what the target counts: points or goals.
    const int32_t amount = _levelCfg->target.targetNum;
    const int32_t current = _levelCfg->target.targetId == LevelConfig::LEVEL_TARGET_GOAL ? _goalNum : g->score;
    if (scoreTargetProgress)
        scoreTargetProgress->SetFillAmount(amount > 0 ? std::min(1.0f, static_cast<float>(current) / amount) : 1.0f);
    Show(scoreTargetComplete, current >= amount);
    --_numBallInAir;
    if (!isDunk()) EndIfShould(result.ball.get());
    NextSpecialBall(result.ball.get());
}

void LevelController::NextSpecialBall(GameObject* judged) {
    RingShooter* sp = special_.get();
    if (!sp || ended_) return;
    sp->HideLater(judged, kSpecialBallGap);
    sp->spawnBallAfter(kSpecialBallGap);
}

void LevelController::Miss(const BallResultData& result) {
    if (ended_ || !_levelCfg) return;
    comboScore = 0;
    if (_levelCfg->isLimitMiss()) {
        // Two balls in the air may both miss the last miss: the counter
        // reads 0, never -1.
        _currentBallsCount = std::max(0, _currentBallsCount - 1);
        UpdateBallsCount();
    }
    --_numBallInAir;
    // The counter is shown on miss-limited levels only.
    if (ballCountBlock && ballCountBlock->gameObject()->activeInHierarchy()) ballCountBlock->RunSubBallAnim();
    EndIfShould(result.ball.get());
    NextSpecialBall(result.ball.get());
}

bool LevelController::isPass() const {
    GameController* g = gc();
    if (!_levelCfg || !g) return false;
    const LevelTargetConfig& t = _levelCfg->target;
    if (t.targetId == LevelConfig::LEVEL_TARGET_SCORE) return g->score >= t.targetNum;
    if (t.targetId == LevelConfig::LEVEL_TARGET_GOAL) return _goalNum >= t.targetNum;
    return false;
}

// ---- the end ----

void LevelController::EndIfShould(GameObject*) {
    if (_levelState >= LevelState::OVER || ended_) {
        Log::Info("LevelController.EndIfShould already over");
        return;
    }
    if (_numBallInAir > 0) {
        Log::Info("LevelController.EndIfShould _numBallInAir=" + std::to_string(_numBallInAir));
        return;
    }
    if (!_levelCfg) return;
    const bool timeUp = _levelCfg->isLimitTime() && _currentTimeCdMs <= 0;
    if (timeUp) endLimitType = LevelLimitType::TIME;
    bool end = _levelCfg->isGoalToProceed ? isPass() : timeUp;
    if (!end && _levelCfg->isLimitMiss()) {
        if (_currentBallsCount <= 0) {
            end = true;
            endLimitType = LevelLimitType::MISS;
        } else {
            endLimitType = LevelLimitType::NONE;
        }
    }
    if (!end) return;
    if (isPass()) Success();
    else Fail();
    _levelState = LevelState::OVER;
}

void LevelController::Success() {
    GameController* g = gc();
    if (!g || !_levelCfg) return;
    _star = 1;
    for (const LevelTargetConfig& b : _levelCfg->bonusTargets)
        if (b.isAchieved(g->score, g->maxCombo, g->numClear)) ++_star;
    const bool passedBefore = DataLevels::getInstance().hasPassedLevel(_level);
    _firstPass = !passedBefore;
    g->expAdd = passedBefore ? _star * 100 : _star * 10;
    _gemReward = passedBefore ? 1 : 5;
    _comboBonus = (comboScore + 2) / 3;
    _clearBonus = _clearNum;
    _timeBonus = 0;
    _totalScore = g->score;
    DataLevels::getInstance().Pass(_level, _totalScore, _star);
    PassSink().LevelPassed(_level);
    DataPlayer::getInstance().AddGem(_gemReward, BookingEventType::LEVEL_TRY,
                                     std::to_string(_level) + "_" + std::to_string(_star));
    GameEnd(true);
    if (winHint) winHint->Show();
    PlaySound("Sounds/cheerup");
    StartRoutine(WinPanelLater());
    if (_level < BSKGameConfig::NumLevels()) ProfileController::lastPlayedLevel = _level + 1;
    Show(siteInfoNode, false);
}

Routine LevelController::WinPanelLater() {
    co_await WaitRealtime(2.0f);
    if (winHint) winHint->Hide();
    if (winPanel) {
        winPanel->gameObject()->SetActive(true);
        winPanel->Show(_star, _comboBonus, _clearBonus, _timeBonus);
    }
}

void LevelController::GameEnd(bool suc) {
    GameController* g = gc();
    ended_ = true;
    Show(opNode, false);
    ShowHideNodes(false);
    if (!g) return;
    // A dunk level is the dunk game: its points count for the dunk
    // achievements, passed or not.
    if (isDunk()) GameAchievements::PostGame(static_cast<int32_t>(MiniGameMode::DUNK), g->score);
    g->score = _totalScore;
    g->Complete(suc ? _star : 0);
    if (auto* bmg = BSKBmgController::instance.get()) bmg->Pause();
}

void LevelController::Fail() {
    Log::Info("LevelController.Fail");
    GameController* g = gc();
    if (!g) return;
    if (g->reviveNum >= MAX_REVIVE) {
        FailLast();
        return;
    }
    g->isPlaying = false;
    g->gameState = GameController::State::Revive;
    std::vector<GameObject*> nodes;
    for (auto& n : hideNodes) nodes.push_back(n.get());
    g->ShowRevivePanel(revivePanel.get(), nodes, MAX_REVIVE - g->reviveNum);
}

void LevelController::FailLast() {
    GameEnd(false);
    if (auto* s = SoundController::instance.get()) s->playGameOver();
    Show(failPanel, true);
}

void LevelController::PressGiveupButton() {
    PlayButton();
    Show(revivePanel, false);
    FailLast();
}

// ---- revive ----

void LevelController::PressReviveButtonGem() {
    GameController* g = gc();
    PlayButton();
    if (!g || ended_) return;
    const std::string note = std::to_string(g->levelCode) + "_" + std::to_string(g->reviveNum + 1);
    if (DataPlayer::getInstance().AddGem(-kReviveGems, BookingEventType::REVIVE_LEVEL, note)) {
        DoRevive();
        g->reviveGem += kReviveGems;
    } else if (auto* ui = UIController::instance.get()) {
        ui->ShowMsgDialog("Data is loading", 3);
    }
}

void LevelController::PressReviveButton() {
    GameController* g = gc();
    EventController::rewardAdTouch(kAdName);
    auto* ads = AdController::instance.get();
    if (!ads || !ads->getRewardedAd() || !ads->isRewardedAdLoaded()) {
        if (g) ++g->reviveCant;
        EventController::rewardAdCantWatch(kAdName);
        if (revivePanel)
            if (auto* w = revivePanel->GetComponentInChildren<RevivePanelSingle>(true)) w->showTipAdLoading();
        return;
    }
    if (ads->getRewardedAd() != lastRewardedAd) {
        ads->addRewardedAdOnUserEarnedReward(AdHandler::Bind(this, &LevelController::HandleRewardedAdWatchComplete));
        ads->addRewardedAdOnAdClosed(AdHandler::Bind(this, &LevelController::HandleRewardedAdClosed));
        lastRewardedAd = ads->getRewardedAd();
    }
    ads->ShowRewardedAd();
    if (g) {
        g->reviveCant = 0;
        ++g->reviveAdWatch;
    }
}

void LevelController::HandleRewardedAdWatchComplete() {
    Log::Info("LevelController.HandleRewardedAdWatchComplete event received");
    isRewardedAdFinished = true;
    EventController::rewardAdComplete(kAdName);
}

void LevelController::HandleRewardedAdClosed() {
    Log::Info("LevelController.HandleRewardedAdClosed event received");
    StartRoutine(ReviveAfterAd());
}

Routine LevelController::ReviveAfterAd() {
    co_await WaitRealtime(0.1f);
    GameController* g = gc();
    if (g) ++g->reviveAd;
    // A play given up while the ad ran stays over.
    if (isRewardedAdFinished && !ended_) DoRevive();
    isRewardedAdFinished = false;
}

void LevelController::DoRevive() {
    GameController* g = gc();
    if (!g || !_levelCfg) return;
    ++g->reviveNum;
    std::vector<GameObject*> nodes;
    for (auto& n : hideNodes) nodes.push_back(n.get());
    g->HideRevivePanel(revivePanel.get(), nodes);
    Show(opNode, true);
    g->gameState = GameController::State::InGame;
    g->isPlaying = true;
    _levelState = LevelState::PLAY;
    if (_levelCfg->isLimitTime()) {
        _currentTimeCdMs += 14000;
        ShowTime(_currentTimeCdMs / 1000);
        RefreshThrowGate();
    }
    if (_levelCfg->isLimitMiss()) {
        _currentBallsCount += isDunk() ? 2 : 3;
        UpdateBallsCount();
    }
}

// ---- pause and panels ----

void LevelController::OnPause(bool pause) {
    ShowHideNodes(!pause);
    if (timeCdBlock) timeCdBlock->Pause(pause);
}

void LevelController::quitEarly() {
    GameController* g = gc();
    if (!g || ended_) return;
    g->togglePause();
    Show(pausePanel, false);
    if (isPass()) Success();
    else FailLast();
    // Over for good: a ball still in flight must not end the play again.
    _levelState = LevelState::OVER;
}

void LevelController::ShowTargetPanel() {
    GameController* g = gc();
    // Only in play: during the count-down pausing would stop time but not the clock.
    if (!g || g->gameState != GameController::State::InGame || ended_) return;
    if (_levelState != LevelState::PLAY && _levelState != LevelState::PASS) return;
    Show(targetPanel, true);
    g->Pause(true);
}

void LevelController::TargetPanelPlay() {
    Show(targetPanel, false);
    if (GameController* g = gc(); g && g->gameState == GameController::State::Paused) g->Pause(false);
}

void LevelController::ClosePanelGetBooster() {
    // Opened from the start panel nothing is paused and nothing may start;
    // opened from the target panel the game stays paused under it.
    if (targetPanel && targetPanel->activeInHierarchy()) return;
    if (GameController* g = gc(); g && g->gameState == GameController::State::Paused) g->Pause(false);
}

// ---- after the level ----

void LevelController::NextLevel() {
    if (GameController* g = gc()) g->_TryShowInterstitial(false, 1);
    const bool lastOfChapter = !_chapterCfg || _chapterCfg->levels.empty() || _chapterCfg->levels.back() == _levelCfg;
    const bool lastOfTable = _level >= BSKGameConfig::NumLevels();
    if (!lastOfChapter && !lastOfTable) {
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

void LevelController::loadMenu() {
    Time::SetTimeScale(BSKGameConfig::gameTimeScale);
    SceneManager::Load("GameLevel");
}

}  // namespace swish
