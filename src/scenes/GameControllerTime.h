#pragma once
#include <cstdint>

#include "scenes/SingleModeController.h"
#include "shooting/BallResultData.h"

namespace swish {

// The time-limited score attack: 60 s of play on real time, the basket
// marked as moving after 30 s; time out ends play with a revive offer.
class GameControllerTime : public SingleModeController {
public:
    static Ref<GameControllerTime> instance;

    GameControllerTime();

    float InitialTime = 60;
    float InitialMoveBasketCd = 30;
    float ReviveTime = 24;
    float ReviveMoveBasketCd = 12;
    float timeLeft = 60;      // seconds of real time
    float moveBasketCd = 30;  // seconds of real time

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void GameOver();
    void BallIn(const BallResultData& result);
    void BallFail(const BallResultData& result);

protected:
    void ApplyRevive() override;
    int32_t Best() const override;
    void StoreBest(int32_t score) override;

private:
    void ShowTime();
    Routine StartUp();
};

}  // namespace swish
