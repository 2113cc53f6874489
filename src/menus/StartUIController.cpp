/*
 * Drives the start scene. Start launches Begin, which sets the time scale, starts music and banner
 * and, after a short wait, glides the camera to its target. The button callbacks play the click
 * sound first, then choose a mode, open a layer or call the platform. The chosen mode travels to
 * the next scene in the static BSKGame::playMode.
 */
#include "menus/StartUIController.h"

#include "ads/AdController.h"
#include "config/BSKGameConfig.h"
#include "menus/BSKBmgController.h"
#include "menus/BSKGame.h"
#include "menus/BSKSoundController.h"
#include "menus/UIController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/Camera.h"
#include "platform/services/GameSDKManager.h"
#include "shooting/AdaptiveCamera.h"

namespace swish {

Ref<StartUIController> StartUIController::s_instance;

void StartUIController::Awake() {
    s_instance = this;
    if (GameObject* s = settingLayer.get()) s->SetActive(false);
}

void StartUIController::OnDestroy() {
    // If another instance has taken over in its Awake, the reference is no longer this one's to
    // clear.
    if (s_instance.get() == this) s_instance.reset();
}

void StartUIController::Start() { StartRoutine(Begin()); }

Routine StartUIController::Begin() {
    // Replaces whatever time scale was in force before this scene.
    Time::SetTimeScale(BSKGameConfig::gameTimeScale);
    if (BSKGameConfig::IsBMGOn())
        if (BSKBmgController* m = BSKBmgController::instance.get()) m->PlayOutGame();
    if (AdController* ads = AdController::instance.get()) ads->ShowBanner();
    // Real time, so the time scale set above does not stretch or shorten the half second.
    co_await WaitRealtime(kGlideDelaySeconds);
    // The glide keeps the camera's field of view.
    GameObject* target = camTargetPos.get();
    // Camera and target are both fetched after the wait, not held across it. Without either one
    // there is no glide.
    Camera* cam = Camera::main();
    if (target && cam)
        AdaptiveCamera::AdaptCam(cam->fieldOfView, target->transform.position(), target->transform.rotation(),
                                 kGlideSeconds);
}

void StartUIController::Update() {
    if (Input::GetBackKeyDown()) GameSDKManager::Get().CallNative("exitGame");
}

void StartUIController::PlayButton() {
    if (BSKSoundController* s = BSKSoundController::instance.get()) s->playButton();
}

// A layer that is not set answers with the "Coming soon" dialog, so the callbacks can pass a null
// pointer. With no UIController either, nothing happens.
void StartUIController::Show(GameObject* layer) {
    if (layer) layer->SetActive(true);
    else if (UIController* ui = UIController::instance.get()) ui->ShowMsgDialog(kComingSoon, 0);
}

void StartUIController::playTime() {
    PlayButton();
    // Written before the load, so the mode is in place when the next scene starts.
    BSKGame::playMode = BSKPlayMode::TIME;
    SceneManager::Load(kLoadingScene);
}

void StartUIController::playEndless() {
    PlayButton();
    BSKGame::playMode = BSKPlayMode::ENDLESS;
    SceneManager::Load(kLoadingScene);
}

void StartUIController::ballsBtnCallback() {
    PlayButton();
    // The older ball store may not be part of the build: never a dead button.
    if (SceneManager::Exists(kBallScene)) SceneManager::Load(kBallScene);
    else Show(ballLayer.get());
}

void StartUIController::settingBtnCallback() {
    PlayButton();
    Show(settingLayer.get());
}

void StartUIController::rankBtnCallback() {
    PlayButton();
    Show(rankLayer.get());
}

void StartUIController::shareBtnCallback() {
    PlayButton();
    GameSDKManager::Get().CallNative("googleShare");
}

void StartUIController::likeBtnCallback() {
    PlayButton();
    GameSDKManager::Get().CallNative("googleLike");
}

void StartUIController::FacebookBtnCallback() {
    PlayButton();
    // Without a login this press only asks the platform for one; the dialog is opened by
    // ShowFacebookDialog, not from here.
    if (GameSDKManager::Get().isFacebookLogin) ShowFacebookDialog();
    else GameSDKManager::Get().CallNative("facebookLogin");
}

void StartUIController::ShowFacebookDialog() { Show(facebookLayer.get()); }

// Gives the click sound and nothing more, as does spinBtnCallback.
void StartUIController::moreGameBtnCallback() { PlayButton(); }

void StartUIController::spinBtnCallback() { PlayButton(); }

}  // namespace swish
