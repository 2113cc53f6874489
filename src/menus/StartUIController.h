#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class GameObject;

// The older modes' start scene: time or endless, balls, settings, rank and
// the social buttons; the back key asks the platform to exit the game.
class StartUIController : public Component {
public:
    static Ref<StartUIController> s_instance;
    static constexpr float kGlideDelaySeconds = 0.5f;
    static constexpr float kGlideSeconds = 2;
    static constexpr const char* kLoadingScene = "LoadingScene";
    static constexpr const char* kBallScene = "BallScene";
    static constexpr const char* kComingSoon = "Coming soon";

    Ref<GameObject> camTargetPos;
    Ref<GameObject> settingLayer, ballLayer, rankLayer, googleLayer, facebookLayer;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void playTime();
    void playEndless();
    void ballsBtnCallback();
    void settingBtnCallback();
    void rankBtnCallback();
    void shareBtnCallback();
    void likeBtnCallback();
    void FacebookBtnCallback();
    void moreGameBtnCallback();
    void spinBtnCallback();
    void ShowFacebookDialog();

private:
    Routine Begin();
    static void PlayButton();
    static void Show(GameObject* layer);
};

}  // namespace swish
