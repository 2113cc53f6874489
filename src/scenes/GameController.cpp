/*
 * Runs one shooting play on two levels: gameStatus is the gate the shooters read through
 * AcceptsInput, while gameState and isPlaying tell whether the play is starting, running, paused
 * or booked. CountDown closes the gate, StartPlay opens it and sets the play running, and Complete
 * ends both. In between, ball announcements feed the counters inherited from PlayStats, which the
 * goal percentage is worked out from. Pausing works through the global time scale, so the wait
 * after the end uses real time.
 */
#include "scenes/GameController.h"

#include <algorithm>

#include "ads/AdController.h"
#include "config/BSKGameConfig.h"
#include "config/LevelDataCollect.h"
#include "data/DataMachineDressUse.h"
#include "data/DataPlayer.h"
#include "menus/SoundController.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProcessState.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Show.h"
#include "platform/engine/Time.h"
#include "platform/engine/physics/Cloth.h"
#include "scenes/TryRecord.h"
#include "shooting/BSKBall.h"
#include "shooting/BSKPlayerController.h"
#include "shooting/BSKShooter.h"
#include "shooting/BasketMachine.h"
#include "shooting/GoalEffect.h"
#include "shooting/RingShooter.h"

namespace swish {

Ref<GameController> GameController::instance;

namespace {
ProcessStateRegistrar resetInstance([] { GameController::instance.reset(); });

float GameTimeScale() { return BSKGameConfig::gameTimeScale; }
}  // namespace

GameController::GameController() : netColliders(kNetColliderSlots) {
    ad_key = "double_reward";
    instance = this;
    ShootingPlay::instance = this;
}

GameController::~GameController() = default;

BSKPlayerController* GameController::Shooter() const { return shooter.get(); }
RingShooter* GameController::Dunker() const { return dunker.get(); }
RingShooter* GameController::ReverseShooter() const { return reverseShooter.get(); }

// Looked up from basketMachine on each call, so assigning a new object is enough to switch
// machines. Callers must check for null, which means no machine or no such component.
BasketMachine* GameController::Machine() const {
    return basketMachine ? basketMachine->GetComponent<BasketMachine>() : nullptr;
}

void GameController::Awake() {
    numClear = 0;
    reviveNum = reviveAd = reviveGem = reviveCant = reviveAdWatch = 0;
    interAd = 0;
    gameState = State::StartUp;
    comboGoals = 0;
    netColliders = NetColliderTable(kNetColliderSlots);
    // Play runs at the game's time scale from the scene's start.
    Time::SetTimeScale(GameTimeScale());
    collectables.MakeContainer();
}

void GameController::OnEnable() {
    BSKBall::OnGoal.Add(this, &GameController::Goal);
    BSKBall::OnFail.Add(this, &GameController::BallFail);
}

void GameController::OnDisable() {
    BSKBall::OnGoal.Remove(this, &GameController::Goal);
    BSKBall::OnFail.Remove(this, &GameController::BallFail);
}

void GameController::Start() {
    RefreshScore();
    TryRecord::Open(*this);
    presentation.Make();
}

// ---- play control ----

void GameController::CountDown() {
    gameStatus = GameStatus::Status_CountDown;
    Show(countDownLayer, true);
}

void GameController::StartPlay() {
    Log::Info("GameController.StartPlay");
    gameStatus = GameStatus::Status_Normal;
    isPlaying = true;
    gameState = State::InGame;
    gameObject()->SendMessage("DoStartGame");
    TryRecord::StoreBoosters(*this);
}

void GameController::Pause(bool pause) {
    // Set first because opNode, the banner and the music below follow the new value. gameStatus is
    // left alone, so after a pause the shooters' gate is as it was before.
    isPlaying = !pause;
    Time::SetTimeScale(pause ? 0.0f : GameTimeScale());
    gameState = pause ? State::Paused : State::InGame;
    Show(opNode, isPlaying);
    auto* ads = AdController::instance.get();
    auto* snd = SoundController::instance.get();
    if (isPlaying) {
        if (ads) ads->HideBanner();
        if (snd) snd->UnPauseMusic();
    } else {
        if (ads) ads->ShowBanner();
        if (snd) snd->PauseMusic();
    }
}

void GameController::togglePause() {
    if (gameState == State::Complete || gameState == State::StartUp) return;
    // Both calls need isPlaying as it was before the toggle, and Pause flips it, so the panel
    // comes first: a running play (true) shows the panel and pauses, a paused one (false) hides it
    // and resumes.
    Show(pausePanel, isPlaying);
    Pause(isPlaying);
    if (auto* snd = SoundController::instance.get()) snd->playButton();
}

void GameController::OnApplicationPause(bool paused) {
    if (paused) {
        if (!isPlaying || gameState != State::InGame) return;
        pausedInBackground = true;
        Pause(true);
        if (auto* f = pauseFollower.get()) f->OnPause(true);
    } else if (pausedInBackground) {
        pausedInBackground = false;
        if (gameState != State::Paused) return;  // the play moved on meanwhile
        Pause(false);
        if (auto* f = pauseFollower.get()) f->OnPause(false);
    }
}

// Only the time scale changes in these two; isPlaying, gameState, opNode, banner and music stay as
// they are, unlike in Pause.
void GameController::PauseGame() { Time::SetTimeScale(0); }
void GameController::ResumeGame() { Time::SetTimeScale(GameTimeScale()); }

void GameController::GameOver() {
    Show(reviveLayer, true);
    // Closes the gate but leaves isPlaying and gameState untouched, so Revive only has to count
    // itself, hide the layer and reopen the gate for the same play to go on.
    gameStatus = GameStatus::Status_End;
}

void GameController::Revive() {
    ++reviveNum;
    Show(reviveLayer, false);
    gameStatus = GameStatus::Status_Normal;
}

void GameController::ResetPlay() {
    const int32_t code = levelCode;
    const std::string key = ad_key;
    // Assigns just the PlayStats base, which puts its fields back to their defaults in one go. The
    // level code and ad key would be lost with them, hence the copies taken above and restored
    // below.
    static_cast<PlayStats&>(*this) = PlayStats{};
    levelCode = code;
    ad_key = key;
    limitUsedUp = false;
    rewards.Reset();
}

void GameController::TouchQuit() {
    if (auto* snd = SoundController::instance.get()) snd->playButton();
    SceneManager::Load("GameLevel");
}

// ---- balls ----

GameObject* GameController::CreateBall(int ballId, int idx) { return rack.CreateBall(ballId, idx); }

void GameController::ResetBalls() {
    ClearBalls();
    // The ball dress in use (cosmetics records when present, else the preference).
    int id = BSKGameConfig::BallDressInUse();
    for (int i = 0; i < 6; ++i) CreateBall(id, i);
}

void GameController::ClearBalls() { rack.ClearBalls(); }

Quaternion GameController::GetRandomRotation() { return BSKShooter::GetRandomRot(); }

GameObject* GameController::getCurrentBall() const {
    // The first shooter that is set decides, even if it holds no ball at the moment; the later
    // ones are then not asked.
    if (shooter) return shooter->currentBall.get();
    if (dunker) return dunker->currentBall.get();
    if (reverseShooter) return reverseShooter->currentBall.get();
    return nullptr;
}

// ---- machine ----

void GameController::ReplaceMachine(int machineId, int basketsSetId, int boss) {
    LogLine() << "GameController.ReplaceMachine " << machineId;
    if (GameObject* root = sceneObj.get()) {
        for (auto& ch : root->children())
            if (ch->CompareTag("machine")) Destroy(ch.get());
    }
    std::string templ = BSKGameConfig::getMachineById(machineId);
    GameObject* m = templ.empty() ? nullptr : Templates::Instantiate(templ, sceneObj.get());
    // Becomes null when the catalogue gives no template; the shooters' rings are then left as they
    // were, but the subscribers are still told below.
    basketMachine = m;
    BasketMachine* bm = Machine();
    if (bm) {
        bm->ChooseBasketsSet(basketsSetId);
        if (boss > 0) bm->ChooseBoss(boss);
        auto bs = bm->Baskets();
        GameObject* first = bs.empty() ? nullptr : bs.front().get();
        for (RingShooter* rs : {dunker.get(), reverseShooter.get()}) {
            if (!rs) continue;
            // Both ring shooters aim at the first basket. With no basket or no net found, the
            // references are cleared rather than left pointing into the old machine.
            rs->ring = first;
            GameObject* net = first ? first->FindInDescendants("net") : nullptr;
            rs->net = net ? net->GetComponent<Cloth>() : nullptr;
        }
    }
    OnMachineReplace.Invoke();
    if (bm) bm->ChangeColor(DataMachineDressUse::getInstance().getColor(machineId));
}

void GameController::RefreshScore() {
    if (auto* m = Machine()) m->SetScore(score);
}

void GameController::StartMoveBasket(float speed) {
    // A basket already moving keeps its speed: a start at 2 followed by a start at 3 stays at 2
    // until StopMoveBasket is called.
    if (basketMove) return;
    basketMove = true;
    basketSpeed = speed;
    Show(flashLight, true);
}

void GameController::StopMoveBasket() {
    basketMove = false;
    Show(flashLight, false);
}

void GameController::ResetBasketPos() {
    if (auto* m = Machine()) m->ResetBasketsPos();
}

// ---- goals ----

void GameController::Goal(const BallResultData& result) {
    // A booked play counts no goal more: the result and the attempt have
    // read the shots and goals already.
    if (gameState == State::Complete) return;
    // Raised before maxCombo and the presentation read it, so both include this goal. Goal, goal,
    // miss, goal gives comboGoals 1, 2, 0, 1 while maxCombo stays at 2.
    ++comboGoals;
    ++fieldGoalCount;
    maxCombo = std::max(maxCombo, comboGoals);
    if (result.clear) ++numClear;
    presentation.ShowGoal(result, comboGoals, goalEffect.get());
}

void GameController::BallFail(const BallResultData&) {
    comboGoals = 0;
    presentation.ShowMiss();
}

// ---- level support ----

void GameController::CreateGlobalCollectObjs(const std::vector<LevelDataCollect>& collects) {
    collectables.CreateGlobal(collects, basketMachine ? basketMachine->transform.position().x : 0.0f, *this);
}

void GameController::ShowRevivePanel(GameObject* panel, GameObject* node, int totalRevive) {
    rewards.ShowRevivePanel(panel, {node}, totalRevive - reviveNum);
}

// ---- results and ads ----

int GameController::GetGoalPercent() const {
    // Guards the division before the first shot. The result below is cut, not rounded: 2 goals
    // from 3 shots give 200 / 3 = 66.
    if (shootCount <= 0) return 0;
    return fieldGoalCount * 100 / shootCount;
}

void GameController::Complete(int star) {
    Log::Info("GameController.Complete");
    isPlaying = false;
    // From here on Goal ignores balls still in flight and togglePause does nothing.
    gameState = State::Complete;
    gameStatus = GameStatus::Status_End;
    DataPlayer::getInstance().AddExp(expAdd, "");
    // Only a play with a try id stores its result. The interstitial is merely checked here;
    // showing it is left to AdsAfterTheEnd.
    if (_tryId > 0) TryRecord::StoreResult(*this, star, CheckInterstitial());
    StartRoutine(AdsAfterTheEnd());
}

// The player first sees how the play ended; a full-screen ad at once would
// hide it.
Routine GameController::AdsAfterTheEnd() {
    co_await WaitRealtime(kEndCaptionSeconds);
    if (auto* ads = AdController::instance.get()) {
        ads->TryShowInterstitial(false, 1);
        ads->ShowBanner();
    }
}

}  // namespace swish
