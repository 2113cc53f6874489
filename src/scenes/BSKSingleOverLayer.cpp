#include "scenes/BSKSingleOverLayer.h"

#include <string>

#include "data/DataPlayer.h"
#include "menus/BSKSoundController.h"
#include "menus/SoundController.h"
#include "platform/engine/Device.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Text.h"
#include "scenes/GameController.h"

namespace swish {

namespace {
void SetNum(const Ref<Text>& t, int n) {
    if (t) t->SetText(std::to_string(n));
}
}  // namespace

void BSKSingleOverLayer::OnEnable() {
    auto* gc = GameController::instance.get();
    if (!gc) return;
    DataPlayer& player = DataPlayer::getInstance();
    int best = gc->levelCode == 9902 ? player.getBestTimeMode() : player.getBestArcade();
    auto* snd = BSKSoundController::instance.get();
    // Only a score above the stored best is a record: a first game of 0
    // (or a tie) is no "NEW BEST!".
    bool record = gc->score > best;
    if (recoredImage) recoredImage->SetActive(record);
    if (snd) {
        if (record) snd->playPassLevel();
        else snd->playGameOver();
    }
    SetNum(scoreText, gc->score);
    // Under "NEW BEST!" the best is this game's score, as stored at once.
    SetNum(bestText, record ? gc->score : best);
    SetNum(totalText, gc->shootCount);
    SetNum(fieldGoalText, gc->fieldGoalCount);
    SetNum(cleanShotsText, gc->numClear);
    SetNum(percentText, gc->GetGoalPercent());
    SetNum(rewarText, gc->coinReward);
    doublePressed_ = false;
    if (doubleBtn) doubleBtn->SetActive(gc->coinReward >= 1 && gc->coinReward <= 999);
    if (bg) {
        Vector3 centre{Device::screenWidth() / 2.0f, Device::screenHeight() / 2.0f, 0};
        Tweens::Move(bg->transform, centre, 0.5f).SetEase(Ease::InOutBack).SetUpdate(true).SetTarget(this);
    }
}

void BSKSingleOverLayer::Update() {
    // The reward is paid once: the button goes away when the ad has paid.
    auto* gc = GameController::instance.get();
    // Polled on each update, as the payment comes some time after the press.
    if (doublePressed_ && gc && gc->doubleRewardPaid() && doubleBtn && doubleBtn->activeSelf())
        doubleBtn->SetActive(false);
}

void BSKSingleOverLayer::OnDisable() {
    if (auto* gc = GameController::instance.get()) gc->ResumeGame();
    if (bg) {
        Tweens::Kill(bg.get());
        bg->transform.localPosition = hiddenLocalPos;
    }
}

void BSKSingleOverLayer::DoubleUpBtnCallback() {
    if (auto* s = SoundController::instance.get()) s->playButton();
    auto* gc = GameController::instance.get();
    // Refuses a second request even if the press comes before Update has hidden the button.
    if (!gc || gc->doubleRewardPaid()) return;
    doublePressed_ = true;
    gc->WatchAdDoubleReward();
}

}  // namespace swish
