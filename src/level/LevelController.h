#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "level/LevelEndJudge.h"
#include "level/LevelLimits.h"
#include "level/LevelLoader.h"
#include "level/LevelPlayState.h"
#include "level/LevelResult.h"
#include "level/LevelRevives.h"
#include "level/LevelSceneRefs.h"
#include "level/LevelScoring.h"
#include "level/LevelStartFlow.h"
#include "level/SpecialShooterSwitch.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "ranks/ChapterLevelSource.h"
#include "scenes/PauseFollower.h"

namespace swish {

class GameController;
class GenericDictionary;
class LevelPassSink;
struct BallResultData;

// One level of the chaptered mode, on the game controller's object in
// "GameLevel": loads the level, chooses its shooter, lays out balls and
// collectables, counts points and goals, runs the time or miss limit,
// decides pass or fail when the limit is used up, pays stars, gems and
// experience, offers revives and moves on. A hub: the play's state and the
// scene's objects are plain records it shows as its own fields; the jobs
// sit in classes of their own (loader, start flow, limits, scoring, end
// judge, result, revives, shooter switch). Publishes its level to the
// boards as their ChapterLevelSource.
class LevelController : public Component,
                        public LevelPlayState,
                        public LevelSceneRefs,
                        public ChapterLevelSource,
                        public PauseFollower {
public:
    static Ref<LevelController> instance;
    static constexpr int32_t MAX_REVIVE = LevelRevives::MAX_REVIVE;
    static constexpr int32_t kReviveGems = LevelRevives::kReviveGems;
    static constexpr float kSpecialBallGap = SpecialShooterSwitch::kSpecialBallGap;
    static constexpr float kHomeGlideSeconds = LevelStartFlow::kHomeGlideSeconds;

    // Who hears of level passes (the daily challenges), handed over at
    // start-up; null puts back the default, which tells no one.
    static void SetPassSink(std::shared_ptr<LevelPassSink> sink);
    static LevelPassSink& PassSink();

    int32_t ChapterLevel() const override { return _level; }

    // The shooter that this level's play mode needs is in the scene.
    bool hasShooterForLevel() const { return shooters_.hasShooterForLevel(); }

    // Controls of the scene.
    void StartPlayLevel() { start_.StartPlayLevel(); }
    void StartPanelPlay() { start_.StartPanelPlay(); }
    void ChooseStart() { start_.ChooseStart(); }
    void ShowStartPanel() { start_.ShowStartPanel(); }
    // Back to the home: from the home's Play the camera glides back to
    // where the home shows the machine; after a play the home is loaded.
    void CloseStartPanel() { start_.CloseStartPanel(); }
    void ShowTargetPanel();
    void TargetPanelPlay();
    void OnPause(bool pause) override;
    void quitEarly();
    void PressReviveButtonGem() { revives_.PressReviveButtonGem(); }
    void PressReviveButton() { revives_.PressReviveButton(); }
    void PressGiveupButton();
    void NextLevel();
    void RestartLevel();
    void loadMenu() { LevelStartFlow::LoadHome(); }
    void ClosePanelGetBooster() { start_.ClosePanelGetBooster(); }

    // Called by other parts.
    void DoStartGame() { start_.DoStartGame(); }
    void Thrown() { scoring_.Thrown(); }
    void Goal(const BallResultData& result);
    void Miss(const BallResultData& result);
    void CamFinishMove(const GenericDictionary*) { start_.CamFinishMove(); }
    // A special shooter handed out a ball: it scores as the level's next ball.
    void SpecialBallAdded(int64_t uid, GameObject* ball);
    // The dunker or the reverse shooter when the level plays with one.
    RingShooter* SpecialShooter() const { return shooters_.Special(); }

    void loadLevel();
    bool isPass() const { return judge_.isPass(); }
    void EndIfShould(GameObject* ball);
    void UpdateBallsCount() { limits_.UpdateBallsCount(); }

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
    void ChooseShooter();
    Routine FirstFrame();

    LevelLimits limits_{*this, *this, *this};
    SpecialShooterSwitch shooters_{*this, *this, *this};
    LevelEndJudge judge_{*this, *this};
    LevelLoader loader_{*this, *this, *this, limits_, shooters_};
    LevelStartFlow start_{*this, *this, *this, limits_, shooters_};
    LevelScoring scoring_{*this, *this, *this, limits_, judge_};
    LevelResult result_{*this, *this, *this};
    LevelRevives revives_{*this, *this, *this, limits_};
};

}  // namespace swish
