#pragma once
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "shooting/BallResultData.h"

namespace swish {

class GameController;

// The ball-limited score attack (arcade): a stock of balls, one lost per
// miss; an empty stock ends play with a revive offer through a rewarded ad.
// Sits on the game controller's object and drives it.
class GameControllerEndless : public Component {
public:
    static Ref<GameControllerEndless> instance;

    int32_t InitialBalls = 30;
    int32_t ReviveBalls = 20;
    int32_t numBallsLeft = 30;
    int32_t shootCountStatic = 0;
    Ref<GameObject> overLayer;
    bool isRewardedAdFinished = false;
    std::string ad_key = "endless";

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;
    bool OnMessage(const std::string& message) override;

    void DoStartGame();
    void GameOver();
    void GameEnd();
    void TouchQuitEarly();
    int32_t CalCoinReward() const;
    void PressReviveButton();
    void PressGiveupButton();

    void BallIn(const BallResultData& result);
    void BallFail(const BallResultData& result);
    void BallThrow();

    // True once GameEnd has booked this game.
    bool ended() const { return ended_; }

private:
    GameController* gc() const;
    void ShowBallsCount();
    void HandleRewardedAdWatchComplete();
    void HandleRewardedAdClosed();
    Routine StartUp();
    Routine ReviveLater();
    bool ended_ = false;
};

}  // namespace swish
