#pragma once
#include <cstdint>
#include <string>

#include "data/BookingEventType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace swish {

class GameController;

// What the two single score modes share: the revive offer through a
// rewarded ad, giving up, quitting early and the end of the game with its
// coins and best. Sits on the game controller's object and drives it.
class SingleModeController : public Component {
public:
    Ref<GameObject> overLayer;
    bool isRewardedAdFinished = false;
    std::string ad_key;

    bool OnMessage(const std::string& message) override;
    void DoStartGame();
    void TouchQuitEarly();
    int32_t CalCoinReward() const;
    void PressReviveButton();
    void PressGiveupButton();
    // Books the game: coins, try record, interstitial, result layer, best.
    // Runs once, however the quit, give-up and pause controls are pressed.
    void GameEnd();
    bool ended() const { return ended_; }

protected:
    // logName prefixes the ad handlers' log lines ("ControllerEndless").
    SingleModeController(std::string adKey, std::string logName, int32_t levelCode, BookingEventType reason);
    GameController* gc() const;
    // Gives the game controller this mode's level code before its Start
    // opens the try record.
    void ClaimLevelCode();
    virtual void ApplyRevive() = 0;  // the mode's own values after a revive
    virtual int32_t Best() const = 0;
    virtual void StoreBest(int32_t score) = 0;

private:
    void HandleRewardedAdWatchComplete();
    void HandleRewardedAdClosed();
    Routine ReviveLater();
    Routine CoinGiftLater(int32_t coins);
    std::string logName_;
    int32_t levelCode_;
    BookingEventType reason_;
    bool ended_ = false;
};

}  // namespace swish
