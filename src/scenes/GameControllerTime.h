#pragma once
#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "shooting/BallResultData.h"

namespace swish {

class GameController;

// The time-limited score attack: 60 s of play on real time, the basket
// marked as moving after 30 s; time out ends play with a revive offer.
class GameControllerTime : public Component {
public:
    static Ref<GameControllerTime> instance;

    float InitialTime = 60;
    float InitialMoveBasketCd = 30;
    float ReviveTime = 24;
    float ReviveMoveBasketCd = 12;
    float timeLeft = 60;     // seconds of real time
    float moveBasketCd = 30; // seconds of real time
    Ref<GameObject> overLayer;
    std::string ad_key = "time_mode";
    bool isRewardedAdFinished = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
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

    bool ended() const { return ended_; }

private:
    GameController* gc() const;
    void ShowTime();
    void HandleRewardedAdWatchComplete();
    void HandleRewardedAdClosed();
    Routine StartUp();
    Routine ReviveLater();
    bool ended_ = false;
};

}  // namespace swish
