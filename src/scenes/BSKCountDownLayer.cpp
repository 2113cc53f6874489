#include "scenes/BSKCountDownLayer.h"

#include "menus/BSKSoundController.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Image.h"
#include "scenes/GameController.h"

namespace swish {

namespace {
void Prepare(Image* img) {
    if (!img) return;
    img->color.a = 1;
    img->transform().localScale = Vector3::one() * 0.5f;
    img->gameObject()->SetActive(false);
}

// Shows the picture, then over 1 s fades it out while it grows to twice its size.
void Pop(Image* img) {
    if (!img) return;
    img->gameObject()->SetActive(true);
    Tweens::Fade(*img, 0, 1).SetUpdate(true);
    Tweens::Scale(img->transform(), 2.0f, 1).SetUpdate(true);
}
}  // namespace

void BSKCountDownLayer::OnEnable() {
    if (auto* gc = GameController::instance.get()) gc->gameStatus = GameController::GameStatus::Status_CountDown;
    Prepare(readyImg.get());
    Prepare(goImg.get());
    if (auto* snd = BSKSoundController::instance.get()) snd->playReadyGo();
    StartRoutine(Run());
}

// The waits are real time: scaling them by the time scale would end them at
// once while the game is paused.
Routine BSKCountDownLayer::Run() {
    co_await WaitRealtime(0.5f);
    Pop(readyImg.get());
    co_await WaitRealtime(0.8f);
    Pop(goImg.get());
    co_await WaitRealtime(1.0f);
    gameObject()->SetActive(false);
    if (auto* gc = GameController::instance.get()) gc->StartPlay();
}

}  // namespace swish
