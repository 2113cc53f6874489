/*
 * Carries a single-player game from its last ball to its booked result. When play has stopped,
 * PressReviveButton shows a rewarded ad whose two events lead to ReviveLater, and that hands back
 * to the mode through ApplyRevive. Giving up or quitting leads to GameEnd instead, which sets
 * ended_ and settles coins, best score, boards and challenges. The ended_ flag closes both paths:
 * no second booking, and no revive after one.
 */
#include "scenes/SingleModeController.h"

#include <cmath>

#include "ads/AdController.h"
#include "ads/EventController.h"
#include "challenges/ChallengeController.h"
#include "data/DataBestScore.h"
#include "data/DataPlayer.h"
#include "menus/RewardShow.h"
#include "menus/SoundController.h"
#include "platform/engine/Log.h"
#include "ranks/RankController.h"
#include "scenes/GameAchievements.h"
#include "scenes/GameController.h"

namespace swish {

namespace {
void PlayButton() {
    if (auto* s = SoundController::instance.get()) s->playButton();
}
}  // namespace

SingleModeController::SingleModeController(std::string adKey, std::string logName, int32_t levelCode,
                                           BookingEventType reason)
    : logName_(std::move(logName)), levelCode_(levelCode), reason_(reason) {
    ad_key = std::move(adKey);
}

// Looked up on each call instead of being cached; null when the object has no GameController, so
// callers check it.
GameController* SingleModeController::gc() const { return gameObject()->GetComponent<GameController>(); }

void SingleModeController::ClaimLevelCode() {
    // A code that is already set wins; the mode's own fills in just for 0.
    if (GameController* g = gc(); g && g->levelCode == 0) g->levelCode = levelCode_;
}

// Returns true for the one message it handles and false for others, so the caller can tell them
// apart.
bool SingleModeController::OnMessage(const std::string& message) {
    if (message != "DoStartGame") return false;
    DoStartGame();
    return true;
}

void SingleModeController::DoStartGame() {
    if (auto* ads = AdController::instance.get()) ads->HideBanner();
}

void SingleModeController::PressReviveButton() {
    PlayButton();
    EventController::rewardAdTouch(ad_key);
    GameController* g = gc();
    auto* ads = AdController::instance.get();
    if (!ads || !ads->isRewardedAdLoaded()) {
        // Counts presses made while no ad was ready; the count goes back to 0 once an ad is shown.
        if (g) ++g->reviveCant;
        EventController::rewardAdCantWatch(ad_key);
        return;
    }
    // Both handlers are registered before the ad is shown, so neither event can come too early to
    // be heard.
    ads->addRewardedAdOnUserEarnedReward(AdHandler::Bind(this, &SingleModeController::HandleRewardedAdWatchComplete));
    ads->addRewardedAdOnAdClosed(AdHandler::Bind(this, &SingleModeController::HandleRewardedAdClosed));
    ads->ShowRewardedAd();
    if (g) {
        g->reviveCant = 0;
        ++g->reviveAdWatch;
    }
}

void SingleModeController::HandleRewardedAdWatchComplete() {
    Log::Info(logName_ + ".HandleRewardedAdWatchComplete event received");
    // Only notes that the reward was earned; the revive itself waits for the ad to close.
    isRewardedAdFinished = true;
    EventController::rewardAdComplete(ad_key);
}

void SingleModeController::HandleRewardedAdClosed() {
    Log::Info(logName_ + ".HandleRewardedAdClosed event received");
    StartRoutine(ReviveLater());
}

Routine SingleModeController::ReviveLater() {
    // The flag is read after this wait, so a reward reported up to 0.1 s after the close event
    // still counts. Real time keeps the wait independent of the play time scale.
    co_await WaitRealtime(0.1f);
    // A game already booked (the player quit while the ad showed) stays ended.
    if (isRewardedAdFinished && !ended_) {
        if (GameController* g = gc()) g->Revive();
        ApplyRevive();
    }
    // Cleared on both outcomes, so one watched ad cannot pay for a later one that was closed
    // early.
    isRewardedAdFinished = false;
}

void SingleModeController::PressGiveupButton() {
    PlayButton();
    if (GameController* g = gc())
        if (g->reviveLayer) g->reviveLayer->SetActive(false);
    GameEnd();
}

void SingleModeController::TouchQuitEarly() {
    PlayButton();
    GameEnd();
}

int32_t SingleModeController::CalCoinReward() const {
    GameController* g = gc();
    if (!g) return 0;
    // The fraction is dropped: a score of 5 gives 5.615 and pays 5 coins, 100 gives 112.3 and pays
    // 112.
    return static_cast<int32_t>(std::trunc(static_cast<double>(g->score) * 1.123));
}

void SingleModeController::GameEnd() {
    if (ended_) return;
    GameController* g = gc();
    if (!g) return;
    // Set before any booking step, so a call that comes back in from one of them returns at once.
    // With no game controller the flag stays false and nothing is booked.
    ended_ = true;
    // Stored before Complete, so the reward is already in the play's counters when completion
    // runs.
    g->coinReward = CalCoinReward();
    g->Complete(1);
    // The result layer reads the old best, so it is shown before the update.
    if (overLayer) overLayer->SetActive(true);
    // An equal score is passed on as well as a higher one.
    if (g->score >= Best()) StoreBest(g->score);
    // The per-mode table is what the home screen's mode buttons read.
    DataBestScore::getInstance().Update(g->levelCode, g->score);
    // The boards show the new score before the server has it.
    if (RankController* rc = RankController::instance.get()) rc->SetLocalBest(g->levelCode, g->score);
    DataPlayer::getInstance().AddCoin(g->coinReward, reason_, "");
    ChallengeController::ReportSingleGame(g->levelCode, g->score, g->MaxCombo());
    GameAchievements::PostGame(g->levelCode, g->score);
    // A score of 0 earns nothing and shows no gift.
    if (g->coinReward > 0) StartRoutine(CoinGiftLater(g->coinReward));
}

// Once the result has slid in, the coins come as a gift that flies them
// to the purse.
Routine SingleModeController::CoinGiftLater(int32_t coins) {
    // The coins were added to the player's data at booking, so this delay affects just the
    // presentation.
    co_await WaitRealtime(0.6f);
    RewardConfig r;
    r.Add(RewardItemConfig::createMoney(MoneyType::COIN, coins));
    RewardShow::ShowGift(r);
}

}  // namespace swish
