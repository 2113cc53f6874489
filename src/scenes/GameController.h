#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ads/InterstitialResult.h"
#include "platform/engine/Component.h"
#include "platform/engine/InterfaceRef.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "scenes/BallRack.h"
#include "scenes/GoalPresentation.h"
#include "scenes/LevelCollectables.h"
#include "scenes/PauseFollower.h"
#include "scenes/PlayStats.h"
#include "scenes/ReviveRewardFlow.h"
#include "shooting/BallResultData.h"
#include "shooting/NetColliderTable.h"
#include "shooting/ShootingPlay.h"
#include "shooting/SubscriberList.h"

namespace swish {

class BasketMachine;
class BSKPlayerController;
class RingShooter;
class GoalEffect;
struct LevelDataCollect;

// The hub of a shooting scene: the play status the shooters obey, the
// balls, the machine, the combo and shot counters, pause, revive and
// completion. Its jobs sit in classes of their own: the tray's balls
// (BallRack), what goals look like (presentation), the collectables
// (collectables), the revive panel and the rewards after a play (rewards)
// and the try record (TryRecord). Points and limits belong to the mode
// controller on the same object. Publishes itself to the shooters as their
// ShootingPlay.
class GameController : public Component, public PlayStats, public ShootingPlay {
public:
    enum class State { InGame = 0, Paused = 1, Store = 2, Over = 3, Revive = 4, Complete = 5, StartUp = 6 };
    // The input gate: only Status_Normal lets a shooter act.
    enum class GameStatus { Status_Normal = 0, Status_CountDown = 1, Status_Pause = 2, Status_LevelUp = 3, Status_End = 4 };

    // The statistic keys STAT_* and the play's counters come from PlayStats.

    // Set the moment the controller is constructed.
    static Ref<GameController> instance;

    GameController();
    ~GameController() override;

    // Scene references (any may be empty).
    Ref<GameObject> sceneObj;
    Ref<GameObject> flashLight;
    Ref<BSKPlayerController> shooter;
    Ref<RingShooter> dunker;
    Ref<RingShooter> reverseShooter;
    Ref<GameObject> opNode, pausePanel, overlayPanel, countDownLayer, reviveLayer;
    Ref<GoalEffect> goalEffect;

    BSKPlayerController* Shooter() const;
    RingShooter* Dunker() const override;
    RingShooter* ReverseShooter() const;

    std::vector<Ref<GameObject>> balls;
    Ref<GameObject> basketMachine;
    BasketMachine* Machine() const override;
    bool basketMove = false;
    float basketSpeed = 0;

    LevelCollectables collectables;
    const std::vector<Ref<GameObject>>& getGlobalCollectObjs() const { return collectables.globalCollectObjs; }
    const std::vector<Ref<GameObject>>& CollectObjs() const { return collectables.collectObjs; }

    bool isPlaying = false;
    // Set by the mode controller while its limit is used up and balls are
    // still in the air: no new throw starts, those in flight are judged.
    bool limitUsedUp = false;
    bool pausedInBackground = false;
    State gameState = State::StartUp;
    GameStatus gameStatus = GameStatus::Status_Normal;

    GoalPresentation presentation;
    ReviveRewardFlow rewards{*this, *this};

    int32_t MaxCombo() const { return maxCombo; }

    SubscriberList<> OnMachineReplace;
    SubscriberList<int64_t, GameObject*> _OnAddBall;
    NetColliderTable netColliders;

    // Play control.
    void CountDown();
    void StartPlay();
    void Pause(bool pause);
    void togglePause();
    // In the background a running play pauses, and takes up again when the
    // app is back; a play the player paused stays paused.
    void OnApplicationPause(bool paused) override;
    InterfaceRef<PauseFollower> pauseFollower;
    void PauseGame();
    void ResumeGame();
    void GameOver();
    void Revive();
    void Complete(int star);
    // The end's caption (or result) shows this long, in seconds of real
    // time, before the interstitial and the banner come.
    static constexpr float kEndCaptionSeconds = 1.5f;
    void TouchQuit();
    // A new play of the same scene: the play's counters, boosters, revives
    // and try record start from nothing (the level code and ad key stay).
    void ResetPlay();
    void ShootOnce() override { ++shootCount; }
    int32_t GetShootTotal() const { return shootCount; }
    int32_t GetFieldGoalCount() const { return fieldGoalCount; }
    int32_t getComboGoals() const { return comboGoals; }

    // Balls.
    GameObject* CreateBall(int ballId, int idx);
    void ResetBalls();
    void ClearBalls();
    static Quaternion GetRandomRotation();
    GameObject* getCurrentBall() const;
    static Vector3 SlotPosition(int idx) { return BallRack::SlotPosition(idx); }

    // Machine.
    void ReplaceMachine(int machineId, int basketsSetId, int boss);
    void RefreshScore();
    void StartMoveBasket(float speed);
    void StopMoveBasket();
    void ResetBasketPos();

    // Level-mode support.
    // Level-wide collectables from the catalogue's templates, popping in one
    // after another between 0.5 s and 2.5 s.
    void CreateGlobalCollectObjs(const std::vector<LevelDataCollect>& collects);
    // Every item of the list (global or per-ball) is collected; true for none.
    bool isCollectsCompleted(bool global) const { return collectables.isCompleted(global); }
    bool hasPrivateCollects() const { return !collectables.collectObjs.empty(); }
    // The first form passes totalRevive less the revives done.
    void ShowRevivePanel(GameObject* panel, GameObject* opNode, int totalRevive);
    void ShowRevivePanel(GameObject* panel, const std::vector<GameObject*>& opNodes, int remainRevive) {
        rewards.ShowRevivePanel(panel, opNodes, remainRevive);
    }
    void HideRevivePanel(GameObject* panel, GameObject* opNode) { rewards.HideRevivePanel(panel, {opNode}); }
    void HideRevivePanel(GameObject* panel, const std::vector<GameObject*>& opNodes) {
        rewards.HideRevivePanel(panel, opNodes);
    }

    // Results and ads.
    int GetGoalPercent() const;
    InterstitialResult CheckInterstitial() { return _TryShowInterstitial(true, 1); }
    InterstitialResult TryShowInterstitial(float ratio) { return _TryShowInterstitial(false, ratio); }
    InterstitialResult _TryShowInterstitial(bool onlyCheck, float ratio) {
        return rewards.TryShowInterstitial(onlyCheck, ratio);
    }
    void WatchAdDoubleReward() { rewards.WatchAdDoubleReward(); }
    bool doubleRewardPaid() const { return rewards.doubleRewardPaid(); }

    // Ball announcements (registered while enabled).
    void Goal(const BallResultData& result);
    void BallFail(const BallResultData& result);

    // What the shooters read of the play.
    bool AcceptsInput() const override { return gameStatus == GameStatus::Status_Normal; }
    bool IsPlaying() const override { return isPlaying; }
    bool LimitUsedUp() const override { return limitUsedUp; }
    GameObject* MachineObject() const override { return basketMachine.get(); }
    SubscriberList<>& MachineReplaced() override { return OnMachineReplace; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    static constexpr int kNetColliderSlots = 100;

private:
    Routine AdsAfterTheEnd();
    BallRack rack{balls, _OnAddBall, netColliders, basketMachine};
};

}  // namespace swish
