#pragma once
#include <cstdint>

#include "scenes/SingleModeController.h"
#include "shooting/BallResultData.h"

namespace swish {

// The ball-limited score attack (arcade): a stock of balls, one lost per
// miss; an empty stock ends play with a revive offer through a rewarded ad.
class GameControllerEndless : public SingleModeController {
public:
    static Ref<GameControllerEndless> instance;

    GameControllerEndless();

    int32_t InitialBalls = 30;
    int32_t ReviveBalls = 20;
    int32_t numBallsLeft = 30;
    int32_t shootCountStatic = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

    void GameOver();
    void BallIn(const BallResultData& result);
    void BallFail(const BallResultData& result);
    void BallThrow();

protected:
    void ApplyRevive() override;
    int32_t Best() const override;
    void StoreBest(int32_t score) override;

private:
    void ShowBallsCount();
    Routine StartUp();
};

}  // namespace swish
