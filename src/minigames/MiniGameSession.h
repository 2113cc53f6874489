#pragma once
#include <functional>
#include <string>

#include "minigames/MiniGamePlay.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class GameObject;
class Text;

// The frame of a mini-game scene around the game itself: a free first play
// of the day starts at once; a second play on the same server day waits on
// the replay offer, which plays after a rewarded ad. When the game ends the
// play is stored, the prize is booked and shown in the gift panel, and the
// result layer leads home.
class MiniGameSession : public Component {
public:
    enum class Phase { Waiting, Offer, Playing, Done };
    static constexpr const char* kAdName = "minigame";

    static Ref<MiniGameSession> instance;

    // The latest finished play of this run, for the run's summary.
    struct Figures {
        bool valid = false;
        std::string name;
        int32_t score = 0;
        MoneyType prizeType = MoneyType::COIN;
        int32_t prize = 0;
    };
    static Figures last;

    MiniGameMode mode = MiniGameMode::DROP;
    Ref<GameObject> offerLayer, resultLayer, adMissing;
    Ref<Text> resultTitle, resultScore, resultPrize;
    // Starts the game's own play (set by the scene).
    std::function<void()> beginGame;

    Phase phase() const { return phase_; }
    const MiniGamePlay& play() const { return play_; }
    MiniGameCouldStatus status() const { return status_; }

    void WatchAd();
    void Finish(const MiniGamePlay::Result& result);
    void GoHome();

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StartPlay();
    void HandleRewardedAdWatchComplete();
    void HandleRewardedAdClosed();
    Routine GrantAfterAd();

    MiniGamePlay play_{MiniGameMode::DROP};
    Phase phase_ = Phase::Waiting;
    MiniGameCouldStatus status_ = MiniGameCouldStatus::OK;
    bool isRewardedAdFinished = false;
    bool adHandlers_ = false;
};

}  // namespace swish
