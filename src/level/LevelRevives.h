#pragma once
#include <cstdint>

#include "platform/engine/Routine.h"
#include "platform/services/AdHandler.h"

namespace swish {

class Component;
class GameController;
class LevelLimits;
struct LevelPlayState;
struct LevelSceneRefs;

// The revives of a failed level play: up to MAX_REVIVE per play, for gems
// or through a rewarded ad, each giving back time or misses. Its routine
// and ad handlers belong to the host component, so they end with it.
class LevelRevives {
public:
    static constexpr int32_t MAX_REVIVE = 5;
    static constexpr int32_t kReviveGems = 20;

    LevelRevives(Component& host, LevelPlayState& play, LevelSceneRefs& scene, LevelLimits& limits)
        : host_(host), play_(play), scene_(scene), limits_(limits) {}

    // Stops play and shows the revive panel; false when no revive is left.
    bool Offer(GameController& g);
    void PressReviveButtonGem();
    void PressReviveButton();
    // The revive panel goes: the play is given up.
    void GiveUp();
    void DoRevive();
    // The host goes: the ad facade forgets its handlers.
    void Unsubscribe();

private:
    GameController* gc() const;
    AdHandler EarnedHandler();
    AdHandler ClosedHandler();
    void HandleRewardedAdWatchComplete();
    void HandleRewardedAdClosed();
    Routine ReviveAfterAd();

    Component& host_;
    LevelPlayState& play_;
    LevelSceneRefs& scene_;
    LevelLimits& limits_;
};

}  // namespace swish
