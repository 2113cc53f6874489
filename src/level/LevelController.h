#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "config/LevelConfig.h"
#include "config/LevelData.h"
#include "config/LevelDataBall.h"
#include "config/LevelLimitType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "ranks/ChapterLevelSource.h"

namespace swish {

class BSKPlayerController;
class BallsCountBlock;
class ChapterConfig;
class GameController;
class Image;
class PanelLevelComplete;
class PanelLevelStart;
class RewardedAd;
class RingShooter;
class Text;
class TimeCdBlock;
class LevelPassSink;
class LevelWinHint;
struct BallResultData;
class GenericDictionary;

// One level of the chaptered mode, on the game controller's object in
// "GameLevel": loads the level, chooses its shooter, lays out balls and
// collectables, counts points and goals, runs the time or miss limit,
// decides pass or fail when the limit is used up, pays stars, gems and
// experience, offers revives and moves on. Publishes its level to the
// boards as their ChapterLevelSource.
class LevelController : public Component, public ChapterLevelSource {
public:
    enum class LevelState { HOME = 0, PRE = 1, INIT = 2, PLAY = 3, PASS = 4, BONUS = 5, OVER = 6, END = 7 };

    static Ref<LevelController> instance;
    static constexpr int32_t MAX_REVIVE = 5;
    static constexpr int32_t kReviveGems = 20;
    // Game seconds between a special shooter's judged ball and its next one.
    static constexpr float kSpecialBallGap = 0.8f;
    // Seconds of the camera's glide between the home and the machine.
    static constexpr float kHomeGlideSeconds = 1.5f;

    // Who hears of level passes (the daily challenges), handed over at
    // start-up; null puts back the default, which tells no one.
    static void SetPassSink(std::shared_ptr<LevelPassSink> sink);
    static LevelPassSink& PassSink();

    LevelState _levelState = LevelState::HOME;
    int32_t _level = 1;
    int32_t ChapterLevel() const override { return _level; }
    LevelConfig* _levelCfg = nullptr;
    ChapterConfig* _chapterCfg = nullptr;
    LevelData _levelData;
    int32_t mobileMode = 0;
    std::map<int32_t, LevelDataBall> _levelBallDatas;
    int32_t _currentTimeCdMs = 0;
    int32_t _currentBallsCount = 0;
    int32_t _numBallInAir = 0;
    int32_t _goalNum = 0, _clearNum = 0;
    int32_t comboScore = 0;
    int32_t _totalScore = 0;
    int32_t _star = 0;
    int32_t _gemReward = 0;
    bool _firstPass = false;
    int32_t _comboBonus = 0, _clearBonus = 0, _timeBonus = 0;
    LevelLimitType endLimitType = LevelLimitType::NONE;
    bool isRewardedAdFinished = false;
    std::shared_ptr<RewardedAd> lastRewardedAd;

    // Scene references (any may be empty).
    Ref<GameObject> homeUI, stageUI, opNode;
    std::vector<Ref<GameObject>> hideNodes;
    Ref<TimeCdBlock> timeCdBlock;
    Ref<BallsCountBlock> ballCountBlock;
    Ref<Text> ballsCountTxt;
    Ref<GameObject> scoreBlock;
    Ref<Text> scoreTxt;
    Ref<Image> scoreTargetProgress;  // filled image
    Ref<GameObject> scoreTargetComplete;
    Ref<Text> scoreTargetText;  // what the bar counts towards: "TARGET 12 POINTS"
    Ref<Text> plusScoreTxt;
    Ref<GameObject> targetsBlock;
    Ref<PanelLevelStart> startPanel;
    Ref<GameObject> targetPanel, pausePanel, revivePanel, failPanel;
    Ref<PanelLevelComplete> winPanel;
    Ref<LevelWinHint> winHint;
    Ref<GameObject> bonusHint;
    Ref<Text> levelTextMain, levelTextStart, levelText, levelTargetPanel;
    Ref<GameObject> ballsNode, siteInfoNode;
    Ref<GameObject> reviveTextBall, reviveTextTime;
    Ref<RingShooter> rShooter, dunker;

    // Read by the panels.
    int32_t TimeCdMs() const { return _currentTimeCdMs; }
    int32_t GemReward() const { return _gemReward; }
    bool isFirstPass() const { return _firstPass; }
    LevelConfig* LevelCfg() const { return _levelCfg; }
    bool isDunk() const { return _levelData.playMode == LevelConfig::LevelPlayMode::DUNK; }
    bool isTimeLimit() const { return _levelCfg && _levelCfg->isLimitTime(); }
    // The shooter that this level's play mode needs is in the scene.
    bool hasShooterForLevel() const;

    // Controls of the scene.
    void StartPlayLevel();
    void StartPanelPlay();
    void ChooseStart();
    void ShowStartPanel();
    // Back to the home: from the home's Play the camera glides back to
    // where the home shows the machine; after a play the home is loaded.
    void CloseStartPanel();
    void ShowTargetPanel();
    void TargetPanelPlay();
    void OnPause(bool pause);
    void quitEarly();
    void PressReviveButtonGem();
    void PressReviveButton();
    void PressGiveupButton();
    void NextLevel();
    void RestartLevel();
    void loadMenu();
    void ClosePanelGetBooster();

    // Called by other parts.
    void DoStartGame();
    void Thrown();
    void Goal(const BallResultData& result);
    void Miss(const BallResultData& result);
    void CamFinishMove(const GenericDictionary* param);
    // A special shooter handed out a ball: it scores as the level's next ball.
    void SpecialBallAdded(int64_t uid, GameObject* ball);
    // The dunker or the reverse shooter when the level plays with one.
    RingShooter* SpecialShooter() const;

    void loadLevel();
    bool isPass() const;
    void EndIfShould(GameObject* ball);
    void UpdateBallsCount();

    LevelController();
    ~LevelController() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    bool OnMessage(const std::string& message) override;

private:
    GameController* gc() const;
    void Success();
    void Fail();
    void FailLast();
    void GameEnd(bool suc);
    void DoRevive();
    void ChooseShooter();
    void NextSpecialBall(GameObject* judged);
    void ShowHideNodes(bool show);
    void ShowTime(int32_t seconds);
    // The limit that ends this level is used up: the game controller lets
    // no new throw start until a revive or a clean goal gives some back.
    bool LimitUsedUp() const;
    void RefreshThrowGate();
    void HandleRewardedAdWatchComplete();
    void HandleRewardedAdClosed();
    Routine FirstFrame();
    Routine PopUpStartPanel();
    void HandleBackKey();
    Routine WinPanelLater();
    Routine ReviveAfterAd();
    Ref<BSKPlayerController> flickShooter_;
    Ref<RingShooter> special_;  // subscribed to its hand-outs
    int32_t specialHanded_ = 0;  // balls a special shooter handed out in this play
    // Carried below 1 ms between frames, so the clock loses nothing.
    double timeCarryMs_ = 0;
    bool ended_ = false;  // the play is booked: nothing more may end it
    // Where the camera showed the home before the glide to the machine.
    bool homeCamKnown_ = false;
    Vector3 homeCamPos_{};
    Quaternion homeCamRot_{};
};

}  // namespace swish
